#include "view/ActionAreaWidget.h"

#include "foundation/appconsts.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "foundation/texttools.h"
#include "foundation/widgettools.h"
#include "kernel/CKernel.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QWidgetAction>

#include <functional>

namespace {

// The seconds slider counts tenths of a second.
constexpr double kSliderSecs = 0.1;
constexpr int kSliderMinWidth = 150;

QFrame* newSeparator()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A menu whose only action shows the row of a label and two controls.
QMenu* newRowMenu(QWidget* parent, const QString& name, QWidget* label, QWidget* box,
                  QWidget* slider)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(label);
    layout->addWidget(box);
    layout->addWidget(slider);
    auto* menu = new QMenu(parent);
    menu->setObjectName(name);
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(row);
    menu->addAction(action);
    return menu;
}

// Hands a copy of the document's sound settings, changed by edit, to the kernel.
void changeSoundSett(const std::function<void(CSoundSettings&)>& edit)
{
    CSoundSettings sett = g_pKernel->getSongDoc()->getSoundSett();
    edit(sett);
    g_pKernel->setSoundSett(sett);
}

} // namespace

ActionAreaWidget::ActionAreaWidget(QWidget* parent) : QWidget(parent)
{
    Q_INIT_RESOURCE(practiceview);
    // The expand button's icon is the foldable sections'.
    Q_INIT_RESOURCE(sectionicons);
    setAttribute(Qt::WA_NoMousePropagation);

    m_chkLoop = new QCheckBox(tr("&Endlosschleife"));
    m_chkLoop->setIcon(QIcon(QStringLiteral(":/gui/icons/soundLooping.png")));
    m_chkPunch = new QCheckBox(tr("&Stelle üben"));
    m_chkPunch->setIcon(QIcon(QStringLiteral(":/gui/icons/soundPunching.png")));
    m_buPunchExpand = new QToolButton;
    m_buPunchExpand->setIcon(QIcon(QStringLiteral(":/gui/icons/expandSmall.png")));
    m_buPunchExpand->setAutoRaise(true);
    m_buHide = new QPushButton(tr("&Markierung entfernen"));

    m_dsbPunchPreS = new QDoubleSpinBox;
    m_dsbPunchPreS->setRange(0.0, 10.0);
    m_dsbPunchPreS->setDecimals(1);
    m_dsbPunchPreS->setSingleStep(0.1);
    m_dsbPunchPreS->setSuffix(tr(" s"));
    m_slPunchPreS = new QSlider(Qt::Horizontal);
    m_slPunchPreS->setRange(0, 100);
    m_slPunchPreS->setMinimumWidth(kSliderMinWidth);
    m_sbPunchPreBeats = new QSpinBox;
    m_sbPunchPreBeats->setRange(0, 30);
    m_sbPunchPreBeats->setSuffix(tr(" Schläge"));
    m_slPunchPreBeats = new QSlider(Qt::Horizontal);
    m_slPunchPreBeats->setRange(0, 30);
    m_slPunchPreBeats->setMinimumWidth(kSliderMinWidth);
    auto* labelPreS = new QLabel(tr("Vorher starten:"));
    auto* labelPreBeats = new QLabel(tr("Vorher starten:"));

    // Tips.
    m_chkLoop->setToolTip(tr("Wenn aktiviert, wird beim Vorspielen der markierte Bereich\n"
                             "als Endlosschleife gespielt"));
    m_chkLoop->setStatusTip(tr("Vorspielen des markierten Bereichs als Endlosschleife"));
    const QString punchTip =
        tr("Wenn 'Stelle üben' aktiviert ist, wird nach Start der Aufnahme nur der markierte\n"
           "Bereich geändert; dadurch ist ein Üben oder Ausbessern dieser Stelle möglich.\n"
           "Die Aufnahme startet (einstellbar) etwas vor dem Bereich, damit Sie den Anschluss\n"
           "finden. Sie können also bereits direkt nach Start mitsingen, eine Änderung wird "
           "aber\nerst innerhalb des Bereichs übernommen.\nKurz hinter dem Bereich stoppt die "
           "Aufnahme.");
    const QString punchStatus =
        tr("Änderung der Aufnahme im markierten Bereich; Start etwas vorher");
    for (QWidget* w : {static_cast<QWidget*>(m_chkPunch), static_cast<QWidget*>(m_buPunchExpand)}) {
        w->setToolTip(punchTip);
        w->setStatusTip(punchStatus);
    }
    QString hideTip = tr("Markierung entfernen");
    addShortcutText(hideTip, {QKeySequence(tr("Esc"))},
                    tr("%1 + Linksklick").arg(getModifierText(Qt::CTRL)));
    m_buHide->setToolTip(hideTip);
    m_buHide->setStatusTip(tr("Markierung entfernen"));
    const QString preTip = tr("Stellen Sie hier ein, wielange die Aufnahme vor dem markierten\n"
                              "Bereich starten soll, damit Sie den Anschluss bekommen.\n"
                              "Eine Änderung wird erst innerhalb des Bereichs übernommen.");
    const QString preStatus = tr("Wielange soll die Aufnahme vor dem Bereich starten?");
    for (QWidget* w :
         {static_cast<QWidget*>(labelPreS), static_cast<QWidget*>(labelPreBeats),
          static_cast<QWidget*>(m_dsbPunchPreS), static_cast<QWidget*>(m_sbPunchPreBeats),
          static_cast<QWidget*>(m_slPunchPreS), static_cast<QWidget*>(m_slPunchPreBeats)}) {
        w->setToolTip(preTip);
        w->setStatusTip(preStatus);
    }

    // The main row.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 3, 5, 2);
    layout->addWidget(m_chkLoop);
    layout->addWidget(newSeparator());
    layout->addWidget(m_chkPunch);
    layout->addWidget(m_buPunchExpand);
    layout->addWidget(newSeparator());
    layout->addWidget(m_buHide);
    layout->addStretch();

    // The lead-in rows in their menus.
    m_menuPunchPreS =
        newRowMenu(this, QStringLiteral("menuPunchPreS"), labelPreS, m_dsbPunchPreS, m_slPunchPreS);
    m_menuPunchPreBeats = newRowMenu(this, QStringLiteral("menuPunchPreBeats"), labelPreBeats,
                                     m_sbPunchPreBeats, m_slPunchPreBeats);

    m_chkLoop->setObjectName(QStringLiteral("chkLoop"));
    m_chkPunch->setObjectName(QStringLiteral("chkPunch"));
    m_buPunchExpand->setObjectName(QStringLiteral("buPunchExpand"));
    m_dsbPunchPreS->setObjectName(QStringLiteral("dsbPunchPreS"));
    m_slPunchPreS->setObjectName(QStringLiteral("slPunchPreS"));
    m_sbPunchPreBeats->setObjectName(QStringLiteral("sbPunchPreBeats"));
    m_slPunchPreBeats->setObjectName(QStringLiteral("slPunchPreBeats"));
    m_buHide->setObjectName(QStringLiteral("buHide"));

    connect(m_chkLoop, &QCheckBox::toggled, this, &ActionAreaWidget::on_chkLoop);
    connect(m_chkPunch, &QCheckBox::toggled, this, &ActionAreaWidget::on_chkPunch);
    connect(m_buPunchExpand, &QToolButton::clicked, this, &ActionAreaWidget::on_buPunchExpand);
    connect(m_buHide, &QPushButton::clicked, this, &ActionAreaWidget::on_buHide);
    connect(m_dsbPunchPreS, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ActionAreaWidget::on_dsbPunchPreS);
    connect(m_slPunchPreS, &QSlider::valueChanged, this, &ActionAreaWidget::on_slPunchPreS);
    connect(m_sbPunchPreBeats, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ActionAreaWidget::on_sbPunchPreBeats);
    connect(m_slPunchPreBeats, &QSlider::valueChanged, this, &ActionAreaWidget::on_slPunchPreBeats);

    updateControls();
}

