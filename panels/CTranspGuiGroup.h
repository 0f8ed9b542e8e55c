#pragma once

#include "kernel/CMusicKey.h"

#include <QObject>

class QComboBox;

// Drives four combo boxes of a form that edit a transposition in semitones: a semitone
// combo (-6..5), an octave combo (octave minimum..maximum), the sounding key (shown,
// disabled) and the notated key (a choice there selects the semitones that lead to it).
// Every item carries its value as item data under Qt::UserRole. The combos belong to
// the form; this object only fills and reads them.
class CTranspGuiGroup : public QObject
{
    Q_OBJECT

public:
    // textMode 0 plain numbers, 1 with the key of a transposing instrument ("2 (in B)"),
    // 2 with the interval ("2 (große Sekunde)"). The octave limits must enclose 0
    // (octMin < 0, octMax >= 1), else fatal.
    CTranspGuiGroup(QComboBox* semitones, QComboBox* octaves, QComboBox* key0, QComboBox* key1,
                    int textMode, int octMin, int octMax, const CMusicKey& key,
                    QObject* parent = nullptr);

    int transp() const { return m_transp; }
    // Clamps into the limits; a change shows and emits it.
    void setTransp(int nTransp);

public slots:
    void on_smTonesChanged();
    void on_octChanged();
    void on_key1Changed();

signals:
    void si_transpChanged(int nTransp);

private:
    // Text of the semitone item of value i.
    QString semitoneText(int value) const;
    // Shows the transposition in the semitone, octave and notated-key combos, quietly.
    void updateCombos();
    // Takes the transposition from the semitone and octave combos; emits a change.
    void readCombos();

    QComboBox* m_cbSemitones;
    QComboBox* m_cbOct;
    QComboBox* m_cbKey0;
    QComboBox* m_cbKey1;
    static constexpr int kSemiMin = -6;
    static constexpr int kSemiMax = 5;
    int m_octMin;
    int m_octMax;
    int m_textMode;
    CMusicKey m_key;
    int m_transp = 0;
};
