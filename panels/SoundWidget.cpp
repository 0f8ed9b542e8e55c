#include "panels/SoundWidget.h"

#include "foundation/QWidgetX.h"
#include "foundation/VolumeSlider.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/widgettools.h"
#include "kernel/CClavSettings.h"
#include "kernel/CKernel.h"
#include "kernel/CRational.h"
#include "midi/CMidiInstr.h"
#include "midi/MidiInstrDlg.h"
#include "midi/MidiMetrDlg.h"
#include "shell/CGui.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace {

// The standard instruments of every instrument menu, in the order of getStdInstrIndex.
constexpr std::array<int, 2> kStdInstruments = {0, 73};
constexpr int kIconSize = 16;
constexpr int kBodyIndent = 20;
constexpr int kGapWidth = 5;
constexpr int kGapHeight = 4;
const char kIconInstr[] = ":/gui/icons/instr.png";
const char kIconInstrChanged[] = ":/gui/icons/instrChanged.png";

CSongDoc& songDoc()
{
    if (!g_pKernel)
        fatalError(QStringLiteral("SoundWidget - No kernel"));
    return *g_pKernel->getSongDoc();
}

void sendSett(const CSoundSettings& sett)
{
    g_pKernel->setSoundSett(sett);
}

// A text shown as a button or menu entry, so that an "&" in a name shows as itself.
QString plainText(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void setTips(std::initializer_list<QWidget*> widgets, const QString& toolTip,
             const QString& statusTip)
{
    for (QWidget* w : widgets) {
        w->setToolTip(toolTip);
        w->setStatusTip(statusTip);
    }
}

QWidget* newGap(QWidget* parent)
{
    auto* gap = new QWidget(parent);
    gap->setFixedSize(kGapWidth, kGapHeight);
    return gap;
}

QPushButton* newInstrButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setIcon(QIcon(QString::fromLatin1(kIconInstr)));
    button->setIconSize(QSize(kIconSize, kIconSize));
    return button;
}

// Entry (n, k) of the table; false outside it.
bool fits(const MetrIntervalTable& table, int num, int k)
{
    return num >= 1 && num <= int(table.size()) && k >= 0 && k < int(table[0].size())
           && table[size_t(num - 1)][size_t(k)];
}

// The exponent k of a denominator 2^k of the table, -1 for any other number.
int denomExponent(int denom)
{
    const int k = logIntCeil(2, denom);
    return denom >= 1 && k < int(MetrIntervalTable::value_type().size()) && powInt(2, k) == denom
               ? k
               : -1;
}

// Gives a dialog the output of its test sounds, unless something plays or records (or
// the program runs without sound).
template<class Dialog>
void giveTestPlayer(Dialog* dlg, void (CKernel::*params)(CMidiSampleQueue*&, int&, int&))
{
    if (g_pKernel->getSoundState() != CKernel::soundOff || !g_pKernel->getSoundManager())
        return;
    CMidiSampleQueue* player = nullptr;
    int channel = 0;
    int kind = 0;
    (g_pKernel->*params)(player, channel, kind);
    dlg->setTestPlayer(player, channel, kind);
}

} // namespace

MetrIntervalTable buildMetrIntervalTable(const CRational& barLength)
{
    MetrIntervalTable table{};
    if (barLength <= CRational(0, 1))
        return table;
    for (size_t n = 1; n <= table.size(); ++n)
        for (size_t k = 0; k < table[0].size(); ++k)
            table[n - 1][k] = (barLength * CRational(powInt(2, int(k)), int(n))).isInteger();
    return table;
}

