#include "panels/PitchAreaWidget.h"

#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/pitchtools.h"
#include "view/Claviature.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

const QColor kOctSepCol(0, 0, 255, 255);
const QColor kMarkCol(0, 0, 255, 90);
const QColor kNoMarkCol(Qt::transparent);
const QColor kMiddleOctaveCol(255, 0, 0, 255);
// Share of the widget's height that the keys take; the octave labels get the rest.
constexpr double kClavHeightF = 0.65;
// How close a label may come to the widget's sides.
constexpr int kLabelMargin = 5;
// The octave of middle C, whose label stands out.
constexpr int kMiddleOctave = 4;

} // namespace

PitchAreaWidget::PitchAreaWidget(QWidget* parent)
    : QWidget(parent), m_clav(new Claviature(this)), m_anchor(INT_MIN)
{
    setAttribute(Qt::WA_MouseTracking);
    m_clav->setOctSepCol(kOctSepCol);
    m_clav->setAttribute(Qt::WA_TransparentForMouseEvents);
    updateClav();
}

void PitchAreaWidget::setClavArea(int nPitch0, int nPitch1)
{
    if (nPitch1 < nPitch0)
        fatalError(QStringLiteral("PitchAreaWidget::setClavArea - Invalid pitch range"));
    if (isBlackKey(nPitch0) || isBlackKey(nPitch1))
        fatalError(QStringLiteral(
            "PitchAreaWidget::setClavArea - Invalid pitch values, must be white keys"));
    if (nPitch0 == m_clavPitch0 && nPitch1 == m_clavPitch1)
        return;
    m_clavPitch0 = nPitch0;
    m_clavPitch1 = nPitch1;
    const bool markChanged = limitMarkArea();
    m_dragging = false;
    updateGeometry();
    updateClav();
    update();
    emit si_clavAreaChanged(m_clavPitch0, m_clavPitch1);
    if (markChanged)
        emit si_markAreaChanged(m_markPitch0, m_markPitch1);
}

void PitchAreaWidget::setMarkArea(int nPitch0, int nPitch1)
{
    const int old0 = m_markPitch0;
    const int old1 = m_markPitch1;
    m_markPitch0 = nPitch0;
    m_markPitch1 = nPitch1;
    limitMarkArea();
    if (m_markPitch0 == old0 && m_markPitch1 == old1)
        return;
    updateClav();
    update();
    emit si_markAreaChanged(m_markPitch0, m_markPitch1);
}

QSize PitchAreaWidget::sizeHint() const
{
    const int n = keyCount();
    return QSize(6 * n, roundToInt(0.6 * n));
}

QSize PitchAreaWidget::minimumSizeHint() const
{
    const int n = keyCount();
    return QSize(4 * n, roundToInt(0.4 * n));
}

bool PitchAreaWidget::limitMarkArea()
{
    int lo = std::clamp(m_markPitch0, m_clavPitch0, m_clavPitch1);
    int hi = std::max(std::min(m_markPitch1, m_clavPitch1), lo);
    // The keyboard's ends are white, so a black end has a white neighbour inside it.
    if (isBlackKey(lo))
        lo--;
    if (isBlackKey(hi))
        hi++;
    const bool changed = lo != m_markPitch0 || hi != m_markPitch1;
    m_markPitch0 = lo;
    m_markPitch1 = hi;
    return changed;
}

void PitchAreaWidget::updateClav()
{
    m_clav->setPitches(m_clavPitch0, m_clavPitch1);
    std::vector<QColor> cols(size_t(keyCount()), kNoMarkCol);
    for (int p = m_markPitch0; p <= m_markPitch1; p++)
        if (!isBlackKey(p))
            cols[size_t(p - m_clavPitch0)] = kMarkCol;
    m_clav->setKeyCols(cols);
}

void PitchAreaWidget::resizeEvent(QResizeEvent*)
{
    m_clav->setGeometry(0, 0, width(), roundToInt(kClavHeightF * height()));
}

void PitchAreaWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int keyPixels = width() / keyCount();
    const int clavHeight = m_clav->height();
    const int stripHeight = height() - clavHeight;

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(
        std::max(1, std::min(roundToInt(0.7 * stripHeight), roundToInt(4.0 * keyPixels))));
    QFont italicFont(font);
    italicFont.setItalic(true);
    painter.setPen(QPen(Qt::black, 1.0));

    // The C keys strictly inside the keyboard; the highest and lowest key get no label.
    const int firstC = m_clavPitch0 + 1 + getPitchClass(-(m_clavPitch0 + 1));
    for (int c = firstC; c < m_clavPitch1; c += 12) {
        const QRectF keyRect = m_clav->getKeyRect(c, false);
        const QRectF rect(keyRect.x(), clavHeight, keyRect.width(), stripHeight);
        const int octave = getOctave(c);
        const QString text = tr("C%1").arg(octave);
        const bool middle = octave == kMiddleOctave;
        const QFont& labelFont = middle ? italicFont : font;
        const int halfWidth = int(QFontMetricsF(labelFont).horizontalAdvance(text) / 2);
        const double cx = rect.center().x();
        if (cx - halfWidth < kLabelMargin || cx + halfWidth > width() - kLabelMargin)
            continue;
        painter.setFont(labelFont);
        painter.setPen(QPen(middle ? kMiddleOctaveCol : QColor(Qt::black), 1.0));
        painter.drawText(
            rect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
            text);
    }
}

void PitchAreaWidget::mouseMoveEvent(QMouseEvent* event)
{
    const int pitch = m_clav->getPitchAt(event->pos().x(), event->pos().y());
    if (!m_dragging) {
        m_anchor = INT_MIN;
        if (pitch == m_markPitch0)
            m_anchor = m_markPitch1;
        // When both ends are one key, dragging moves the upper end.
        if (pitch == m_markPitch1)
            m_anchor = m_markPitch0;
    }
    setCursor(m_anchor == INT_MIN ? Qt::ArrowCursor : Qt::SizeHorCursor);
    if (m_dragging && pitch != INT_MIN) {
        int lo = std::min(m_anchor, pitch);
        int hi = std::max(m_anchor, pitch);
        if (isBlackKey(lo))
            lo--;
        if (isBlackKey(hi))
            hi++;
        setMarkArea(lo, hi);
    }
}

void PitchAreaWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_dragging && m_anchor != INT_MIN)
        m_dragging = true;
}

void PitchAreaWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}
