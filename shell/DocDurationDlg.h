#pragma once

#include <QDialog>

namespace Ui {
class DocDurationDlg;
}

// The modal dialog that sets the length of the free-practice tape in whole minutes (1 to
// 20). OK writes the minutes into the caller's int; a shorter tape than the caller's
// cuts the end off the take, so it is confirmed first, and on Cancel the dialog stays open.
class DocDurationDlg : public QDialog
{
    Q_OBJECT

public:
    // pMinutes belongs to the caller and must outlive the dialog; a value above 20 shows
    // as 20.
    DocDurationDlg(QWidget* parent, int* pMinutes);
    ~DocDurationDlg() override;
    DocDurationDlg(const DocDurationDlg&) = delete;
    DocDurationDlg& operator=(const DocDurationDlg&) = delete;

public slots:
    void accept() override;

protected slots:
    void _on_help();

private:
    Ui::DocDurationDlg* m_ui;
    int* m_minutes;
};
