// The main window's status bar (time, bar and beat, pitch and tempo at the current
// position) and the report of an automatic octave change.

#include "shell/MainWindow.h"

#include "foundation/numtools.h"
#include "foundation/widgettools.h"
#include "kernel/CKernel.h"
#include "kernel/CPitchFrame.h"
#include "kernel/CRecording.h"
#include "shell/CGui.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

#include <climits>
#include <cmath>

namespace {

constexpr int kStatusIconSize = 16;
constexpr int kOctPopupMs = 5000;
const QColor kOctPopupCol(250, 250, 200, 255);

} // namespace

QFrame* MainWindow::createStatusField(const QString& icon, QLabel*& label,
                                      const QString& placeholder, const QString& toolTip,
                                      const QString& statusTip)
{
    auto* frame = new QFrame;
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    QLabel* iconLabel = createPixmapLabel(QPixmap(icon), kStatusIconSize, kStatusIconSize);
    label = new QLabel(placeholder);
    // The field keeps its width while the values change.
    label->setMinimumWidth(label->sizeHint().width());
    for (QLabel* l : {iconLabel, label}) {
        l->setToolTip(toolTip);
        l->setStatusTip(statusTip);
        layout->addWidget(l);
    }
    statusBar()->addPermanentWidget(frame, 0);
    return frame;
}

void MainWindow::createStatusBar()
{
    statusBar()->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
    const QString timeTip = tr("Zeit (Minuten:Sekunden, 1/100 Sekunden)");
    createStatusField(QStringLiteral(":/gui/icons/time.png"), m_lbTime, tr("00:00,00"), timeTip,
                      timeTip);
    const QString barTip = tr("Takt und Taktschlag");
    m_frBarBeat = createStatusField(QStringLiteral(":/gui/icons/rhythmTime.png"), m_lbBarBeat,
                                    tr("000, 00"), barTip, barTip);
    createStatusField(
        QStringLiteral(":/gui/icons/songCurve.png"), m_lbPitch, tr("00.00 = 00 + 0.00"),
        tr("Tonhöhe (absoluter Wert nach Midi-Konvention und\nAbweichung vom zugeordneten "
           "Halbton; 1.0 = 100 Cent).\nDie Werte sind die der nicht-geglätteten "
           "Tonhöhenkurve,\nim Gegensatz zum Fenster 'Tonhöhe und Bewertung',\ndas die "
           "geglätteten Werte anzeigt."),
        tr("Tonhöhe (nicht geglättet): absolut und Abweichung vom Halbton"));
    const QString tempoTip = tr("Tempo (an der aktuellen Position); Schläge / Minute");
    m_frTempo = createStatusField(QStringLiteral(":/gui/icons/soundTempo.png"), m_lbTempo,
                                  tr("000 / min"), tempoTip, tempoTip);
}

QString MainWindow::timeText(double secs)
{
    // Minutes count on past the hour.
    const int ms = std::max(0, roundToInt(secs * 1000.0));
    const int minutes = ms / 60000;
    const int seconds = ms / 1000 % 60;
    return tr("%1,%2")
        .arg(QString::asprintf("%02d:%02d", minutes, seconds))
        .arg(QString::asprintf("%02d", ms % 1000 / 10));
}

QString MainWindow::barBeatText(double rhythmT, double barShift, const CMusicTime& time,
                                int firstBar)
{
    // A damaged time signature shows nothing rather than dividing by it.
    if (time.numerator <= 0 || time.denominator <= 0)
        return QString();
    const double beatLength = 1.0 / time.denominator;
    const int beats = int(std::floor((rhythmT - barShift) / beatLength));
    const int bar = int(std::floor(double(beats) / time.numerator));
    return tr("%1, %2").arg(bar + firstBar).arg(modPos(beats, time.numerator) + 1);
}

QString MainWindow::pitchText(double pitch, int discrete)
{
    QString text = QString::asprintf("%.2f", pitch);
    if (discrete != INT_MIN) {
        const double dev = pitch - discrete;
        text += dev >= 0.0 ? QString::asprintf(" = %d + %.2f", discrete, dev)
                           : QString::asprintf(" = %d - %.2f", discrete, -dev);
    }
    return text;
}

int MainWindow::tempoBpm(double tempoFactor, int denominator, double wholeSecs)
{
    if (wholeSecs <= 0.0)
        return 0;
    return roundToInt(tempoFactor * denominator * 60.0 / wholeSecs);
}

