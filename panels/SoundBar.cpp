#include "panels/SoundBar.h"

#include "foundation/LevelWidget.h"
#include "foundation/SpacerWidget.h"
#include "foundation/VolumeSlider.h"
#include "foundation/appconsts.h"
#include "foundation/numtools.h"
#include "foundation/widgettools.h"
#include "kernel/CRecogSettManager.h"
#include "panels/ProfileAddDlg.h"
#include "panels/RecogSettWidget.h"
#include "shell/CGui.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QWidgetAction>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Two tempos this close count as equal.
constexpr double kTempoEps = 1e-6;
constexpr int kIconSize = 32;
constexpr int kPanelMargin = 4;
constexpr int kTempoSliderWidth = 401;
// Tool tips of the watched widgets appear this much higher.
constexpr int kToolTipLift = 60;
constexpr int kVolumeMax = 200;
constexpr int kVolumeScaleLines = 4;
// Gaps in the volume panel: before each label, between label and slider, at its right end.
constexpr int kVolumeGap = 10;
constexpr int kLabelGap = 2;
constexpr int kVolumeRightMargin = 2;

// An icon with one picture when off (not pressed) and one when on (pressed).
QIcon onOffIcon(const QString& off, const QString& on)
{
    QIcon icon;
    icon.addFile(off, QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(on, QSize(), QIcon::Normal, QIcon::On);
    return icon;
}

QPushButton* newIconButton(const QString& iconPath, const char* name)
{
    auto* button = new QPushButton;
    button->setIcon(QIcon(iconPath));
    button->setObjectName(QLatin1String(name));
    return button;
}

QString percentText(double factor)
{
    return QString::asprintf("%d %%", roundToInt(factor * 100.0));
}

} // namespace

SoundBar::SoundBar(CRecogSettManager* profiles) : m_profiles(profiles)
{
    Q_INIT_RESOURCE(soundwizard);
    Q_INIT_RESOURCE(soundbaricons);
    Q_INIT_RESOURCE(dialogicons);

    setStatusTip(tr("Sound-Leiste"));
    m_iconTempo = QIcon(QStringLiteral(":/gui/icons/soundTempo.png"));
    m_iconTempoDown = QIcon(QStringLiteral(":/gui/icons/soundTempoDown.png"));
    m_iconTempoUp = QIcon(QStringLiteral(":/gui/icons/soundTempoUp.png"));

    createActions();
    m_levWaveIn = new LevelWidget;
    m_levWaveIn->setObjectName(QStringLiteral("levWaveIn"));
    m_levWaveIn->setToolTip(tr("Aufnahmepegel und Einstellung des Schwellwerts"));
    m_levWaveIn->setStatusTip(
        tr("Stellen Sie den Schwellwert so ein, dass der rote Balken bei vorhandenem Signal "
           "(Gesang) über die Schwelle reicht, und ohne Signal darunter."));
    connect(m_levWaveIn, &LevelWidget::si_thrChanged, this, &SoundBar::si_waveInThrChanged);
    createTempoPanel();
    createRecogControls();
    createVolumeControls();
    fillToolBar();

    for (QAction* action : {m_actRewind, m_actPlay, m_actMouse, m_actRecord})
        widgetForAction(action)->installEventFilter(this);
    m_levWaveIn->installEventFilter(this);

    updateTempoControls();
    updateRecogControls();
    setSoundState(CKernel::soundOff);
    setWaveInLevel(0.0);
    setWaveInThr(0.0);
    setWaveOutVol(100);
    setMidiOutVol(100);
}

SoundBar::~SoundBar()
{
    if (g_pGui && g_pGui->getSoundBar() == this)
        g_pGui->setSoundBar(nullptr);
}

// --- Construction ------------------------------------------------------------------------

