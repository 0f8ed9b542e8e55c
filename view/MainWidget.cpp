#include "view/MainWidget.h"

#include "foundation/SpacerWidget.h"
#include "foundation/appconsts.h"
#include "foundation/texttools.h"
#include "kernel/CKernel.h"
#include "kernel/CSoundConfig.h"
#include "panels/NoteWidget.h"
#include "panels/SoundBar.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "view/ActionWidget.h"
#include "view/ClavWidget.h"
#include "view/ScaleWidget.h"
#include "view/ScrollZoomWidget.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QPen>
#include <QWheelEvent>

#include <cmath>

namespace {

// The grid's columns (the full-width rows span all of them) and rows.
constexpr int kColumns = 7;
constexpr int kColNote = 0;
constexpr int kColPlane = 2;
constexpr int kColClav = 4;
constexpr int kColPitchBar = 6;
constexpr int kRowPlane = 0;
constexpr int kRowScale = 2;
constexpr int kRowTimeBar = 4;
constexpr int kRowSoundBar = 6;
constexpr int kGap = 2;

QString barStatusTip()
{
    return QCoreApplication::translate(
               "Global", "Scrollen: Balken ziehen.  Zoom: Ränder des Balkens ziehen (auch mit %1).")
        .arg(getModifierText(Qt::CTRL));
}

// Whether w is part or a child of part.
bool isWithin(const QWidget* w, const QWidget* part)
{
    return part && part->isVisible() && (w == part || part->isAncestorOf(w));
}

} // namespace

