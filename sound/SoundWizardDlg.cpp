#include "sound/SoundWizardDlg.h"

#include "analysis/CSpecSample.h"
#include "analysis/CWavePool.h"
#include "foundation/LevelWidget.h"
#include "foundation/filetools.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "foundation/widgettools.h"
#include "kernel/CRecogSettManager.h"
#include "shell/CGui.h"
#include "sound/CSoundCapture.h"
#include "sound/CSoundOutput.h"
#include "sound/CSoundWizard.h"
#include "sound/SoundWizardBallWidget.h"
#include "sound/sounddevicelist.h"
#include "sound/soundfile.h"

#include "ui_SoundWizardDlg.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// Replaces the place holder of an operating-system hint in the label's text.
void setSystemHint(QLabel* label, const QString& hint)
{
    label->setText(label->text().replace(QStringLiteral("XXX"), hint));
}

// The check box and the gain slider of an input page keep the row's height when the
// slider is hidden.
void setAmplifRowHeight(QCheckBox* check, QSlider* slider)
{
    const int height = std::max(check->sizeHint().height(), slider->sizeHint().height());
    check->setMinimumHeight(height);
    slider->setMinimumHeight(height);
}

void setupVolumeSlider(VolumeSlider* slider, double widthFactor)
{
    slider->setRange(0, 200);
    slider->setScaleLineCount(4);
    slider->setMaximumWidth(roundToInt(widthFactor * slider->sizeHint().width()));
}

// A latency label keeps the width of its form text "000 ms", whatever the value.
void setupLatencyLabel(QLabel* label)
{
    label->setMinimumWidth(label->sizeHint().width());
    label->setAlignment(Qt::AlignCenter);
}