void SoundBar::createActions()
{
    struct Spec
    {
        QAction** action;
        const char* name;
        QString text;
        QIcon icon;
        QStringList keys;
        QString statusTip;
        QString extra;
        bool checkable;
    };
    const Spec specs[] = {
        {&m_actRewind,
         "actRewind",
         tr("&Zurück"),
         QIcon(QStringLiteral(":/gui/icons/soundRewind.png")),
         {tr("Home"), tr("Ctrl+Left")},
         tr("Zurück: 1. Klick -> letzter Vorspielanfang, 2. Klick -> Stückanfang"),
         QString(),
         false},
        {&m_actPlay,
         "actPlay",
         tr("&Vorspielen"),
         onOffIcon(QStringLiteral(":/gui/icons/soundPlay.png"),
                   QStringLiteral(":/gui/icons/soundPlayStop.png")),
         {tr("Space")},
         tr("Vorspielen. Tempo regeln rechts beim Metronom."),
         tr("Doppelklick"),
         true},
        {&m_actMouse,
         "actMouse",
         tr("&Mausmodus"),
         onOffIcon(QStringLiteral(":/gui/icons/soundMouse.png"),
                   QStringLiteral(":/gui/icons/soundMouseStop.png")),
         {tr("Tab")},
         tr("Mausmodus: Streichen Sie in beliebiger Weise über das Hauptfenster, um den "
            "zugehörigen Inhalt zu hören."),
         tr("mittlere Maustaste"),
         true},
        {&m_actRecord,
         "actRecord",
         tr("&Aufnahme"),
         onOffIcon(QStringLiteral(":/gui/icons/soundRecord.png"),
                   QStringLiteral(":/gui/icons/soundRecordStop.png")),
         {tr("Return")},
         tr("Aufnahme. Beachten Sie dabei die Einstellung des nebenstehenden Schwellwerts."),
         QString(),
         true},
        {&m_actTempo,
         "actTempo",
         tr("&Tempo"),
         m_iconTempo,
         {},
         tr("Tempo einstellen"),
         QString(),
         false},
        {&m_actRecog,
         "actRecog",
         tr("&Optimierung Erkennung"),
         QIcon(QStringLiteral(":/gui/icons/soundRecog.png")),
         {},
         tr("Tonerkennung optimieren"),
         QString(),
         false},
    };
    for (const Spec& s : specs) {
        auto* action = new QAction(s.icon, s.text, this);
        action->setObjectName(QLatin1String(s.name));
        QList<QKeySequence> shortcuts;
        for (const QString& key : s.keys)
            shortcuts << QKeySequence(key, QKeySequence::NativeText);
        action->setShortcuts(shortcuts);
        action->setStatusTip(s.statusTip);
        action->setCheckable(s.checkable);
        action->setToolTip(QString(s.text).remove(QLatin1Char('&')));
        addShortcutsToToolTip(action, s.extra);
        *s.action = action;
    }
    m_actRewind->setToolTip(m_actRewind->toolTip()
                            + tr("\n1. Klick -> letzter Vorspielanfang\n2. Klick -> Stückanfang"));
    for (QAction* action : {m_actRewind, m_actPlay, m_actMouse, m_actRecord})
        connect(action, &QAction::triggered, this, &SoundBar::on_soundButton);
    connect(m_actTempo, &QAction::triggered, this, &SoundBar::on_tempoButton);
    connect(m_actRecog, &QAction::triggered, this, &SoundBar::on_recogButton);
}

