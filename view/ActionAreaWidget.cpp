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
#include <QStyle>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>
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

// A menu whose only action shows the row of a label and two controls; its title names it
// where it is a submenu.
QMenu* newRowMenu(QWidget* parent, const QString& name, const QString& title, QWidget* label,
                  QWidget* box, QWidget* slider)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(label);
    layout->addWidget(box);
    layout->addWidget(slider);
    auto* menu = new QMenu(title, parent);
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

// Shows the text (or none) on the button and keeps the full text's mnemonic.
void showText(QAbstractButton* button, const QString& shown, const QString& full)
{
    if (button->text() != shown)
        button->setText(shown);
    button->setShortcut(QKeySequence::mnemonic(full));
}

} // namespace

ActionAreaWidget::ActionAreaWidget(QWidget* parent) : QWidget(parent)
{
    Q_INIT_RESOURCE(practiceview);
    // The expand button's icon is the foldable sections'.
    Q_INIT_RESOURCE(sectionicons);
    setAttribute(Qt::WA_NoMousePropagation);

    m_loopText = tr("&Endlosschleife");
    m_punchText = tr("&Stelle üben");
    m_hideText = tr("&Markierung entfernen");
    const QIcon loopIcon(QStringLiteral(":/gui/icons/soundLooping.png"));
    const QIcon punchIcon(QStringLiteral(":/gui/icons/soundPunching.png"));
    m_chkLoop = new QCheckBox(m_loopText);
    m_chkLoop->setIcon(loopIcon);
    m_chkPunch = new QCheckBox(m_punchText);
    m_chkPunch->setIcon(punchIcon);
    m_buPunchExpand = new QToolButton;
    m_buPunchExpand->setIcon(QIcon(QStringLiteral(":/gui/icons/expandSmall.png")));
    m_buPunchExpand->setAutoRaise(true);
    m_buHide = new QPushButton(m_hideText);
    m_buMore = new QToolButton;
    m_buMore->setIcon(style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
    m_buMore->setAutoRaise(true);
    m_buMore->setPopupMode(QToolButton::InstantPopup);
    m_buMore->setToolTip(
        QStringLiteral("%1, %2").arg(withoutMnemonic(m_loopText), withoutMnemonic(m_punchText)));
    m_buMore->hide();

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
    m_sepPunch = newSeparator();
    layout->addWidget(m_sepPunch);
    layout->addWidget(m_chkPunch);
    layout->addWidget(m_buPunchExpand);
    layout->addWidget(m_buMore);
    layout->addWidget(newSeparator());
    layout->addWidget(m_buHide);
    layout->addStretch();

    // The lead-in rows in their menus.
    const QString preTitle = tr("Vorher starten");
    m_menuPunchPreS = newRowMenu(this, QStringLiteral("menuPunchPreS"), preTitle, labelPreS,
                                 m_dsbPunchPreS, m_slPunchPreS);
    m_menuPunchPreBeats = newRowMenu(this, QStringLiteral("menuPunchPreBeats"), preTitle,
                                     labelPreBeats, m_sbPunchPreBeats, m_slPunchPreBeats);

    // The chevron button's menu: loop, punch-in and the lead-in of the practice mode.
    m_menuMore = new QMenu(this);
    m_menuMore->setObjectName(QStringLiteral("menuMore"));
    m_actLoop = m_menuMore->addAction(loopIcon, m_loopText);
    m_actLoop->setCheckable(true);
    m_actLoop->setStatusTip(m_chkLoop->statusTip());
    m_actPunch = m_menuMore->addAction(punchIcon, m_punchText);
    m_actPunch->setCheckable(true);
    m_actPunch->setStatusTip(punchStatus);
    m_menuMore->addSeparator();
    m_menuMore->addMenu(m_menuPunchPreS);
    m_menuMore->addMenu(m_menuPunchPreBeats);
    m_buMore->setMenu(m_menuMore);

    m_chkLoop->setObjectName(QStringLiteral("chkLoop"));
    m_chkPunch->setObjectName(QStringLiteral("chkPunch"));
    m_buPunchExpand->setObjectName(QStringLiteral("buPunchExpand"));
    m_dsbPunchPreS->setObjectName(QStringLiteral("dsbPunchPreS"));
    m_slPunchPreS->setObjectName(QStringLiteral("slPunchPreS"));
    m_sbPunchPreBeats->setObjectName(QStringLiteral("sbPunchPreBeats"));
    m_slPunchPreBeats->setObjectName(QStringLiteral("slPunchPreBeats"));
    m_buHide->setObjectName(QStringLiteral("buHide"));
    m_buMore->setObjectName(QStringLiteral("buMore"));

    connect(m_chkLoop, &QCheckBox::toggled, this, &ActionAreaWidget::on_chkLoop);
    connect(m_chkPunch, &QCheckBox::toggled, this, &ActionAreaWidget::on_chkPunch);
    connect(m_actLoop, &QAction::toggled, this, &ActionAreaWidget::on_chkLoop);
    connect(m_actPunch, &QAction::toggled, this, &ActionAreaWidget::on_chkPunch);
    connect(m_buPunchExpand, &QToolButton::clicked, this, &ActionAreaWidget::on_buPunchExpand);
    connect(m_buHide, &QPushButton::clicked, this, &ActionAreaWidget::on_buHide);
    connect(m_dsbPunchPreS, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ActionAreaWidget::on_dsbPunchPreS);
    connect(m_slPunchPreS, &QSlider::valueChanged, this, &ActionAreaWidget::on_slPunchPreS);
    connect(m_sbPunchPreBeats, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ActionAreaWidget::on_sbPunchPreBeats);
    connect(m_slPunchPreBeats, &QSlider::valueChanged, this, &ActionAreaWidget::on_slPunchPreBeats);

    measureForms();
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
        const QSignalBlocker b6(m_actLoop);
        const QSignalBlocker b7(m_actPunch);
        m_chkLoop->setChecked(sett.loop);
        m_chkPunch->setChecked(sett.punch);
        m_actLoop->setChecked(sett.loop);
        m_actPunch->setChecked(sett.punch);
        m_dsbPunchPreS->setValue(sett.punchPreS);
        m_slPunchPreS->setValue(roundToInt(sett.punchPreS / kSliderSecs));
        m_sbPunchPreBeats->setValue(sett.punchPreBeats);
        m_slPunchPreBeats->setValue(sett.punchPreBeats);
    }
    m_buPunchExpand->setEnabled(sett.punch);
    const bool score = g_pKernel->getSongDoc()->getPractMode() == CSongDoc::modeSpec;
    for (QMenu* menu : {m_menuPunchPreS, m_menuPunchPreBeats}) {
        menu->menuAction()->setVisible((menu == m_menuPunchPreBeats) == score);
        menu->menuAction()->setEnabled(sett.punch);
    }
}