// Moves the page's content into a frameless scroll area that fills the page, so that a screen
// too small for the dialog scrolls the page instead of cutting it off or pushing the wizard's
// buttons out of sight. The wizard's background shows through.
void scrollPage(QWizardPage* page)
{
    auto* content = new QWidget;
    content->setObjectName(page->objectName() + QStringLiteral("Content"));
    // The content takes the page's layout with its widgets.
    content->setLayout(page->layout());
    content->setAutoFillBackground(false);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

QScrollArea* pageScroll(const QWizardPage* page)
{
    return page->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
}

// The rows the page's content needs at that width.
int contentHeight(const QWizardPage* page, int width)
{
    const QWidget* content = pageScroll(page)->widget();
    return std::max(content->minimumSizeHint().height(), content->layout()->heightForWidth(width));
}

// Gives every page the size that the most demanding one needs at the common page width, at
// least the preferred size, but within room when it is valid (the content's room less the
// dialog's rows and columns around a page): there a narrower width wraps the texts into more
// lines, and where a page's content needs more rows than room has, it scrolls, with the
// columns of its scroll bar kept free. A page's minimum size does not count the extra lines
// of its word-wrapped texts at that width, so without this a page with much text would be cut
// off at the bottom (and the wizard would change its size from page to page). A page whose
// content fits shows no scroll bar (a bar shown once would keep itself, as it narrows the
// texts). Returns the pages' size.
QSize fitPages(QWizard& wizard, const QSize& preferred, const QSize& room = QSize())
{
    int least = 0;
    int floor = 0;
    for (int id : wizard.pageIds()) {
        const QScrollArea* scroll = pageScroll(wizard.page(id));
        least = std::max(least, scroll->widget()->minimumSizeHint().width());
        floor = std::max(floor, scroll->minimumSizeHint().height());
    }
    const auto widthWithin = [&](int extra) {
        const int wanted = std::max(least, preferred.width()) + extra;
        return room.isValid() ? std::max(least + extra, std::min(wanted, room.width())) : wanted;
    };
    int width = widthWithin(0);
    int height = preferred.height();
    for (int id : wizard.pageIds())
        height = std::max(height, contentHeight(wizard.page(id), width));
    if (room.isValid() && height > room.height()) {
        width = widthWithin(wizard.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        height = std::max(floor, room.height());
    }
    for (int id : wizard.pageIds()) {
        QWizardPage* page = wizard.page(id);
        page->setMinimumSize(width, height);
        pageScroll(page)->setVerticalScrollBarPolicy(
            contentHeight(page, width) > height ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    }
    return QSize(width, height);
}

} // namespace

SoundWizardDlg::SoundWizardDlg(QWidget* parent, CSoundWizard* wizard,
                               const CRecogSettManager* recogSettManager, bool firstRun,
                               double* threshold, CRecogSettings* recogSett, bool* calibrate)
    : QWizard(parent), m_ui(new Ui::SoundWizardDlg), m_wizard(wizard),
      m_recogSettManager(recogSettManager), m_firstRun(firstRun), m_threshold(threshold),
      m_recogSett(recogSett), m_calibrate(calibrate)
{
    Q_INIT_RESOURCE(soundwizard);
    updateDeviceLists();
    m_noteNonePixmap = QPixmap(QStringLiteral(":/gui/images/soundWizardNoteNone.png"));
    for (int i = 0; i < 4; ++i)
        m_notePixmaps[i] = QPixmap(QStringLiteral(":/gui/images/soundWizardNote%1.png").arg(i));
    m_ui->setupUi(this);
    removeHelpButton(this);
    setPixmap(QWizard::BackgroundPixmap,
              QPixmap(QStringLiteral(":/gui/images/wizardBackground.png")));

    const QString amplifTip =
        tr("Sie sollten Software-Verstärkung nur dann verwenden, wenn die\nanderen Maßnahmen "
           "zur Pegeleinstellung keine Wirkung erzielt haben.\nDie software-mäßige Verstärkung "
           "des Mikrofonsignals führt zu einer\nkleineren Auflösung und daher ggf. schlechterer "
           "Klangqualität.");
    for (QWidget* w : {static_cast<QWidget*>(m_ui->chkWaveIn0Amplif),
                       static_cast<QWidget*>(m_ui->slWaveIn0Amplif),
                       static_cast<QWidget*>(m_ui->chkWaveIn1Amplif),
                       static_cast<QWidget*>(m_ui->slWaveIn1Amplif)})
        w->setToolTip(amplifTip);

    for (QComboBox* combo : {m_ui->cbWaveOutDev, m_ui->cbMidiOutDev, m_ui->cbWaveInDev})
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setupVolumeSlider(m_ui->volWaveOutVol, 1.5);
    setupVolumeSlider(m_ui->volMidiOutVol, 1.5);

    // Where the desktop keeps its sound settings (a word joiner keeps each arrow whole).
    setSystemHint(m_ui->lbWaveOutHintVol, tr("der Desktop-Leiste"));
    setSystemHint(m_ui->lbMidiOutHintVol, tr("der Desktop-Leiste"));
    setSystemHint(
        m_ui->lbMidiOutHintDev,
        tr("Sound-Symbol in der Desktop-Leiste -&#8288;> Sound-Einstellungen -&#8288;> Ausgabe"));
    const QString inputHint =
        tr("Sound-Symbol in der Desktop-Leiste -&#8288;> Sound-Einstellungen -&#8288;> "
           "Eingabe -&#8288;> Gerät auswählen -&#8288;> Eingangslautstärke");
    setSystemHint(m_ui->lbWaveIn0HintLevel, inputHint);
    setSystemHint(m_ui->lbWaveIn1HintLevel, inputHint);

    int amplifMin = 0;
    int amplifMax = 0;
    CSoundWizard::getAmplifRange(amplifMin, amplifMax);
    m_ui->slWaveIn0Amplif->setRange(amplifMin, amplifMax);
    m_ui->slWaveIn1Amplif->setRange(amplifMin, amplifMax);
    setAmplifRowHeight(m_ui->chkWaveIn0Amplif, m_ui->slWaveIn0Amplif);
    setAmplifRowHeight(m_ui->chkWaveIn1Amplif, m_ui->slWaveIn1Amplif);
    m_ui->lbWaveIn0HintMicro->hide();
    m_ui->lbWaveIn1HintMicro->hide();

    // The two built-in recognition profiles, then the user's after a separator.
    const auto addProfile = [&](int i) {
        m_ui->cbRecogSett->addItem(recogSettManager->getProfileName(i), i);
    };
    const int firstUser = recogSettManager->getFirstUserIndex();
    for (int i = 0; i < firstUser; ++i)
        addProfile(i);
    if (recogSettManager->getNumProfiles() > firstUser) {
        addComboSeparator(m_ui->cbRecogSett);
        for (int i = firstUser; i < recogSettManager->getNumProfiles(); ++i)
            addProfile(i);
    }
    QFont italic = m_ui->cbRecogSett->font();
    italic.setItalic(true);
    m_ui->cbRecogSett->setFont(italic);

    // Each language shows its own picture of the help menu.
    m_ui->lbHelpMenu->setPixmap(QPixmap(QStringLiteral(":/gui/images/") + tr("helpMenuGo_de.png")));

    for (QRadioButton* radio : {m_ui->rbCalibrNo, m_ui->rbCalibrYes}) {
        QFont f = radio->font();
        scaleFontSize(f, 1.2);
        radio->setFont(f);
    }

    int latencyMin = 0;
    int latencyMax = 0;
    CSoundWizard::getLatencyRange(latencyMin, latencyMax);
    for (QSlider* slider :
         {m_ui->slMidiOutCalibrLat, m_ui->slWaveOutCalibrLat, m_ui->slWaveInCalibrLat})
        slider->setRange(ceilToMultiple(latencyMin, 10) / 10, floorToMultiple(latencyMax, 10) / 10);
    for (QLabel* label :
         {m_ui->lbMidiOutCalibrLat, m_ui->lbWaveOutCalibrLat, m_ui->lbWaveInCalibrLat})
        setupLatencyLabel(label);
    for (VolumeSlider* slider :
         {m_ui->volMidiOutCalibrVol, m_ui->volWaveOutCalibrWave, m_ui->volWaveOutCalibrMidi,
          m_ui->volWaveInCalibr0Midi, m_ui->volWaveInCalibr1Wave, m_ui->volWaveInCalibr1Midi})
        setupVolumeSlider(slider, 1.0);

    connectControls();
    connect(m_wizard, &CSoundWizard::si_configChanged, this, &SoundWizardDlg::_on_configChanged);
    connect(m_wizard, &CSoundWizard::si_calibrChanged, this, &SoundWizardDlg::_on_calibrChanged);
    connect(m_wizard, &CSoundWizard::si_actionStarted, this, &SoundWizardDlg::_on_actionStarted);
    connect(m_wizard, &CSoundWizard::si_actionStopped, this, &SoundWizardDlg::_on_actionStopped);
    connect(m_wizard, &CSoundWizard::si_midiOutCalibrNote, this,
            &SoundWizardDlg::_on_midiOutCalibrNote);
    connect(m_wizard, &CSoundWizard::si_waveInCalibrRecProgr, this,
            &SoundWizardDlg::_on_waveInCalibrRecProgr);
    connect(m_wizard, &CSoundWizard::si_waveInCalibrRecNote, this,
            &SoundWizardDlg::_on_waveInCalibrRecNote);
    connect(m_wizard, &CSoundWizard::si_waveInLevel, this, &SoundWizardDlg::_on_waveInLevel);
    connect(this, &QWizard::currentIdChanged, this, &SoundWizardDlg::_on_pageChanged);
    updateGui();

    if (!m_firstRun) {
        for (QWizardPage** page : {&m_ui->pageWelcomeStart, &m_ui->pageWelcomeEnd}) {
            removePage(getWizardPageId(this, *page));
            delete *page;
            *page = nullptr;
        }
    }
    // Every page would like to be as large as the general page would like to be and as wide
    // as the widest page needs, with the texts in the lines they were broken into by hand.
    // Those texts then flow as paragraphs that the page wraps at its width, so that a small
    // screen that leaves less wraps them into more lines (and the pages scroll).
    m_preferredPageSize = m_ui->pageGen->sizeHint();
    for (int id : pageIds())
        m_preferredPageSize.setWidth(
            std::max(m_preferredPageSize.width(), page(id)->minimumSizeHint().width()));
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->wordWrap() || !label->text().contains(QLatin1String("<br>")))
            continue;
        label->setText(label->text().replace(QLatin1String("<br>"), QLatin1String(" ")));
        label->setWordWrap(true);
    }
    for (int id : pageIds())
        scrollPage(page(id));
    fitPages(*this, m_preferredPageSize);
    resize(10, 10);
    updateGui();

    m_timer = new QTimer(this);
    m_timer->setInterval(2000);
    connect(m_timer, &QTimer::timeout, this, &SoundWizardDlg::_on_timer);
    m_timer->start();
    // Once exec has returned the caller deletes the engine: no refresh may reach it.
    connect(this, &QDialog::finished, m_timer, &QTimer::stop);
}

