#pragma once

#include <QDialog>

namespace Ui {
class TuningDlg;
}

// The modal dialog that sets the project's standard pitch (the frequency of a'), as a
// frequency or as cents from 440 Hz; the two fields follow each other. Every edit is
// written at once into the caller's frequency; the caller takes it over only when the
// dialog was accepted.
class TuningDlg : public QDialog
{
    Q_OBJECT

public:
    // pFrq (Hz) belongs to the caller and must outlive the dialog.
    TuningDlg(QWidget* parent, double* pFrq);
    ~TuningDlg() override;
    TuningDlg(const TuningDlg&) = delete;
    TuningDlg& operator=(const TuningDlg&) = delete;

protected slots:
    void _on_dsbFrq(double dFrq);
    void _on_sbCent(int nCent);
    void _on_help();

private:
    Ui::TuningDlg* m_ui;
    double* m_frq;
};