SoundWidget::SoundWidget() : QWidget(nullptr)
{
    Q_INIT_RESOURCE(soundwidget);
    Q_INIT_RESOURCE(sectionicons);  // the fold buttons
    Q_INIT_RESOURCE(displayicons);  // the take's and the metronome's icons
    Q_INIT_RESOURCE(overtoneicons); // the instrument icon

    m_buSpecExpand = newFoldButton();
    m_buAccExpand = newFoldButton();
    m_buMetrExpand = newFoldButton();
    buildRecSection();
    buildSpecSection();
    buildAccSection();
    buildMetrSection();

    // The four header check boxes share the widest one's width, so the sliders line up.
    int checkWidth = 0;
    for (QCheckBox* check : {m_chkRec, m_chkSpec, m_chkAcc, m_chkMetr})
        checkWidth = std::max(checkWidth, check->sizeHint().width());
    for (QCheckBox* check : {m_chkRec, m_chkSpec, m_chkAcc, m_chkMetr})
        check->setFixedWidth(checkWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(0);
    for (QWidget* w :
         {static_cast<QWidget*>(m_wiRecHeader), m_wiGap1, static_cast<QWidget*>(m_wiSpecHeader),
          m_wiSpecBody, m_wiGap2, static_cast<QWidget*>(m_wiAccHeader), m_wiAccBody, m_wiGap3,
          static_cast<QWidget*>(m_wiMetrHeader), m_wiMetrBody})
        layout->addWidget(w);
    layout->addStretch(0);

    m_specMenu = newInstrMenu(-1);
    for (int i = 0; i < voiceRows; ++i)
        m_voiceMenus[size_t(i)] = newInstrMenu(i);

    for (QToolButton* fold : {m_buSpecExpand, m_buAccExpand, m_buMetrExpand})
        connect(fold, &QToolButton::toggled, this, &SoundWidget::on_GUIControlsChanged);
    for (QCheckBox* check : {m_chkRec, m_chkSpec, m_chkSpecOffRec, m_chkAcc, m_chkMetr})
        connect(check, &QCheckBox::toggled, this, &SoundWidget::on_settControlsChanged);
    for (VolumeSlider* volume : {m_slRec, m_slSpec, m_slAcc, m_slMetr})
        connect(volume, &QSlider::valueChanged, this, &SoundWidget::on_settControlsChanged);
    for (int i = 0; i < voiceRows; ++i) {
        connect(m_chkVoice[size_t(i)], &QCheckBox::toggled, this,
                &SoundWidget::on_settControlsChanged);
        connect(m_slVoice[size_t(i)], &QSlider::valueChanged, this,
                &SoundWidget::on_settControlsChanged);
        connect(m_buVoiceInstr[size_t(i)], &QPushButton::clicked, this,
                &SoundWidget::on_buAccInstr);
    }
    connect(m_cbMetrActive, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SoundWidget::on_settControlsChanged);
    connect(m_buSpecInstr, &QPushButton::clicked, this, &SoundWidget::on_buSpecInstr);
    connect(m_cbMetrNum, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SoundWidget::on_metrNumChanged);
    connect(m_cbMetrDenom, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SoundWidget::on_metrDenomChanged);
    connect(m_buMetrSound, &QPushButton::clicked, this, &SoundWidget::on_buMetrSound);

    restoreViewState();
    updateControls();
    syncSections();
}

SoundWidget::~SoundWidget()
{
    if (g_pGui && g_pGui->getSoundWidget() == this)
        g_pGui->setSoundWidget(nullptr, nullptr);
}

// --- Building ------------------------------------------------------------------------------

QToolButton* SoundWidget::newFoldButton()
{
    auto* button = new QToolButton(this);
    QIcon icon;
    icon.addFile(QStringLiteral(":/gui/icons/expandSmall.png"), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(QStringLiteral(":/gui/icons/reduceSmall.png"), QSize(), QIcon::Normal, QIcon::On);
    button->setIcon(icon);
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setAutoRaise(true);
    button->setCheckable(true);
    setToolStatusTip(button, tr("Diesen Abschnitt auf- und zuklappen"));
    return button;
}

VolumeSlider* SoundWidget::newVolume(const QString& tip)
{
    auto* volume = new VolumeSlider(this);
    volume->setOrientation(Qt::Horizontal);
    volume->setNarrow(true);
    volume->setRange(0, 200);
    volume->setScaleLineCount(4);
    setToolStatusTip(volume, tip);
    return volume;
}

QWidgetX* SoundWidget::newHeader(const QString& name, const QString& text, const QString& icon,
                                 const QString& checkTip, const QString& volumeTip,
                                 QToolButton* fold, QCheckBox*& check, VolumeSlider*& volume)
{
    auto* header = new QWidgetX(this);
    header->setObjectName(QStringLiteral("wi%1Header").arg(name));
    header->setBackgroundBrush(QColor(210, 210, 255));
    check = new QCheckBox(text, header);
    check->setObjectName(QStringLiteral("chk") + name);
    check->setIcon(QIcon(icon));
    setToolStatusTip(check, checkTip);
    volume = newVolume(volumeTip);
    volume->setParent(header);
    volume->setObjectName(QStringLiteral("sl") + name);

    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(check);
    layout->addWidget(volume);
    layout->addSpacing(3);
    if (fold) {
        fold->setParent(header);
        fold->setObjectName(QStringLiteral("bu%1Expand").arg(name));
        layout->addWidget(fold);
    } else {
        // Where the others have their fold button, so that the four sliders line up.
        const QSize size = m_buSpecExpand->sizeHint();
        layout->addItem(new QSpacerItem(size.width() + 2, size.height(), QSizePolicy::Fixed,
                                        QSizePolicy::Fixed));
    }
    return header;
}

QWidget* SoundWidget::newBody(const QString& name, QWidgetX*& inner)
{
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("wi%1Body").arg(name));
    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(kBodyIndent);
    inner = new QWidgetX(body);
    QLinearGradient gradient(0.0, 0.0, 0.0, 100.0);
    gradient.setColorAt(0.0, QColor(230, 230, 255));
    gradient.setColorAt(1.0, QColor(200, 200, 200));
    inner->setBackgroundBrush(gradient);
    layout->addWidget(inner);
    return body;
}

void SoundWidget::buildRecSection()
{
    m_wiRecHeader = newHeader(QStringLiteral("Rec"), tr("&Aufnahme"),
                              QStringLiteral(":/gui/icons/songCurve.png"),
                              tr("Sound der Aufnahme ein-/ausschalten"),
                              tr("Lautstärke der Aufnahme"), nullptr, m_chkRec, m_slRec);
    m_wiGap1 = newGap(this);
}

void SoundWidget::buildSpecSection()
{
    m_wiSpecHeader = newHeader(QStringLiteral("Spec"), tr("&Solltöne"),
                               QStringLiteral(":/gui/icons/specTones.png"),
                               tr("Sound der Solltöne ein-/ausschalten"),
                               tr("Lautstärke der Solltöne"), m_buSpecExpand, m_chkSpec, m_slSpec);
    QWidgetX* inner = nullptr;
    m_wiSpecBody = newBody(QStringLiteral("Spec"), inner);
    auto* label = new QLabel(tr("&Instrument:"), inner);
    m_leSpecInstr = new QLineEdit(inner);
    m_leSpecInstr->setObjectName(QStringLiteral("leSpecInstr"));
    m_leSpecInstr->setReadOnly(true);
    // Wide enough for the display of the template's piano, the instrument most templates
    // bring, with room for the frame; longer names show their start.
    const QFontMetrics fm = m_leSpecInstr->fontMetrics();
    m_leSpecInstr->setMinimumWidth(
        fm.horizontalAdvance(tr("Original (%1)").arg(CMidiInstr::getInstrName(0)))
        + 2 * fm.horizontalAdvance(QLatin1Char('x')));
    label->setBuddy(m_leSpecInstr);
    m_buSpecInstr = newInstrButton(inner);
    m_buSpecInstr->setObjectName(QStringLiteral("buSpecInstr"));
    setTips({label, m_leSpecInstr, m_buSpecInstr},
            tr("Midi-Instrument zum Abspielen der Solltöne.\nSie können wählen zwischen dem "
               "Original aus der Vorlage\nund einem beliebigen anderen Instrument."),
            tr("Midi-Instrument zum Abspielen der Solltöne"));
    m_chkSpecOffRec = new QCheckBox(tr("Imme&r aus während Aufnahme"), inner);
    m_chkSpecOffRec->setObjectName(QStringLiteral("chkSpecOffRec"));
    setTips({m_chkSpecOffRec},
            tr("Schaltet den Sound der Solltöne immer aus, während Sie eine Aufnahme\n"
               "durchführen (auch dann, wenn das Häkchen 'Solltöne' aktiviert ist).\n"
               "Diese Option ist hilfreich, wenn Sie im Wechsel die Vorlage anhören\n"
               "und eine Aufnahme machen möchten, und dabei nicht jedesmal das Häkchen\n"
               "'Solltöne' umschalten wollen."),
            tr("Schaltet den Sound der Solltöne immer aus während einer Aufnahme"));

    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    auto* rowInstr = new QHBoxLayout;
    rowInstr->addWidget(label);
    rowInstr->addWidget(m_leSpecInstr);
    rowInstr->addWidget(m_buSpecInstr);
    layout->addLayout(rowInstr);
    auto* rowOff = new QHBoxLayout;
    rowOff->addWidget(m_chkSpecOffRec);
    rowOff->addStretch();
    layout->addLayout(rowOff);
    m_wiGap2 = newGap(this);
}

void SoundWidget::buildAccSection()
{
    m_wiAccHeader = newHeader(QStringLiteral("Acc"), tr("&Begleitung"),
                              QStringLiteral(":/gui/icons/accompaniment.png"),
                              tr("Sound der Begleitung ein-/ausschalten"),
                              tr("Lautstärke der Begleitung"), m_buAccExpand, m_chkAcc, m_slAcc);
    QWidgetX* inner = nullptr;
    m_wiAccBody = newBody(QStringLiteral("Acc"), inner);
    auto* grid = new QGridLayout(inner);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);
    for (int i = 0; i < voiceRows; ++i) {
        const size_t r = size_t(i);
        m_chkVoice[r] = new QCheckBox(QStringLiteral("XXX"), inner);
        m_chkVoice[r]->setObjectName(QStringLiteral("chkVoice%1").arg(i));
        m_chkVoice[r]->setStatusTip(tr("Sound für diese Stimme ein-/ausschalten"));
        m_slVoice[r] = newVolume(tr("Lautstärke dieser Stimme"));
        m_slVoice[r]->setParent(inner);
        m_slVoice[r]->setObjectName(QStringLiteral("slVoice%1").arg(i));
        m_buVoiceInstr[r] = newInstrButton(inner);
        m_buVoiceInstr[r]->setObjectName(QStringLiteral("buVoiceInstr%1").arg(i));
        m_buVoiceInstr[r]->setStatusTip(tr("Midi-Instrument zum Abspielen dieser Stimme"));
        grid->addWidget(m_chkVoice[r], i, 0);
        grid->addWidget(m_slVoice[r], i, 1);
        grid->addWidget(m_buVoiceInstr[r], i, 2);
    }
    m_wiGap3 = newGap(this);
}