void SoundWizardDlg::showEvent(QShowEvent* event)
{
    // The dialog fits the screen before it is placed on it.
    if (!event->spontaneous())
        fitToScreen();
    QWizard::showEvent(event);
}

void SoundWizardDlg::moveEvent(QMoveEvent* event)
{
    QWizard::moveEvent(event);
    // Once the window manager has framed the dialog and placed it on the screen, the dialog
    // fits the frame it got, once and after this move. (While the window manager puts the
    // dialog into its frame, the window system reports it at the screen's origin for a
    // moment, and a resize then would send it there.)
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    if (!m_framed && frame.contains(inner) && frame.topLeft() != inner.topLeft()
        && screen()->geometry().contains(frame.topLeft())) {
        m_framed = true;
        QMetaObject::invokeMethod(
            this, [this] { fitToScreen(); }, Qt::QueuedConnection);
    }
}

void SoundWizardDlg::fitToScreen()
{
    const QWizardPage* current = currentPage();
    if (!current)
        return;
    // The rows and columns of the dialog around a page: the wizard keeps its minimum size
    // at the page's with them.
    const QSize around = minimumSize() - current->minimumSize();
    const QSize available = availableContentSize(this);
    const QSize room = available.isValid() ? (available - around).expandedTo(QSize(0, 0)) : QSize();
    const QSize pages = fitPages(*this, m_preferredPageSize, room);
    setMinimumSize(pages + around);
    resize(minimumSize());
}

