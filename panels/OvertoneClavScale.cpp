#include "panels/OvertoneClavScale.h"

#include "foundation/CPainterGuards.h"
#include "foundation/VolumeSlider.h"
#include "foundation/appconsts.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "foundation/pitchtools.h"
#include "foundation/widgettools.h"
#include "kernel/CClavSettings.h"
#include "kernel/CKernel.h"
#include "midi/CMidiInstr.h"
#include "midi/MidiInstrDlg.h"
#include "panels/OvertoneWidget.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "view/Claviature.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>
#include <climits>

namespace {

// The keyboard's standard instruments: piano and flute.
constexpr int kStdInstr[2] = {0, 73};

QPushButton* newMenuButton(QWidget* parent, const QString& icon, const QString& tip)
{
    auto* button = new QPushButton(parent);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(16, 16));
    setToolStatusTip(button, tip);
    return button;
}

} // namespace

OvertoneClavScale::OvertoneClavScale(OvertoneWidget* owner) : m_owner(owner)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_clav = new Claviature(this);
    m_clav->setPaintCallback(this, &OvertoneClavScale::paintOverlay);
    m_clav->setMouseMode(2);
    connect(m_clav, &Claviature::si_keyPressed, this, &OvertoneClavScale::on_keyPressed);
    connect(m_clav, &Claviature::si_keyReleased, this, &OvertoneClavScale::on_keyReleased);
    m_clav->setStatusFlags(7);
    if (g_pGui && g_pGui->getMainWindow())
        m_clav->setStatusBar(g_pGui->getMainWindow()->statusBar());
    m_clav->setEnglishToneNames(g_pKernel->getToneNamesEn());
    m_clav->setGeometry(QRect());

    m_volButton = newMenuButton(this, QStringLiteral(":/gui/icons/volume.png"),
                                tr("Lautstärke (der Klaviatur)"));
    connect(m_volButton, &QPushButton::clicked, this, &OvertoneClavScale::on_buVol);
    m_instrButton = newMenuButton(this, QStringLiteral(":/gui/icons/instr.png"),
                                  tr("Instrument (der Klaviatur)"));
    connect(m_instrButton, &QPushButton::clicked, this, &OvertoneClavScale::on_buInstr);
    m_viewButton =
        newMenuButton(this, QStringLiteral(":/gui/icons/view.png"), tr("Ansicht (der Klaviatur)"));
    connect(m_viewButton, &QPushButton::clicked, this, &OvertoneClavScale::on_buView);

    m_buttonStrip = new QWidget(this);
    auto* stripLayout = new QHBoxLayout(m_buttonStrip);
    stripLayout->setContentsMargins(2, 2, 2, 2);
    stripLayout->setSpacing(0);
    for (QPushButton* b : {m_volButton, m_instrButton, m_viewButton})
        stripLayout->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addStretch();
    top->addWidget(m_buttonStrip);
    layout->addLayout(top);
    layout->addStretch();
    m_buttonStrip->raise();
    m_buttonStrip->hide();

    m_volMenu = new QMenu(this);
    auto* volAction = new QWidgetAction(m_volMenu);
    auto* volHolder = new QWidget;
    auto* volLayout = new QHBoxLayout(volHolder);
    volLayout->setContentsMargins(4, 4, 4, 4);
    m_volSlider = new VolumeSlider(volHolder);
    m_volSlider->setRange(0, 200);
    m_volSlider->setScaleLineCount(4);
    setToolStatusTip(m_volSlider, tr("Lautstärke (der Klaviatur)"));
    volLayout->addWidget(m_volSlider);
    volAction->setDefaultWidget(volHolder);
    m_volMenu->addAction(volAction);
    connect(m_volSlider, &QSlider::valueChanged, this, &OvertoneClavScale::on_slVol);

    m_instrMenu = new QMenu(this);
    const QString useTip = tr("Dieses Instrument verwenden");
    for (int i = 0; i < 2; ++i) {
        QAction* a = m_instrMenu->addAction(CMidiInstr::getInstrName(kStdInstr[i]));
        a->setData(i);
        a->setCheckable(true);
        a->setStatusTip(useTip);
        connect(a, &QAction::triggered, this, &OvertoneClavScale::on_instrList);
        m_instrActions[i] = a;
    }
    m_instrAltAction = m_instrMenu->addAction(QString());
    m_instrAltAction->setCheckable(true);
    m_instrAltAction->setStatusTip(useTip);
    connect(m_instrAltAction, &QAction::triggered, this, &OvertoneClavScale::on_instrAlt);
    m_instrMoreAction = m_instrMenu->addAction(tr("&Weitere..."));
    m_instrMoreAction->setStatusTip(tr("Instrument auswählen"));
    connect(m_instrMoreAction, &QAction::triggered, this, &OvertoneClavScale::on_instrChoose);

    m_viewMenu = new QMenu(this);
    m_cMarkerAction = m_viewMenu->addAction(tr("&C-Marker"));
    m_cMarkerAction->setStatusTip(tr("Oktavnummern auf C-Tasten anzeigen"));
    m_cMarkerAction->setCheckable(true);
    connect(m_cMarkerAction, &QAction::triggered, this, &OvertoneClavScale::on_cMarker);
    m_octSepAction = m_viewMenu->addAction(tr("&Oktavtrenner"));
    m_octSepAction->setStatusTip(tr("Oktaven durch farbige Linien abtrennen"));
    m_octSepAction->setCheckable(true);
    connect(m_octSepAction, &QAction::triggered, this, &OvertoneClavScale::on_octSep);

    syncMenus();
    applyClavSett();

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &OvertoneClavScale::on_timer);
    m_timer->start(200);
}

