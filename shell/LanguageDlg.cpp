#include "shell/LanguageDlg.h"

#include "ui_LanguageDlg.h"

#include "foundation/appconsts.h"
#include "foundation/widgettools.h"
#include "shell/CGui.h"

LanguageDlg::LanguageDlg(QWidget* parent, const std::vector<QString>& codes,
                         const std::vector<QString>& names, QString* pLanguage)
    : QDialog(parent), m_ui(new Ui::LanguageDlg), m_language(pLanguage)
{
    m_ui->setupUi(this);
    removeHelpButton(this);
    connect(m_ui->buBox, &QDialogButtonBox::helpRequested, this, &LanguageDlg::_on_help);
    addF1Shortcut(this, this, SLOT(_on_help()));
    setTextCol(m_ui->lbHint, g_colHintText);

    m_ui->cbLang->addItem(tr("[Automatisch]"), QString());
    for (size_t i = 0; i < codes.size() && i < names.size(); ++i)
        m_ui->cbLang->addItem(names[i], codes[i]);
    setComboByData(m_ui->cbLang, *m_language);
}

LanguageDlg::~LanguageDlg()
{
    delete m_ui;
}

void LanguageDlg::accept()
{
    *m_language = getComboData(m_ui->cbLang, QString()).toString();
    QDialog::accept();
}

void LanguageDlg::_on_help()
{
    if (g_pGui)
        g_pGui->showHelp(g_helpLanguage);
}
