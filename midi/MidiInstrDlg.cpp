#include "midi/MidiInstrDlg.h"

#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "foundation/widgettools.h"
#include "kernel/musicsymbols.h"
#include "midi/CMidiInstr.h"
#include "midi/CMidiSample.h"
#include "midi/CMidiSampleQueue.h"
#include "ui_MidiInstrDlg.h"

#include <QApplication>
#include <QHeaderView>

namespace {

// The test octave of the last accepted dialog, shared by all instrument dialogs.
int s_lastTestOctave = 4;

} // namespace

MidiInstrDlg::MidiInstrDlg(QWidget* parent) : QDialog(parent), m_ui(new Ui::MidiInstrDlg)
{
    initIncludeIcons();
    m_ui->setupUi(this);
    m_ui->treeInstr->setWhatsThis(
        tr("Liste aller Midi-Instrumente nach dem General-Midi-Standard; 16 Gruppen zu je 8 "
           "Instrumenten"));
    m_ui->spInstr->setWhatsThis(
        tr("Nummer des Instruments nach dem General-Midi-Standard (0 - 127)"));
    m_ui->cbTestOct->setWhatsThis(
        tr("Stellen Sie hier die Oktavlage ein, die Sie beim Test-Sound hören möchten."));
    m_ui->buTest->setToolTip(tr("Test-Sound"));
    m_ui->buTest->setWhatsThis(tr("Spielt einen Test-Sound ab."));
    fillTree();
    fillOctaves();
    sizeTree();
}

MidiInstrDlg::~MidiInstrDlg() = default;

void MidiInstrDlg::fillTree()
{
    const QIcon groupIcon = getIncludeIcon(QStringLiteral("midiGroup.png"));
    const QIcon instrIcon = getIncludeIcon(QStringLiteral("midiInstr.png"));
    m_instrItems.assign(CMidiInstr::programCount, nullptr);
    for (int g = 0; g < CMidiInstr::groupCount; ++g) {
        auto* group = new QTreeWidgetItem(m_ui->treeInstr, {CMidiInstr::getGroupName(g)});
        group->setIcon(0, groupIcon);
        group->setData(0, Qt::UserRole, -1);
        for (int p = 8 * g; p < 8 * g + 8; ++p) {
            auto* item = new QTreeWidgetItem(group, {CMidiInstr::getInstrName(p)});
            item->setIcon(0, instrIcon);
            item->setData(0, Qt::UserRole, p);
            m_instrItems[p] = item;
        }
    }
}

void MidiInstrDlg::fillOctaves()
{
    static const char* const names[7] = {
        QT_TR_NOOP("C7 - C8"), QT_TR_NOOP("C6 - C7"), QT_TR_NOOP("C5 - C6"), QT_TR_NOOP("C4 - C5"),
        QT_TR_NOOP("C3 - C4"), QT_TR_NOOP("C2 - C3"), QT_TR_NOOP("C1 - C2")};
    for (int i = 0; i < 7; ++i)
        m_ui->cbTestOct->addItem(tr(names[i]), 7 - i);
}

void MidiInstrDlg::sizeTree()
{
    // Wide enough for the longest name, and a tall list.
    QTreeWidgetX* tree = m_ui->treeInstr;
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->header()->setStretchLastSection(false);
    tree->expandAll();
    tree->resizeColumnToContents(0);
    const int w = tree->columnWidth(0);
    tree->collapseAll();
    const int width = roundToInt(1.2 * w);
    tree->setSizeHint(QSize(width, roundToInt(1.7 * width)));
}

void MidiInstrDlg::setInstr(int program)
{
    m_origInstr = m_curInstr = qBound(0, program, CMidiInstr::programCount - 1);
}

void MidiInstrDlg::setTestPlayer(CMidiSampleQueue* player, int channel, int kind)
{
    m_testPlayer = player;
    m_testChannel = channel;
    m_testKind = kind;
}

void MidiInstrDlg::on_treeInstr_currentItemChanged(QTreeWidgetItem* pItem)
{
    if (!pItem)
        return;
    const int program = pItem->data(0, Qt::UserRole).toInt();
    if (program < 0 || program == m_curInstr)
        return;
    m_curInstr = program;
    m_ui->spInstr->setValue(program);
    emit si_instrChanged(program);
}

void MidiInstrDlg::on_treeInstr_itemDoubleClicked(QTreeWidgetItem* pItem)
{
    if (pItem && pItem->data(0, Qt::UserRole).toInt() >= 0)
        accept();
}

void MidiInstrDlg::on_spInstr_valueChanged(int nr)
{
    if (nr == m_curInstr)
        return;
    m_curInstr = nr;
    m_ui->treeInstr->setCurrentItem(m_instrItems[nr]);
    m_ui->treeInstr->scrollToItem(m_instrItems[nr]);
    emit si_instrChanged(nr);
}

void MidiInstrDlg::on_buTest_clicked()
{
    if (!m_testPlayer)
        return;
    const int c = 12 * getComboData(m_ui->cbTestOct, 0).toInt() + 12;
    // A rising broken chord, then a dominant seventh resolving to the tonic chord.
    struct Step
    {
        std::vector<int> intervals;
        double wait;
    };
    static const Step steps[6] = {{{0}, 0.15}, {{4}, 0.15},           {{7}, 0.15},
                                  {{12}, 0.9}, {{2, 5, 7, 11}, 0.45}, {{0, 4, 7, 12}, 0.45}};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const Step& step : steps) {
        CMidiSample sample;
        sample.program = quint8(m_curInstr);
        for (int interval : step.intervals)
            sample.notes.emplace_back(quint8(c + interval), quint8(80), 0);
        m_testPlayer->queueSample(m_testChannel, sample, 0.0, m_testKind, -1.0);
        waitProcessEvents(step.wait, QEventLoop::ExcludeUserInputEvents);
    }
    m_testPlayer->queueReset(m_testChannel, 0.0, m_testKind, -1.0);
    QApplication::restoreOverrideCursor();
}

int MidiInstrDlg::exec()
{
    m_ui->treeInstr->setCurrentItem(m_instrItems[m_curInstr]);
    m_ui->spInstr->setValue(m_curInstr);
    setComboByData(m_ui->cbTestOct, s_lastTestOctave);
    m_ui->grTest->setVisible(m_testPlayer != nullptr);
    resize(sizeHint());
    const int result = QDialog::exec();
    if (result == QDialog::Accepted) {
        s_lastTestOctave = getComboData(m_ui->cbTestOct, s_lastTestOctave).toInt();
    } else if (m_curInstr != m_origInstr) {
        m_curInstr = m_origInstr;
        emit si_instrChanged(m_curInstr);
    }
    return result;
}