void SoundBar::createTempoPanel()
{
    const QString tempoTip = tr("Tempo");
    m_lbTempo = new QLabel(tr("Tempo:"));
    m_lbTempo->setObjectName(QStringLiteral("lbTempo"));
    setToolStatusTip(m_lbTempo, tempoTip);

    m_slTempo = new QSlider(Qt::Horizontal);
    m_slTempo->setObjectName(QStringLiteral("slTempo"));
    m_slTempo->setRange(-kTempoSliderRange, kTempoSliderRange);
    m_slTempo->setTickPosition(QSlider::TicksAbove);
    m_slTempo->setTickInterval(kTempoStepsPerDoubling);
    m_slTempo->setFixedWidth(kTempoSliderWidth);
    setToolStatusTip(m_slTempo, tempoTip);
    connect(m_slTempo, &QSlider::valueChanged, this, &SoundBar::on_tempoChanged);

    m_lbTempoPercent = new QLabel(QStringLiteral("100 %"));
    m_lbTempoPercent->setObjectName(QStringLiteral("lbTempoPercent"));
    m_lbTempoPercent->setAlignment(Qt::AlignCenter);
    m_lbTempoPercent->setFixedWidth(m_lbTempoPercent->sizeHint().width());
    setToolStatusTip(m_lbTempoPercent, tempoTip);

    m_buTempoResetRec =
        newIconButton(QStringLiteral(":/gui/icons/soundTempoResetRec.png"), "buTempoResetRec");
    connect(m_buTempoResetRec, &QPushButton::clicked, this, &SoundBar::on_tempoResetRec);

    m_buTempoResetOr = newIconButton(QStringLiteral(":/gui/icons/reset.png"), "buTempoResetOr");
    setToolStatusTip(m_buTempoResetOr, tr("Tempo zurück auf Original (100 %)"));
    connect(m_buTempoResetOr, &QPushButton::clicked, this, &SoundBar::on_tempoResetOr);

    m_lineRecTempo = new QFrame;
    m_lineRecTempo->setObjectName(QStringLiteral("lineRecTempo"));
    m_lineRecTempo->setFrameShape(QFrame::VLine);
    m_lineRecTempo->setFrameShadow(QFrame::Sunken);
    setToolStatusTip(m_lineRecTempo, tempoTip);

    m_lbRecTempo = new QLabel(tr("Aufnahmetempo: 100 %"));
    m_lbRecTempo->setObjectName(QStringLiteral("lbRecTempo"));
    setToolStatusTip(m_lbRecTempo,
                     tr("Tempo während der Aufnahme (muss für das gesamte Stück gleich sein)"));

    m_buRecTempoSet =
        newIconButton(QStringLiteral(":/gui/icons/soundRecTempoSet.png"), "buRecTempoSet");
    connect(m_buRecTempoSet, &QPushButton::clicked, this, &SoundBar::on_recTempoSet);

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("wiTempoPanel"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(kPanelMargin, kPanelMargin, kPanelMargin, kPanelMargin);
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_lbTempo, m_slTempo, m_lbTempoPercent, m_buTempoResetRec, m_buTempoResetOr,
             m_lineRecTempo, m_lbRecTempo, m_buRecTempoSet})
        layout->addWidget(w);
    m_tempoPanelAction = new QWidgetAction(this);
    m_tempoPanelAction->setDefaultWidget(panel);
}

void SoundBar::createRecogControls()
{
    m_recogPanel = new RecogSettWidget;
    connect(m_recogPanel, &RecogSettWidget::si_settChanged, this, &SoundBar::si_recogSettChanged);
    connect(m_recogPanel, &RecogSettWidget::si_profileAdd, this, &SoundBar::on_recogProfileAdd);
    connect(m_recogPanel, &RecogSettWidget::si_profileRemove, this,
            &SoundBar::on_recogProfileRemove);
    connect(m_recogPanel, &RecogSettWidget::si_profileDef, this, &SoundBar::on_recogProfileDef);
    m_recogPanelAction = new QWidgetAction(this);
    m_recogPanelAction->setDefaultWidget(m_recogPanel);

    m_cbRecogProfile = new QComboBox;
    m_cbRecogProfile->setObjectName(QStringLiteral("cbRecogProfile"));
    QFont font = m_cbRecogProfile->font();
    font.setItalic(true);
    m_cbRecogProfile->setFont(font);
    m_cbRecogProfile->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_cbRecogProfile->setToolTip(
        tr("Optimierung Erkennung: Wählen Sie das passende Schema.\nSie können auch eigene "
           "Schemas erstellen und diese dann\nauch in anderen Projekten verwenden."));
    m_cbRecogProfile->setStatusTip(tr("Schema für Optimierung Erkennung"));
    connect(m_cbRecogProfile, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SoundBar::on_recogProfileChanged);
}