SoundWizardDlg::~SoundWizardDlg()
{
    delete m_ui;
    delete m_testSound;
}

void SoundWizardDlg::reject()
{
    const QAbstractButton* cancel = button(QWizard::CancelButton);
    if (cancel && !cancel->isEnabled())
        return;
    const QString text = m_firstRun
                             ? tr("Sound-Einrichtung abbrechen und Programm beenden?")
                             : tr("Sound-Einrichtung abbrechen und alle Änderungen verwerfen?");
    // Ending the program is not what a hasty Enter should do.
    const QMessageBox::StandardButton preset = m_firstRun ? QMessageBox::No : QMessageBox::Yes;
    if (QMessageBox::warning(this, tr("Sound-Einrichtung"), text,
                             QMessageBox::Yes | QMessageBox::No, preset)
        == QMessageBox::Yes)
        QWizard::reject();
}

void SoundWizardDlg::connectControls()
{
    Ui::SoundWizardDlg& ui = *m_ui;
    const auto combo = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(ui.cbWaveOutDev, combo, this, &SoundWizardDlg::_on_cbWaveOutDev);
    connect(ui.buWaveOutTest, &QAbstractButton::toggled, this, &SoundWizardDlg::_on_buWaveOutTest);
    connect(ui.cbMidiOutDev, combo, this, &SoundWizardDlg::_on_cbMidiOutDev);
    connect(ui.buMidiOutTest, &QAbstractButton::toggled, this, &SoundWizardDlg::_on_buMidiOutTest);
    connect(ui.cbWaveInDev, combo, this, &SoundWizardDlg::_on_cbWaveInDev);
    for (QCheckBox* check : {ui.chkWaveIn0Amplif, ui.chkWaveIn1Amplif})
        connect(check, &QAbstractButton::toggled, this, &SoundWizardDlg::_on_chkWaveInAmplif);
    for (QSlider* slider : {ui.slWaveIn0Amplif, ui.slWaveIn1Amplif})
        connect(slider, &QSlider::valueChanged, this, &SoundWizardDlg::_on_slWaveInAmplif);
    for (QLabel* label : {ui.lbWaveIn0HintMicro, ui.lbWaveIn1HintMicro})
        connect(label, &QLabel::linkActivated, this, &SoundWizardDlg::_on_lbWaveInHintMicro);
    connect(ui.levWaveIn1Level, &LevelWidget::si_thrChanged, this,
            &SoundWizardDlg::_on_levWaveIn1Level);
    connect(ui.cbRecogSett, combo, this, &SoundWizardDlg::_on_cbrecogSett);
    connect(ui.rbCalibrNo, &QAbstractButton::clicked, this, &SoundWizardDlg::_on_rbCalibrNo);
    connect(ui.rbCalibrYes, &QAbstractButton::clicked, this, &SoundWizardDlg::_on_rbCalibrYes);
    connect(ui.buMidiOutCalibr, &QAbstractButton::toggled, this,
            &SoundWizardDlg::_on_buMidiOutCalibr);
    connect(ui.slMidiOutCalibrLat, &QSlider::valueChanged, this,
            &SoundWizardDlg::_on_slMidiOutCalibrLat);
    connect(ui.buWaveOutCalibr, &QAbstractButton::toggled, this,
            &SoundWizardDlg::_on_buWaveOutCalibr);
    connect(ui.slWaveOutCalibrLat, &QSlider::valueChanged, this,
            &SoundWizardDlg::_on_slWaveOutCalibrLat);
    connect(ui.buWaveInCalibrRec, &QAbstractButton::toggled, this,
            &SoundWizardDlg::_on_buWaveInCalibrRec);
    connect(ui.buWaveInCalibrSync, &QAbstractButton::toggled, this,
            &SoundWizardDlg::_on_buWaveInCalibrSync);
    connect(ui.slWaveInCalibrLat, &QSlider::valueChanged, this,
            &SoundWizardDlg::_on_slWaveInCalibrLat);
    for (VolumeSlider* slider : {ui.volMidiOutVol, ui.volMidiOutCalibrVol, ui.volWaveOutCalibrMidi,
                                 ui.volWaveInCalibr0Midi, ui.volWaveInCalibr1Midi})
        connect(slider, &QAbstractSlider::valueChanged, this, &SoundWizardDlg::_on_midiOutVol);
    for (VolumeSlider* slider :
         {ui.volWaveOutVol, ui.volWaveOutCalibrWave, ui.volWaveInCalibr1Wave})
        connect(slider, &QAbstractSlider::valueChanged, this, &SoundWizardDlg::_on_waveOutVol);
}