// --- Settings -----------------------------------------------------------------------------

template<class Edit>
void OvertoneClavScale::changeClavSett(Edit edit)
{
    CClavSettings sett = g_pKernel->getSongDoc()->getClavSett(m_clavId);
    edit(sett);
    g_pKernel->setClavSett(m_clavId, sett);
}

void OvertoneClavScale::syncMenus()
{
    const CClavSettings& sett = g_pKernel->getSongDoc()->getClavSett(m_clavId);
    {
        const QSignalBlocker block(m_volSlider);
        m_volSlider->setValue(sett.vol);
    }
    for (int i = 0; i < 2; ++i)
        m_instrActions[i]->setChecked(sett.instr == kStdInstr[i]);
    m_instrAltAction->setText(CMidiInstr::getInstrName(sett.instrAlt));
    m_instrAltAction->setVisible(getStdInstrIndex(sett.instrAlt) < 0);
    m_instrAltAction->setChecked(sett.instrAlt == sett.instr);
    m_cMarkerAction->setChecked(sett.cMarker);
    m_octSepAction->setChecked(sett.octSep);
}

void OvertoneClavScale::applyClavSett()
{
    const CClavSettings& sett = g_pKernel->getSongDoc()->getClavSett(m_clavId);
    m_clav->setCMarker(sett.cMarker);
    m_clav->setOctSepCol(sett.octSep ? g_colBlueA200 : QColor(Qt::transparent));
}

void OvertoneClavScale::on_slVol(int value)
{
    changeClavSett([value](CClavSettings& s) { s.vol = value; });
}

void OvertoneClavScale::on_instrList()
{
    const auto* action = qobject_cast<QAction*>(sender());
    const int program = kStdInstr[action && action->data().toInt() == 1 ? 1 : 0];
    changeClavSett([program](CClavSettings& s) { s.instr = program; });
}

void OvertoneClavScale::on_instrAlt()
{
    changeClavSett([](CClavSettings& s) { s.instr = s.instrAlt; });
}

void OvertoneClavScale::on_instrChoose()
{
    MidiInstrDlg dlg(this);
    dlg.setInstr(g_pKernel->getSongDoc()->getClavSett(m_clavId).instr);
    // Without a sound engine the dialog plays no test sound (its test group is hidden).
    if (g_pKernel->getSoundManager()) {
        CMidiSampleQueue* player = nullptr;
        int channel = 0;
        int kind = 0;
        g_pKernel->getInstrDlgParams(player, channel, kind);
        dlg.setTestPlayer(player, channel, kind);
    }
    if (dlg.exec() != QDialog::Accepted)
        return;
    const int program = dlg.getInstr();
    changeClavSett([program](CClavSettings& s) {
        s.instr = program;
        if (getStdInstrIndex(program) < 0)
            s.instrAlt = program;
    });
}

void OvertoneClavScale::on_cMarker(bool on)
{
    changeClavSett([on](CClavSettings& s) { s.cMarker = on; });
}

void OvertoneClavScale::on_octSep(bool on)
{
    changeClavSett([on](CClavSettings& s) { s.octSep = on; });
}

// --- Keys -----------------------------------------------------------------------------------