void SoundBar::createVolumeControls()
{
    auto makeVolume = [](QLabel*& label, VolumeSlider*& slider, const QString& text,
                         const char* name, const QString& toolTip, const QString& statusTip) {
        label = new QLabel(text);
        slider = new VolumeSlider;
        slider->setObjectName(QLatin1String(name));
        slider->setRange(0, kVolumeMax);
        slider->setScaleLineCount(kVolumeScaleLines);
        slider->setMaximumWidth(slider->sizeHint().width());
        label->setBuddy(slider);
        for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(slider)}) {
            w->setToolTip(toolTip);
            w->setStatusTip(statusTip);
        }
    };
    makeVolume(m_lbWave, m_volWave, tr("&Wave:"), "volWave",
               tr("Gesamtlautstärke Wave-Sound\n-> Abspielen der Aufnahme"),
               tr("Gesamtlautstärke Wave-Sound (-> Abspielen der Aufnahme)"));
    connect(m_volWave, &QSlider::valueChanged, this, &SoundBar::on_waveVolChanged);
    makeVolume(m_lbMidi, m_volMidi, tr("M&idi:"), "volMidi",
               tr("Gesamtlautstärke Midi-Sound\n-> Abspielen Solltöne, Begleitung und Metronom"),
               tr("Gesamtlautstärke Midi-Sound (-> Abspiel Solltöne, Begleitung, Metronom)"));
    connect(m_volMidi, &QSlider::valueChanged, this, &SoundBar::on_midiVolChanged);

    // The panel is no item of the bar's row: placeVolumePanel puts it beside or below.
    m_volumePanel = new QWidget(this);
    m_volumePanel->setObjectName(QStringLiteral("wiVolumes"));
    m_lineVolumes = new QFrame;
    m_lineVolumes->setObjectName(QStringLiteral("lineVolumes"));
    m_lineVolumes->setFrameShape(QFrame::VLine);
    m_lineVolumes->setFrameShadow(QFrame::Sunken);
    // Hidden in the second row, where nothing stands left of the volumes; the panel keeps
    // its width, so that the choice of the row does not change what it is made from.
    QSizePolicy linePolicy = m_lineVolumes->sizePolicy();
    linePolicy.setRetainSizeWhenHidden(true);
    m_lineVolumes->setSizePolicy(linePolicy);
    auto* layout = new QHBoxLayout(m_volumePanel);
    layout->setContentsMargins(0, kPanelMargin, kVolumeRightMargin, kPanelMargin);
    layout->setSpacing(0);
    layout->addWidget(m_lineVolumes);
    layout->addSpacing(kVolumeGap);
    layout->addWidget(m_lbWave);
    layout->addSpacing(kLabelGap);
    layout->addWidget(m_volWave);
    layout->addSpacing(kVolumeGap);
    layout->addWidget(m_lbMidi);
    layout->addSpacing(kLabelGap);
    layout->addWidget(m_volMidi);
}

void SoundBar::fillToolBar()
{
    setIconSize(QSize(kIconSize, kIconSize));
    auto spacer = [this](int width) { addWidget(new SpacerWidget(width, 0)); };
    addAction(m_actRewind);
    addAction(m_actPlay);
    addAction(m_actMouse);
    addSeparator();
    addAction(m_actRecord);
    addWidget(m_levWaveIn);
    addSeparator();
    addAction(m_actTempo);
    addSeparator();
    spacer(10);
    addAction(m_actRecog);
    spacer(2);
    addWidget(m_cbRecogProfile);
    spacer(kVolumeGap);
}

QMargins SoundBar::volumeMargins(bool below) const
{
    const QSize panel = m_volumePanel->sizeHint();
    return below ? QMargins(0, 0, 0, panel.height()) : QMargins(0, 0, panel.width(), 0);
}

bool SoundBar::volumesFitRow() const
{
    // Neither width depends on where the volumes lie: the row's layout leaves the bar's
    // margins out, and the panel keeps the room of its dividing line while it is hidden.
    return layout()->sizeHint().width() + m_volumePanel->sizeHint().width() <= width();
}

void SoundBar::placeVolumePanel()
{
    // Called from the bar's resize and layout handling, which the new margins would enter
    // again: a change of the row waits until the handling has ended.
    if (contentsMargins() != volumeMargins(!volumesFitRow()) && !m_volumesMovePending) {
        m_volumesMovePending = true;
        QMetaObject::invokeMethod(this, &SoundBar::moveVolumePanel, Qt::QueuedConnection);
    }
    const QSize panel = m_volumePanel->sizeHint();
    if (m_volumesBelow)
        m_volumePanel->setGeometry(
            QRect(QPoint(width() - panel.width(), height() - panel.height()), panel));
    else
        m_volumePanel->setGeometry(
            QRect(QPoint(std::min(layout()->sizeHint().width(), width() - panel.width()),
                         (height() - panel.height()) / 2),
                  panel));
    m_volumePanel->show();
}

