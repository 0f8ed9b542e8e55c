#pragma once

#include "kernel/CAlteration.h"
#include "kernel/CMusicClef.h"
#include "kernel/CMusicKey.h"
#include "kernel/CMusicNote.h"

#include <QSize>
#include <QWidget>

#include <vector>

class AlterClavWidget;

// A staff with the clef and the key signature and, on it, the chromatic scale from the
// key's tonic up one octave, spelled as the five black-key flags say; directly below the
// staff an AlterClavWidget on which the flags are chosen. Behind the staff the same
// octave of the keyboard shows faded, so that every note stands above its key.
class AlterScoreWidget : public QWidget
{
    Q_OBJECT

public:
    // One note of the scale: the spelled note, its staff position (0 the middle line,
    // one step per half staff space, positive upwards) and whether an accidental is
    // written before it (the one of note.alteration).
    struct ScaleNote
    {
        CMusicNote note;
        int linePos = 0;
        bool sign = false;
    };

    explicit AlterScoreWidget(QWidget* parent = nullptr);

    // Store and lay out again; no comparison with the old value.
    void setClef(const CMusicClef& clef);
    void setKey(const CMusicKey& key);
    // Nothing when equal; otherwise shows the flags and emits si_altChanged.
    void setAlteration(const CAlteration& alt);
    CMusicClef getClef() const { return m_clef; }
    CMusicKey getKey() const { return m_key; }
    CAlteration getAlteration() const { return m_alt; }

    QSize sizeHint() const override;

    // The 13 notes of the chromatic scale from the tonic up one octave, in the octave
    // that fits best on the staff, with the accidentals a reader needs: a sign where the
    // note differs from the key signature or from the last sign on its step; the upper
    // tonic counts from the key signature again.
    static std::vector<ScaleNote> calcScale(const CMusicClef& clef, const CMusicKey& key,
                                            const CAlteration& alt);
    // The ledger lines a note at the staff position needs, from the staff outwards.
    static std::vector<int> ledgerPositions(int linePos);

public slots:
    // From the keyboard below the staff, which emits real changes only.
    void on_altChanged(CAlteration alt);

signals:
    void si_altChanged(CAlteration alt);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Hands layout and flags to the keyboard with its signals blocked.
    void syncClav();
    void updateLayout();
    // The y of a staff position.
    double posY(int linePos) const;
    int notesX() const { return m_clefWidth + m_keySigWidth; }

    int m_space = 6; // staff space in pixels (u)
    AlterClavWidget* m_clav = nullptr;
    CMusicClef m_clef;
    CMusicKey m_key;
    CAlteration m_alt;
    int m_clefWidth = 0;
    int m_keySigWidth = 0;
    int m_notesWidth = 0;
    int m_clavTop = 0;
    int m_clavHeight = 0;
    int m_noteSpacing = 0;
    int m_midLine = 0;
};