namespace {

// Sets a control's value without calling a slot back (the earlier blocking state stays).
template<class W, class F>
void quietly(W* widget, F set)
{
    const QSignalBlocker blocker(widget);
    set(widget);
}

// With plugins, the sound system's plug-ins follow the devices after a separator (the
// wave lists); the MIDI ports are listed as they are.
void fillDeviceCombo(QComboBox* combo, const std::vector<QString>& names, const QString& current,
                     bool plugins = false)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItem(QCoreApplication::translate("Global", "[Standardgerät]"), QString());
    bool found = current.isEmpty();
    if (plugins) {
        bool separated = false;
        for (const CSoundDeviceItem& item : soundDeviceItems(names)) {
            if (item.plugin && !separated) {
                addComboSeparator(combo);
                separated = true;
            }
            combo->addItem(item.text, item.name);
            found = found || item.name == current;
        }
    } else {
        for (const QString& name : names) {
            combo->addItem(name, name);
            found = found || name == current;
        }
    }
    if (!found)
        combo->addItem(current, current);
    setComboByData(combo, current);
}

QString latencyText(int ms)
{
    return SoundWizardDlg::tr("<font size=4>%1 ms</font>").arg(ms);
}

} // namespace

void SoundWizardDlg::updateGui()
{
    Ui::SoundWizardDlg& ui = *m_ui;
    const CSoundWizardConfig cfg = m_wizard->getConfig();
    const CSoundWizard::CalibrState calibr = m_wizard->getCalibrState();
    const int action = m_wizard->getCurrAction();
    const bool idle = action < 0;
    const QWizardPage* page = currentPage();

    fillDeviceCombo(ui.cbWaveOutDev, m_waveOutDeviceNames, cfg.waveOutDevice, true);
    fillDeviceCombo(ui.cbMidiOutDev, m_midiOutDeviceNames, cfg.midiOutDevice);
    fillDeviceCombo(ui.cbWaveInDev, m_waveInDeviceNames, cfg.waveInDevice, true);
    ui.cbWaveOutDev->setEnabled(idle);
    ui.cbMidiOutDev->setEnabled(idle);

    quietly(ui.buWaveOutTest,
            [&](auto* w) { w->setChecked(action == CSoundWizard::actWaveOutTest); });
    quietly(ui.buMidiOutTest,
            [&](auto* w) { w->setChecked(action == CSoundWizard::actMidiOutTest); });
    for (VolumeSlider* slider :
         {ui.volWaveOutVol, ui.volWaveOutCalibrWave, ui.volWaveInCalibr1Wave})
        quietly(slider, [&](auto* w) { w->setValue(cfg.waveOutVolume); });
    for (VolumeSlider* slider : {ui.volMidiOutVol, ui.volMidiOutCalibrVol, ui.volWaveOutCalibrMidi,
                                 ui.volWaveInCalibr0Midi, ui.volWaveInCalibr1Midi})
        quietly(slider, [&](auto* w) { w->setValue(cfg.midiOutVolume); });

    quietly(ui.levWaveIn0Level, [](auto* w) { w->setThresholdVisible(false); });

    const bool amplified = cfg.waveInGain != 1.0;
    for (QCheckBox* check : {ui.chkWaveIn0Amplif, ui.chkWaveIn1Amplif})
        quietly(check, [&](auto* w) { w->setChecked(amplified); });
    for (QSlider* slider : {ui.slWaveIn0Amplif, ui.slWaveIn1Amplif}) {
        quietly(slider, [&](auto* w) { w->setValue(roundToInt(cfg.waveInGain)); });
        slider->setVisible(amplified);
    }
    quietly(ui.levWaveIn1Level, [&](auto* w) { w->setThreshold(*m_threshold); });

    setComboByDataQuiet(ui.cbRecogSett, m_recogSettManager->findProfile(*m_recogSett), true);
    if (*m_calibrate)
        ui.rbCalibrYes->setChecked(true);
    else
        ui.rbCalibrNo->setChecked(true);

    const auto startStop = [](bool running) { return running ? tr("&Stopp") : tr("&Start"); };
    const bool midiCalibr = action == CSoundWizard::actMidiOutCalibr;
    quietly(ui.buMidiOutCalibr, [&](auto* w) { w->setChecked(midiCalibr); });
    ui.buMidiOutCalibr->setText(startStop(midiCalibr));
    quietly(ui.slMidiOutCalibrLat, [&](auto* w) { w->setValue(cfg.midiOutLatency / 10); });
    ui.lbMidiOutCalibrLat->setText(latencyText(cfg.midiOutLatency));

    const bool waveCalibr = action == CSoundWizard::actWaveOutCalibr;
    quietly(ui.buWaveOutCalibr, [&](auto* w) { w->setChecked(waveCalibr); });
    ui.buWaveOutCalibr->setText(startStop(waveCalibr));
    quietly(ui.slWaveOutCalibrLat, [&](auto* w) { w->setValue(cfg.waveOutLatency / 10); });
    ui.lbWaveOutCalibrLat->setText(latencyText(cfg.waveOutLatency));

    const bool recording = action == CSoundWizard::actWaveInCalibrRec;
    quietly(ui.buWaveInCalibrRec, [&](auto* w) { w->setChecked(recording); });
    if (recording) {
        ui.buWaveInCalibrRec->setText(tr("&Abbrechen"));
    } else {
        ui.buWaveInCalibrRec->setText(calibr.calibrRecPresent ? tr("&Aufnahme wiederholen")
                                                              : tr("&Aufnahme starten"));
        ui.prWaveInCalibrRec->setValue(calibr.calibrRecPresent ? 100 : 0);
    }

    const bool sync = action == CSoundWizard::actWaveInCalibrSync;
    quietly(ui.buWaveInCalibrSync, [&](auto* w) { w->setChecked(sync); });
    ui.buWaveInCalibrSync->setText(startStop(sync));
    ui.buWaveInCalibrSync->setEnabled(calibr.calibrRecPresent);
    quietly(ui.slWaveInCalibrLat, [&](auto* w) { w->setValue(cfg.waveInLatency / 10); });
    ui.lbWaveInCalibrLat->setText(latencyText(cfg.waveInLatency));

    // The wizard buttons.
    const bool last = nextId() < 0 || (page && page == ui.pageWelcomeEnd)
                      || (page == ui.pageCalibr && !*m_calibrate);
    bool pageDone = true;
    if (page == ui.pageMidiOutCalibr)
        pageDone = calibr.midiOutCalibrated;
    else if (page == ui.pageWaveOutCalibr)
        pageDone = calibr.waveOutCalibrated;
    else if (page == ui.pageWaveInCalibr0)
        pageDone = calibr.waveInCalibrated || calibr.calibrRecPresent;
    else if (page == ui.pageWaveInCalibr1)
        pageDone = calibr.waveInCalibrated;
    const int startPage = startId();
    const auto setButton = [this](QWizard::WizardButton which, bool visible, bool enabled) {
        if (QAbstractButton* b = button(which)) {
            b->setVisible(visible);
            b->setEnabled(enabled);
        }
    };
    // Hiding the button that has the focus would hand it to Cancel.
    QWidget* focus = focusWidget();
    const bool stepFocused =
        focus && (focus == button(QWizard::NextButton) || focus == button(QWizard::FinishButton));
    if (QAbstractButton* back = button(QWizard::BackButton))
        back->setEnabled(currentId() != startPage && idle);
    setButton(last ? QWizard::FinishButton : QWizard::NextButton, true, idle && pageDone);
    setButton(last ? QWizard::NextButton : QWizard::FinishButton, false, false);
    if (QAbstractButton* cancel = button(QWizard::CancelButton))
        cancel->setEnabled(idle);
    // Enter takes the step the page offers: Finish on the last page, else Next.
    auto* step =
        qobject_cast<QPushButton*>(button(last ? QWizard::FinishButton : QWizard::NextButton));
    auto* other =
        qobject_cast<QPushButton*>(button(last ? QWizard::NextButton : QWizard::FinishButton));
    if (other)
        other->setDefault(false);
    if (step) {
        step->setDefault(true);
        if (stepFocused && focusWidget() != step)
            step->setFocus();
    }
}

