#include "panels/ProfileAddDlg.h"

#include "foundation/widgettools.h"
#include "shell/CGui.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

ProfileAddDlg::ProfileAddDlg(QWidget* parent, QString* pName, const QString& sHelpTarget)
    : QDialog(parent), m_form(new Form), m_name(pName), m_helpTarget(sHelpTarget)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ProfileAddDlg"));
    resize(267, 127);
    setWindowTitle(tr("Neues Schema"));

    m_form->verticalLayout = new QVBoxLayout(this);
    m_form->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_form->verticalLayout->setContentsMargins(15, 15, 15, 15);
    m_form->verticalLayout->setSizeConstraint(QLayout::SetFixedSize);

    m_form->label_2 = new QLabel(tr("&Name:\n(bestehenden zum Überschreiben)"), this);
    m_form->label_2->setObjectName(QStringLiteral("label_2"));
    m_form->verticalLayout->addWidget(m_form->label_2);

    m_form->edName = new QLineEdit(this);
    m_form->edName->setObjectName(QStringLiteral("edName"));
    m_form->verticalLayout->addWidget(m_form->edName);
    m_form->label_2->setBuddy(m_form->edName);

    m_form->spacer = new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_form->verticalLayout->addItem(m_form->spacer);

    m_form->buBox = new QDialogButtonBox(this);
    m_form->buBox->setObjectName(QStringLiteral("buBox"));
    m_form->buBox->setOrientation(Qt::Horizontal);
    m_form->buBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                      | QDialogButtonBox::Help);
    m_form->buBox->setCenterButtons(true);
    m_form->verticalLayout->addWidget(m_form->buBox);

    setTabOrder(m_form->edName, m_form->buBox);

    // Acceptance goes through on_buBox_accepted, which writes the name first.
    connect(m_form->buBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);
    connect(m_form->buBox, &QDialogButtonBox::helpRequested, this, &ProfileAddDlg::_on_help);
    addF1Shortcut(this, this, SLOT(_on_help()));
    removeHelpButton(this);

    m_form->edName->setText(*m_name);
    // An empty text emits no change, so the OK button is set here once.
    on_edName_textChanged(m_form->edName->text());
}

ProfileAddDlg::~ProfileAddDlg()
{
    delete m_form;
}

void ProfileAddDlg::on_edName_textChanged(QString sText)
{
    m_form->buBox->button(QDialogButtonBox::Ok)->setEnabled(!sText.isEmpty());
}

void ProfileAddDlg::on_buBox_accepted()
{
    *m_name = m_form->edName->text();
    accept();
}

void ProfileAddDlg::_on_help()
{
    if (g_pGui)
        g_pGui->showHelp(m_helpTarget);
}
