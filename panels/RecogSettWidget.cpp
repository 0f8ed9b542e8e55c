#include "panels/RecogSettWidget.h"

#include "foundation/appconsts.h"
#include "foundation/numtools.h"
#include "foundation/widgettools.h"
#include "panels/RecogPitchAreaDlg.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// Both time windows: seconds either side, 0 to 0.3 s in steps of 0.01 s; the slider counts
// the steps.
constexpr double kWinMax = 0.3;
constexpr double kWinStep = 0.01;
constexpr int kWinSliderMax = 30;
constexpr int kSliderMinWidth = 100;
constexpr int kProfileIconSize = 12;

void setTips(std::initializer_list<QWidget*> widgets, const QString& toolTip,
             const QString& statusTip)
{
    for (QWidget* w : widgets) {
        w->setToolTip(toolTip);
        w->setStatusTip(statusTip);
    }
}

QDoubleSpinBox* newWinBox(QWidget* parent, const QString& suffix)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setDecimals(2);
    box->setRange(0.0, kWinMax);
    box->setSingleStep(kWinStep);
    box->setSuffix(suffix);
    return box;
}

QSlider* newWinSlider(QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setMinimumWidth(kSliderMinWidth);
    slider->setRange(0, kWinSliderMax);
    return slider;
}

QPushButton* newIconButton(QWidget* parent, const QString& iconPath)
{
    auto* button = new QPushButton(parent);
    button->setIcon(QIcon(iconPath));
    button->setIconSize(QSize(kProfileIconSize, kProfileIconSize));
    return button;
}

// The window in the box without a signal, the slider at the nearest step.
void showWin(QDoubleSpinBox* box, QSlider* slider, double seconds)
{
    const QSignalBlocker boxBlocker(box);
    const QSignalBlocker sliderBlocker(slider);
    box->setValue(seconds);
    slider->setValue(roundToInt(seconds / kWinStep));
}

} // namespace