void SoundBar::moveVolumePanel()
{
    m_volumesMovePending = false;
    m_volumesBelow = !volumesFitRow();
    m_lineVolumes->setVisible(!m_volumesBelow);
    const QMargins margins = volumeMargins(m_volumesBelow);
    if (contentsMargins() != margins)
        setContentsMargins(margins);
    placeVolumePanel();
}

bool SoundBar::event(QEvent* event)
{
    const bool done = QToolBar::event(event);
    // A changed row (a longer profile name, another language) may move the volumes.
    if (event->type() == QEvent::LayoutRequest)
        placeVolumePanel();
    return done;
}

void SoundBar::resizeEvent(QResizeEvent* event)
{
    QToolBar::resizeEvent(event);
    placeVolumePanel();
}

QWidget* SoundBar::getTempoPanel() const
{
    return m_tempoPanelAction->defaultWidget();
}

// --- Setters -----------------------------------------------------------------------------

void SoundBar::setSoundState(CKernel::SoundState state)
{
    m_soundState = state;
    const bool off = state == CKernel::soundOff;
    const bool recording = state == CKernel::soundRec;
    m_actRewind->setEnabled(!recording);
    m_actPlay->setEnabled(!recording);
    m_actPlay->setChecked(state == CKernel::soundPlay);
    m_actMouse->setEnabled(!recording);
    m_actMouse->setChecked(state == CKernel::soundMouse);
    m_actRecord->setEnabled(off || recording);
    m_actRecord->setChecked(recording);

    // While recording the play action is disabled, so its key stops the recording.
    QList<QKeySequence> recordKeys{m_actRecord->shortcut()};
    if (recording)
        recordKeys << QKeySequence(tr("Space"), QKeySequence::NativeText);
    m_actRecord->setShortcuts(recordKeys);

    updateTempoControls();
    updateRecogControls();
}

void SoundBar::setWaveInLevel(double dLevel)
{
    m_levWaveIn->setLevel(dLevel);
}

void SoundBar::setWaveInThr(double dThr)
{
    const QSignalBlocker blocker(m_levWaveIn);
    m_levWaveIn->setThreshold(dThr);
}

void SoundBar::setWaveOutVol(int nVol)
{
    const QSignalBlocker blocker(m_volWave);
    m_volWave->setValue(nVol);
}

void SoundBar::setMidiOutVol(int nVol)
{
    const QSignalBlocker blocker(m_volMidi);
    m_volMidi->setValue(nVol);
}

void SoundBar::setTempo(double dTempo)
{
    m_tempo = dTempo;
    updateTempoControls();
}

void SoundBar::setRecTempo(double dRecTempo)
{
    m_recTempo = dRecTempo;
    updateTempoControls();
}

void SoundBar::setRecogSett(const CRecogSettings& sett, bool bScoreMode)
{
    m_recogSett = sett;
    m_scoreMode = bScoreMode;
    updateRecogControls();
}

// --- Tempo -------------------------------------------------------------------------------

int SoundBar::tempoToSliderValue(double dTempo)
{
    // A damaged tempo must not reach the logarithm.
    if (!(dTempo > 0.0))
        return -kTempoSliderRange;
    const double steps = kTempoStepsPerDoubling * logBase(2.0, dTempo);
    return std::clamp(roundToInt(steps), -kTempoSliderRange, kTempoSliderRange);
}

double SoundBar::sliderValueToTempo(int nValue)
{
    return std::pow(2.0, double(nValue) / kTempoStepsPerDoubling);
}

