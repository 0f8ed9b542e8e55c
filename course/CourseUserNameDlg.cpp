#include "course/CourseUserNameDlg.h"

#include "foundation/appconsts.h"
#include "foundation/widgettools.h"
#include "shell/CGui.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

CourseUserNameDlg::CourseUserNameDlg(QWidget* parent, QString* pName, const QString& sHelpTarget,
                                     const Kind& kind)
    : QDialog(parent), m_form(new Form), m_name(pName), m_helpTarget(sHelpTarget),
      m_oldName(*pName), m_newName(kind.newName)
{
    if (objectName().isEmpty())
        setObjectName(QLatin1String(kind.objectName));
    resize(kind.size);
    setWindowTitle(kind.title);

    Form& f = *m_form;
    f.verticalLayout = new QVBoxLayout(this);
    f.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    f.verticalLayout->setContentsMargins(15, 15, 15, 15);
    f.verticalLayout->setSizeConstraint(QLayout::SetFixedSize);

    if (!kind.warning.isEmpty()) {
        f.lbWarning = new QLabel(kind.warning, this);
        f.lbWarning->setObjectName(QStringLiteral("lbWarning"));
        f.lbWarning->setWordWrap(true);
        f.verticalLayout->addWidget(f.lbWarning);
        f.verticalLayout->addItem(
            new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    }

    f.label_2 = new QLabel(kind.label, this);
    f.label_2->setObjectName(QStringLiteral("label_2"));
    f.verticalLayout->addWidget(f.label_2);
    f.edName = new QLineEdit(this);
    f.edName->setObjectName(QStringLiteral("edName"));
    f.verticalLayout->addWidget(f.edName);
    f.label_2->setBuddy(f.edName);
    f.verticalLayout->addItem(new QSpacerItem(
        20, 10, QSizePolicy::Minimum, f.lbWarning ? QSizePolicy::Fixed : QSizePolicy::Expanding));

    f.buBox = new QDialogButtonBox(this);
    f.buBox->setObjectName(QStringLiteral("buBox"));
    f.buBox->setOrientation(Qt::Horizontal);
    f.buBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                | QDialogButtonBox::Help);
    f.buBox->setCenterButtons(true);
    f.verticalLayout->addWidget(f.buBox);
    setTabOrder(f.edName, f.buBox);

    // Acceptance goes through on_buBox_accepted, which writes the name first.
    connect(f.buBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);
    connect(f.buBox, &QDialogButtonBox::helpRequested, this, &CourseUserNameDlg::_on_help);
    addF1Shortcut(this, this, SLOT(_on_help()));
    removeHelpButton(this);

    if (f.lbWarning) {
        setTextCol(f.lbWarning, g_colWarningText);
        // The name comes from a file of another computer: it is shown, never rendered.
        f.lbWarning->setText(
            f.lbWarning->text().replace(QStringLiteral("_USER_"), m_oldName.toHtmlEscaped()));
    }

    f.edName->setText(*m_name);
    // An empty text emits no change, so the OK button is set here once.
    on_edName_textChanged(f.edName->text());
}

CourseUserNameDlg::~CourseUserNameDlg()
{
    delete m_form;
}

void CourseUserNameDlg::on_edName_textChanged(QString sText)
{
    const bool ok = !sText.isEmpty() && (!m_newName || sText != m_oldName);
    m_form->buBox->button(QDialogButtonBox::Ok)->setEnabled(ok);
}

void CourseUserNameDlg::on_buBox_accepted()
{
    *m_name = m_form->edName->text();
    accept();
}

void CourseUserNameDlg::_on_help()
{
    if (g_pGui)
        g_pGui->showHelp(m_helpTarget);
}

CourseUserAddDlg::CourseUserAddDlg(QWidget* parent, QString* pName, const QString& sHelpTarget)
    : CourseUserNameDlg(parent, pName, sHelpTarget,
                        {"CourseUserAddDlg", QSize(267, 127), tr("Benutzer hinzufügen"),
                         tr("&Name des neuen Benutzers:"), false, QString()})
{}

CourseUserRenameDlg::CourseUserRenameDlg(QWidget* parent, QString* pName,
                                         const QString& sHelpTarget)
    : CourseUserNameDlg(parent, pName, sHelpTarget,
                        {"CourseUserRenameDlg", QSize(267, 127), tr("Benutzer umbenennen"),
                         tr("&Neuer Name des Benutzers:"), true, QString()})
{}

CourseUserImportDlg::CourseUserImportDlg(QWidget* parent, QString* pName,
                                         const QString& sHelpTarget)
    : CourseUserNameDlg(parent, pName, sHelpTarget,
                        {"CourseUserImportDlg", QSize(267, 175), tr("Übungsstand importieren"),
                         tr("&Neuer Benutzername für den Import:"), true,
                         tr("Die Datei enthält den Übungsstand eines Benutzers <b>'_USER_'</b>, "
                            "dieser Benutzer existiert auf diesem Computer aber bereits.")})
{}
