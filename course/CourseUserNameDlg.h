#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpacerItem;
class QVBoxLayout;

// The small dialogs that ask for a course user's name: a new user, a new name for the
// current user, another name for an imported user who exists already. Each shows the
// caller's string and overwrites it on OK, handing the name back as typed; OK is enabled
// only while the name is not empty (and, where a new name is asked for, differs from the
// given one, case-sensitively). Whether the name is usable is for the course model to
// judge when the command runs.
class CourseUserNameDlg : public QDialog
{
    Q_OBJECT

public:
    ~CourseUserNameDlg() override;
    CourseUserNameDlg(const CourseUserNameDlg&) = delete;
    CourseUserNameDlg& operator=(const CourseUserNameDlg&) = delete;

protected:
    // What tells the three apart; the texts are translated by the caller's class.
    struct Kind
    {
        const char* objectName;
        QSize size;
        QString title;
        QString label;
        bool newName;    // OK needs a name other than the given one
        QString warning; // shown above the name when not empty; "_USER_" is the given name
    };

    // pName belongs to the caller and must outlive the dialog.
    CourseUserNameDlg(QWidget* parent, QString* pName, const QString& sHelpTarget,
                      const Kind& kind);

protected slots:
    void on_edName_textChanged(QString sText);
    void on_buBox_accepted();
    void _on_help();

private:
    // The dialog's widgets, built in the constructor; they are the dialog's Qt children.
    struct Form
    {
        QVBoxLayout* verticalLayout = nullptr;
        QLabel* lbWarning = nullptr;
        QLabel* label_2 = nullptr;
        QLineEdit* edName = nullptr;
        QDialogButtonBox* buBox = nullptr;
    };

    Form* m_form;
    QString* m_name;
    QString m_helpTarget;
    QString m_oldName;
    bool m_newName;
};

class CourseUserAddDlg : public CourseUserNameDlg
{
    Q_OBJECT

public:
    CourseUserAddDlg(QWidget* parent, QString* pName, const QString& sHelpTarget);
};

class CourseUserRenameDlg : public CourseUserNameDlg
{
    Q_OBJECT

public:
    CourseUserRenameDlg(QWidget* parent, QString* pName, const QString& sHelpTarget);
};

class CourseUserImportDlg : public CourseUserNameDlg
{
    Q_OBJECT

public:
    CourseUserImportDlg(QWidget* parent, QString* pName, const QString& sHelpTarget);
};
