#include "panels/DisplayWidget.h"

#include "ui_DisplayWidget.h"

#include "foundation/appconsts.h"
#include "foundation/widgettools.h"
#include "kernel/CDisplaySettManager.h"
#include "kernel/CKernel.h"
#include "kernel/CViewSettings.h"
#include "panels/ProfileAddDlg.h"
#include "shell/CGui.h"

#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLinearGradient>
#include <QMessageBox>
#include <QSlider>
#include <QToolButton>

#include <array>
#include <initializer_list>

namespace {

const QColor kHeaderColour(210, 210, 255);
const QColor kContentTopColour(230, 230, 255);
const QColor kContentBottomColour(200, 200, 200);
// The content rows' gradient runs over this many pixels from their top.
constexpr int kContentGradientHeight = 100;
constexpr int kMaxVisibleProfiles = 20;
constexpr int kLyricsSizeMin = -2;

void setTips(std::initializer_list<QWidget*> widgets, const QString& toolTip,
             const QString& statusTip)
{
    for (QWidget* w : widgets) {
        w->setToolTip(toolTip);
        w->setStatusTip(statusTip);
    }
}

void setTips(std::initializer_list<QWidget*> widgets, const QString& tip)
{
    setTips(widgets, tip, tip);
}

CSongDoc& doc()
{
    return *g_pKernel->getSongDoc();
}

CDisplaySettManager& profiles()
{
    return *g_pKernel->getDisplaySettManager();
}

// The course's locks apply in score mode while the exercise is not passed.
bool locksApply()
{
    return doc().getPractMode() == CSongDoc::modeSpec && !doc().isExercisePassed();
}

// The expand buttons in the order of the view record's section flags.
std::array<QToolButton*, CViewSettings::displaySections> expandButtons(const Ui::DisplayWidget& ui)
{
    return {ui.buBackgrClavExpand, ui.buSongCurveExpand, ui.buDiscrPitchExpand,
            ui.buScoreExpand,      ui.buMetrExpand,      ui.buLyricsExpand};
}

} // namespace