void SoundWidget::buildMetrSection()
{
    m_wiMetrHeader =
        newHeader(QStringLiteral("Metr"), tr("&Metronom"),
                  QStringLiteral(":/gui/icons/metronome.png"), tr("Metronom ein-/ausschalten"),
                  tr("Lautstärke des Metronoms"), m_buMetrExpand, m_chkMetr, m_slMetr);
    QWidgetX* inner = nullptr;
    m_wiMetrBody = newBody(QStringLiteral("Metr"), inner);

    auto* lbActive = new QLabel(tr("Ak&tiv:"), inner);
    m_cbMetrActive = new QComboBox(inner);
    m_cbMetrActive->setObjectName(QStringLiteral("cbMetrActive"));
    m_cbMetrActive->addItem(tr("immer"), false);
    m_cbMetrActive->addItem(tr("nur Vorzählen"), true);
    lbActive->setBuddy(m_cbMetrActive);
    setTips({lbActive, m_cbMetrActive},
            tr("Legt fest, ob das Metronom immer aktiv sein soll\noder nur während des "
               "Vorzählens am Stückanfang"),
            tr("Metronom immer aktiv oder nur Vorzählen?"));

    auto* lbInterval = new QLabel(tr("I&ntervall:"), inner);
    m_cbMetrNum = new QComboBox(inner);
    m_cbMetrNum->setObjectName(QStringLiteral("cbMetrNum"));
    auto* lbSlash = new QLabel(QStringLiteral("/"), inner);
    m_cbMetrDenom = new QComboBox(inner);
    m_cbMetrDenom->setObjectName(QStringLiteral("cbMetrDenom"));
    for (QComboBox* combo : {m_cbMetrNum, m_cbMetrDenom})
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lbInterval->setBuddy(m_cbMetrNum);
    setTips({lbInterval, m_cbMetrNum, lbSlash, m_cbMetrDenom},
            tr("Schlagintervall für das Metronom (Zähler und Nenner).\nDer Wert muss den "
               "aktuellen Takt teilen."),
            tr("Schlagintervall für das Metronom (Zähler und Nenner)"));

    m_buMetrSound = new QPushButton(tr("&Klang..."), inner);
    m_buMetrSound->setObjectName(QStringLiteral("buMetrSound"));
    setToolStatusTip(m_buMetrSound, tr("Klang des Metronoms"));

    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    auto* rowActive = new QHBoxLayout;
    rowActive->addWidget(lbActive);
    rowActive->addWidget(m_cbMetrActive);
    rowActive->addStretch();
    layout->addLayout(rowActive);
    auto* rowInterval = new QHBoxLayout;
    rowInterval->addWidget(lbInterval);
    rowInterval->addWidget(m_cbMetrNum);
    rowInterval->addWidget(lbSlash);
    rowInterval->addWidget(m_cbMetrDenom);
    rowInterval->addStretch();
    layout->addLayout(rowInterval);
    auto* rowSound = new QHBoxLayout;
    rowSound->addWidget(m_buMetrSound);
    rowSound->addStretch();
    layout->addLayout(rowSound);
}