void SoundWizardDlg::updateDeviceLists(bool* changed)
{
    const std::vector<QString> midiOut = m_midiOutDeviceNames;
    const std::vector<QString> waveOut = m_waveOutDeviceNames;
    const std::vector<QString> waveIn = m_waveInDeviceNames;
    const QStringList names = m_wizard->getMidiOutPortNames();
    m_midiOutDeviceNames.assign(names.begin(), names.end());
    CSoundOutput::getDeviceNames(m_waveOutDeviceNames);
    CSoundCapture::getDeviceNames(m_waveInDeviceNames);
    if (changed)
        *changed = midiOut != m_midiOutDeviceNames || waveOut != m_waveOutDeviceNames
                   || waveIn != m_waveInDeviceNames;
}

// ---- the engine's reports ----

void SoundWizardDlg::_on_configChanged()
{
    updateGui();
}

void SoundWizardDlg::_on_calibrChanged()
{
    updateGui();
}

void SoundWizardDlg::_on_actionStarted(int /*nAct*/)
{
    updateGui();
}

void SoundWizardDlg::_on_actionStopped(int /*nAct*/)
{
    updateGui();
}

void SoundWizardDlg::showNote(double progress, QLabel* label, int& shown,
                              SoundWizardBallWidget* ball)
{
    if (progress >= 0.0) {
        const int n = std::clamp(int(progress), 0, 3);
        if (n != shown) {
            label->setPixmap(m_notePixmaps[n]);
            label->repaint();
            shown = n;
        }
    } else if (shown != -1) {
        label->setPixmap(m_noteNonePixmap);
        label->repaint();
        shown = -1;
    }
    ball->setProgress(progress);
}

