#pragma once

#include "midi/CMidiMetrConfig.h"

#include <QDialog>

#include <memory>

class CMidiSampleQueue;
class QComboBox;
class QSpinBox;

namespace Ui {
class MidiMetrDlg;
}

// Edits the metronome sound: for the first beat of a bar and for the other beats, up to
// two percussion keys with a velocity each, with a test button per beat kind. Every edit
// is announced at once by si_configChanged; a dialog that is not accepted announces the
// configuration it started with again.
class MidiMetrDlg : public QDialog
{
    Q_OBJECT

public:
    explicit MidiMetrDlg(QWidget* parent = nullptr);
    ~MidiMetrDlg() override;

    void setConfig(const CMidiMetrConfig& config);
    const CMidiMetrConfig& getConfig() const { return m_curConfig; }
    // Where the test sounds go; without a player the test buttons are hidden.
    void setTestPlayer(CMidiSampleQueue* player, int channel, int kind);

    // The key box and the velocity box of beat kind i (0 first, 1 other beats) and slot j
    // (0, 1); null for other numbers.
    QComboBox* getCbPerc(int i, int j) const;
    QSpinBox* getSbPerc(int i, int j) const;
    // Strikes the sound of beat kind 0 or 1 through the test player.
    void playTest(int nInd);

public slots:
    int exec() override;

signals:
    void si_configChanged(CMidiMetrConfig conf);

private slots:
    void _on_cbPerc();
    void _on_sbPerc();
    void on_buPerc0_clicked();
    void on_buPerc1_clicked();

private:
    std::unique_ptr<Ui::MidiMetrDlg> m_ui;
    CMidiMetrConfig m_origConfig;
    CMidiMetrConfig m_curConfig;
    CMidiSampleQueue* m_testPlayer = nullptr;
    int m_testChannel = 0;
    int m_testKind = 0;
};