SoundWidget::InstrMenu SoundWidget::newInstrMenu(int voice)
{
    InstrMenu m;
    m.menu = new QMenu(this);
    m.menu->setObjectName(voice < 0 ? QStringLiteral("menuSpecInstr")
                                    : QStringLiteral("menuVoiceInstr%1").arg(voice));
    auto newAction = [this, &m](const QVariant& data, const QString& statusTip, bool checkable) {
        auto* action = new QAction(this);
        action->setData(data);
        action->setStatusTip(statusTip);
        action->setCheckable(checkable);
        m.menu->addAction(action);
        return action;
    };
    m.original = newAction(voice, tr("Original-Instrument verwenden"), true);
    m.menu->addSeparator();
    for (size_t k = 0; k < kStdInstruments.size(); ++k) {
        m.list[k] = newAction(QVariantList{voice, int(k)}, tr("Dieses Instrument verwenden"), true);
        m.list[k]->setText(plainText(CMidiInstr::getInstrName(kStdInstruments[k])));
        connect(m.list[k], &QAction::triggered, this, &SoundWidget::on_menuInstrList);
    }
    m.user = newAction(voice, tr("Dieses Instrument verwenden"), true);
    m.choose = newAction(voice, tr("Instrument auswählen"), false);
    m.choose->setText(tr("&Weitere..."));
    connect(m.original, &QAction::triggered, this, &SoundWidget::on_menuInstrOr);
    connect(m.user, &QAction::triggered, this, &SoundWidget::on_menuInstrUser);
    connect(m.choose, &QAction::triggered, this, &SoundWidget::on_menuInstrChoose);
    return m;
}