void SoundWizardDlg::_on_midiOutCalibrNote(double dProgress)
{
    showNote(dProgress, m_ui->lbMidiOutCalibrNote, m_midiOutCalibrNoteShown,
             m_ui->wiMidiOutCalibrBall);
}

void SoundWizardDlg::_on_waveInCalibrRecProgr(int nProgress)
{
    m_ui->prWaveInCalibrRec->setValue(nProgress);
}

void SoundWizardDlg::_on_waveInCalibrRecNote(double dProgress)
{
    showNote(dProgress, m_ui->lbWaveInCalibrNote, m_waveInCalibrNoteShown,
             m_ui->wiWaveInCalibrBall);
}

void SoundWizardDlg::_on_waveInLevel(double dVolRMS0, double /*dVolRMS1*/)
{
    const double level = getLevelFromRMS(dVolRMS0);
    m_ui->levWaveIn0Level->setLevel(level);
    m_ui->levWaveIn1Level->setLevel(level);
}

void SoundWizardDlg::_on_pageChanged()
{
    updateDeviceLists();
    updateGui();
}

void SoundWizardDlg::_on_timer()
{
    if (m_wizard->getCurrAction() >= 0)
        return;
    bool changed = false;
    updateDeviceLists(&changed);
    if (changed)
        updateGui();
}

// ---- the user's controls ----

namespace {

template<class F>
void changeConfig(CSoundWizard* wizard, F change)
{
    CSoundWizardConfig cfg = wizard->getConfig();
    change(cfg);
    wizard->setConfig(cfg);
}

} // namespace

void SoundWizardDlg::_on_cbWaveOutDev()
{
    const QString name = getComboData(m_ui->cbWaveOutDev, QString()).toString();
    changeConfig(m_wizard, [&](CSoundWizardConfig& c) { c.waveOutDevice = name; });
}

void SoundWizardDlg::_on_cbMidiOutDev()
{
    const QString name = getComboData(m_ui->cbMidiOutDev, QString()).toString();
    changeConfig(m_wizard, [&](CSoundWizardConfig& c) { c.midiOutDevice = name; });
}

void SoundWizardDlg::_on_cbWaveInDev()
{
    const QString name = getComboData(m_ui->cbWaveInDev, QString()).toString();
    changeConfig(m_wizard, [&](CSoundWizardConfig& c) { c.waveInDevice = name; });
}

void SoundWizardDlg::_on_waveOutVol(int nValue)
{
    changeConfig(m_wizard, [&](CSoundWizardConfig& c) { c.waveOutVolume = nValue; });
}

void SoundWizardDlg::_on_midiOutVol(int nValue)
{
    changeConfig(m_wizard, [&](CSoundWizardConfig& c) { c.midiOutVolume = nValue; });
}

void SoundWizardDlg::_on_slMidiOutCalibrLat(int nValue)
{
    changeConfig(m_wizard, [&](CSoundWizardConfig& c) { c.midiOutLatency = nValue * 10; });
}