DisplayWidget::DisplayWidget(QWidget* parent) : QWidget(parent), m_ui(new Ui::DisplayWidget)
{
    Q_INIT_RESOURCE(displayicons);
    Q_INIT_RESOURCE(sectionicons);
    Q_INIT_RESOURCE(profileicons);
    // The sun in front of the intensity sliders.
    Q_INIT_RESOURCE(overtoneicons);
    m_ui->setupUi(this);
    Ui::DisplayWidget& ui = *m_ui;

    setTips({ui.cbProfile},
            tr("Schema (Liste von häufig benötigten Einstellungen).\nWenn Sie ein Schema "
               "wählen, ändern Sie dadurch alle restlichen\nEinstellungen im Fenster 'Anzeige'. "
               "Sie können auch eigene Schemas\nerstellen und diese dann auch in anderen "
               "Projekten verwenden."),
            tr("Schema (Änderung setzt alle Einstellungen in diesem Fenster um)"));
    setTips({ui.buProfileAdd}, tr("Neues Schema hinzufügen (Speicherung projektübergreifend)"));
    setTips({ui.buProfileRemove}, tr("Schema löschen"));
    setTips({ui.chkBackgrClav, ui.chkSongCurve, ui.chkDiscrPitch, ui.chkScore, ui.chkMetr,
             ui.chkLyrics},
            tr("Dieses Element ein-/ausblenden. Details durch Aufklappen (rechts)."));
    setTips({ui.buBackgrClavExpand, ui.buSongCurveExpand, ui.buDiscrPitchExpand, ui.buScoreExpand,
             ui.buMetrExpand, ui.buLyricsExpand},
            tr("Diesen Abschnitt auf- und zuklappen"));
    setTips({ui.stBackgrClavIntens, ui.slBackgrClavIntens},
            tr("Sichtbarkeit Klaviatur (Hintergrund)"));
    setTips({ui.stBackgrClavOctSep0, ui.stBackgrClavOctSep1, ui.slBackgrClavOctSep},
            tr("Sichtbarkeit Oktavtrenner"));
    setTips({ui.stSongCurveIntens, ui.slSongCurveIntens}, tr("Sichtbarkeit Tonhöhenkurve"));
    setTips({ui.stSongCurveSmooth, ui.cbSongCurveSmooth},
            tr("Bestimmt, ob und wie die geglättete Tonhöhenkurve angezeigt wird.\nMehr zur "
               "Glättung erfahren Sie, wenn Sie den Mauszeiger in das\nFenster 'Tonhöhe und "
               "Bewertung' bewegen, und in der Sound-Leiste\nunter 'Optimierung Erkennung'."),
            tr("Geglättete Tonhöhenkurve anzeigen? Mehr im Fenster 'Tonhöhe und Bewertung' und "
               "Sound-Leiste, 'Optimierung Erkennung'."));
    setTips({ui.stDiscrPitchIntens, ui.slDiscrPitchIntens}, tr("Sichtbarkeit Halbtöne"));
    setTips({ui.stDiscrPitchRating, ui.cbDiscrPitchRating},
            tr("Bestimmt, ob und wie die Bewertung der Halbtöne angezeigt wird.\nDie Toleranz "
               "bei der Bewertung können Sie einstellen im Fenster\n'Tonhöhe und Bewertung'."),
            tr("Bestimmt, ob und wie die Bewertung der Halbtöne angezeigt wird. Mehr im "
               "Fenster 'Tonhöhe und Bewertung'."));
    setTips({ui.stScoreLineIntens0, ui.stScoreLineIntens1, ui.slScoreLineIntens},
            tr("Sichtbarkeit Notenlinien"));
    setTips({ui.stScoreNoteIntens0, ui.stScoreNoteIntens1, ui.slScoreNoteIntens},
            tr("Sichtbarkeit Noten"));
    setTips({ui.chkScoreSyncIntens}, tr("Gleiche Werte für beide Intensitäten"));
    setTips({ui.stScoreRating, ui.cbScoreRating},
            tr("Bestimmt, ob und wie die Bewertung im Notenbild angezeigt wird\n"
               "(Gesamtbewertung jedes Solltons).\nDie Toleranz bei der Bewertung können Sie "
               "einstellen im Fenster\n'Tonhöhe und Bewertung'."),
            tr("Bestimmt, ob und wie die Bewertung (komplette Solltöne) im Notenbild angezeigt "
               "wird. Mehr im Fenster 'Tonhöhe und Bewertung'."));
    setTips({ui.stMetrBeatIntens0, ui.stMetrBeatIntens1, ui.slMetrBeatIntens},
            tr("Sichtbarkeit Taktschläge"));
    setTips({ui.chkMetrBarLines},
            tr("Taktstriche anzeigen\n(Intensität wird bestimmt durch Klaviatur und "
               "Notenlinien).\nBeeinflusst auch die dargestellten Vorzeichen im Notenbild."),
            tr("Taktstriche anzeigen (Intensität -> Klaviatur, Notenlinien)"));
    setTips({ui.chkMetrBarNumbers}, tr("Taktzahlen anzeigen"));
    setTips({ui.stLyricsIntens, ui.slLyricsIntens}, tr("Sichtbarkeit Liedtext"));
    setTips({ui.stLyricsColAccent, ui.chkLyricsColAccent}, tr("Aktive Silbe farbig hervorheben?"));
    setTips({ui.stLyricsSize, ui.cbLyricsSize}, tr("Schriftgröße des Liedtexts"));
    setTips({ui.stLyricsVoice, ui.cbLyricsVoice}, tr("Stimme, deren Liedtext angezeigt wird"));
    setTips({ui.chkLyricsFillGaps},
            tr("Wenn aktiviert, werden Lücken im Liedtext der obigen Stimme\naus anderen "
               "Stimmen aufgefüllt, wenn möglich.\nIn varnel-Dateien wird der Liedtext oft "
               "\"schlampig\" in verschiedenen\nAusschnitten an unterschiedliche Stimmen "
               "geheftet, diese Option ist zur\nautomatischen Korrektur gedacht."),
            tr("Lücken im Liedtext (der gewählten Stimme) durch andere Stimmen auffüllen"));

    const QBrush headerBrush(kHeaderColour);
    for (QWidgetX* header : {ui.wi0BackgrClav, ui.wi0SongCurve, ui.wi0DiscrPitch, ui.wi0Score,
                             ui.wi0Metr, ui.wi0Lyrics})
        header->setBackgroundBrush(headerBrush);
    QLinearGradient gradient(0, 0, 0, kContentGradientHeight);
    gradient.setColorAt(0, kContentTopColour);
    gradient.setColorAt(1, kContentBottomColour);
    const QBrush contentBrush(gradient);
    for (QWidgetX* content : {ui.wi1BackgrClav, ui.wi1SongCurve, ui.wi1DiscrPitch, ui.wi1Score,
                              ui.wi1Metr, ui.wi1Lyrics})
        content->setBackgroundBrush(contentBrush);

    QFont italic = ui.cbProfile->font();
    italic.setItalic(true);
    ui.cbProfile->setFont(italic);
    ui.cbProfile->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ui.cbProfile->setMaxVisibleItems(kMaxVisibleProfiles);
    ui.cbLyricsVoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    const QString sizeNames[] = {tr("sehr klein"), tr("klein"), tr("mittel"), tr("groß"),
                                 tr("sehr groß")};
    int size = kLyricsSizeMin;
    for (const QString& name : sizeNames)
        ui.cbLyricsSize->addItem(QIcon(), name, size++);

    connect(ui.cbProfile, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DisplayWidget::_on_profileChanged);
    connect(ui.buProfileAdd, &QPushButton::clicked, this, &DisplayWidget::_on_profileAdd);
    connect(ui.buProfileRemove, &QPushButton::clicked, this, &DisplayWidget::_on_profileRemove);
    for (QCheckBox* box :
         {ui.chkBackgrClav, ui.chkSongCurve, ui.chkDiscrPitch, ui.chkScore, ui.chkScoreSyncIntens,
          ui.chkMetr, ui.chkMetrBarLines, ui.chkMetrBarNumbers, ui.chkLyrics, ui.chkLyricsColAccent,
          ui.chkLyricsFillGaps})
        connect(box, &QCheckBox::toggled, this, &DisplayWidget::_on_settControlsChanged);
    for (QSlider* slider :
         {ui.slBackgrClavIntens, ui.slBackgrClavOctSep, ui.slSongCurveIntens, ui.slDiscrPitchIntens,
          ui.slScoreLineIntens, ui.slScoreNoteIntens, ui.slMetrBeatIntens, ui.slLyricsIntens})
        connect(slider, &QSlider::valueChanged, this, &DisplayWidget::_on_settControlsChanged);
    for (QComboBox* combo : {ui.cbSongCurveSmooth, ui.cbDiscrPitchRating, ui.cbScoreRating,
                             ui.cbLyricsSize, ui.cbLyricsVoice})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &DisplayWidget::_on_settControlsChanged);

    restoreViewState();
    updateControls();
}

