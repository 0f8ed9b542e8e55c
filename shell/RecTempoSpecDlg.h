#pragma once

#include <QDialog>

namespace Ui {
class RecTempoSpecDlg;
}

// Asked before a recording in practice with a score when the tempo differs from the
// recording tempo and a take exists: record at the recording tempo, or make the current
// tempo the recording tempo (which deletes the takes). exec() returns the choice, 0 on
// cancel.
class RecTempoSpecDlg : public QDialog
{
    Q_OBJECT

public:
    enum Result {
        tempoResetRec = -1, // record at the recording tempo
        recTempoSet = -2    // the current tempo becomes the recording tempo
    };

    // Both tempos in percent.
    RecTempoSpecDlg(QWidget* parent, int nTempoPercent, int nRecTempoPercent);
    ~RecTempoSpecDlg() override;
    RecTempoSpecDlg(const RecTempoSpecDlg&) = delete;
    RecTempoSpecDlg& operator=(const RecTempoSpecDlg&) = delete;

protected slots:
    void on_buTempoResetRec_clicked();
    void on_buRecTempoSet_clicked();
    void _on_help();

private:
    Ui::RecTempoSpecDlg* m_ui;
};