void SoundWizardDlg::_on_slWaveOutCalibrLat(int nValue)
{
    changeConfig(m_wizard, [&](CSoundWizardConfig& c) { c.waveOutLatency = nValue * 10; });
}

void SoundWizardDlg::_on_slWaveInCalibrLat(int nValue)
{
    changeConfig(m_wizard, [&](CSoundWizardConfig& c) { c.waveInLatency = nValue * 10; });
}

void SoundWizardDlg::_on_chkWaveInAmplif(bool bChecked)
{
    int lo = 0;
    int hi = 0;
    CSoundWizard::getAmplifRange(lo, hi);
    changeConfig(m_wizard,
                 [&](CSoundWizardConfig& c) { c.waveInGain = bChecked ? double(lo) : 1.0; });
}

void SoundWizardDlg::_on_slWaveInAmplif(int nValue)
{
    changeConfig(m_wizard, [&](CSoundWizardConfig& c) { c.waveInGain = double(nValue); });
}

void SoundWizardDlg::_on_levWaveIn1Level(double dThr)
{
    *m_threshold = dThr;
    updateGui();
}

void SoundWizardDlg::_on_rbCalibrNo()
{
    *m_calibrate = false;
    updateGui();
}

void SoundWizardDlg::_on_rbCalibrYes()
{
    *m_calibrate = true;
    updateGui();
}

void SoundWizardDlg::_on_cbrecogSett(int nInd)
{
    if (nInd < 0)
        return;
    const int profile = getComboData(m_ui->cbRecogSett, -1).toInt();
    if (profile >= 0 && profile < m_recogSettManager->getNumProfiles())
        m_recogSettManager->getProfile(profile, *m_recogSett);
}

void SoundWizardDlg::_on_lbWaveInHintMicro()
{
    if (g_pGui)
        g_pGui->showHelp(QStringLiteral("microphoneHints"));
}

template<class Start>
void SoundWizardDlg::runAction(bool checked, const char* title, Start start)
{
    if (!checked) {
        m_wizard->stopAction();
        return;
    }
    if (!start()) {
        QMessageBox::critical(this, tr(title), m_wizard->getLastError(), QMessageBox::Ok);
        updateGui();
    }
}

void SoundWizardDlg::_on_buMidiOutTest(bool bChecked)
{
    runAction(bChecked, QT_TR_NOOP("Test Midi-Ausgabe"),
              [this] { return m_wizard->startMidiOutTest(); });
}

void SoundWizardDlg::_on_buWaveOutTest(bool bChecked)
{
    if (bChecked && !m_testSound) {
        // The test sound is checked before it plays: another rate, a damaged file or an
        // absurd count would play a wrong pitch or read beyond the samples.
        const QString path = getModuleDir().filePath(QStringLiteral("sounds/forelle22050.bin"));
        QFile file(path);
        QString error;
        auto sound = std::make_unique<CWavePool>(0);
        if (!file.open(QIODevice::ReadOnly))
            error = tr("Fehler: Kann Datei '%1' nicht laden.").arg(path);
        else
            readSoundFile(file, m_wizard->getConfig().waveOutRate, 1, *sound, error);
        if (!error.isEmpty()) {
            QMessageBox::critical(this, tr("Test Wave-Ausgabe"), error, QMessageBox::Ok);
            updateGui();
            return;
        }
        m_testSound = sound.release();
    }
    runAction(bChecked, QT_TR_NOOP("Test Wave-Ausgabe"),
              [this] { return m_wizard->startWaveOutTest(false, m_testSound, nullptr); });
}

void SoundWizardDlg::_on_buMidiOutCalibr(bool bChecked)
{
    runAction(bChecked, QT_TR_NOOP("Kalibrierung Midi-Ausgabe"),
              [this] { return m_wizard->startMidiOutCalibr(); });
}

void SoundWizardDlg::_on_buWaveOutCalibr(bool bChecked)
{
    runAction(bChecked, QT_TR_NOOP("Kalibrierung Wave-Ausgabe"),
              [this] { return m_wizard->startWaveOutCalibr(); });
}

void SoundWizardDlg::_on_buWaveInCalibrRec(bool bChecked)
{
    runAction(bChecked, QT_TR_NOOP("Starten der Aufnahme"),
              [this] { return m_wizard->startWaveInCalibrRec(); });
}

void SoundWizardDlg::_on_buWaveInCalibrSync(bool bChecked)
{
    runAction(bChecked, QT_TR_NOOP("Kalibrierung Aufnahme"),
              [this] { return m_wizard->startWaveInCalibrSync(); });
}