MainWidget::MainWidget(QWidget* parent) : QWidget(parent)
{
    CGui& gui = *g_pGui;
    CKernel& kernel = *g_pKernel;
    gui.setMainWidget(this);
    const CSoundConfig& config = *kernel.getSoundConfig();
    const CSongDoc& doc = *kernel.getSongDoc();
    const int mode = doc.getPractMode();
    const CViewSettings& view = doc.getViewSett();

    auto* timeBar = new ScrollZoomWidget;
    gui.setXScrZWidget(timeBar);
    timeBar->setObjectName(MainWindow::kXScrZWidgetName);
    timeBar->setStatusTip(barStatusTip());
    if (MainWindow* window = gui.getMainWindow())
        timeBar->addActions(window->xScrZStateActions());
    timeBar->setContextMenuPolicy(Qt::ActionsContextMenu);
    timeBar->setOrientation(Qt::Horizontal);
    timeBar->setViewStripVisible(true);
    timeBar->setMaxZoomF(kMaxTimeZoomF, false);
    const int playStart = timeBar->addCursor(
        0.0, QPen(QBrush(g_colPlayCursor), 0.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    const int mouseCursor = timeBar->addCursor(0.0, QPen(g_colMouseCursor));
    const int playCursor = timeBar->addCursor(0.0, QPen(g_colPlayCursor));
    const int markArea = timeBar->addMarkArea(0.0, 0.0, g_colMarkedRange);
    gui.setXScrZIds(playCursor, playStart, mouseCursor, markArea);
    timeBar->setTotalX(0.0, doc.getDuration(mode), false);
    timeBar->setStartZoomF(view.timeX1[mode], view.timeZoom[mode]);
    timeBar->setCursorPos(playStart, kernel.getPlayStartPos());
    timeBar->setCursorPos(mouseCursor, kernel.getMouseCursorPos());
    timeBar->setCursorPos(playCursor, kernel.getPlayCursorPos());
    timeBar->setMarkAreaPos(markArea, doc.getAreaStart(mode), doc.getAreaEnd(mode));

    auto* pitchBar = new ScrollZoomWidget;
    gui.setYScrZWidget(pitchBar);
    pitchBar->setObjectName(QStringLiteral("yScrZWidget"));
    pitchBar->setStatusTip(barStatusTip());
    pitchBar->setOrientation(Qt::Vertical);
    pitchBar->setViewStripVisible(true);
    pitchBar->setMaxZoomF(kMaxPitchZoomF, true);
    const CRecogSettings& recog = doc.getRecogSett();
    pitchBar->setTotalX(recog.pitchMax + 0.5, recog.pitchMin - 0.5, true);
    pitchBar->setCenterZoomF(view.pitchCenter[mode], view.pitchZoom[mode]);

    // Each part registers itself in the controller.
    auto* plane = new ActionWidget;
    auto* scale = new ScaleWidget;
    auto* clav = new ClavWidget;
    auto* note = new NoteWidget;
    note->setObjectName(MainWindow::kNoteWidgetName);

    auto* soundBar = new SoundBar(kernel.getRecogSettManager());
    soundBar->setObjectName(QStringLiteral("soundBar"));
    gui.setSoundBar(soundBar);
    soundBar->setWaveInThr(config.dWaveInThr);
    gui.updateSoundBar();
    soundBar->setWaveOutVol(config.nWaveOutVol);
    soundBar->setMidiOutVol(config.nMidiOutVol);

    auto* spacerNote = new SpacerWidget(kGap, 0);
    auto* spacerClav = new SpacerWidget(kGap, 0);
    auto* spacerScale = new SpacerWidget(0, kGap);
    gui.setViewSpacers(spacerNote, spacerClav, spacerScale);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(5, 5, 5, 2);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    grid->setColumnStretch(kColPlane, 1);
    grid->setRowStretch(kRowPlane, 1);
    grid->addWidget(note, kRowPlane, kColNote);
    grid->addWidget(spacerNote, kRowPlane, kColNote + 1);
    grid->addWidget(plane, kRowPlane, kColPlane);
    grid->addWidget(new SpacerWidget(kGap, 0), kRowPlane, kColPlane + 1);
    grid->addWidget(clav, kRowPlane, kColClav);
    grid->addWidget(spacerClav, kRowPlane, kColClav + 1);
    grid->addWidget(pitchBar, kRowPlane, kColPitchBar);
    grid->addWidget(new SpacerWidget(0, kGap), kRowPlane + 1, 0, 1, kColumns);
    grid->addWidget(scale, kRowScale, kColPlane);
    grid->addWidget(spacerScale, kRowScale + 1, 0, 1, kColumns);
    grid->addWidget(timeBar, kRowTimeBar, 0, 1, kColumns);
    grid->addWidget(new SpacerWidget(0, kGap), kRowTimeBar + 1, 0, 1, kColumns);
    grid->addWidget(soundBar, kRowSoundBar, 0, 1, kColumns);
    setLayout(grid);
}

MainWidget::~MainWidget()
{
    CGui* gui = g_pGui;
    if (!gui)
        return;
    // Entries that others have taken over in the meantime stay.
    if (gui->getMainWidget() == this)
        gui->setMainWidget(nullptr);
    if (isAncestorOf(gui->getXScrZWidget())) {
        gui->setXScrZWidget(nullptr);
        gui->setXScrZIds(-1, -1, -1, -1);
    }
    if (isAncestorOf(gui->getYScrZWidget()))
        gui->setYScrZWidget(nullptr);
    if (isAncestorOf(gui->getSpacerScoreSign()))
        gui->setViewSpacers(nullptr, nullptr, nullptr);
}

void MainWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (ClavWidget* clav = g_pGui->getClavWidget())
        clav->on_scrollZoomUpdate();
    if (NoteWidget* note = g_pGui->getNoteWidget())
        note->on_scrollZoomUpdate();
}

void MainWidget::wheelEvent(QWheelEvent* event)
{
    const CGui& gui = *g_pGui;
    // The part under the pointer (the event's position, also when a part passed it on).
    const QWidget* under = childAt(event->position().toPoint());
    struct Part
    {
        const QWidget* widget;
        bool time;
    };
    const Part parts[] = {
        {gui.getActionWidget(), true}, {gui.getScaleWidget(), true}, {gui.getClavWidget(), false},
        {gui.getNoteWidget(), false},  {gui.getXScrZWidget(), true}, {gui.getYScrZWidget(), false},
    };
    const Part* found = nullptr;
    for (const Part& part : parts)
        if (under && isWithin(under, part.widget)) {
            found = &part;
            break;
        }
    if (!found) {
        event->ignore();
        return;
    }
    event->accept();

    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool time = found->time != mods.testFlag(Qt::ShiftModifier);
    const bool zoom = mods.testFlag(Qt::ControlModifier);
    ScrollZoomWidget* bar = time ? gui.getXScrZWidget() : gui.getYScrZWidget();
    if (!bar)
        return;
    if (bar != m_wheelTarget || zoom != m_wheelZoom) {
        m_wheelDelta = 0;
        m_wheelTarget = bar;
        m_wheelZoom = zoom;
    }
    // Shift turns some wheels sideways.
    const QPoint angle = event->angleDelta();
    m_wheelDelta += angle.y() != 0 ? angle.y() : angle.x();
    const int notches = m_wheelDelta / kWheelNotch;
    if (notches == 0)
        return;
    m_wheelDelta -= notches * kWheelNotch;

    ActionWidget* plane = gui.getActionWidget();
    if (zoom && !time && plane)
        plane->zoomPitch(std::pow(kWheelZoomF, notches) * bar->zoomF());
    else if (zoom)
        bar->setZoomF(std::pow(kWheelZoomF, notches) * bar->zoomF());
    else
        bar->setX1(bar->x1() - notches * kWheelScrollF * (bar->x2() - bar->x1()));
    if (time && plane)
        plane->on_adaptMouseCursor();
}
