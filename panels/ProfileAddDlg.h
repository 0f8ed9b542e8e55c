#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpacerItem;
class QVBoxLayout;

// Asks for the name under which the current settings are kept as a user profile. OK is
// enabled only while the name is not empty; the name is handed back as typed, blanks
// included, and the caller checks it (and asks before it overwrites a profile).
class ProfileAddDlg : public QDialog
{
    Q_OBJECT

public:
    // Shows *pName and overwrites it on OK; the caller owns it. sHelpTarget is the help
    // topic of the Help button and F1.
    ProfileAddDlg(QWidget* parent, QString* pName, const QString& sHelpTarget);
    ~ProfileAddDlg() override;
    ProfileAddDlg(const ProfileAddDlg&) = delete;
    ProfileAddDlg& operator=(const ProfileAddDlg&) = delete;

protected slots:
    void on_edName_textChanged(QString sText);
    void on_buBox_accepted();
    void _on_help();

private:
    // The dialog's widgets, built in the constructor; they are the dialog's Qt children.
    struct Form
    {
        QVBoxLayout* verticalLayout;
        QLabel* label_2;
        QLineEdit* edName;
        QSpacerItem* spacer;
        QDialogButtonBox* buBox;
    };

    Form* m_form;
    QString* m_name;
    QString m_helpTarget;
};