void SoundBar::updateTempoControls()
{
    const bool hasRec = m_recTempo > 0.0;
    const bool off = m_soundState == CKernel::soundOff;
    const bool recording = m_soundState == CKernel::soundRec;
    const double reference = hasRec ? m_recTempo : 1.0;
    const bool atRecTempo = isNear(m_tempo, m_recTempo, kTempoEps);

    if (isNear(m_tempo, reference, kTempoEps))
        m_actTempo->setIcon(m_iconTempo);
    else
        m_actTempo->setIcon(m_tempo < reference ? m_iconTempoDown : m_iconTempoUp);
    m_actTempo->setEnabled(!recording);
    {
        const QSignalBlocker blocker(m_slTempo);
        m_slTempo->setValue(tempoToSliderValue(m_tempo));
    }
    m_lbTempoPercent->setText(percentText(m_tempo));
    m_buTempoResetRec->setVisible(hasRec);
    for (QWidget* w : {static_cast<QWidget*>(m_lbTempo), static_cast<QWidget*>(m_slTempo),
                       static_cast<QWidget*>(m_lbTempoPercent)})
        w->setEnabled(!recording);
    m_buTempoResetRec->setEnabled(!recording && !atRecTempo);
    m_buTempoResetOr->setEnabled(!recording && !isNear(m_tempo, 1.0, kTempoEps));
    const int recPercent = roundToInt(m_recTempo * 100.0);
    if (hasRec) {
        setToolStatusTip(m_buTempoResetRec,
                         tr("Tempo zurück auf Aufnahmetempo (%1 %)").arg(recPercent));
        m_lbRecTempo->setText(tr("Aufnahmetempo: %1 %").arg(recPercent));
    }
    m_lineRecTempo->setVisible(hasRec);
    m_lbRecTempo->setVisible(hasRec);
    m_buRecTempoSet->setVisible(hasRec);
    m_lbRecTempo->setEnabled(off);
    m_buRecTempoSet->setEnabled(off && !atRecTempo);
    if (hasRec)
        setToolStatusTip(
            m_buRecTempoSet,
            tr("Aktuelles Tempo (%1 %) zum Aufnahmetempo machen").arg(roundToInt(m_tempo * 100.0)));
}

void SoundBar::on_tempoChanged(int nTempo)
{
    m_tempo = sliderValueToTempo(nTempo);
    updateTempoControls();
    emit si_tempoChanged(m_tempo);
}

void SoundBar::on_tempoResetRec()
{
    if (!(m_recTempo > 0.0))
        return;
    m_tempo = m_recTempo;
    updateTempoControls();
    emit si_tempoChanged(m_tempo);
}

void SoundBar::on_tempoResetOr()
{
    m_tempo = 1.0;
    updateTempoControls();
    emit si_tempoChanged(m_tempo);
}

void SoundBar::on_recTempoSet()
{
    // A question of the controller must not appear under the drop-down.
    if (m_tempoMenu)
        m_tempoMenu->hide();
    emit si_recTempoRequest(m_tempo);
}

// --- Transport ---------------------------------------------------------------------------

void SoundBar::on_soundButton(bool bChecked)
{
    const QObject* action = sender();
    if (action == m_actRewind)
        emit si_rewind();
    else if (action == m_actPlay)
        emit si_stateRequest(bChecked ? CKernel::soundPlay : CKernel::soundOff);
    else if (action == m_actMouse)
        emit si_stateRequest(bChecked ? CKernel::soundMouse : CKernel::soundOff);
    else if (action == m_actRecord)
        emit si_stateRequest(bChecked ? CKernel::soundRec : CKernel::soundOff);
    // Qt has toggled the pressed action already: back to what the kernel reported, which
    // is the new state when the request was accepted during the emission.
    setSoundState(m_soundState);
}

// --- Drop-down panels --------------------------------------------------------------------

void SoundBar::runDropDown(QMenu* menu, QWidgetAction* panel, QAction* anchor)
{
    menu->addAction(panel);
    // Rendered once off screen, so that the menu's size hint holds the panel's size.
    menu->grab();
    showPopupMenu(widgetForAction(anchor), menu, false, 1);
}

void SoundBar::on_tempoButton()
{
    QMenu menu;
    m_tempoMenu = &menu;
    runDropDown(&menu, m_tempoPanelAction, m_actTempo);
    m_tempoMenu = nullptr;
}

void SoundBar::on_recogButton()
{
    QMenu menu;
    emit si_recogSettOpen(true);
    runDropDown(&menu, m_recogPanelAction, m_actRecog);
    emit si_recogSettOpen(false);
}

// --- Recognition profiles ----------------------------------------------------------------