// --- Forms -------------------------------------------------------------------------------------

QSize ActionAreaWidget::sizeHint() const
{
    // Stable hints: the row with its texts, at the height of the tallest form.
    return QSize(formWidth(formTexts), minimumSizeHint().height());
}

QSize ActionAreaWidget::minimumSizeHint() const
{
    int height = 0;
    for (const QSize& size : m_formSizes)
        height = std::max(height, size.height());
    return QSize(0, height);
}

void ActionAreaWidget::applyForm(Form form)
{
    showText(m_chkLoop, form == formTexts ? m_loopText : QString(), m_loopText);
    showText(m_chkPunch, form == formTexts ? m_punchText : QString(), m_punchText);
    const bool icon = form >= formIcons;
    m_buHide->setIcon(icon ? style()->standardIcon(QStyle::SP_DialogCloseButton) : QIcon());
    showText(m_buHide, icon ? QString() : m_hideText, m_hideText);
    const bool menu = form == formMenu;
    for (QWidget* w : {static_cast<QWidget*>(m_chkLoop), static_cast<QWidget*>(m_sepPunch),
                       static_cast<QWidget*>(m_chkPunch), static_cast<QWidget*>(m_buPunchExpand)})
        w->setHidden(menu);
    m_buMore->setHidden(!menu);
    m_form = form;
}

void ActionAreaWidget::measureForms()
{
    const Form shown = m_form;
    for (int f = 0; f < formCount; ++f) {
        applyForm(Form(f));
        layout()->invalidate();
        m_formSizes[size_t(f)] = layout()->sizeHint();
    }
    applyForm(shown);
    updateGeometry();
}

void ActionAreaWidget::fitForm()
{
    int form = formTexts;
    while (form < formMenu && formWidth(Form(form)) > width())
        ++form;
    if (form != m_form)
        applyForm(Form(form));
}

void ActionAreaWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The form follows the width only: its hints stay the same, so the new form asks for
    // no other size.
    fitForm();
}

void ActionAreaWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fitForm();
}

void ActionAreaWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        measureForms();
        fitForm();
    }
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