void ActionAreaWidget::updateControls()
{
    setVisible(g_pKernel->hasArea());
    setEnabled(g_pKernel->getSoundState() != CKernel::soundRec);

    const CSoundSettings& sett = g_pKernel->getSongDoc()->getSoundSett();
    {
        const QSignalBlocker b0(m_chkLoop);
        const QSignalBlocker b1(m_chkPunch);
        const QSignalBlocker b2(m_dsbPunchPreS);
        const QSignalBlocker b3(m_slPunchPreS);
        const QSignalBlocker b4(m_sbPunchPreBeats);
        const QSignalBlocker b5(m_slPunchPreBeats);
        m_chkLoop->setChecked(sett.loop);
        m_chkPunch->setChecked(sett.punch);
        m_dsbPunchPreS->setValue(sett.punchPreS);
        m_slPunchPreS->setValue(roundToInt(sett.punchPreS / kSliderSecs));
        m_sbPunchPreBeats->setValue(sett.punchPreBeats);
        m_slPunchPreBeats->setValue(sett.punchPreBeats);
    }
    m_buPunchExpand->setEnabled(sett.punch);
}

// --- Controls ----------------------------------------------------------------------------------

void ActionAreaWidget::on_chkLoop(bool on)
{
    changeSoundSett([on](CSoundSettings& s) { s.loop = on; });
}

void ActionAreaWidget::on_chkPunch(bool on)
{
    changeSoundSett([on](CSoundSettings& s) { s.punch = on; });
}

void ActionAreaWidget::on_dsbPunchPreS(double s)
{
    changeSoundSett([s](CSoundSettings& sett) { sett.punchPreS = s; });
}

void ActionAreaWidget::on_slPunchPreS(int v)
{
    changeSoundSett([v](CSoundSettings& s) { s.punchPreS = v * kSliderSecs; });
}

void ActionAreaWidget::on_sbPunchPreBeats(int n)
{
    changeSoundSett([n](CSoundSettings& s) { s.punchPreBeats = n; });
}

void ActionAreaWidget::on_slPunchPreBeats(int n)
{
    changeSoundSett([n](CSoundSettings& s) { s.punchPreBeats = n; });
}

void ActionAreaWidget::on_buPunchExpand()
{
    const bool score = g_pKernel->getSongDoc()->getPractMode() == CSongDoc::modeSpec;
    // Above the check box, at its left edge, ending a pixel above it.
    showPopupMenu(m_chkPunch, score ? m_menuPunchPreBeats : m_menuPunchPreS, false, 1);
}

void ActionAreaWidget::on_buHide()
{
    g_pKernel->setArea(0.0, -1.0);
}

void ActionAreaWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(rect(), Qt::white);
    // Amber, darker and more opaque towards the right.
    QLinearGradient gradient(0.0, 0.0, width(), 0.0);
    gradient.setColorAt(0.0, g_colMarkedRange);
    gradient.setColorAt(1.0, blendColAlpha(0.1, g_colMarkedRange, QColor(0, 0, 0, 255)));
    painter.fillRect(rect(), gradient);
    painter.setPen(QPen(QColor(0, 0, 0, 128), 1.0));
    drawLineF(&painter, 0.0, 0.5, width(), 0.5);
}
