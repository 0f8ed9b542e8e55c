#pragma once

#include <QVariant>
#include <QWidget>

#include <array>
#include <optional>

class CMidiMetrConfig;
class CRational;
struct CViewSettings;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QWidgetX;
class VolumeSlider;

// Which metronome intervals n / 2^k of a whole note fit a whole number of times into a bar:
// entry [n - 1][k] for the numerators n = 1 .. 32 and the denominators 2^k = 1 .. 32. A bar
// length that is not positive fits nothing.
using MetrIntervalTable = std::array<std::array<bool, 6>, 32>;
MetrIntervalTable buildMetrIntervalTable(const CRational& barLength);

// The sound mixer panel of the "Sound" dock: whether and how loud the take, the target
// tones, each accompaniment voice and the metronome sound, the instruments of the target
// tones and of the voices, and the metronome's mode, beat interval and percussion sound.
// Four stacked sections; the last three (score mode only) fold open and shut.
//
// It keeps no settings of its own: every change sends a copy of the document's sound
// settings with the changed fields to CKernel::setSoundSett, and the kernel's announcement
// comes back as on_soundSettUpdate, which redraws every control from the document. While
// the panel writes its own controls it takes none of their signals for input. GUI thread
// only.
class SoundWidget : public QWidget
{
    Q_OBJECT

public:
    // The accompaniment has one row per template voice; a template has at most this many.
    static constexpr int voiceRows = 16;

    // Parentless: the dock takes it over. Starts filled from the current document.
    SoundWidget();
    ~SoundWidget() override;

    // Writes the fold states of the three foldable sections into the record (shared by
    // both practice modes, so the mode is not used).
    void storeViewState(CViewSettings& sett, int mode) const;

public slots:
    // The document changed as a whole: fold states, controls and sections from it.
    void on_update();
    // The sound settings changed: controls and sections from them (the folds stay).
    void on_soundSettUpdate();

protected slots:
    void on_GUIControlsChanged();
    void on_settControlsChanged();
    void on_buSpecInstr();
    void on_buAccInstr();
    void on_metrNumChanged();
    void on_metrDenomChanged();
    void on_buMetrSound();
    void on_menuInstrOr();
    void on_menuInstrList();
    void on_menuInstrUser();
    void on_menuInstrChoose();
    void on_instrDlgInstrChanged(int program);
    void on_metrDlgConfigChanged(const CMidiMetrConfig& config);

private:
    // One instrument menu: the template's program, the standard list, the user's own
    // program and the instrument dialog.
    struct InstrMenu
    {
        QMenu* menu = nullptr;
        QAction* original = nullptr;
        std::array<QAction*, 2> list = {};
        QAction* user = nullptr;
        QAction* choose = nullptr;
    };

    void restoreViewState();
    void updateControls();
    void syncSections();

    void buildRecSection();
    void buildSpecSection();
    void buildAccSection();
    void buildMetrSection();
    // A section's header strip "wi" + name + "Header": the check box "chk" + name with its
    // text, icon and tip, the volume "sl" + name with its tip, and the fold button "bu" + name
    // + "Expand" (or, without one, a spacer of a fold button's size).
    QWidgetX* newHeader(const QString& name, const QString& text, const QString& icon,
                        const QString& checkTip, const QString& volumeTip, QToolButton* fold,
                        QCheckBox*& check, VolumeSlider*& volume);
    VolumeSlider* newVolume(const QString& tip);
    QToolButton* newFoldButton();
    // The foldable body "wi" + name + "Body": an indent and the gradient-filled inner widget.
    QWidget* newBody(const QString& name, QWidgetX*& inner);
    // The menu of the target tones (voice -1) or of a voice row.
    InstrMenu newInstrMenu(int voice);
    // Sends the interval of the two combos after the user chose its numerator (numChosen)
    // or its denominator.
    void sendMetrInterval(bool numChosen);
    void updateInstrMenu(const InstrMenu& m, bool userInstr, int userProgram, int templateProgram);
    // The data of the action that sent the signal; invalid for any other sender.
    QVariant senderData() const;
    // Sends the settings with the instrument flag and program of the target tones (voice
    // < 0) or of a voice row changed where given; nothing for a voice without a row.
    void sendInstr(int voice, std::optional<bool> own, std::optional<int> program);
    // The rows the document's voices fill: its voice count, at most voiceRows.
    int usedRows() const;
    // The program the template gives voice v, 0 for a voice the document lacks.
    int templateProgram(int voice) const;
    bool isValidVoice(int voice) const;

    QWidgetX* m_wiRecHeader;
    QCheckBox* m_chkRec;
    VolumeSlider* m_slRec;
    QWidget* m_wiGap1;

    QWidgetX* m_wiSpecHeader;
    QCheckBox* m_chkSpec;
    VolumeSlider* m_slSpec;
    QToolButton* m_buSpecExpand;
    QWidget* m_wiSpecBody;
    QLineEdit* m_leSpecInstr;
    QPushButton* m_buSpecInstr;
    QCheckBox* m_chkSpecOffRec;
    QWidget* m_wiGap2;

    QWidgetX* m_wiAccHeader;
    QCheckBox* m_chkAcc;
    VolumeSlider* m_slAcc;
    QToolButton* m_buAccExpand;
    QWidget* m_wiAccBody;
    std::array<QCheckBox*, voiceRows> m_chkVoice;
    std::array<VolumeSlider*, voiceRows> m_slVoice;
    std::array<QPushButton*, voiceRows> m_buVoiceInstr;
    QWidget* m_wiGap3;

    QWidgetX* m_wiMetrHeader;
    QCheckBox* m_chkMetr;
    VolumeSlider* m_slMetr;
    QToolButton* m_buMetrExpand;
    QWidget* m_wiMetrBody;
    QComboBox* m_cbMetrActive;
    QComboBox* m_cbMetrNum;
    QComboBox* m_cbMetrDenom;
    QPushButton* m_buMetrSound;

    InstrMenu m_specMenu;
    std::array<InstrMenu, voiceRows> m_voiceMenus;

    bool m_updating = false;
    int m_instrDlgVoice = -1; // voice of the open instrument dialog, -1 the target tones
};
