#include "panels/CStaffHeaderLayout.h"

#include "foundation/fatalerror.h"

#include <QFont>

#include <algorithm>

#include <limits>
#include <tuple>

namespace {

bool crosses(const QRectF& strip, double top, double bottom)
{
    const double touch = CStaffHeaderLayout::kTouchPixels;
    return top < strip.bottom() - touch && bottom > strip.top() + touch;
}

} // namespace

bool CStaffHeaderLayout::leavesFree(const QRectF& strip, const CClefPlacement::Engraving& clef,
                                    double inkTop, double inkBottom)
{
    if (crosses(strip, clef.clefBox.top(), clef.clefBox.bottom()))
        return false;
    if (clef.markShown && crosses(strip, clef.markBox.top(), clef.markBox.bottom()))
        return false;
    return inkBottom <= inkTop || !crosses(strip, inkTop, inkBottom);
}

CStaffHeaderLayout::Layout CStaffHeaderLayout::place(const CMusicClef& clef, const QFont& musicFont,
                                                     const Input& input)
{
    if (input.stripHeights.empty())
        fatalError("CStaffHeaderLayout::place - no strip form");
    const int forms = int(input.stripHeights.size());
    const auto stripAt = [&](int form, bool atTop) {
        Layout l;
        l.form = form;
        l.atTop = atTop;
        const double h = input.stripHeights[size_t(form)];
        l.strip = QRectF(0.0, atTop ? 0.0 : input.height - h, input.width, h);
        return l;
    };
    // The strip lies inside the column, so whatever it crosses is in sight: clef and mark
    // cut by the column's edge count with the part that shows.
    const auto markWhole = [](const CClefPlacement::Engraving& e) {
        return e.markGlyph == 0 || e.markShown;
    };

    // 1. The clef at its full size where the staff puts it, with its mark.
    CClefPlacement::Header open = input.header;
    open.freeTop = -std::numeric_limits<double>::infinity();
    open.freeBottom = std::numeric_limits<double>::infinity();
    const CClefPlacement::Engraving full = CClefPlacement::engrave(clef, musicFont, open);
    for (bool atTop : {false, true})
        for (int form = 0; form < forms; ++form) {
            Layout l = stripAt(form, atTop);
            l.clef = full;
            l.clear = markWhole(full) && leavesFree(l.strip, full, input.inkTop, input.inkBottom);
            if (l.clear)
                return l;
        }

    // 2. Beside the column.
    if (input.besideRoom >= input.width)
        return besideColumn(input, full);

    // 3. Smaller, between the strip and the other edge; and what covers the least where
    // nothing leaves everything free: first not the clef, then not its mark, then not staff
    // and note. Among equals the earlier place wins (the bottom, the taller form).
    Layout best;
    std::tuple<bool, bool, bool, bool, double, double> bestCost;
    bool found = false;
    for (bool atTop : {false, true})
        for (int form = 0; form < forms; ++form) {
            Layout l = stripAt(form, atTop);
            CClefPlacement::Header header = input.header;
            header.freeTop = atTop ? l.strip.bottom() : 0.0;
            header.freeBottom = atTop ? input.height : l.strip.top();
            for (const CClefPlacement::Engraving& e :
                 {CClefPlacement::engrave(clef, musicFont, header), full}) {
                l.clef = e;
                l.clear = markWhole(e) && leavesFree(l.strip, e, input.inkTop, input.inkBottom);
                const bool overClef = crosses(l.strip, e.clefBox.top(), e.clefBox.bottom());
                const bool overMark =
                    e.markShown && crosses(l.strip, e.markBox.top(), e.markBox.bottom());
                const bool overInk = input.inkBottom > input.inkTop
                                     && crosses(l.strip, input.inkTop, input.inkBottom);
                // Where something is covered all the same, the shorter form covers less.
                const auto cost =
                    std::make_tuple(!l.clear, overClef, overMark || !markWhole(e), overInk,
                                    l.clear ? 0.0 : l.strip.height(), -e.scale);
                if (!found || cost < bestCost) {
                    best = l;
                    bestCost = cost;
                    found = true;
                }
            }
        }
    return best;
}

CStaffHeaderLayout::Layout CStaffHeaderLayout::besideColumn(const Input& input,
                                                            const CClefPlacement::Engraving& full)
{
    Layout l;
    l.beside = true;
    const int forms = int(input.stripHeights.size());
    while (l.form + 1 < forms && input.stripHeights[size_t(l.form)] > input.height)
        ++l.form;
    const double h = input.stripHeights[size_t(l.form)];
    l.strip = QRectF(input.width, std::max(0.0, input.height - h), input.width, h);
    // The clef has the whole column to itself.
    l.clef = full;
    l.clear = true;
    return l;
}
