#pragma once

#include <QDialog>

#include <memory>
#include <vector>

class CMidiSampleQueue;
class QTreeWidgetItem;

namespace Ui {
class MidiInstrDlg;
}

// Chooses a General MIDI program from the tree of the 16 instrument groups or by number,
// with a test phrase in an octave of the user's choice. Every change is announced at
// once by si_instrChanged, so that the opener can let the user hear it; a dialog that is
// not accepted announces the program it started with again.
class MidiInstrDlg : public QDialog
{
    Q_OBJECT

public:
    explicit MidiInstrDlg(QWidget* parent = nullptr);
    ~MidiInstrDlg() override;

    // The program 0..127 the dialog starts with.
    void setInstr(int program);
    int getInstr() const { return m_curInstr; }
    // Where the test phrase goes; without a player the test group is hidden.
    void setTestPlayer(CMidiSampleQueue* player, int channel, int kind);

public slots:
    int exec() override;

signals:
    void si_instrChanged(int nInstr);

private slots:
    void on_treeInstr_currentItemChanged(QTreeWidgetItem* pItem);
    void on_treeInstr_itemDoubleClicked(QTreeWidgetItem* pItem);
    void on_spInstr_valueChanged(int nr);
    void on_buTest_clicked();

private:
    void fillTree();
    void fillOctaves();
    void sizeTree();

    std::unique_ptr<Ui::MidiInstrDlg> m_ui;
    std::vector<QTreeWidgetItem*> m_instrItems; // by program number
    int m_origInstr = 0;
    int m_curInstr = 0;
    CMidiSampleQueue* m_testPlayer = nullptr;
    int m_testChannel = 0;
    int m_testKind = 0;
};