DisplayWidget::~DisplayWidget()
{
    if (g_pGui && g_pGui->getDisplayWidget() == this)
        g_pGui->setDisplayWidget(nullptr, nullptr);
    delete m_ui;
}

void DisplayWidget::storeViewState(CViewSettings& sett, int /*mode*/) const
{
    const auto buttons = expandButtons(*m_ui);
    for (size_t i = 0; i < buttons.size(); ++i)
        sett.displayPanelExpanded[i] = buttons[i]->isChecked();
}

void DisplayWidget::restoreViewState()
{
    const CViewSettings& view = doc().getViewSett();
    const auto buttons = expandButtons(*m_ui);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(view.displayPanelExpanded[i]);
}

void DisplayWidget::_on_update()
{
    restoreViewState();
    updateControls();
}

void DisplayWidget::_on_displaySettUpdate()
{
    updateControls();
}

void DisplayWidget::_on_exPassed()
{
    updateControls();
}

void DisplayWidget::updateControls()
{
    Ui::DisplayWidget& ui = *m_ui;
    const int mode = doc().getPractMode();
    const CDisplaySettings& d = doc().getDisplaySett(mode);
    const bool scoreMode = mode == CSongDoc::modeSpec;
    m_updating = true;

    fillProfiles();
    ui.cbProfile->setEnabled(!(locksApply() && g_pKernel->getCourseSett().lockDisplayProfile));

    ui.chkBackgrClav->setChecked(d.backgrClav);
    ui.slBackgrClavIntens->setValue(d.backgrClavIntens);
    ui.slBackgrClavOctSep->setValue(d.backgrClavOctSep);
    ui.chkSongCurve->setChecked(d.songCurve);
    ui.slSongCurveIntens->setValue(d.songCurveIntens);
    ui.cbSongCurveSmooth->setCurrentIndex(d.songCurveSmooth);
    ui.chkDiscrPitch->setChecked(d.discrPitch);
    ui.slDiscrPitchIntens->setValue(d.discrPitchIntens);
    ui.cbDiscrPitchRating->setCurrentIndex(d.discrPitchRating);
    ui.chkScore->setChecked(d.score);
    ui.slScoreLineIntens->setValue(d.scoreLineIntens);
    ui.slScoreNoteIntens->setValue(d.scoreNoteIntens);
    ui.chkScoreSyncIntens->setChecked(d.scoreSyncIntens);
    ui.cbScoreRating->setCurrentIndex(d.scoreRating);
    ui.chkMetr->setChecked(d.metr);
    ui.slMetrBeatIntens->setValue(d.metrBeatIntens);
    ui.chkMetrBarLines->setChecked(d.metrBarLines);
    ui.chkMetrBarNumbers->setChecked(d.metrBarNumbers);
    ui.chkLyrics->setChecked(d.lyrics);
    ui.slLyricsIntens->setValue(d.lyricsIntens);
    ui.chkLyricsColAccent->setChecked(d.lyricsColAccent);
    setComboByData(ui.cbLyricsSize, d.lyricsSize);
    ui.chkLyricsFillGaps->setChecked(d.lyricsFillGaps);

    // Free practice has no notes, rating or bars: the score section offers the staff
    // lines alone.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui.stScoreNoteIntens0, ui.stScoreNoteIntens1, ui.slScoreNoteIntens,
             ui.chkScoreSyncIntens, ui.stScoreRating, ui.cbScoreRating, ui.wiGrpMetr})
        w->setVisible(scoreMode);

    fillLyricsVoices();
    ui.wiGrpLyrics->setVisible(scoreMode && doc().hasLyrics());

    m_updating = false;
}

