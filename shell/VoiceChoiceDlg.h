#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QComboBox;

namespace Ui {
class VoiceChoiceDlg;
}

// The modal dialog in which another practice voice of the template, or another note of
// the chords in a voice, is chosen. Every change of the combo boxes is written at once
// into the caller's voice index and chord level; the caller takes them over only when the
// dialog was accepted. A warning line says that a change drops the current take; it shows
// only when that take holds a recording.
class VoiceChoiceDlg : public QDialog
{
    Q_OBJECT

public:
    // pVoice and pLevel (the document's voice part: 1 highest note, 2 second highest, ...,
    // 0 lowest, -1 second lowest, ...) belong to the caller and must outlive the dialog;
    // levelCounts holds, per voice, how many notes sound together in it at most (at least 1).
    VoiceChoiceDlg(QWidget* parent, const std::vector<QString>& voiceNames,
                   const std::vector<int>& levelCounts, bool hasRec, int* pVoice, int* pLevel);
    ~VoiceChoiceDlg() override;
    VoiceChoiceDlg(const VoiceChoiceDlg&) = delete;
    VoiceChoiceDlg& operator=(const VoiceChoiceDlg&) = delete;

    // Fills the combo box with the chord levels of a voice with that many notes sounding
    // together: the highest notes downwards with the data 1..count, a separator, the
    // lowest notes upwards with the data 1 - count..0; the texts in this class's context.
    static void fillLevelList(QComboBox* combo, int count);

protected slots:
    void _on_cbVoice(int nVoice);
    void _on_cbLevel();
    void _on_help();

private:
    // Refills the chord levels for the voice behind the voice pointer, selects the level
    // behind the level pointer, all with the combo box's signals blocked; the level row
    // shows only for a voice with chords.
    void fillLevels();

    Ui::VoiceChoiceDlg* m_ui;
    std::vector<int> m_levelCounts;
    int* m_voice;
    int* m_level;
    // What the dialog was opened with: going back to that voice restores its level.
    int m_voice0;
    int m_level0;
};