// --- Document access -----------------------------------------------------------------------

int SoundWidget::usedRows() const
{
    const CSongDoc& doc = songDoc();
    const CSoundSettings& s = doc.getSoundSett();
    return std::min({voiceRows, doc.getVoiceCount(), int(s.voiceOn.size()), int(s.voiceVol.size()),
                     int(s.voiceInstrOwn.size()), int(s.voiceInstr.size())});
}

bool SoundWidget::isValidVoice(int voice) const
{
    return voice >= 0 && voice < usedRows();
}

int SoundWidget::templateProgram(int voice) const
{
    const std::vector<int>& programs = songDoc().getVoicePrograms();
    return voice >= 0 && size_t(voice) < programs.size() ? programs[size_t(voice)] : 0;
}

// --- Refresh -------------------------------------------------------------------------------

void SoundWidget::on_update()
{
    restoreViewState();
    updateControls();
    syncSections();
}

void SoundWidget::on_soundSettUpdate()
{
    updateControls();
    syncSections();
}

void SoundWidget::restoreViewState()
{
    m_updating = true;
    const CViewSettings& view = songDoc().getViewSett();
    m_buSpecExpand->setChecked(view.soundPanelExpanded[0]);
    m_buAccExpand->setChecked(view.soundPanelExpanded[1]);
    m_buMetrExpand->setChecked(view.soundPanelExpanded[2]);
    m_updating = false;
}

void SoundWidget::storeViewState(CViewSettings& sett, int) const
{
    sett.soundPanelExpanded[0] = m_buSpecExpand->isChecked();
    sett.soundPanelExpanded[1] = m_buAccExpand->isChecked();
    sett.soundPanelExpanded[2] = m_buMetrExpand->isChecked();
}

void SoundWidget::updateInstrMenu(const InstrMenu& m, bool userInstr, int userProgram,
                                  int templateProgram)
{
    const int t = getStdInstrIndex(userProgram);
    m.original->setText(
        tr("&Original (%1)").arg(plainText(CMidiInstr::getInstrName(templateProgram))));
    m.user->setText(plainText(CMidiInstr::getInstrName(userProgram)));
    m.user->setVisible(t < 0);
    m.original->setChecked(!userInstr);
    for (size_t k = 0; k < m.list.size(); ++k)
        m.list[k]->setChecked(userInstr && t == int(k));
    m.user->setChecked(userInstr && t < 0);
}

