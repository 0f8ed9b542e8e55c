#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <vector>

struct CSpecImportParams;

namespace Ui {
class SpecImportParamsDlg;
}

// Asks what an imported score yields: the practice voice, which note of its chords is
// sung, the empty bars before it and, for a notation file, what the conversion takes
// into account. The chord level counts as the document's voice part does (1 the highest
// note, 2 the second highest, ..., 0 the lowest, -1 the second lowest, ...). It writes
// the choice through the caller's pointers when accepted and
// keeps the count-in bars and options in the settings for the next import.
class SpecImportParamsDlg : public QDialog
{
    Q_OBJECT

public:
    // The settings key of the stored parameters.
    static QString settingsKey();

    // voiceNames and chordLevelCounts have one entry per voice (at least one voice).
    // Sets *pVoice to 0 and replaces *pParams by the stored parameters (the defaults
    // when none are stored); *pLevel is written on OK.
    SpecImportParamsDlg(QWidget* parent, const std::vector<QString>& voiceNames,
                        const std::vector<int>& chordLevelCounts, bool bVnlFile, int* pVoice,
                        int* pLevel, CSpecImportParams* pParams);
    ~SpecImportParamsDlg() override;
    SpecImportParamsDlg(const SpecImportParamsDlg&) = delete;
    SpecImportParamsDlg& operator=(const SpecImportParamsDlg&) = delete;

protected slots:
    void _on_cbVoice(int nVoice);
    void on_buBox_accepted();
    void _on_help();

private:
    // The chord-level list of the current voice, "höchsten" selected.
    void fillLevels();

    std::unique_ptr<Ui::SpecImportParamsDlg> m_ui;
    std::vector<int> m_chordLevelCounts;
    int* m_voice;
    int* m_level;
    CSpecImportParams* m_params;
};
