#include "panels/CStaffHeaderLayout.h"

#include "foundation/fatalerror.h"

#include <QFont>

bool CStaffHeaderLayout::leavesFree(const QRectF& strip, const CClefPlacement::Engraving& clef,
                                    double inkTop, double inkBottom)
{
    const auto crosses = [&](double top, double bottom) {
        return top < strip.bottom() && bottom > strip.top();
    };
    if (crosses(clef.clefBox.top(), clef.clefBox.bottom()))
        return false;
    if (clef.markShown && crosses(clef.markBox.top(), clef.markBox.bottom()))
        return false;
    return inkBottom <= inkTop || !crosses(inkTop, inkBottom);
}

CStaffHeaderLayout::Layout CStaffHeaderLayout::place(const CMusicClef& clef, const QFont& musicFont,
                                                     const Input& input)
{
    if (input.stripHeights.empty())
        fatalError("CStaffHeaderLayout::place - no strip form");
    const auto candidate = [&](int form, bool atTop) {
        Layout l;
        l.form = form;
        l.atTop = atTop;
        const double h = input.stripHeights[size_t(form)];
        l.strip = QRectF(0.0, atTop ? 0.0 : input.height - h, input.width, h);
        CClefPlacement::Header header = input.header;
        header.freeTop = atTop ? l.strip.bottom() : 0.0;
        header.freeBottom = atTop ? input.height : l.strip.top();
        l.clef = CClefPlacement::engrave(clef, musicFont, header);
        const bool markWhole = l.clef.markGlyph == 0 || l.clef.markShown;
        l.clear = markWhole && leavesFree(l.strip, l.clef, input.inkTop, input.inkBottom);
        return l;
    };

    const int forms = int(input.stripHeights.size());
    for (bool fullSize : {true, false}) {
        for (bool atTop : {false, true})
            for (int form = 0; form < forms; ++form) {
                const Layout l = candidate(form, atTop);
                if (l.clear && (!fullSize || l.clef.scale == 1.0))
                    return l;
            }
        if (fullSize && input.besideRoom >= input.width)
            return besideColumn(clef, musicFont, input);
    }
    return candidate(forms - 1, false);
}

CStaffHeaderLayout::Layout
CStaffHeaderLayout::besideColumn(const CMusicClef& clef, const QFont& musicFont, const Input& input)
{
    Layout l;
    l.beside = true;
    const int forms = int(input.stripHeights.size());
    while (l.form + 1 < forms && input.stripHeights[size_t(l.form)] > input.height)
        ++l.form;
    const double h = input.stripHeights[size_t(l.form)];
    l.strip = QRectF(input.width, std::max(0.0, input.height - h), input.width, h);
    CClefPlacement::Header header = input.header;
    header.freeTop = 0.0;
    header.freeBottom = input.height;
    l.clef = CClefPlacement::engrave(clef, musicFont, header);
    l.clear = l.clef.markGlyph == 0 || l.clef.markShown;
    return l;
}