void SoundWidget::updateControls()
{
    m_updating = true;
    const CSongDoc& doc = songDoc();
    const CSoundSettings& s = doc.getSoundSett();
    const int mode = doc.getPractMode();
    const int pv = doc.getPractVoice();
    const QIcon icInstr(QString::fromLatin1(kIconInstr));
    const QIcon icInstrChanged(QString::fromLatin1(kIconInstrChanged));

    m_chkRec->setChecked(s.recOn[mode]);
    m_slRec->setValue(s.recVol);
    m_chkSpec->setChecked(s.specOn);
    m_slSpec->setValue(s.specVol);
    m_leSpecInstr->setText(
        s.specInstrOwn ? CMidiInstr::getInstrName(s.specInstr)
                       : tr("Original (%1)").arg(CMidiInstr::getInstrName(templateProgram(pv))));
    m_leSpecInstr->setCursorPosition(0); // a name longer than the box shows its start
    m_buSpecInstr->setIcon(s.specInstrOwn ? icInstrChanged : icInstr);
    m_chkSpecOffRec->setChecked(s.specOffRec);
    m_chkAcc->setChecked(s.accOn);
    m_slAcc->setValue(s.accVol);

    const std::vector<QString>& names = doc.getVoiceNames();
    const int rows = usedRows();
    for (int i = 0; i < rows; ++i) {
        const size_t r = size_t(i);
        QPushButton* instr = m_buVoiceInstr[r];
        if (i == pv) {
            m_chkVoice[r]->setText(tr("[Restakkorde]"));
            m_chkVoice[r]->setToolTip(tr("Sound der restlichen Akkordtöne aus der Übestimme"));
            instr->setIcon(icInstr);
            instr->setToolTip(tr("Instrument dieser Stimme entspricht immer dem der Solltöne"));
        } else {
            m_chkVoice[r]->setText(plainText(names[r]));
            m_chkVoice[r]->setToolTip(tr("Sound für diese Stimme ein-/ausschalten"));
            instr->setIcon(s.voiceInstrOwn[i] ? icInstrChanged : icInstr);
            instr->setToolTip(tr("Midi-Instrument zum Abspielen dieser Stimme.\nSie können "
                                 "wählen zwischen dem Original aus der Vorlage\nund einem "
                                 "beliebigen anderen Instrument."));
        }
        m_chkVoice[r]->setChecked(s.voiceOn[i]);
        m_slVoice[r]->setValue(s.voiceVol[r]);
    }

    m_chkMetr->setChecked(s.metrOn);
    m_slMetr->setValue(s.metrVol);
    setComboByData(m_cbMetrActive, s.metrCountInOnly);

    const MetrIntervalTable table = buildMetrIntervalTable(doc.getNoteSett().time.getLength());
    m_cbMetrNum->clear();
    for (int n = 1; n <= int(table.size()); ++n) {
        const auto& row = table[size_t(n - 1)];
        if (std::find(row.begin(), row.end(), true) != row.end())
            m_cbMetrNum->addItem(QString::asprintf("%d", n), n);
    }
    m_cbMetrDenom->clear();
    for (int k = 0; k < int(table[0].size()); ++k) {
        if (std::any_of(table.begin(), table.end(),
                        [k](const auto& row) { return row[size_t(k)]; }))
            m_cbMetrDenom->addItem(QString::asprintf("%d", powInt(2, k)), powInt(2, k));
    }
    // A stored value the lists lack leaves the first item shown; the document keeps it.
    setComboByData(m_cbMetrNum, s.metrNum);
    setComboByData(m_cbMetrDenom, s.metrDenom);

    updateInstrMenu(m_specMenu, s.specInstrOwn, s.specInstr, templateProgram(pv));
    for (int j = 0; j < rows; ++j)
        updateInstrMenu(m_voiceMenus[size_t(j)], s.voiceInstrOwn[j], s.voiceInstr[size_t(j)],
                        templateProgram(j));
    m_updating = false;
}

