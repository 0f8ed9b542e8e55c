#include "foundation/stardrawer.h"

#include "foundation/fatalerror.h"
#include "foundation/numtools.h"

#include <QPainter>

#include <algorithm>

void initFoundationResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(foundation);
        return true;
    }();
    (void)done;
}

void CStarDrawer::setSize(int size)
{
    size = std::max(1, size);
    if (size == m_size)
        return;
    initFoundationResources();
    m_size = size;
    static const char* const names[3] = {"star0.png", "star1.png", "starH.png"};
    for (int i = 0; i < 3; i++) {
        const QPixmap pix(QStringLiteral(":/include/images/") + QLatin1String(names[i]));
        m_stars[i] = pix.isNull()
                         ? QPixmap()
                         : pix.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
}

void CStarDrawer::drawStars(QPainter* painter, int x, int y, int count, double rating) const
{
    if (m_size == 0)
        fatalError(QStringLiteral("CStarDrawer::drawStars - Not init"));
    count = std::max(0, count);
    const double m = std::min(double(count), rating);
    const int n = m > 0 ? roundToInt(2.0 * m) : 0;
    const double h = n / 2.0;
    const int full = int(h);
    for (int i = 0; i < count; i++) {
        const QPixmap& pix = i < full ? m_stars[1] : (h > i ? m_stars[2] : m_stars[0]);
        painter->drawPixmap(QPoint(x + i * m_size, y), pix);
    }
}