void SoundBar::updateRecogControls()
{
    {
        const QSignalBlocker blocker(m_cbRecogProfile);
        const int count = m_profiles->getNumProfiles();
        int current = m_profiles->findProfile(m_recogSett);
        const int previous = getComboData(m_cbRecogProfile, -1).toInt();

        m_cbRecogProfile->clear();
        const int firstUser = CRecogSettManager::firstUserProfile;
        for (int i = 0; i < count; ++i) {
            if (i == firstUser)
                addComboSeparator(m_cbRecogProfile);
            m_cbRecogProfile->addItem(m_profiles->getProfileName(i), i);
        }
        // A profile the user chose stays shown while an earlier one holds equal settings.
        if (previous >= 0 && previous < count) {
            CRecogSettings sett;
            m_profiles->getProfile(previous, sett);
            if (sett == m_recogSett)
                current = previous;
        }
        setComboByData(m_cbRecogProfile, current, true);
        if (current >= firstUser)
            m_lastUserProfileName = m_profiles->getProfileName(current);
        else if (current >= 0)
            m_lastUserProfileName.clear();
        m_recogPanel->setSettings(m_recogSett, m_scoreMode, current >= firstUser);
    }
    const bool off = m_soundState == CKernel::soundOff;
    m_actRecog->setEnabled(off);
    m_recogPanel->setEnabled(off);
    m_cbRecogProfile->setEnabled(off);
}

void SoundBar::on_recogProfileChanged()
{
    const int index = getComboData(m_cbRecogProfile, 0).toInt();
    m_profiles->getProfile(index, m_recogSett);
    updateRecogControls();
    emit si_recogSettChanged(m_recogSett);
}

void SoundBar::on_recogProfileAdd()
{
    QString name = m_lastUserProfileName;
    ProfileAddDlg dlg(this, &name, g_helpModeFreeRecogOpt);
    if (dlg.exec() != QDialog::Accepted)
        return;
    if (m_profiles->findUserProfile(name) >= 0
        && QMessageBox::question(this, tr("Schema überschreiben"),
                                 tr("Schema '%1' überschreiben?").arg(name),
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton)
               != QMessageBox::Ok)
        return;
    const int index = m_profiles->addProfile(name, m_recogSett);
    m_profiles->save();
    updateRecogControls();
    setComboByDataQuiet(m_cbRecogProfile, index);
    // Once more, so that the new profile is the one shown among equal ones.
    updateRecogControls();
}

void SoundBar::on_recogProfileRemove()
{
    const int index = getComboData(m_cbRecogProfile, -1).toInt();
    // The panel's remove button is enabled only for a user profile.
    if (index < CRecogSettManager::firstUserProfile)
        return;
    if (QMessageBox::question(this, tr("Schema löschen"),
                              tr("Schema '%1' löschen?").arg(m_profiles->getProfileName(index)),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton)
        != QMessageBox::Ok)
        return;
    m_profiles->delProfile(index);
    m_profiles->save();
    m_lastUserProfileName.clear();
    updateRecogControls();
}

void SoundBar::on_recogProfileDef()
{
    m_profiles->setDefSett(m_recogSett);
    m_profiles->save();
    QMessageBox::information(
        this, tr("Optimierung Erkennung"),
        tr("Die aktuelle Einstellung wurde zum Standard für neue Projekte gemacht."),
        QMessageBox::Ok);
}

// --- Volumes and tool tips -----------------------------------------------------------------

void SoundBar::on_waveVolChanged(int nVol)
{
    emit si_waveOutVolChanged(nVol);
}

void SoundBar::on_midiVolChanged(int nVol)
{
    emit si_midiOutVolChanged(nVol);
}

bool SoundBar::isLiftedTipWidget(const QObject* object) const
{
    if (object == m_levWaveIn)
        return true;
    for (QAction* action : {m_actRewind, m_actPlay, m_actMouse, m_actRecord})
        if (object == widgetForAction(action))
            return true;
    return false;
}

bool SoundBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && isLiftedTipWidget(watched)) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QHelpEvent lifted(QEvent::ToolTip, help->pos(),
                          help->globalPos() - QPoint(0, kToolTipLift));
        watched->event(&lifted);
        return true;
    }
    return QToolBar::eventFilter(watched, event);
}