RecogSettWidget::RecogSettWidget() : QWidget(nullptr)
{
    Q_INIT_RESOURCE(profileicons);

    auto* lbWarning = new QLabel(tr("Profi-Funktion!"), this);
    setTextCol(lbWarning, g_colWarningText);
    setTips({lbWarning},
            tr("Verstellen Sie diese Werte nur, wenn Sie sich über die Auswirkung\nim Klaren "
               "sind. Normalerweise reichen die fertigen Standardschemas\n(Auswahl unten)."),
            tr("Profi-Funktion für Spezialfälle. Standardschemas sind meist ausreichend."));

    auto* lbRange = new QLabel(tr("Tonhöhenbereich:"), this);
    m_lbPitchArea = new QLabel(this);
    m_buPitchArea = new QPushButton(tr("&Ändern..."), this);
    setTips({lbRange, m_lbPitchArea, m_buPitchArea},
            tr("Tonhöhenbereich der Erkennung.\nSie können diesen einschränken, falls Töne in "
               "falschen Oktavlagen\nerkannt werden.\nBei Obertongesang sollten Sie ihn auf den "
               "Grundtonbereich begrenzen."),
            tr("Tonhöhenbereich der Erkennung. Einschränken bei falschen Oktavlagen oder "
               "Obertongesang (-> Grundtonbereich)."));
    connect(m_buPitchArea, &QPushButton::clicked, this, &RecogSettWidget::on_pitchAreaChange);

    auto* lbDiscrPitch = new QLabel(tr("&Halbtöne:"), this);
    m_sbDiscrPitch = newWinBox(this, tr(" s"));
    m_slDiscrPitch = newWinSlider(this);
    lbDiscrPitch->setBuddy(m_sbDiscrPitch);
    setTips({lbDiscrPitch, m_sbDiscrPitch, m_slDiscrPitch},
            tr("Berechnung der Halbtöne aus der kontinuierlichen Tonhöhenkurve.\nSie geben ein "
               "Zeitfenster (+/- in Sekunden) an; je größer dieses ist,\numso mehr werden kurze "
               "Ausreißer, Schlenker und Vibrato ignoriert;\nje kleiner es ist, umso mehr "
               "entstehen für solche kurzen Elemente\neigene Halbtöne.\nGesang besitzt starke "
               "Schlenker-Elemente, dort sollte der Wert also groß\ngewählt werden; bei "
               "Instrumenten, wenn jedes Detail aufgelöst werden soll,\nsollte der Wert eher "
               "klein gewählt werden."),
            tr("Berechnung Halbtöne aus Tonhöhenkurve (Zeitfenster +/- in s). Große Werte "
               "unterdrücken Schlenker und Vibrato."));
    connect(m_sbDiscrPitch, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &RecogSettWidget::on_discrPitchBoxChanged);
    connect(m_slDiscrPitch, &QSlider::valueChanged, this,
            &RecogSettWidget::on_discrPitchSliderChanged);

    auto* lbSmooth = new QLabel(tr("G&lättung:"), this);
    m_sbSmooth = newWinBox(this, tr(" s"));
    m_slSmooth = newWinSlider(this);
    lbSmooth->setBuddy(m_sbSmooth);
    setTips({lbSmooth, m_sbSmooth, m_slSmooth},
            tr("Legt fest, wie stark die Tonhöhenkurve geglättet wird (Zeitfenster +/- in "
               "Sekunden).\nAufgrund dieser geglätteten Kurve erfolgt die Bewertung (Toleranz, "
               "siehe Fenster\n'Tonhöhe und Bewertung'); das Messgerät dort zeigt immer die "
               "geglättete Tonhöhe an.\nEine starke Glättung unterdrückt Schlenker und Vibrato "
               "und ist daher für Gesang geeignet.\nSoll jede Detail-Abweichung sichtbar gemacht "
               "werden, z.B. bei Musikinstrumenten, muss\ndie Glättung reduziert werden.\nDie "
               "geglättete Kurve ist im Hauptfenster nur zu sehen, während Einstellungen "
               "vorgenommen\nwerden. Soll sie immer sichtbar sein, kann dies im Fenster "
               "'Anzeige' unter 'Tonhöhenkurve'\ngeändert werden."),
            tr("Glättung der Tonhöhenkurve in Sekunden (+/-). Große Werte unterdrücken "
               "Schlenker und Vibrato."));
    connect(m_sbSmooth, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &RecogSettWidget::on_smoothBoxChanged);
    connect(m_slSmooth, &QSlider::valueChanged, this, &RecogSettWidget::on_smoothSliderChanged);

    m_chkPitchCorr = new QCheckBox(tr("A&usreißer korrigieren"), this);
    setTips({m_chkPitchCorr},
            tr("Korrigiert Ausreißer in der Tonhöhenkurve. Deaktivieren Sie diese Option,\nfalls "
               "es zu ungewollten Korrekturen (falschen Oktavlagen) kommen sollte."),
            tr("Korrigiert Ausreißer in der Tonhöhenkurve"));
    connect(m_chkPitchCorr, &QCheckBox::toggled, this, &RecogSettWidget::on_pitchCorrChanged);

    m_chkSoftTol = new QCheckBox(tr("Bei &kurzen Tönen Toleranz aufweichen"), this);
    setTips({m_chkSoftTol},
            tr("Wenn aktiviert, wird die im Fenster 'Tonhöhe und Bewertung' vorgegebene\nToleranz "
               "für kurze Solltöne etwas aufgeweitet. Eignet sich für Gesang, da es\nnaturgemäß "
               "sehr schwierig ist, kurze Töne sauber zu singen."),
            tr("Toleranz (-> Fenster 'Tonhöhe und Bewertung') für kurze Solltöne aufweiten?"));
    connect(m_chkSoftTol, &QCheckBox::toggled, this, &RecogSettWidget::on_softTolChanged);

    m_buProfileAdd = newIconButton(this, QStringLiteral(":/gui/icons/add.png"));
    const QString addTip = tr("Neues Schema hinzufügen (Speicherung projektübergreifend)");
    setTips({m_buProfileAdd}, addTip, addTip);
    connect(m_buProfileAdd, &QPushButton::clicked, this, &RecogSettWidget::si_profileAdd);

    m_buProfileRemove = newIconButton(this, QStringLiteral(":/gui/icons/remove.png"));
    const QString removeTip = tr("Schema löschen");
    setTips({m_buProfileRemove}, removeTip, removeTip);
    connect(m_buProfileRemove, &QPushButton::clicked, this, &RecogSettWidget::si_profileRemove);

    m_buProfileDef = new QPushButton(tr("Als &Standard"), this);
    const QString defTip = tr("Als Standard für neue Projekte festlegen");
    setTips({m_buProfileDef}, defTip, defTip);
    connect(m_buProfileDef, &QPushButton::clicked, this, &RecogSettWidget::si_profileDef);

    // Names for the status bar's and the tests' look-ups.
    m_lbPitchArea->setObjectName(QStringLiteral("lbPitchArea"));
    m_buPitchArea->setObjectName(QStringLiteral("buPitchArea"));
    m_sbDiscrPitch->setObjectName(QStringLiteral("dsbDiscrPitch"));
    m_slDiscrPitch->setObjectName(QStringLiteral("slDiscrPitch"));
    m_sbSmooth->setObjectName(QStringLiteral("dsbSmooth"));
    m_slSmooth->setObjectName(QStringLiteral("slSmooth"));
    m_chkPitchCorr->setObjectName(QStringLiteral("chkPitchCorr"));
    m_chkSoftTol->setObjectName(QStringLiteral("chkSoftTol"));
    m_buProfileAdd->setObjectName(QStringLiteral("buProfileAdd"));
    m_buProfileRemove->setObjectName(QStringLiteral("buProfileRemove"));
    m_buProfileDef->setObjectName(QStringLiteral("buProfileDef"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* warningRow = new QHBoxLayout;
    warningRow->addWidget(lbWarning);
    warningRow->addStretch();
    layout->addLayout(warningRow);

    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(lbRange);
    rangeRow->addWidget(m_lbPitchArea);
    rangeRow->addWidget(m_buPitchArea);
    rangeRow->addStretch();
    layout->addLayout(rangeRow);

    auto* winGrid = new QGridLayout;
    winGrid->addWidget(lbDiscrPitch, 0, 0);
    winGrid->addWidget(m_sbDiscrPitch, 0, 1);
    winGrid->addWidget(m_slDiscrPitch, 0, 2);
    winGrid->addWidget(lbSmooth, 1, 0);
    winGrid->addWidget(m_sbSmooth, 1, 1);
    winGrid->addWidget(m_slSmooth, 1, 2);
    layout->addLayout(winGrid);

    auto* pitchCorrRow = new QHBoxLayout;
    pitchCorrRow->addWidget(m_chkPitchCorr);
    pitchCorrRow->addStretch();
    layout->addLayout(pitchCorrRow);

    auto* softTolRow = new QHBoxLayout;
    softTolRow->addWidget(m_chkSoftTol);
    softTolRow->addStretch();
    layout->addLayout(softTolRow);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto* profileRow = new QHBoxLayout;
    profileRow->setSpacing(0);
    profileRow->addWidget(m_buProfileAdd);
    profileRow->addWidget(m_buProfileRemove);
    profileRow->addSpacing(5);
    profileRow->addWidget(m_buProfileDef);
    profileRow->addStretch();
    layout->addLayout(profileRow);
}

void RecogSettWidget::setSettings(const CRecogSettings& sett, bool bScoreMode, bool bRemoveEnabled)
{
    m_sett = sett;
    m_lbPitchArea->setText(
        RecogPitchAreaDlg::pitchAreaText(m_sett.recPitchMin, m_sett.recPitchMax));
    showWin(m_sbDiscrPitch, m_slDiscrPitch, m_sett.discrPitchWin);
    showWin(m_sbSmooth, m_slSmooth, m_sett.smoothWin);
    {
        const QSignalBlocker blocker(m_chkPitchCorr);
        m_chkPitchCorr->setChecked(m_sett.pitchCorr);
    }
    {
        const QSignalBlocker blocker(m_chkSoftTol);
        m_chkSoftTol->setChecked(m_sett.softTol);
    }
    m_chkSoftTol->setVisible(bScoreMode);
    m_buProfileRemove->setEnabled(bRemoveEnabled);
}

void RecogSettWidget::on_pitchAreaChange()
{
    int pitch0 = m_sett.recPitchMin;
    int pitch1 = m_sett.recPitchMax;
    RecogPitchAreaDlg dlg(this, &pitch0, &pitch1);
    // A cancelled dialog has written its intermediate ranges into the two ints too.
    if (dlg.exec() != QDialog::Accepted)
        return;
    m_sett.recPitchMin = pitch0;
    m_sett.recPitchMax = pitch1;
    emit si_settChanged(m_sett);
}

void RecogSettWidget::on_discrPitchBoxChanged(double dValue)
{
    m_sett.discrPitchWin = dValue;
    emit si_settChanged(m_sett);
}

void RecogSettWidget::on_smoothBoxChanged(double dValue)
{
    m_sett.smoothWin = dValue;
    emit si_settChanged(m_sett);
}

void RecogSettWidget::on_discrPitchSliderChanged(int nValue)
{
    m_sett.discrPitchWin = nValue * kWinStep;
    emit si_settChanged(m_sett);
}

void RecogSettWidget::on_smoothSliderChanged(int nValue)
{
    m_sett.smoothWin = nValue * kWinStep;
    emit si_settChanged(m_sett);
}

void RecogSettWidget::on_pitchCorrChanged(bool bEn)
{
    m_sett.pitchCorr = bEn;
    emit si_settChanged(m_sett);
}

void RecogSettWidget::on_softTolChanged(bool bEn)
{
    m_sett.softTol = bEn;
    emit si_settChanged(m_sett);
}