// The profiles with the one equal to the settings current: the one current before while
// it still matches (of two equal profiles the user's choice stays shown), else the first
// equal one, else none.
void DisplayWidget::fillProfiles()
{
    QComboBox* box = m_ui->cbProfile;
    const CDisplaySettManager& mgr = profiles();
    const CDisplaySettings& d = doc().getDisplaySett(doc().getPractMode());
    const int count = mgr.getNumProfiles();
    const int firstUser = mgr.getFirstUserIndex();
    const int previous = getComboData(box, -1).toInt();

    box->clear();
    for (int i = 0; i < count; ++i) {
        if (i == firstUser)
            addComboSeparator(box);
        box->addItem(mgr.getProfileName(i), i);
    }

    int current = mgr.findProfile(d);
    if (previous >= 0 && previous < count) {
        CDisplaySettings s;
        mgr.getProfile(previous, s);
        if (s == d)
            current = previous;
    }
    setComboByData(box, current, true);

    if (current >= firstUser)
        m_lastUserProfile = mgr.getProfileName(current);
    else if (current >= 0)
        m_lastUserProfile.clear();
    m_ui->buProfileRemove->setEnabled(current >= firstUser);
}

// One item per voice with lyrics; -1 stands for the voice shown by default: the practice
// voice when it has lyrics, else the first voice with lyrics.
void DisplayWidget::fillLyricsVoices()
{
    QComboBox* box = m_ui->cbLyricsVoice;
    const std::vector<CMidiLyricTab>& lyrics = doc().getVoiceLyrics();
    const std::vector<QString>& names = doc().getVoiceNames();
    const int practVoice = doc().getPractVoice();
    const bool practVoiceHasLyrics = practVoice >= 0 && size_t(practVoice) < lyrics.size()
                                     && lyrics[size_t(practVoice)].getSize() > 0;

    box->clear();
    for (size_t j = 0; j < lyrics.size() && j < names.size(); ++j) {
        if (lyrics[j].getSize() < 1)
            continue;
        const bool isDefault = int(j) == practVoice || (!practVoiceHasLyrics && box->count() == 0);
        box->addItem(names[j], isDefault ? -1 : int(j));
    }

    int index = box->findData(doc().getDisplaySett(doc().getPractMode()).lyricsVoice);
    if (index < 0)
        index = box->findData(-1);
    box->setCurrentIndex(index);
}

