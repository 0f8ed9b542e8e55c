#include "midi/MidiMetrDlg.h"

#include "foundation/clock.h"
#include "foundation/widgettools.h"
#include "kernel/musicsymbols.h"
#include "midi/CMidiPerc.h"
#include "midi/CMidiSample.h"
#include "midi/CMidiSampleQueue.h"
#include "ui_MidiMetrDlg.h"

#include <QSignalBlocker>

MidiMetrDlg::MidiMetrDlg(QWidget* parent) : QDialog(parent), m_ui(new Ui::MidiMetrDlg)
{
    initIncludeIcons();
    m_ui->setupUi(this);
    for (QPushButton* button : {m_ui->buPerc0, m_ui->buPerc1}) {
        button->setToolTip(tr("Test"));
        button->setWhatsThis(tr("Spielt diesen Klang zum Testen ab"));
    }
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            QComboBox* combo = getCbPerc(i, j);
            combo->setWhatsThis(tr("Liste aller Midi-Percussions nach dem General-Midi-Standard "
                                   "(Tonnummern im Schlagzeugkanal)"));
            combo->addItem(tr("[Kein]"), -1);
            for (int key = CMidiPerc::firstKey; key <= CMidiPerc::lastKey; ++key)
                combo->addItem(QStringLiteral("%1   %2").arg(key).arg(CMidiPerc::getPercName(key)),
                               key);
            connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                    &MidiMetrDlg::_on_cbPerc);
        }
    }
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            QSpinBox* spin = getSbPerc(i, j);
            spin->setToolTip(tr("Anschlagsstärke (1 - 127)"));
            spin->setRange(1, 127);
            connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, &MidiMetrDlg::_on_sbPerc);
        }
    }
}

MidiMetrDlg::~MidiMetrDlg() = default;

void MidiMetrDlg::setConfig(const CMidiMetrConfig& config)
{
    m_origConfig = m_curConfig = config;
}

void MidiMetrDlg::setTestPlayer(CMidiSampleQueue* player, int channel, int kind)
{
    m_testPlayer = player;
    m_testChannel = channel;
    m_testKind = kind;
}

QComboBox* MidiMetrDlg::getCbPerc(int i, int j) const
{
    QComboBox* const boxes[2][2] = {{m_ui->cbPerc00, m_ui->cbPerc01},
                                    {m_ui->cbPerc10, m_ui->cbPerc11}};
    return i >= 0 && i < 2 && j >= 0 && j < 2 ? boxes[i][j] : nullptr;
}

QSpinBox* MidiMetrDlg::getSbPerc(int i, int j) const
{
    QSpinBox* const boxes[2][2] = {{m_ui->sbPerc00, m_ui->sbPerc01},
                                   {m_ui->sbPerc10, m_ui->sbPerc11}};
    return i >= 0 && i < 2 && j >= 0 && j < 2 ? boxes[i][j] : nullptr;
}

void MidiMetrDlg::_on_cbPerc()
{
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            if (sender() == getCbPerc(i, j)) {
                m_curConfig.percKey[i][j] = getComboData(getCbPerc(i, j), -1).toInt();
                emit si_configChanged(m_curConfig);
                return;
            }
        }
    }
}

void MidiMetrDlg::_on_sbPerc()
{
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            if (sender() == getSbPerc(i, j)) {
                m_curConfig.percVel[i][j] = getSbPerc(i, j)->value();
                emit si_configChanged(m_curConfig);
                return;
            }
        }
    }
}

void MidiMetrDlg::on_buPerc0_clicked()
{
    playTest(CMidiMetrConfig::firstBeat);
}

void MidiMetrDlg::on_buPerc1_clicked()
{
    playTest(CMidiMetrConfig::otherBeat);
}

void MidiMetrDlg::playTest(int nInd)
{
    if (!m_testPlayer)
        return;
    CMidiSample sample;
    sample.setMetrNotes(m_curConfig, nInd, 0);
    m_testPlayer->queueSample(m_testChannel, sample, 0.0, m_testKind, -1.0);
    waitProcessEvents(0.1, QEventLoop::ExcludeUserInputEvents);
    m_testPlayer->queueReset(m_testChannel, 0.0, m_testKind, -1.0);
}

int MidiMetrDlg::exec()
{
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            setComboByDataQuiet(getCbPerc(i, j), m_curConfig.percKey[i][j]);
            const QSignalBlocker blocker(getSbPerc(i, j));
            getSbPerc(i, j)->setValue(m_curConfig.percVel[i][j]);
        }
    }
    m_ui->buPerc0->setVisible(m_testPlayer != nullptr);
    m_ui->buPerc1->setVisible(m_testPlayer != nullptr);
    const int result = QDialog::exec();
    if (result != QDialog::Accepted && m_curConfig != m_origConfig) {
        m_curConfig = m_origConfig;
        emit si_configChanged(m_curConfig);
    }
    return result;
}