void OvertoneClavScale::on_keyPressed(int pitch)
{
    // The axis can reach past MIDI 127 (a low standard pitch): such keys make no sound and
    // must not clear the marked pitches of free practice either.
    if (pitch < 0 || pitch > 127)
        return;
    g_pKernel->clavKeyPressed(m_clavId, pitch);
}

void OvertoneClavScale::on_keyReleased(int pitch)
{
    if (pitch < 0 || pitch > 127)
        return;
    g_pKernel->clavKeyReleased(m_clavId, pitch);
}

void OvertoneClavScale::hideEvent(QHideEvent* event)
{
    g_pKernel->clavKeysOff(m_clavId);
    QWidget::hideEvent(event);
}

// --- Layout and painting --------------------------------------------------------------------

void OvertoneClavScale::relayout()
{
    const int k = std::max(std::min(roundToInt(0.13 * m_owner->height()), 40),
                           m_buttonStrip->sizeHint().height());
    m_owner->layoutClav(m_clav, 0, k);
    updateKeyCols();
    if (k != m_clavHeight) {
        m_clavHeight = k;
        updateGeometry();
    }
}

void OvertoneClavScale::updateKeyCols()
{
    const QColor blue(0, 0, 255, 130);
    const QColor blueBlack = blendCol(0.3, QColor(0, 0, 255), Qt::white, 200);
    const QColor pink(255, 0, 128, 130);
    const QColor pinkBlack = blendCol(0.3, QColor(255, 0, 128), Qt::white, 200);
    std::vector<QColor> cols(size_t(m_clav->keyCount()), QColor(Qt::transparent));
    const int pitch = m_owner->currPitch();
    if (pitch != INT_MIN) {
        // The fundamental and the harmonics 2 to 8, rounded to semitones.
        for (int offset : {0, 12, 19, 24, 28, 31, 34, 36}) {
            const int p = pitch + offset;
            if (!m_clav->hasPitch(p))
                continue;
            const bool octave = offset != 0 && offset % 12 == 0;
            const bool black = isBlackKey(p);
            cols[size_t(p - m_clav->minPitch())] =
                octave ? (black ? pinkBlack : pink) : (black ? blueBlack : blue);
        }
    }
    m_clav->setKeyCols(cols);
}

void OvertoneClavScale::paintOverlay(void*, Claviature* clav, QPainter* painter, const QRect&)
{
    // Pales the keys above the shown pitch range.
    const int r = g_pKernel->getSongDoc()->getRecogSett().pitchMax;
    if (r >= clav->maxPitch())
        return;
    const int first = std::max(r + 1, clav->minPitch());
    const int g = int(clav->getKeyRect(first, false).left());
    const int e = int(clav->getKeyRect(clav->maxPitch(), false).right());
    CPainterAntialiasGuard antialias(painter, true);
    painter->fillRect(QRectF(g, 1.0, e - g, clav->height() - 1), QColor(255, 255, 255, 180));
    CPainterPenGuard pen(painter, QColor(0, 0, 0, 128), 1.0);
    painter->drawLine(QPointF(g + 0.5, 1.0), QPointF(g + 0.5, clav->height()));
}

// --- Button strip and menus -----------------------------------------------------------------

void OvertoneClavScale::enterEvent(QEvent* event)
{
    m_mouseInside = true;
    m_buttonStrip->show();
    m_stripShown = true;
    QWidget::enterEvent(event);
}

void OvertoneClavScale::leaveEvent(QEvent* event)
{
    m_mouseInside = false;
    if (!m_menuOpen) {
        m_buttonStrip->hide();
        m_stripShown = false;
    }
    QWidget::leaveEvent(event);
}

void OvertoneClavScale::on_timer()
{
    if (!m_mouseInside && m_stripShown && !m_menuOpen) {
        m_buttonStrip->hide();
        m_stripShown = false;
    }
}

void OvertoneClavScale::openMenu(QPushButton* button, QMenu* menu)
{
    m_menuOpen = true;
    showPopupMenu(button, menu, true, 1);
    m_menuOpen = false;
}

void OvertoneClavScale::on_buVol()
{
    openMenu(m_volButton, m_volMenu);
}

void OvertoneClavScale::on_buInstr()
{
    openMenu(m_instrButton, m_instrMenu);
}

void OvertoneClavScale::on_buView()
{
    openMenu(m_viewButton, m_viewMenu);
}