void DisplayWidget::_on_settControlsChanged()
{
    if (m_updating)
        return;
    const Ui::DisplayWidget& ui = *m_ui;
    const CDisplaySettings old = doc().getDisplaySett(doc().getPractMode());
    CDisplaySettings s = old;

    s.backgrClav = ui.chkBackgrClav->isChecked();
    s.backgrClavIntens = ui.slBackgrClavIntens->value();
    s.backgrClavOctSep = ui.slBackgrClavOctSep->value();
    s.songCurve = ui.chkSongCurve->isChecked();
    s.songCurveIntens = ui.slSongCurveIntens->value();
    s.songCurveSmooth = ui.cbSongCurveSmooth->currentIndex();
    s.discrPitch = ui.chkDiscrPitch->isChecked();
    s.discrPitchIntens = ui.slDiscrPitchIntens->value();
    s.discrPitchRating = ui.cbDiscrPitchRating->currentIndex();
    s.score = ui.chkScore->isChecked();
    s.scoreLineIntens = ui.slScoreLineIntens->value();
    s.scoreNoteIntens = ui.slScoreNoteIntens->value();
    s.scoreSyncIntens = ui.chkScoreSyncIntens->isChecked();
    s.scoreRating = ui.cbScoreRating->currentIndex();
    s.metr = ui.chkMetr->isChecked();
    s.metrBeatIntens = ui.slMetrBeatIntens->value();
    s.metrBarLines = ui.chkMetrBarLines->isChecked();
    s.metrBarNumbers = ui.chkMetrBarNumbers->isChecked();
    s.lyrics = ui.chkLyrics->isChecked();
    s.lyricsIntens = ui.slLyricsIntens->value();
    s.lyricsColAccent = ui.chkLyricsColAccent->isChecked();
    s.lyricsSize = getComboData(ui.cbLyricsSize, 0).toInt();
    s.lyricsVoice = getComboData(ui.cbLyricsVoice, -1).toInt();
    s.lyricsFillGaps = ui.chkLyricsFillGaps->isChecked();

    // A locked switch keeps its value; the kernel's answer puts the box back.
    bool lockTouched = false;
    if (locksApply()) {
        const CCourseSett course = g_pKernel->getCourseSett();
        const auto keep = [&lockTouched](bool locked, bool& value, bool oldValue) {
            if (locked && value != oldValue) {
                value = oldValue;
                lockTouched = true;
            }
        };
        keep(course.lockBackgrClav, s.backgrClav, old.backgrClav);
        keep(course.lockDiscrPitch, s.discrPitch, old.discrPitch);
        keep(course.lockScore, s.score, old.score);
    }

    if (s.scoreSyncIntens) {
        if (sender() == ui.slScoreNoteIntens)
            s.scoreLineIntens = s.scoreNoteIntens;
        else
            s.scoreNoteIntens = s.scoreLineIntens;
    }

    g_pKernel->setDisplaySett(s);

    if (lockTouched)
        QMessageBox::information(
            this, tr("Kursübung"),
            tr("Diese Option kann erst umgeschaltet werden, wenn Sie alle Töne richtig gesungen "
               "haben."),
            QMessageBox::Ok);
}

void DisplayWidget::_on_profileChanged()
{
    if (m_updating)
        return;
    CDisplaySettings s;
    profiles().getProfile(getComboData(m_ui->cbProfile, 0).toInt(), s);
    g_pKernel->setDisplaySett(s);
}

void DisplayWidget::_on_profileAdd()
{
    const CDisplaySettings d = doc().getDisplaySett(doc().getPractMode());
    QString name = m_lastUserProfile;
    ProfileAddDlg dlg(this, &name, g_helpModeSpecDisplayWidget);
    if (dlg.exec() != QDialog::Accepted)
        return;
    CDisplaySettManager& mgr = profiles();
    if (mgr.findUserProfile(name) >= 0
        && QMessageBox::question(this, tr("Schema überschreiben"),
                                 tr("Schema '%1' überschreiben?").arg(name),
                                 QMessageBox::Ok | QMessageBox::Cancel)
               != QMessageBox::Ok)
        return;
    const int index = mgr.addProfile(name, d);
    mgr.save();
    updateControls();

    // Shown as current even when a built-in profile holds the same values.
    m_updating = true;
    setComboByData(m_ui->cbProfile, index);
    m_updating = false;
    updateControls();
}

void DisplayWidget::_on_profileRemove()
{
    CDisplaySettManager& mgr = profiles();
    const int index = getComboData(m_ui->cbProfile, -1).toInt();
    if (index < mgr.getFirstUserIndex() || index >= mgr.getNumProfiles())
        return;
    if (QMessageBox::question(this, tr("Schema löschen"),
                              tr("Schema '%1' löschen?").arg(mgr.getProfileName(index)),
                              QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    mgr.delProfile(index);
    mgr.save();
    m_lastUserProfile.clear();
    updateControls();
}
