#pragma once

// The staff-header column's tests and benchmark: the kernel with a GUI controller that logs
// help topics (HelpLog), the notation font, and the column hosted the way the central widget
// hosts it: in the first cell of a grid row, beside a stand-in for the practice plane and
// the pitch bar, the pitch bar registered in the controller, and the kernel's signals
// passed to the column's slots as the controller passes them on.
//
//     notefixture::Session session;        // start() in initTestCase, reset() in init
//     notefixture::ColumnHost host(800, 560);
//     host.show();
//     host.placeStaff(16.0, 150);          // staff space 16 px, middle line at row 150

#include "foundation/appconsts.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "panels/NoteWidget.h"
#include "view/ScrollZoomWidget.h"

#include "tests/support/helplog.h"
#ifdef QUORILO_BINARY_DIR
#include "tests/support/notationfont.h"
#endif

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QWidget>

#include <memory>

namespace notefixture {

// The notation font of the build's module directory (the benchmarks live beside it; the
// tests load it through notationfont.h).
inline bool addNotationFont()
{
#ifdef QUORILO_BINARY_DIR
    return notationfont::load();
#else
    return QFontDatabase::addApplicationFont(QCoreApplication::applicationDirPath()
                                             + QStringLiteral("/../bin/") + g_notationFontFile)
           >= 0;
#endif
}

struct Session
{
    bool start()
    {
        kernel = std::make_unique<CKernel>();
        const bool ok = kernel->init();
        gui = std::make_unique<HelpLog>();
        kernel->setGuiServices(gui.get());
        return ok && addNotationFont();
    }
    // A new document (free practice) and no help asked for.
    void reset()
    {
        kernel->newDoc();
        gui->topics.clear();
    }
    ~Session()
    {
        if (kernel)
            kernel->setGuiServices(&m_plain);
        gui.reset();
        kernel.reset();
    }

    CSongDoc& doc() { return *kernel->getSongDoc(); }
    // Changes the document's notation settings through the kernel.
    template<class Edit>
    void editNoteSett(Edit edit)
    {
        CNoteSettings sett = doc().getNoteSett();
        edit(sett);
        kernel->setNoteSett(sett);
    }

    std::unique_ptr<CKernel> kernel;
    std::unique_ptr<HelpLog> gui;

private:
    CPlainGuiServices m_plain;
};

// Where the practice plane would be: it tells the pitch bar how many pixels show the
// window, as the plane does.
class PlaneStandIn : public QWidget
{
public:
    explicit PlaneStandIn(ScrollZoomWidget* bar) : m_bar(bar) { setMinimumSize(50, 50); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        m_bar->setViewPixels(height(), true);
    }

private:
    ScrollZoomWidget* m_bar;
};

class ColumnHost : public QWidget
{
public:
    ColumnHost(int width, int height)
    {
        pitchBar = new ScrollZoomWidget;
        pitchBar->setOrientation(Qt::Vertical);
        pitchBar->setMaxZoomF(100.0, true);
        // Every MIDI pitch: any staff space fits the fixture's heights.
        pitchBar->setTotalX(127.5, -0.5, true);
        g_pGui->setYScrZWidget(pitchBar);
        column = new NoteWidget;
        plane = new PlaneStandIn(pitchBar);
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        grid->addWidget(column, 0, 0);
        grid->addWidget(plane, 0, 1);
        grid->addWidget(pitchBar, 0, 2);
        grid->setColumnStretch(1, 1);

        NoteWidget* c = column;
        QObject::connect(pitchBar, &ScrollZoomWidget::si_update, c,
                         &NoteWidget::on_scrollZoomUpdate);
        CKernel* k = g_pKernel;
        QObject::connect(k, &CKernel::si_docUpdate, c, &NoteWidget::on_update);
        QObject::connect(k, &CKernel::si_docDisplaySettUpdate, c,
                         &NoteWidget::on_displaySettUpdate);
        QObject::connect(k, &CKernel::si_docNoteSettUpdate, c, &NoteWidget::on_noteSettUpdate);
        QObject::connect(k, &CKernel::si_docSongSampleUpdate, c, &NoteWidget::on_songSampleUpdate);
        QObject::connect(k, &CKernel::si_playCursorUpdate, c, &NoteWidget::on_playCursorUpdate);
        QObject::connect(k, &CKernel::si_mouseCursorUpdate, c, &NoteWidget::on_mouseCursorUpdate);
        QObject::connect(k, &CKernel::si_soundStateUpdate, c, &NoteWidget::on_soundStateUpdate);
        column->on_update();
        resize(width, height);
    }
    ~ColumnHost() override
    {
        if (g_pGui->getYScrZWidget() == pitchBar)
            g_pGui->setYScrZWidget(nullptr);
    }
    ColumnHost(const ColumnHost&) = delete;
    ColumnHost& operator=(const ColumnHost&) = delete;

    // Zooms the pitch axis to that staff space and puts the middle line of the staff at
    // that row. Staff positions lie 12/7 semitones apart.
    void placeStaff(double space, int midLineY)
    {
        const double zoom = space * 7.0 / 24.0;
        pitchBar->setStartZoomF(g_pKernel->getStaffLinePitch(0) + midLineY / zoom, zoom);
    }

    NoteWidget* column = nullptr;
    QWidget* plane = nullptr;
    ScrollZoomWidget* pitchBar = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // The column's width cap depends on the central widget's width.
        QWidget::resizeEvent(event);
        column->on_scrollZoomUpdate();
    }
};

} // namespace notefixture