void SoundWidget::syncSections()
{
    m_updating = true;
    const CSongDoc& doc = songDoc();
    const CSoundSettings& s = doc.getSoundSett();
    const int mode = doc.getPractMode();
    const int pv = doc.getPractVoice();
    const int n = usedRows();
    const bool score = mode == CSongDoc::modeSpec;
    const std::vector<int>& parts = doc.getVoicePartCounts();
    const bool chords = pv >= 0 && size_t(pv) < parts.size() && parts[size_t(pv)] > 1;

    m_slRec->setEnabled(s.recOn[mode]);
    m_slSpec->setEnabled(s.specOn);
    m_wiSpecBody->setEnabled(s.specOn);
    m_slAcc->setEnabled(s.accOn);
    m_wiAccBody->setEnabled(s.accOn);
    for (int i = 0; i < n; ++i) {
        m_slVoice[size_t(i)]->setEnabled(s.voiceOn[i]);
        m_buVoiceInstr[size_t(i)]->setEnabled(s.voiceOn[i] && i != pv);
    }
    m_slMetr->setEnabled(s.metrOn);
    m_wiMetrBody->setEnabled(s.metrOn);

    m_wiSpecHeader->setVisible(score);
    m_wiSpecBody->setVisible(score && m_buSpecExpand->isChecked());
    m_wiGap2->setVisible(score);
    const bool showAcc = score && (n > 1 || chords);
    m_wiAccHeader->setVisible(showAcc);
    m_wiAccBody->setVisible(showAcc && m_buAccExpand->isChecked());
    for (int i = 0; i < voiceRows; ++i) {
        const bool shown = i < n && (i != pv || chords);
        m_chkVoice[size_t(i)]->setVisible(shown);
        m_slVoice[size_t(i)]->setVisible(shown);
        m_buVoiceInstr[size_t(i)]->setVisible(shown);
    }
    m_wiGap3->setVisible(showAcc);
    m_wiMetrHeader->setVisible(score);
    m_wiMetrBody->setVisible(score && m_buMetrExpand->isChecked());
    m_updating = false;
}

// --- Controls ------------------------------------------------------------------------------

void SoundWidget::on_GUIControlsChanged()
{
    if (m_updating)
        return;
    syncSections();
}

void SoundWidget::on_settControlsChanged()
{
    if (m_updating)
        return;
    const CSongDoc& doc = songDoc();
    CSoundSettings s = doc.getSoundSett();
    // Free practice always plays its take back: there is nothing else to hear.
    if (doc.getPractMode() == CSongDoc::modeSpec)
        s.recOn[CSongDoc::modeSpec] = m_chkRec->isChecked();
    else
        s.recOn[CSongDoc::modeFree] = true;
    s.recVol = m_slRec->value();
    s.specOn = m_chkSpec->isChecked();
    s.specVol = m_slSpec->value();
    s.specOffRec = m_chkSpecOffRec->isChecked();
    s.accOn = m_chkAcc->isChecked();
    s.accVol = m_slAcc->value();
    for (int i = 0; i < usedRows(); ++i) {
        s.voiceOn[i] = m_chkVoice[size_t(i)]->isChecked();
        s.voiceVol[size_t(i)] = m_slVoice[size_t(i)]->value();
    }
    s.metrOn = m_chkMetr->isChecked();
    s.metrVol = m_slMetr->value();
    s.metrCountInOnly = getComboData(m_cbMetrActive, s.metrCountInOnly).toBool();
    // The interval is written only by its own combos: these may show another value than
    // the stored one (none at all, or the first item when the bar does not offer it), and
    // the stored interval must survive a change of any other control.
    sendSett(s);
}

void SoundWidget::on_metrNumChanged()
{
    if (!m_updating)
        sendMetrInterval(true);
}

void SoundWidget::on_metrDenomChanged()
{
    if (!m_updating)
        sendMetrInterval(false);
}

void SoundWidget::sendMetrInterval(bool numChosen)
{
    const int num = getComboData(m_cbMetrNum, 0).toInt();
    const int denom = getComboData(m_cbMetrDenom, 0).toInt();
    const int k = denomExponent(denom);
    if (num < 1 || k < 0)
        return;
    const CSongDoc& doc = songDoc();
    const MetrIntervalTable table = buildMetrIntervalTable(doc.getNoteSett().time.getLength());
    CSoundSettings s = doc.getSoundSett();
    // The interval the combos show (never a stored value they could not show); when it does
    // not fit the bar, the other half becomes the smallest that fits the chosen one.
    s.metrNum = num;
    s.metrDenom = denom;
    if (!fits(table, num, k)) {
        if (numChosen) {
            for (int k2 = 0; k2 < int(table[0].size()); ++k2) {
                if (fits(table, num, k2)) {
                    s.metrDenom = powInt(2, k2);
                    break;
                }
            }
        } else {
            for (int n = 1; n <= int(table.size()); ++n) {
                if (fits(table, n, k)) {
                    s.metrNum = n;
                    break;
                }
            }
        }
    }
    sendSett(s);
}

