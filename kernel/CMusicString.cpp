#include "kernel/CMusicString.h"

#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "kernel/musicsymbols.h"

#include <QPainter>

#include <algorithm>

namespace {

const QChar kSharp('#');
const QChar kFlat('b');

} // namespace

void CMusicString::setFont(const QFont& font)
{
    m_font = font;
    m_pixelSize = std::max(1, font.pixelSize());
    m_metrics = std::make_unique<QFontMetricsF>(m_font);
    m_init = true;
}

double CMusicString::split(const QString& text)
{
    m_runCount = 0;
    double width = 0.0;
    auto addRun = [&](const QString& run, double runWidth) {
        if (m_runCount == int(m_runs.size())) {
            m_runs.emplace_back();
            m_runWidths.emplace_back();
        }
        m_runs[m_runCount] = run;
        m_runWidths[m_runCount] = runWidth;
        m_runCount++;
        width += runWidth;
    };
    int start = 0;
    for (int i = 0; i <= text.size(); ++i) {
        const bool sign = i < text.size() && (text[i] == kSharp || text[i] == kFlat);
        if (!sign && i < text.size())
            continue;
        if (i > start) {
            const QString run = text.mid(start, i - start);
            addRun(run, m_metrics->horizontalAdvance(run));
        }
        if (sign)
            addRun(QString(text[i]), (text[i] == kSharp ? 0.38 : 0.34) * m_pixelSize);
        start = i + 1;
    }
    return width;
}

void CMusicString::draw(QPainter* painter, double x, double y, const QString& text, int alignment)
{
    if (!m_init)
        fatalError("CMusicString::draw - Not init");
    const double width = split(text);
    if (!(alignment & Qt::AlignLeft)) {
        if (alignment & Qt::AlignHCenter)
            x -= width / 2;
        else if (alignment & Qt::AlignRight)
            x -= width;
    }
    const double base = getTextBaseY(y, *m_metrics, alignment);

    QFont signFont(g_musicFontFamily);
    signFont.setPixelSize(std::max(1, roundToInt(1.3 * m_pixelSize)));
    CPainterFontGuard fontGuard(painter, m_font);
    for (int i = 0; i < m_runCount; ++i) {
        const QString& run = m_runs[i];
        if (run == kSharp) {
            fontGuard.change(signFont);
            painter->drawText(QPointF(x + 0.1 * m_pixelSize, base - 0.4 * m_pixelSize),
                              QString(QChar(glyphSharp)));
        } else if (run == kFlat) {
            fontGuard.change(signFont);
            painter->drawText(QPointF(x + 0.05 * m_pixelSize, base - 0.25 * m_pixelSize),
                              QString(QChar(glyphFlat)));
        } else {
            fontGuard.change(m_font);
            painter->drawText(QPointF(x, base), run);
        }
        x += m_runWidths[i];
    }
}
