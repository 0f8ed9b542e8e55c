#include "view/CClavControls.h"

#include "foundation/VolumeSlider.h"
#include "foundation/appconsts.h"
#include "foundation/widgettools.h"
#include "kernel/CClavSettings.h"
#include "kernel/CKernel.h"
#include "midi/CMidiInstr.h"
#include "midi/MidiInstrDlg.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "view/Claviature.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QWidgetAction>

#include <climits>

namespace {

QPushButton* newMenuButton(const QString& icon, const QString& tip)
{
    auto* button = new QPushButton;
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(16, 16));
    setToolStatusTip(button, tip);
    return button;
}

} // namespace

CClavControls::CClavControls(QWidget* panel, Claviature* clav, int clavId)
    : QObject(panel), m_panel(panel), m_clav(clav), m_clavId(clavId)
{
    clav->setMouseMode(2);
    clav->setStatusFlags(7);
    if (g_pGui && g_pGui->getMainWindow())
        clav->setStatusBar(g_pGui->getMainWindow()->statusBar());
    clav->setEnglishToneNames(g_pKernel->getToneNamesEn());
    clav->setGeometry(QRect());
    connect(clav, &Claviature::si_keyPressed, this, &CClavControls::on_keyPressed);
    connect(clav, &Claviature::si_keyReleased, this, &CClavControls::on_keyReleased);

    m_volButton =
        newMenuButton(QStringLiteral(":/gui/icons/volume.png"), tr("Lautstärke (der Klaviatur)"));
    connect(m_volButton, &QPushButton::clicked, this, &CClavControls::on_buVol);
    m_instrButton =
        newMenuButton(QStringLiteral(":/gui/icons/instr.png"), tr("Instrument (der Klaviatur)"));
    connect(m_instrButton, &QPushButton::clicked, this, &CClavControls::on_buInstr);
    m_viewButton =
        newMenuButton(QStringLiteral(":/gui/icons/view.png"), tr("Ansicht (der Klaviatur)"));
    connect(m_viewButton, &QPushButton::clicked, this, &CClavControls::on_buView);

    m_volMenu = new QMenu(panel);
    auto* volAction = new QWidgetAction(panel);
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
    connect(m_volSlider, &QSlider::valueChanged, this, &CClavControls::on_slVol);

    m_instrMenu = new QMenu(panel);
    const QString useTip = tr("Dieses Instrument verwenden");
    for (int i = 0; i < 2; ++i) {
        QAction* a = m_instrMenu->addAction(CMidiInstr::getInstrName(kStdInstr[i]));
        a->setData(i);
        a->setCheckable(true);
        a->setStatusTip(useTip);
        connect(a, &QAction::triggered, this, &CClavControls::on_instrList);
        m_instrActions[i] = a;
    }
    m_instrAltAction = m_instrMenu->addAction(QString());
    m_instrAltAction->setCheckable(true);
    m_instrAltAction->setStatusTip(useTip);
    connect(m_instrAltAction, &QAction::triggered, this, &CClavControls::on_instrAlt);
    m_instrMoreAction = m_instrMenu->addAction(tr("&Weitere..."));
    m_instrMoreAction->setStatusTip(tr("Instrument auswählen"));
    connect(m_instrMoreAction, &QAction::triggered, this, &CClavControls::on_instrChoose);

    m_viewMenu = new QMenu(panel);
    m_cMarkerAction = m_viewMenu->addAction(tr("&C-Marker"));
    m_cMarkerAction->setStatusTip(tr("Oktavnummern auf C-Tasten anzeigen"));
    m_cMarkerAction->setCheckable(true);
    connect(m_cMarkerAction, &QAction::triggered, this, &CClavControls::on_cMarker);
    m_octSepAction = m_viewMenu->addAction(tr("&Oktavtrenner"));
    m_octSepAction->setStatusTip(tr("Oktaven durch farbige Linien abtrennen"));
    m_octSepAction->setCheckable(true);
    connect(m_octSepAction, &QAction::triggered, this, &CClavControls::on_octSep);

    m_timer = new QTimer(panel);
    connect(m_timer, &QTimer::timeout, this, &CClavControls::on_timer);
    m_timer->start(200);
}

