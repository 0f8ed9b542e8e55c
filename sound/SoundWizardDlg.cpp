#include "sound/SoundWizardDlg.h"

#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "foundation/widgettools.h"
#include "kernel/CRecogSettManager.h"
#include "sound/CSoundWizard.h"

#include "ui_SoundWizardDlg.h"

#include <QAbstractButton>
#include <QLayout>
#include <QMessageBox>

#include <algorithm>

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

// Gives every page the size that the most demanding one needs at the common page width.
// A page's minimum size does not count the extra lines of its word-wrapped texts at that
// width, so without this a page with much text would be cut off at the bottom (and the
// wizard would change its size from page to page).
void fitPages(QWizard& wizard)
{
    int width = 0;
    for (int id : wizard.pageIds()) {
        const QWizardPage* page = wizard.page(id);
        width = std::max({width, page->minimumWidth(), page->minimumSizeHint().width()});
    }
    int height = 0;
    for (int id : wizard.pageIds()) {
        const QWizardPage* page = wizard.page(id);
        height = std::max({height, page->minimumHeight(), page->minimumSizeHint().height(),
                           page->layout()->heightForWidth(width)});
    }
    for (int id : wizard.pageIds())
        wizard.page(id)->setMinimumSize(width, height);
}

} // namespace

SoundWizardDlg::SoundWizardDlg(QWidget* parent, const CRecogSettManager* recogSettManager,
                               bool firstRun)
    : QWizard(parent), m_ui(new Ui::SoundWizardDlg), m_firstRun(firstRun)
{
    Q_INIT_RESOURCE(soundwizard);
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

    // Where the desktop keeps its sound settings.
    setSystemHint(m_ui->lbWaveOutHintVol, tr("der Desktop-Leiste"));
    setSystemHint(m_ui->lbMidiOutHintVol, tr("der Desktop-Leiste"));
    setSystemHint(m_ui->lbMidiOutHintDev,
                  tr("Sound-Symbol in der Desktop-Leiste -> Sound-Einstellungen -> Ausgabe"));
    const QString inputHint = tr("Sound-Symbol in der Desktop-Leiste -> Sound-Einstellungen -> "
                                 "Eingabe -> Gerät auswählen -> Eingangslautstärke");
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

    if (m_firstRun) {
        m_ui->pageWelcomeStart->setMinimumSize(m_ui->pageGen->sizeHint());
    } else {
        m_ui->pageGen->setMinimumSize(m_ui->pageGen->sizeHint());
        for (QWizardPage** page : {&m_ui->pageWelcomeStart, &m_ui->pageWelcomeEnd}) {
            removePage(getWizardPageId(this, *page));
            delete *page;
            *page = nullptr;
        }
    }
    fitPages(*this);
    resize(10, 10);
}

SoundWizardDlg::~SoundWizardDlg()
{
    delete m_ui;
}

void SoundWizardDlg::reject()
{
    const QAbstractButton* cancel = button(QWizard::CancelButton);
    if (cancel && !cancel->isEnabled())
        return;
    const QString text = m_firstRun
                             ? tr("Sound-Einrichtung abbrechen und Programm beenden?")
                             : tr("Sound-Einrichtung abbrechen und alle Änderungen verwerfen?");
    if (QMessageBox::warning(this, tr("Sound-Einrichtung"), text,
                             QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        QWizard::reject();
}
