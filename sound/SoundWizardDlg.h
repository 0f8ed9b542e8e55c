#pragma once

#include <QWizard>

class CRecogSettManager;

namespace Ui {
class SoundWizardDlg;
}

// The sound set-up wizard: wave output, MIDI output, input device and level threshold,
// the recognition profile for new projects and, optionally, the timed calibration of the
// latencies, on thirteen pages of a Designer form. On the first start it runs with a
// welcome page and a closing page, and cancelling it means quitting the program (its
// caller ends it). Otherwise it starts on the general page and offers the calibration
// pages after the recognition page.
class SoundWizardDlg : public QWizard
{
    Q_OBJECT

public:
    // Builds the form, fills the recognition profiles from the manager and sets up the
    // pages of a first-start run or a later one.
    SoundWizardDlg(QWidget* parent, const CRecogSettManager* recogSettManager, bool firstRun);
    ~SoundWizardDlg() override;

public slots:
    // Cancel, Esc or closing the window: nothing while the Cancel button is disabled (an
    // action runs); otherwise the dialog is rejected once the user confirms.
    void reject() override;

private:
    Ui::SoundWizardDlg* m_ui;
    bool m_firstRun;
};
