#include "shell/DocDurationDlg.h"

#include "ui_DocDurationDlg.h"

#include "foundation/appconsts.h"
#include "foundation/widgettools.h"
#include "shell/CGui.h"

#include <QMessageBox>

namespace {

constexpr int kMinMinutes = 1;
constexpr int kMaxMinutes = 20;

} // namespace

DocDurationDlg::DocDurationDlg(QWidget* parent, int* pMinutes)
    : QDialog(parent), m_ui(new Ui::DocDurationDlg), m_minutes(pMinutes)
{
    m_ui->setupUi(this);
    removeHelpButton(this);
    connect(m_ui->buBox, &QDialogButtonBox::helpRequested, this, &DocDurationDlg::_on_help);
    addF1Shortcut(this, this, SLOT(_on_help()));
    setTextCol(m_ui->lbHint0, g_colHintText);

    m_ui->sbDur->setRange(kMinMinutes, kMaxMinutes);
    m_ui->sbDur->setValue(*m_minutes);
}

DocDurationDlg::~DocDurationDlg()
{
    delete m_ui;
}

void DocDurationDlg::accept()
{
    const int minutes = m_ui->sbDur->value();
    if (minutes < *m_minutes
        && QMessageBox::warning(this, tr("Aufnahmedauer"),
                                tr("Verkleinerung der Dauer löscht den rechten Teil der "
                                   "bestehenden Aufnahme.\n\nFortfahren?"),
                                QMessageBox::Ok | QMessageBox::Cancel)
               != QMessageBox::Ok)
        return;
    *m_minutes = minutes;
    QDialog::accept();
}

void DocDurationDlg::_on_help()
{
    if (g_pGui)
        g_pGui->showHelp(g_helpModeFreeSoundRewindDocDur);
}
