#pragma once

// The keyboard panel and the time ruler the way the central widget holds them, for view
// tests: a plain stand-in for the practice plane with the keyboard panel and the pitch bar
// on its right, the ruler under it and the time bar at the bottom, both bars registered in
// the GUI controller. The host is the central widget (the panel's parent, whose width
// limits the panel) and takes the place of the main window's practice view, which it
// deletes. Needs planehost::Session's kernel and GUI controller; connectAll on the
// controller brings the kernel's signals to both widgets.
//
//     centralhost::CentralHost host(900, 500);
//     host.show();
//     host.layoutBars();   // the bars' view pixels from the stand-in, the document's ranges

#include "shell/CGui.h"
#include "support/planehost.h"
#include "view/ClavWidget.h"
#include "view/MainWidget.h"
#include "view/ScaleWidget.h"
#include "view/ScrollZoomWidget.h"

#include <QGridLayout>
#include <QWidget>

namespace centralhost {

class CentralHost : public QWidget
{
public:
    CentralHost(int width, int height)
    {
        delete g_pGui->getMainWidget();
        planehost::makeBars(timeBar, pitchBar);
        plane = new QWidget;
        plane->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        clav = new ClavWidget;
        ruler = new ScaleWidget;
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        grid->addWidget(plane, 0, 0);
        grid->addWidget(clav, 0, 1);
        grid->addWidget(pitchBar, 0, 2);
        grid->addWidget(ruler, 1, 0);
        grid->addWidget(timeBar, 2, 0, 1, 3);
        resize(width, height);
    }

    ~CentralHost() override
    {
        // The panel and the ruler go with the children and clear their own entries.
        planehost::releaseBars(timeBar, pitchBar);
    }

    // The bars measure the stand-in plane (as the plane itself does), then take the
    // document's ranges and windows; the panel follows the pitch bar.
    void layoutBars()
    {
        timeBar->setViewPixels(ruler->width(), false);
        pitchBar->setViewPixels(plane->height(), true);
        g_pGui->on_docUpdate();
        clav->on_scrollZoomUpdate();
    }

protected:
    // As the central widget: its width limits the panel's.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        clav->on_scrollZoomUpdate();
    }

public:
    QWidget* plane = nullptr;
    ClavWidget* clav = nullptr;
    ScaleWidget* ruler = nullptr;
    ScrollZoomWidget* timeBar = nullptr;
    ScrollZoomWidget* pitchBar = nullptr;
};

} // namespace centralhost