// --- Keys ---------------------------------------------------------------------------------

void CClavControls::on_keyPressed(int nPitch)
{
    // Keys beyond the MIDI range make no sound and must not clear the marked pitches of
    // free practice either.
    if (nPitch < 0 || nPitch > 127)
        return;
    g_pKernel->clavKeyPressed(m_clavId, nPitch);
    if (g_pGui)
        g_pGui->setClavKeyPitch(nPitch);
}

void CClavControls::on_keyReleased(int nPitch)
{
    if (nPitch < 0 || nPitch > 127)
        return;
    g_pKernel->clavKeyReleased(m_clavId, nPitch);
    if (g_pGui)
        g_pGui->setClavKeyPitch(INT_MIN);
}

void CClavControls::resetKeys()
{
    m_clav->resetKeys();
    // The keys went up without signals.
    if (g_pGui && g_pGui->getClavKeyPitch() != INT_MIN)
        g_pGui->setClavKeyPitch(INT_MIN);
}

void CClavControls::keysOff()
{
    g_pKernel->clavKeysOff(m_clavId);
}

// --- Settings -----------------------------------------------------------------------------

template<class Edit>
void CClavControls::changeClavSett(Edit edit)
{
    CClavSettings sett = g_pKernel->getSongDoc()->getClavSett(m_clavId);
    edit(sett);
    g_pKernel->setClavSett(m_clavId, sett);
}

void CClavControls::syncMenus()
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

void CClavControls::applyClavSett(Claviature* clav) const
{
    const CClavSettings& sett = g_pKernel->getSongDoc()->getClavSett(m_clavId);
    clav->setCMarker(sett.cMarker);
    clav->setOctSepCol(sett.octSep ? g_colBlueA200 : QColor(Qt::transparent));
}

void CClavControls::on_slVol(int nVol)
{
    changeClavSett([nVol](CClavSettings& s) { s.vol = nVol; });
}

void CClavControls::on_instrList()
{
    const auto* action = qobject_cast<QAction*>(sender());
    const int program = kStdInstr[action && action->data().toInt() == 1 ? 1 : 0];
    changeClavSett([program](CClavSettings& s) { s.instr = program; });
}

void CClavControls::on_instrAlt()
{
    changeClavSett([](CClavSettings& s) { s.instr = s.instrAlt; });
}

void CClavControls::on_instrChoose()
{
    MidiInstrDlg dlg(m_panel);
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

void CClavControls::on_cMarker(bool bEn)
{
    changeClavSett([bEn](CClavSettings& s) { s.cMarker = bEn; });
}

void CClavControls::on_octSep(bool bEn)
{
    changeClavSett([bEn](CClavSettings& s) { s.octSep = bEn; });
}

// --- Strips and menus -----------------------------------------------------------------------

void CClavControls::setStrips(const std::vector<QWidget*>& strips)
{
    m_strips = strips;
    for (QWidget* strip : m_strips) {
        strip->raise();
        strip->setVisible(m_stripShown);
    }
}

void CClavControls::showStrips(bool show)
{
    for (QWidget* strip : m_strips)
        strip->setVisible(show);
    m_stripShown = show;
}

void CClavControls::enter()
{
    m_mouseInside = true;
    showStrips(true);
}

void CClavControls::leave()
{
    m_mouseInside = false;
    if (!m_menuOpen)
        showStrips(false);
}

void CClavControls::on_timer()
{
    if (!m_mouseInside && m_stripShown && !m_menuOpen)
        showStrips(false);
}

void CClavControls::openMenu(QPushButton* button, QMenu* menu)
{
    m_menuOpen = true;
    showPopupMenu(button, menu, true, 1);
    m_menuOpen = false;
}

void CClavControls::on_buVol()
{
    openMenu(m_volButton, m_volMenu);
}

void CClavControls::on_buInstr()
{
    openMenu(m_instrButton, m_instrMenu);
}

void CClavControls::on_buView()
{
    openMenu(m_viewButton, m_viewMenu);
}
