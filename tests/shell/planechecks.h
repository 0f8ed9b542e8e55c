#pragma once

// What the practice plane shows of the template in a view the program made, checked in the
// real window of a driven road: the tones in sight inside the plane with the lyrics band
// under them (support/notesinsight.h), and where the plane holds both, the band whole in
// the plane's visible part, above the range panel and the rating bar, and apart from the
// page-turn icon. Every fault is said as the singer sees it, with the rectangles in plane
// pixels.

#include "panels/CStaffHeaderLayout.h"
#include "shell/CGui.h"
#include "support/notesinsight.h"
#include "view/ActionAreaWidget.h"
#include "view/ActionWidget.h"

#include <QRectF>
#include <QRegion>
#include <QString>
#include <QStringList>

namespace planechecks {

// Overlaps thinner than this are antialiased edges, not something a singer sees covered.
constexpr double kSeenPx = CStaffHeaderLayout::kTouchPixels;

inline QString boxText(const QRectF& r)
{
    return QStringLiteral("(%1,%2 %3x%4)")
        .arg(r.x(), 0, 'f', 1)
        .arg(r.y(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1);
}

// Whether b covers some of a that a singer sees.
inline bool covers(const QRectF& a, const QRectF& b)
{
    const QRectF both = a.intersected(b);
    return both.width() > kSeenPx && both.height() > kSeenPx;
}

// The plane's rows in sight, above the range panel and the rating bar; *below names what
// ends them.
inline QRectF freeRows(const ActionWidget* plane, QString* below)
{
    QRectF free = QRectF(plane->visibleRegion().boundingRect()).intersected(QRectF(plane->rect()));
    *below = QStringLiteral("the plane's bottom");
    const auto cut = [&](double top, const QString& name) {
        if (top < free.bottom()) {
            free.setBottom(top);
            *below = name;
        }
    };
    if (plane->isRatingBarVisible())
        cut(plane->height() - ActionWidget::kRatingBarHeight, QStringLiteral("the rating bar"));
    const QWidget* range = plane->getAreaWidget();
    if (range && range->isVisible())
        cut(range->geometry().top(), QStringLiteral("the range panel"));
    cut(plane->planeHeight(), QStringLiteral("the plane's free part"));
    return free;
}

inline QStringList checkLyrics(const QString& where)
{
    const ActionWidget* plane = g_pGui->getActionWidget();
    if (!plane || !plane->isVisible())
        return {where + ": the practice plane is not shown"};
    const QRectF band = plane->lyricsBandRect();
    if (band.isEmpty())
        return {where + ": no lyrics band"};
    QString below;
    const QRectF free = freeRows(plane, &below);

    QStringList faults;
    const QString size = QStringLiteral("%1x%2").arg(plane->width()).arg(plane->height());
    if (band.top() < free.top())
        faults << where
                      + QStringLiteral(
                            ": the lyrics band %1 is cut by the plane's top edge (%2) in "
                            "a plane %3")
                            .arg(boxText(band))
                            .arg(free.top())
                            .arg(size);
    if (band.bottom() > free.bottom())
        faults << where
                      + QStringLiteral(": the lyrics band %1 reaches under %2 (from %3) in a plane "
                                       "%4")
                            .arg(boxText(band), below)
                            .arg(free.bottom())
                            .arg(size);
    const QRectF icon(plane->pageTurnIconRect());
    if (covers(band, icon))
        faults << where
                      + QStringLiteral(": the page-turn icon %1 stands on the lyrics band %2")
                            .arg(boxText(icon), boxText(band));
    return faults;
}

// The tones and, where the plane holds them with it, the lyrics band.
inline QStringList checkPlane(const QString& where)
{
    ActionWidget* plane = g_pGui->getActionWidget();
    if (!plane || !plane->isVisible())
        return {where + ": the practice plane is not shown"};
    QString below;
    const notesinsight::Result notes =
        notesinsight::check(*plane, freeRows(plane, &below).bottom(), where);
    QStringList faults = notes.faults;
    if (notes.bandWhole)
        faults << checkLyrics(where);
    return faults;
}

} // namespace planechecks