void MainWindow::updateStatusBar()
{
    CKernel& kernel = *g_pKernel;
    const CSongDoc& doc = *kernel.getSongDoc();
    const int mode = doc.getPractMode();
    const bool scoreMode = mode == CSongDoc::modeSpec;
    const CKernel::SoundState state = kernel.getSoundState();
    const double t = state == CKernel::soundPlay || state == CKernel::soundRec
                         ? kernel.getPlayCursorPos()
                         : kernel.getMouseCursorPos();

    m_lbTime->setText(timeText(t * doc.getRecTempo(mode)));

    m_frBarBeat->setVisible(scoreMode);
    m_frTempo->setVisible(scoreMode);
    if (scoreMode) {
        const CNoteSettings& note = doc.getNoteSett();
        m_lbBarBeat->setText(barBeatText(doc.getTempoMap().getRhythmT(t),
                                         note.getBarShift().toDouble(), note.time,
                                         doc.getFirstBarNum()));
        const int bpm = tempoBpm(doc.getSoundSett().tempo[CSongDoc::modeSpec],
                                 note.time.denominator, doc.getTempoMap().getWholeSecsAt(t));
        m_lbTempo->setText(tr("%1 / min").arg(bpm));
    }

    QString pitch;
    CPitchFrame frame;
    kernel.getRecPitchFrame(t, frame, false);
    if (frame.voiced && std::isfinite(frame.corrPitch)) {
        int discrete = INT_MIN;
        int rating = -1;
        CMusicNote score;
        g_pGui->getCurrDiscretePitch(discrete, rating, score);
        pitch = pitchText(frame.corrPitch, discrete);
    }
    m_lbPitch->setText(pitch);
}

void MainWindow::on_songSampleUpdate(int, int)
{
    updateStatusBar();
}

void MainWindow::on_soundSettUpdate()
{
    updateStatusBar();
}

void MainWindow::on_noteSettUpdate()
{
    updateStatusBar();
}

void MainWindow::on_playCursorUpdate(double)
{
    updateStatusBar();
}

void MainWindow::on_mouseCursorUpdate(double)
{
    updateStatusBar();
}

void MainWindow::on_soundStateUpdate(CKernel::SoundState)
{
    updateStatusBar();
}

QString MainWindow::recInputWaitText()
{
    return tr("Aufnahme wartet auf den Sound-Eingang...");
}

void MainWindow::on_recInputWaitUpdate(bool bWaiting)
{
    if (bWaiting)
        statusBar()->showMessage(recInputWaitText());
    else if (statusBar()->currentMessage() == recInputWaitText())
        statusBar()->clearMessage();
}

void MainWindow::on_currDiscretePitchUpdate(int, int, const CMusicNote&)
{
    updateStatusBar();
}

// --- Octave ------------------------------------------------------------------------------

void MainWindow::on_recOctUpdate(int nOct, bool, bool bFromAuto)
{
    updateActions();
    if (!bFromAuto)
        return;

    auto* popup = new QFrame(this, Qt::Window | Qt::FramelessWindowHint);
    popup->setObjectName(QStringLiteral("octPopup"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    setBackgroundCol(popup, kOctPopupCol);
    auto* layout = new QHBoxLayout(popup);
    layout->addWidget(createPixmapLabel(style()->standardPixmap(QStyle::SP_MessageBoxInformation)));
    QString text;
    if (nOct == 0)
        text = tr("Sie singen/spielen in der originalen Oktavlage.");
    else if (nOct > 0)
        text = tr("Sie singen/spielen %1 Oktave(n) tiefer als dargestellt.").arg(nOct);
    else
        text = tr("Sie singen/spielen %1 Oktave(n) höher als dargestellt.").arg(-nOct);
    layout->addWidget(new QLabel(QStringLiteral("<h2>") + text + QStringLiteral("</h2>")));

    const QSize s = popup->sizeHint();
    const QPoint anchor =
        m_cbOct->mapToGlobal(QPoint(m_cbOct->width() / 2, m_cbOct->height() + 20));
    popup->move(clampToScreen(anchor.x() - s.width() / 2, anchor.y(), s.width(), s.height(), this));
    popup->show();
    popup->raise();
    setBackgroundCol(m_cbOct, kOctPopupCol);
    QTimer::singleShot(kOctPopupMs, popup, &QWidget::close);
    QTimer::singleShot(kOctPopupMs, this, &MainWindow::resetCbOctColor);
}

void MainWindow::resetCbOctColor()
{
    m_cbOct->setStyleSheet(QString());
}