// --- Instruments ---------------------------------------------------------------------------

void SoundWidget::on_buSpecInstr()
{
    showPopupMenu(m_buSpecInstr, m_specMenu.menu, true, 1);
}

void SoundWidget::on_buAccInstr()
{
    const auto it = std::find(m_buVoiceInstr.begin(), m_buVoiceInstr.end(), sender());
    if (it == m_buVoiceInstr.end())
        return;
    showPopupMenu(*it, m_voiceMenus[size_t(it - m_buVoiceInstr.begin())].menu, true, 1);
}

QVariant SoundWidget::senderData() const
{
    const auto* action = qobject_cast<const QAction*>(sender());
    return action ? action->data() : QVariant();
}

void SoundWidget::sendInstr(int voice, std::optional<bool> own, std::optional<int> program)
{
    CSoundSettings s = songDoc().getSoundSett();
    if (voice < 0) {
        s.specInstrOwn = own.value_or(s.specInstrOwn);
        s.specInstr = program.value_or(s.specInstr);
    } else if (isValidVoice(voice)) {
        s.voiceInstrOwn[voice] = own.value_or(s.voiceInstrOwn[voice]);
        s.voiceInstr[size_t(voice)] = program.value_or(s.voiceInstr[size_t(voice)]);
    } else {
        return;
    }
    sendSett(s);
}

void SoundWidget::on_menuInstrOr()
{
    const QVariant data = senderData();
    if (data.isValid())
        sendInstr(data.toInt(), false, std::nullopt);
}

void SoundWidget::on_menuInstrList()
{
    const QVariantList data = senderData().toList();
    const int k = data.size() == 2 ? data[1].toInt() : -1;
    if (k >= 0 && size_t(k) < kStdInstruments.size())
        sendInstr(data[0].toInt(), true, kStdInstruments[size_t(k)]);
}

void SoundWidget::on_menuInstrUser()
{
    const QVariant data = senderData();
    if (data.isValid())
        sendInstr(data.toInt(), true, std::nullopt);
}

void SoundWidget::on_menuInstrChoose()
{
    const QVariant data = senderData();
    const int v = data.toInt();
    if (!data.isValid() || (v >= 0 && !isValidVoice(v)))
        return;
    const CSongDoc& doc = songDoc();
    const CSoundSettings old = doc.getSoundSett();

    // The dialog starts on the program that sounds now, marked as the user's own.
    int current = 0;
    if (v < 0)
        current = old.specInstrOwn ? old.specInstr : templateProgram(doc.getPractVoice());
    else
        current = old.voiceInstrOwn[v] ? old.voiceInstr[size_t(v)] : templateProgram(v);
    sendInstr(v, true, current);

    QPointer<MidiInstrDlg> dlg = new MidiInstrDlg(this);
    dlg->setInstr(current);
    giveTestPlayer(dlg.data(), &CKernel::getInstrDlgParams);
    m_instrDlgVoice = v;
    connect(dlg, &MidiInstrDlg::si_instrChanged, this, &SoundWidget::on_instrDlgInstrChanged);
    const int result = dlg->exec();
    if (!dlg)
        return; // the panel went away with it
    if (result == QDialog::Rejected)
        sendSett(old); // flag and program as before the dialog
    delete dlg;
}

void SoundWidget::on_instrDlgInstrChanged(int program)
{
    sendInstr(m_instrDlgVoice, std::nullopt, program);
}

// --- Metronome sound -----------------------------------------------------------------------

void SoundWidget::on_buMetrSound()
{
    QPointer<MidiMetrDlg> dlg = new MidiMetrDlg(this);
    dlg->setConfig(songDoc().getSoundSett().metrConfig);
    giveTestPlayer(dlg.data(), &CKernel::getMetrDlgParams);
    connect(dlg, &MidiMetrDlg::si_configChanged, this, &SoundWidget::on_metrDlgConfigChanged);
    // A cancelled dialog announces its starting configuration again.
    dlg->exec();
    delete dlg;
}

void SoundWidget::on_metrDlgConfigChanged(const CMidiMetrConfig& config)
{
    CSoundSettings s = songDoc().getSoundSett();
    s.metrConfig = config;
    sendSett(s);
}
