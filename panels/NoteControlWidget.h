#pragma once

#include <QSize>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBoxX;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
struct CNoteSettings;

// The notation control strip at the bottom of the staff-header column: real-time display,
// clef, time signature, bar-line shift and key of the document's notation settings, and
// "Mehr..." for the notation settings dialog. Collapsed it shows only the key row and, in
// score practice, the time row; the column expands it while the mouse is over it, and
// makes it compact (without its label rows) where the column's rows are few.
//
// The strip never changes the document itself: every edit hands a whole copy of the
// notation settings to the kernel (CKernel::setNoteSett), and the column refills the
// controls from the document when the kernel announces the change, so the controls always
// show the document. GUI thread only; needs the kernel (g_pKernel).
class NoteControlWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowCount = 8;
    // The rows from top to bottom.
    enum Row {
        rowMore = 0,
        rowRealtime = 1,
        rowClefLabel = 2,
        rowClefType = 3,
        rowClefOct = 4,
        rowTimeKeyLabel = 5,
        rowTime = 6,
        rowKey = 7
    };

    explicit NoteControlWidget(QWidget* parent = nullptr);

    // Fills every control from the document's notation settings with the controls'
    // signals blocked; unless initial, also shows and hides the rows for the practice mode
    // and the expanded state.
    void updateControls(bool initial);
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    // Compact, the expanded strip leaves out its label rows (for a column with few rows).
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }
    // Whether the row is shown in that state, in the current practice mode.
    bool isRowShown(int i, bool expanded, bool compact) const;
    // The height of the rows shown in that state.
    int stateHeight(bool expanded, bool compact) const;
    // One of the combo popups or the bar-line menu is open.
    bool isPopupOpen() const;
    // The size with all rows shown (at least the current size hint): the column keeps
    // room for it, so that expanding the strip moves nothing.
    QSize fullSize() const;

    QWidget* row(int i) const { return m_rows[size_t(i)]; }
    QPushButton* moreButton() const { return m_buMore; }
    QCheckBox* realtimeBox() const { return m_chkRealtime; }
    QComboBoxX* clefTypeCombo() const { return m_cbClefType; }
    QComboBoxX* clefOctCombo() const { return m_cbClefOct; }
    QLabel* timeKeyLabel() const { return m_lbTimeKey; }
    QSpinBox* timeNumBox() const { return m_sbTimeNum; }
    QComboBoxX* timeDenCombo() const { return m_cbTimeDen; }
    QPushButton* barShiftButton() const { return m_buBarShift; }
    QComboBoxX* keyCombo() const { return m_cbKey; }
    QComboBoxX* modeCombo() const { return m_cbMode; }
    QMenu* barShiftMenu() const { return m_menuBarShift; }
    QSpinBox* barShiftNumBox() const { return m_sbBarShiftNum; }
    QComboBoxX* barShiftDenCombo() const { return m_cbBarShiftDen; }

protected slots:
    void on_more();
    void on_realtimeChanged();
    void on_clefChanged();
    void on_timeChanged();
    void on_timeOffset();
    void on_timeOffsetChanged();
    void on_keyChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildBarShiftMenu();
    void fillKeyCombo(const CNoteSettings& sett);
    void applyVisibility();
    // Hands the copy to the kernel; a copy equal to the document only refreshes the
    // controls (nothing to rebuild, nothing modified).
    void apply(const CNoteSettings& sett);

    std::array<QWidget*, kRowCount> m_rows{};
    QPushButton* m_buMore = nullptr;
    QCheckBox* m_chkRealtime = nullptr;
    QComboBoxX* m_cbClefType = nullptr;
    QComboBoxX* m_cbClefOct = nullptr;
    QLabel* m_lbTimeKey = nullptr;
    QSpinBox* m_sbTimeNum = nullptr;
    QComboBoxX* m_cbTimeDen = nullptr;
    QPushButton* m_buBarShift = nullptr;
    QComboBoxX* m_cbKey = nullptr;
    QComboBoxX* m_cbMode = nullptr;
    QMenu* m_menuBarShift = nullptr;
    QSpinBox* m_sbBarShiftNum = nullptr;
    QComboBoxX* m_cbBarShiftDen = nullptr;
    int m_fullWidth = -1;
    int m_fullHeight = -1;
    bool m_expanded = false;
    bool m_compact = false;
    bool m_menuOpen = false;
};
