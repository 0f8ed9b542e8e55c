#include "view/Claviature.h"

#include "foundation/CPainterGuards.h"
#include "foundation/CPixelScale.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "foundation/pitchtools.h"
#include "foundation/texttools.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

const QColor kGapCol(64, 64, 64);

// Where a white key starts inside its semitone slot, in semitones, by pitch class: C, D
// and E share the five semitones C to E, F, G, A and B the seven semitones F to B.
double whiteKeyShift(int pitch)
{
    switch (getPitchClass(pitch)) {
    case 2:
        return -0.33;
    case 4:
        return -0.66;
    case 7:
        return -0.25;
    case 9:
        return -0.5;
    case 11:
        return -0.75;
    default:
        return 0.0;
    }
}

QLinearGradient makeGradient(QPointF from, QPointF to, const QColor& c0, const QColor& c1)
{
    QLinearGradient g(from, to);
    g.setColorAt(0.0, c0);
    g.setColorAt(1.0, c1);
    return g;
}

// The Ctrl and Shift keys as the key events that reach the application report them. The
// hold pedal follows them beside the platform's modifier query, so that it also works
// where the platform cannot be asked for the keys held now. Leaving the application
// forgets them, since their release may then go elsewhere.
class CModifierKeyTracker : public QObject
{
    Q_OBJECT

public:
    static CModifierKeyTracker* instance()
    {
        static QPointer<CModifierKeyTracker> s_tracker;
        if (!s_tracker && QCoreApplication::instance()) {
            s_tracker = new CModifierKeyTracker(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(s_tracker);
        }
        return s_tracker;
    }

    Qt::KeyboardModifiers modifiers() const { return m_modifiers; }

signals:
    void si_changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            const bool down = event->type() == QEvent::KeyPress;
            Qt::KeyboardModifiers mods =
                key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
            // A modifier key's own event may carry the state before it.
            if (key->key() == Qt::Key_Control)
                mods.setFlag(Qt::ControlModifier, down);
            else if (key->key() == Qt::Key_Shift)
                mods.setFlag(Qt::ShiftModifier, down);
            setModifiers(mods);
            break;
        }
        case QEvent::ApplicationStateChange:
            if (static_cast<const QApplicationStateChangeEvent*>(event)->applicationState()
                != Qt::ApplicationActive)
                setModifiers(Qt::NoModifier);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;

    void setModifiers(Qt::KeyboardModifiers mods)
    {
        if (mods == m_modifiers)
            return;
        m_modifiers = mods;
        emit si_changed();
    }

    Qt::KeyboardModifiers m_modifiers = Qt::NoModifier;
};

} // namespace

// --- Construction and setters --------------------------------------------------------

Claviature::Claviature(QWidget* parent) : QWidget(parent)
{
    initPitches(m_lowPitch, m_highPitch);
    setAttribute(Qt::WA_MouseTracking);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &Claviature::on_updatePedal);
    timer->start(100);
    if (CModifierKeyTracker* tracker = CModifierKeyTracker::instance())
        connect(tracker, &CModifierKeyTracker::si_changed, this, &Claviature::on_updatePedal);
}

Claviature::~Claviature() = default;

void Claviature::calcClavArea(double pitchLow, double pitchHigh, int pixels, bool linearFrq,
                              int& lowPitch, int& highPitch, int& length, int& offset)
{
    int lo = int(std::floor(pitchLow + 0.5));
    if (isBlackKey(lo))
        lo--;
    int hi = int(std::ceil(pitchHigh - 0.5));
    if (isBlackKey(hi))
        hi++;
    const int n = std::max(pixels, 1);
    auto axis = [linearFrq](double pitch) { return linearFrq ? pitchToFrq(440.0, pitch) : pitch; };
    CPixelScale scale;
    scale.init(0, n, axis(pitchLow), axis(pitchHigh));
    const int u = std::min(0, roundToInt(scale.getPixF(axis(lo - 0.5))));
    const int v = roundToInt(scale.getPixF(axis(hi + 0.5)));
    lowPitch = lo;
    highPitch = hi;
    length = std::max(v, n) - u;
    offset = -u;
}

void Claviature::initPitches(int low, int high)
{
    m_lowPitch = low;
    m_highPitch = high;
    m_numKeys = high - low + 1;
    m_blackKey.resize(size_t(m_numKeys));
    for (int i = 0; i < m_numKeys; i++)
        m_blackKey[size_t(i)] = isBlackKey(low + i);
    m_keyCols.assign(size_t(m_numKeys), QColor(Qt::transparent));
    m_keyCursors.assign(size_t(m_numKeys), QCursor(Qt::ArrowCursor));
    setCursor(Qt::ArrowCursor);
    m_hoverKey = -1;
    m_mouseDown = false;
    m_pressed.assign(size_t(m_numKeys), false);
}

void Claviature::setPitches(int low, int high)
{
    if (high < low)
        fatalError(QStringLiteral("Claviature::setPitches - Invalid pitch range"));
    if (isBlackKey(low) || isBlackKey(high))
        fatalError(
            QStringLiteral("Claviature::setPitches - Invalid pitch values, must be white keys"));
    if (low == m_lowPitch && high == m_highPitch)
        return;
    initPitches(low, high);
    relayout();
}

void Claviature::relayout()
{
    calcKeyRects();
    update();
}

void Claviature::setOrientation(Qt::Orientation orientation)
{
    if (orientation == m_orient)
        return;
    m_orient = orientation;
    relayout();
}

void Claviature::setLinearFrq(bool on)
{
    if (on == m_linearFrq)
        return;
    m_linearFrq = on;
    relayout();
}

void Claviature::setFlatKeys(bool on)
{
    if (on == m_flatKeys)
        return;
    m_flatKeys = on;
    relayout();
}

void Claviature::setCMarker(bool on)
{
    if (on == m_cMarker)
        return;
    m_cMarker = on;
    relayout();
}

void Claviature::setCMarkerText(const QString& text)
{
    if (text == m_cMarkerText)
        return;
    m_cMarkerText = text;
    relayout();
}

void Claviature::setCMarkerStyle(const CMarkerStyle& style)
{
    if (style == m_cMarkerStyle)
        return;
    m_cMarkerStyle = style;
    relayout();
}

void Claviature::setCMarkerCustom(const std::vector<int>& octaves,
                                  const std::vector<CMarkerStyle>& styles)
{
    if (octaves.size() != styles.size())
        fatalError(QStringLiteral("Claviature::setCMarkerCustom - Invalid vector sizes"));
    if (octaves == m_cMarkerOctaves && styles == m_cMarkerOctaveStyles)
        return;
    m_cMarkerOctaves = octaves;
    m_cMarkerOctaveStyles = styles;
    relayout();
}

void Claviature::setKeyCol(int pitch, const QColor& colour)
{
    if (!hasPitch(pitch))
        return;
    QColor& col = m_keyCols[size_t(pitch - m_lowPitch)];
    if (col == colour)
        return;
    col = colour;
    update();
}

void Claviature::setSingleKeyCol(int pitch, const QColor& colour)
{
    std::fill(m_keyCols.begin(), m_keyCols.end(), QColor(Qt::transparent));
    if (hasPitch(pitch))
        m_keyCols[size_t(pitch - m_lowPitch)] = colour;
    update();
}

void Claviature::setKeyCols(const std::vector<QColor>& colours)
{
    if (int(colours.size()) != m_numKeys)
        return;
    m_keyCols = colours;
    update();
}

void Claviature::setOctSepCol(const QColor& colour)
{
    if (colour == m_octSepCol)
        return;
    m_octSepCol = colour;
    update();
}

void Claviature::setKeyCursor(int pitch, const QCursor& cursor)
{
    if (hasPitch(pitch))
        m_keyCursors[size_t(pitch - m_lowPitch)] = cursor;
}

void Claviature::setKeyCursors(const std::vector<QCursor>& cursors)
{
    if (int(cursors.size()) == m_numKeys)
        m_keyCursors = cursors;
}

void Claviature::setPaintCallback(void* data, PaintCallback callback)
{
    m_paintCallbackData = data;
    m_paintCallback = callback;
}

void Claviature::setMouseMode(int mode)
{
    if (mode == m_mouseMode)
        return;
    m_mouseMode = mode;
    clearKeysQuietly();
}

void Claviature::resetKeys()
{
    clearKeysQuietly();
}

void Claviature::clearKeysQuietly()
{
    m_mouseDown = false;
    std::fill(m_pressed.begin(), m_pressed.end(), false);
    update();
}

void Claviature::setStatusFlags(int flags)
{
    m_statusFlags = flags;
}

void Claviature::setStatusBar(QStatusBar* statusBar)
{
    m_statusBar = statusBar;
}

void Claviature::setEnglishToneNames(bool english)
{
    m_englishToneNames = english;
}

void Claviature::setToneNames(const std::vector<QString>& names)
{
    if (!names.empty() && names.size() != 12)
        fatalError(QStringLiteral("Claviature::setToneNames - vector size must be 0 or 12"));
    m_toneNames = names;
}

// --- Queries ---------------------------------------------------------------------------

QColor Claviature::getKeyCol(int pitch) const
{
    return hasPitch(pitch) ? m_keyCols[size_t(pitch - m_lowPitch)] : QColor(Qt::transparent);
}

QCursor Claviature::getKeyCursor(int pitch) const
{
    return hasPitch(pitch) ? m_keyCursors[size_t(pitch - m_lowPitch)] : QCursor(Qt::ArrowCursor);
}

bool Claviature::isKeyDown(int pitch) const
{
    return hasPitch(pitch) && m_pressed[size_t(pitch - m_lowPitch)];
}

int Claviature::getKeyState(int pitch) const
{
    return hasPitch(pitch) ? keyState(pitch - m_lowPitch) : 0;
}

int Claviature::keyState(int index) const
{
    const size_t i = size_t(index);
    if (!m_blackKey[i]) {
        if (!m_pressed[i])
            return 0;
        // The nearest white key below; a raised one casts its shadow on this key.
        const int below = index >= 1 && m_blackKey[i - 1] ? index - 2 : index - 1;
        return below < 0 || !m_pressed[size_t(below)] ? 3 : 1;
    }
    // A black key is never the highest key.
    const bool upperDown = m_pressed[i + 1];
    if (!m_pressed[i])
        return upperDown ? 4 : 0;
    return upperDown ? 1 : 3;
}

int Claviature::getCachedPictureCount() const
{
    return int(m_whitePixmaps.size() + m_blackPixmaps.size());
}

QRectF Claviature::getKeyRect(int pitch, bool visiblePart) const
{
    if (!hasPitch(pitch))
        fatalError(QStringLiteral("Claviature::getKeyRect - Invalid pitch"));
    const Layout& lay = layout();
    const size_t i = size_t(pitch - m_lowPitch);
    QRectF r = lay.keyRects[i];
    if (visiblePart && !m_blackKey[i]) {
        if (i >= 1 && m_blackKey[i - 1])
            r.setLeft(lay.keyRects[i - 1].right());
        if (i + 1 < size_t(m_numKeys) && m_blackKey[i + 1])
            r.setRight(lay.keyRects[i + 1].left());
    }
    return toWidget(r);
}

int Claviature::getPitchAt(int x, int y) const
{
    const Layout& lay = layout();
    QPointF pt(x + 0.5, y + 0.5);
    if (m_orient == Qt::Vertical)
        pt = QPointF(lay.clavLength - 1 - y + 0.5, x + 0.5);
    for (int pass = 0; pass < 2; pass++) {
        const bool black = pass == 0; // black keys lie over the white keys' backs
        for (int i = 0; i < m_numKeys; i++) {
            if (m_blackKey[size_t(i)] == black && lay.keyRects[size_t(i)].contains(pt))
                return pitchOf(i);
        }
    }
    return INT_MIN;
}

void Claviature::getOctSepLines(std::vector<double>& positions, std::vector<double>& widths) const
{
    positions.clear();
    widths.clear();
    if (m_numKeys < 2)
        return;
    const Layout& lay = layout();
    for (int i = 0; i + 1 < m_numKeys; i++) {
        if (getPitchClass(pitchOf(i)) != 11)
            continue;
        const size_t k = size_t(i);
        const double sw =
            m_linearFrq ? (lay.keyEndF[k] - lay.keyStartF[k]) * 7.0 / 12.0 : lay.semitoneWidth;
        widths.push_back(std::clamp(0.3 * sw, 0.5, 3.0));
        positions.push_back(sw < 2.0 ? lay.keyEndF[k] : lay.keyEnd[k]);
    }
}

QRectF Claviature::toWidget(const QRectF& r) const
{
    if (m_orient != Qt::Vertical)
        return r;
    return QRectF(r.y(), m_layout.clavLength - (r.x() + r.width()), r.height(), r.width());
}

// --- Layout ------------------------------------------------------------------------------

const Claviature::Layout& Claviature::layout() const
{
    if (m_layout.size != size())
        calcKeyRects();
    return m_layout;
}

double Claviature::toLinearFrqPos(double x) const
{
    const double len = m_layout.clavLength;
    const double a = pitchToFrq(440.0, m_lowPitch - 0.5);
    const double b = pitchToFrq(440.0, m_highPitch + 0.5);
    const double pitch = m_lowPitch - 0.5 + x / len * m_numKeys;
    return std::clamp(len * (pitchToFrq(440.0, pitch) - a) / (b - a), 0.0, len);
}

void Claviature::calcKeyRects() const
{
    Layout& lay = m_layout;
    lay.size = size();
    const bool vertical = m_orient == Qt::Vertical;
    lay.clavLength = std::max(1, vertical ? height() : width());
    lay.clavBreadth = std::max(1, vertical ? width() : height());
    lay.blackKeyLength =
        std::max(1, m_flatKeys ? int(lay.clavBreadth) : roundToInt(0.6 * lay.clavBreadth));
    const double w = lay.clavLength / m_numKeys;
    lay.semitoneWidth = w;

    const size_t n = size_t(m_numKeys);
    std::vector<double>& start = lay.keyStartF;
    std::vector<double>& end = lay.keyEndF;
    start.assign(n, 0.0);
    end.assign(n, 0.0);
    end[n - 1] = lay.clavLength;
    for (size_t i = 1; i < n; i++) {
        if (m_blackKey[i]) {
            start[i] = double(i) * w;
            end[i] = double(i + 1) * w;
        } else {
            start[i] = (double(i) + whiteKeyShift(pitchOf(int(i)))) * w;
            end[m_blackKey[i - 1] ? i - 2 : i - 1] = start[i];
        }
    }
    if (m_linearFrq) {
        for (size_t i = 0; i < n; i++) {
            start[i] = toLinearFrqPos(start[i]);
            end[i] = toLinearFrqPos(end[i]);
        }
    }
    lay.keyStart.resize(n);
    lay.keyEnd.resize(n);
    lay.keyRects.resize(n);
    lay.keyRectsF.resize(n);
    for (size_t i = 0; i < n; i++) {
        lay.keyStart[i] = roundToInt(start[i]);
        lay.keyEnd[i] = roundToInt(end[i]);
        const double len = m_blackKey[i] ? lay.blackKeyLength : lay.clavBreadth;
        lay.keyRects[i] = QRectF(lay.keyStart[i], 0.0, lay.keyEnd[i] - lay.keyStart[i], len);
        lay.keyRectsF[i] = QRectF(start[i], 0.0, end[i] - start[i], len);
    }

    lay.markerFontOk = false;
    if (m_cMarker && !m_flatKeys && !m_linearFrq)
        lay.markerFontOk =
            fitMarkerFont(m_cMarkerText + QLatin1Char('4'), getLabelRect(m_lowPitch, true),
                          m_cMarkerStyle.italic, lay.markerFont);
    calcLabels();
    m_whitePixmaps.clear();
    m_blackPixmaps.clear();
}

QRectF Claviature::getLabelRect(int pitch, bool meanWidth) const
{
    const Layout& lay = m_layout;
    const QRectF key = lay.keyRects[size_t(pitch - m_lowPitch)];
    const double bkl = lay.blackKeyLength;
    // The free front part of the key, in front of the black keys.
    const double h = std::max(key.height() - 3.0, bkl) - bkl;
    const double g = meanWidth ? lay.semitoneWidth * 12.0 / 7.0 : key.width();
    const double m = h > 20.0 ? 0.1 * h : 0.05 * h;
    return toWidget(QRectF(key.x() + 0.2 * g, bkl + m, 0.6 * g, h - 2.0 * m));
}

bool Claviature::fitMarkerFont(const QString& text, const QRectF& rect, bool italic, QFont& font)
{
    const int w = roundToInt(rect.width());
    const int h = std::min(30, roundToInt(rect.height()));
    if (w <= 2 || h <= 7)
        return false;
    font = QFont(QStringLiteral("Arial"));
    font.setItalic(italic);
    return fitFontPixelSize(font, text, w, h, 8);
}

void Claviature::calcLabels() const
{
    Layout& lay = m_layout;
    lay.labels.clear();
    if (!m_cMarker || m_flatKeys || (!lay.markerFontOk && !m_linearFrq))
        return;
    // The C keys strictly inside the range.
    for (int pitch = ceilToMultiple(m_lowPitch + 1, 12); pitch < m_highPitch; pitch += 12) {
        Label label;
        label.rect = getLabelRect(pitch, false);
        const int octave = getOctave(pitch);
        CMarkerStyle style = m_cMarkerStyle;
        const auto custom = std::find(m_cMarkerOctaves.begin(), m_cMarkerOctaves.end(), octave);
        if (custom != m_cMarkerOctaves.end())
            style = m_cMarkerOctaveStyles[size_t(custom - m_cMarkerOctaves.begin())];
        const QString number = QString::number(octave);
        label.text = m_cMarkerText + number;
        label.colour = style.colour;
        label.font = lay.markerFont;
        label.font.setItalic(style.italic);
        // Longer octave numbers, and keys of their own widths, get a font of their own.
        if ((number.size() > 1 || m_linearFrq)
            && !fitMarkerFont(label.text, label.rect, style.italic, label.font))
            continue;
        lay.labels.push_back(label);
    }
}

void Claviature::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    calcKeyRects();
}

// --- Painting ----------------------------------------------------------------------------

int Claviature::blackShadowWidth(int len) const
{
    return m_linearFrq ? len : int(m_layout.semitoneWidth);
}

void Claviature::paintEvent(QPaintEvent* event)
{
    const Layout& lay = layout();
    const QRect paintRect = event->rect();
    QPainter painter(this);
    // Pictures at the resolution of the device painted on (a grab may differ from the
    // screen); a new resolution starts the caches afresh.
    const double dpr = painter.paintEngine() && painter.paintEngine()->paintDevice()
                           ? painter.paintEngine()->paintDevice()->devicePixelRatioF()
                           : devicePixelRatioF();
    if (dpr != m_cacheDpr) {
        m_whitePixmaps.clear();
        m_blackPixmaps.clear();
        m_cacheDpr = dpr;
    }

    CPainterAntialiasGuard antialias(&painter, true);
    painter.fillRect(paintRect, kGapCol);
    // Keys outside the clip range along the pitch axis are skipped.
    double clip0 = paintRect.x();
    double clip1 = paintRect.x() + paintRect.width();
    const bool vertical = m_orient == Qt::Vertical;
    if (vertical) {
        clip0 = lay.clavLength - (paintRect.y() + paintRect.height());
        clip1 = lay.clavLength - paintRect.y();
    }
    // The black keys cover the white keys' backs, their marks included.
    paintKeys(&painter, clip0, clip1, false, dpr);
    paintKeys(&painter, clip0, clip1, true, dpr);

    // The lines are drawn in the horizontal layout, turned onto the widget.
    painter.save();
    if (vertical) {
        painter.translate(0, lay.clavLength);
        painter.rotate(-90);
    }
    if (m_octSepCol.alpha() != 0) {
        std::vector<double> positions, widths;
        getOctSepLines(positions, widths);
        CPainterPenGuard pen(&painter, m_octSepCol, 1.0);
        for (size_t i = 0; i < positions.size(); i++) {
            if (positions[i] <= clip0 - 10.0 || positions[i] >= clip1 + 10.0)
                continue;
            pen.changeCol(m_octSepCol, widths[i]);
            drawLineF(&painter, positions[i], 0.0, positions[i], lay.clavBreadth);
        }
    }
    if (!m_flatKeys) {
        CPainterPenGuard pen(&painter, kGapCol, 1.0);
        drawLineF(&painter, 0.0, 0.5, lay.clavLength, 0.5); // the keys' back edge
    }
    if (clip0 <= 0.0 && clip1 >= 1.0) {
        CPainterPenGuard pen(&painter, QColor(0, 0, 0, 150), 1.0);
        drawLineF(&painter, 0.5, 0.0, 0.5, lay.clavBreadth); // the keyboard's low end
    }
    painter.restore();

    paintCMarkers(&painter, paintRect);
    antialias.restore();
    if (m_paintCallback)
        m_paintCallback(m_paintCallbackData, this, &painter, paintRect);
}

void Claviature::paintKeys(QPainter* painter, double clip0, double clip1, bool black, double dpr)
{
    const Layout& lay = m_layout;
    const bool vertical = m_orient == Qt::Vertical;
    for (int i = 0; i < m_numKeys; i++) {
        const size_t k = size_t(i);
        if (m_blackKey[k] != black)
            continue;
        const int len = int(lay.keyEnd[k] - lay.keyStart[k]);
        const QColor& col = m_keyCols[k];
        if (len > 1) {
            // A black key's picture carries its shadow on the white key above.
            const int shadow = black ? blackShadowWidth(len) : 0;
            if (lay.keyStart[k] >= clip1 || lay.keyEnd[k] + shadow <= clip0)
                continue;
            const int state = keyState(i);
            const QPixmap& pm =
                black ? getBlackKeyPixmap(len, state, dpr) : getWhiteKeyPixmap(len, state, dpr);
            painter->drawPixmap(vertical
                                    ? QPointF(0.0, lay.clavLength - lay.keyStart[k] - len - shadow)
                                    : QPointF(lay.keyStart[k], 0.0),
                                pm);
            if (col.alpha() != 0)
                painter->fillRect(toWidget(lay.keyRects[k]), col);
        } else {
            if (lay.keyStartF[k] >= clip1 || lay.keyEndF[k] <= clip0)
                continue;
            if (black)
                paintTinyBlackKey(painter, lay.keyRectsF[k]);
            else
                paintTinyWhiteKey(painter, lay.keyRectsF[k], keyState(i));
            if (col.alpha() != 0)
                painter->fillRect(toWidget(lay.keyRectsF[k]), col);
        }
    }
}

QPixmap Claviature::newKeyPicture(int width, int height, double dpr, const QColor& fill) const
{
    const bool vertical = m_orient == Qt::Vertical;
    QPixmap pm(int(std::ceil((vertical ? height : width) * dpr)),
               int(std::ceil((vertical ? width : height) * dpr)));
    pm.setDevicePixelRatio(dpr);
    pm.fill(fill);
    return pm;
}

void Claviature::beginKeyPicture(QPainter& painter, int width) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_orient == Qt::Vertical) {
        painter.translate(0, width);
        painter.rotate(-90);
    }
}

const QPixmap& Claviature::getWhiteKeyPixmap(int width, int state, double dpr)
{
    QPixmap& pm = m_whitePixmaps[width * 8 + state];
    if (pm.isNull()) {
        const int h = int(m_layout.clavBreadth);
        pm = newKeyPicture(width, h, dpr, kGapCol);
        QPainter p(&pm);
        beginKeyPicture(p, width);
        paintWhiteKey(&p, QRectF(0, 0, width, h), state);
    }
    return pm;
}

const QPixmap& Claviature::getBlackKeyPixmap(int width, int state, double dpr)
{
    QPixmap& pm = m_blackPixmaps[width * 8 + state];
    if (pm.isNull()) {
        const int full = width + blackShadowWidth(width);
        const int h = m_layout.blackKeyLength;
        pm = newKeyPicture(full, h, dpr, Qt::transparent);
        QPainter p(&pm);
        beginKeyPicture(p, full);
        paintBlackKey(&p, QRectF(0, 0, width, h), state);
    }
    return pm;
}

void Claviature::paintWhiteKey(QPainter* painter, const QRectF& rect, int state) const
{
    double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const bool pressed = state & 1;
    const double kw = m_linearFrq ? w : m_layout.semitoneWidth * 12.0 / 7.0;
    const double s = m_flatKeys ? kw : std::min(h, kw);
    painter->fillRect(rect, kGapCol);
    if (!m_flatKeys && h > 1.0)
        h -= 1.0; // a dark line stays at the front
    const double h0 = h;
    if (s > 15.0) {
        x += 1.0; // a dark gap on both sides
        w -= 2.0;
    }
    const double r = s / 10.0;
    if (pressed && !m_flatKeys)
        h -= r / 2.0; // the key goes down

    const QColor face0(215, 210, 200), face1(245, 240, 230);
    if (!m_flatKeys) {
        QPainterPath path;
        path.moveTo(x + 0.5, y);
        path.lineTo(x + 0.5, y + h - 1.5 - r);
        path.arcTo(QRectF(x + 0.5, y + h - 1.5 - 2 * r, 2 * r, 2 * r), 180, 90);
        path.lineTo(x + w - 1.5 - r, y + h - 1.5);
        path.arcTo(QRectF(x + w - 1.5 - 2 * r, y + h - 1.5 - 2 * r, 2 * r, 2 * r), 270, 90);
        path.lineTo(x + w - 1.5, y);
        path.closeSubpath();
        painter->fillPath(path, makeGradient(QPointF(x, y), QPointF(x + w, y + h), face0, face1));
    } else {
        painter->fillRect(QRectF(x + 0.5, y, w - 2, h),
                          makeGradient(QPointF(x, y), QPointF(x + w, y), face0, face1));
    }

    const double u = kw / 12.0;
    const double e = m_flatKeys ? 0.0 : std::max(r, 1.5);
    if (!(state & 2)) {
        const double t = u > 1.0 ? u : 1.0;
        const double o = u > 1.0 ? std::min(u - 1.0, 5.0) : 0.0;
        painter->fillRect(QRectF(x + o, y - e, t, h), Qt::white);
    }
    const double v = std::clamp(u, 1.0, 60.0);
    painter->fillRect(QRectF(x + w - 0.5 - v, y - e, v, h),
                      pressed ? QColor(230, 230, 230) : QColor(211, 211, 211));
    if (state & 2)
        painter->fillRect(QRectF(x, y, w / 2, h0),
                          makeGradient(QPointF(x, y), QPointF(x + w / 2, y), QColor(0, 0, 0, 100),
                                       QColor(0, 0, 0, 0)));
}

void Claviature::paintBlackKey(QPainter* painter, const QRectF& rect, int state) const
{
    const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const bool pressed = state & 1;
    const double s = m_linearFrq ? w : m_layout.semitoneWidth;
    const double q = m_flatKeys ? s : std::min(s, h);
    const double r = std::max(q / 10.0, 1.0);
    const double a = std::min(s / 12.0, 6.0);
    const double Y = y + h; // the front

    const QColor body0(64, 64, 64), body1(0, 0, 0);
    if (!m_flatKeys) {
        QPainterPath path;
        path.moveTo(x, y);
        path.lineTo(x, Y - r);
        path.arcTo(QRectF(x, Y - 2 * r, 2 * r, 2 * r), 180, 90);
        path.lineTo(x + w - r, Y);
        path.arcTo(QRectF(x + w - 2 * r, Y - 2 * r, 2 * r, 2 * r), 270, 90);
        path.lineTo(x + w, y);
        path.closeSubpath();
        painter->fillPath(path, makeGradient(QPointF(x, y), QPointF(x + w, Y), body0, body1));
    } else {
        painter->fillRect(rect, makeGradient(QPointF(x, y), QPointF(x + w, y), body0, body1));
    }

    if (q > 3.0 && !m_flatKeys) { // the front bevel
        const double f = (pressed ? 0.3 : 0.6) * q;
        QPainterPath path;
        path.moveTo(x + a, Y - a);
        path.cubicTo(x + a, Y - f, x + w - a, Y - f, x + w - a, Y - a);
        path.closeSubpath();
        painter->fillPath(path, QColor(36, 36, 36));
    }
    if (q > 3.0) { // the highlight
        const QLinearGradient grad =
            pressed ? makeGradient(QPointF(x + a, y), QPointF(x + 2 * a + 0.2 * q, y),
                                   QColor(64, 64, 64), QColor(128, 128, 128))
                    : makeGradient(QPointF(x + a, y), QPointF(x + 2 * a + 0.2 * q, y),
                                   QColor(128, 128, 128), QColor(255, 255, 255));
        if (!m_flatKeys) {
            const double t = q / 6.0;
            const double k = pressed ? 0.35 : 1.0;
            const double b = Y - q / 8.0;
            QPainterPath path;
            path.moveTo(x + a, y);
            path.lineTo(x + a, b);
            path.cubicTo(x + a, b - k * t, x + 2 * a + 0.1 * q, b - 2 * k * t, x + 2 * a + 0.3 * q,
                         b - 2 * k * t);
            path.cubicTo(x + 2 * a, b - 2 * k * t, x + 2 * a, b - (2 * k + 1) * t, x + 2 * a,
                         b - (2 * k + 2) * t);
            path.lineTo(x + 2 * a, y);
            path.closeSubpath();
            painter->fillPath(path, grad);
        } else {
            painter->fillRect(QRectF(x + a, y, a, h), grad);
        }
    }

    // The shadow on the white key above: short on a raised key, long on a sunk one.
    const double d = s * (state & 2 ? 0.33 : state & 4 ? 1.0 : 0.5);
    const int alpha = state & 2 ? 60 : 100;
    QLinearGradient grad(QPointF(x + w, y), QPointF(x + w + d, y));
    grad.setColorAt(0.0, QColor(0, 0, 0, alpha));
    grad.setColorAt(0.2, QColor(0, 0, 0, alpha));
    grad.setColorAt(1.0, QColor(0, 0, 0, 0));
    if (!m_flatKeys) {
        QPainterPath path;
        path.moveTo(x + w, Y - r / 2);
        path.cubicTo(x + w + d, Y - r / 2 - q / 2, x + w + d, Y - r / 2 - q / 2, x + w + d,
                     Y - r / 2 - q);
        path.lineTo(x + w + d, y);
        path.lineTo(x + w, y);
        path.closeSubpath();
        painter->fillPath(path, grad);
    } else {
        painter->fillRect(QRectF(x + w, y, d, h), grad);
    }
}

void Claviature::paintTinyWhiteKey(QPainter* painter, const QRectF& rect, int state) const
{
    double len = rect.height();
    if (!m_flatKeys) {
        if (len > 1.0)
            len -= 1.0;
        if ((state & 1) && len > 1.0)
            len -= 1.0;
        len -= 1.5;
    }
    painter->fillRect(toWidget(QRectF(rect.x() + 0.1, rect.y(), rect.width() - 0.3, len)),
                      QColor(230, 225, 215));
}

void Claviature::paintTinyBlackKey(QPainter* painter, const QRectF& rect) const
{
    painter->fillRect(toWidget(rect), QColor(32, 32, 32));
}

void Claviature::paintCMarkers(QPainter* painter, const QRect& paintRect) const
{
    const std::vector<Label>& labels = m_layout.labels;
    if (labels.empty())
        return;
    CPainterFontGuard fontGuard(painter, m_layout.markerFont);
    CPainterPenGuard penGuard(painter, QColor(0, 0, 0), 1.0);
    for (const Label& label : labels) {
        if (!label.rect.intersects(paintRect))
            continue;
        fontGuard.change(label.font);
        penGuard.changeCol(label.colour, 1.0);
        painter->drawText(label.rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip,
                          label.text);
    }
}

// --- Mouse, pedal and hover texts -------------------------------------------------------

int Claviature::keyIndexAt(const QPoint& pos) const
{
    const int pitch = getPitchAt(pos.x(), pos.y());
    return pitch == INT_MIN ? -1 : pitch - m_lowPitch;
}

void Claviature::updateHover(const QPoint& pos)
{
    const int key = keyIndexAt(pos);
    const QCursor cursor = key < 0 ? QCursor(Qt::ArrowCursor) : m_keyCursors[size_t(key)];
    if (cursor.shape() == Qt::BitmapCursor || cursor.shape() != this->cursor().shape())
        setCursor(cursor);
    if (key == m_hoverKey)
        return;
    m_hoverKey = key;
    updateStatusText();
}

void Claviature::mousePressEvent(QMouseEvent* event)
{
    // The key under the pointer, also when no move came before the press (a touch).
    updateHover(event->pos());
    if (m_hoverKey >= 0)
        emit si_keyClicked(pitchOf(m_hoverKey), event->button());
    if (event->button() != Qt::LeftButton)
        return;
    m_mouseDown = true;
    if (m_hoverKey < 0 || m_mouseMode == 0)
        return;
    if (m_mouseMode == 2 && m_pedal)
        setKeyDown(m_hoverKey, !m_pressed[size_t(m_hoverKey)]);
    else
        setKeyDown(m_hoverKey, true);
}

void Claviature::mouseMoveEvent(QMouseEvent* event)
{
    // A move without the left button while it counts as down: its release went elsewhere.
    if (m_mouseDown && !(event->buttons() & Qt::LeftButton))
        endHold();
    const int oldKey = m_hoverKey;
    updateHover(event->pos());
    if (m_mouseDown && m_hoverKey != oldKey)
        moveHeldKey(oldKey);
}

void Claviature::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_mouseDown)
        endHold();
}

void Claviature::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    const int oldKey = m_hoverKey;
    m_hoverKey = -1;
    updateStatusText();
    // Leaving with the button down is moving off the keys.
    if (m_mouseDown && oldKey >= 0)
        moveHeldKey(oldKey);
}

void Claviature::moveHeldKey(int oldKey)
{
    if (m_mouseMode == 0)
        return;
    if (m_mouseMode == 2 && m_pedal) {
        // Every key entered toggles; the one left behind stays as it is.
        if (m_hoverKey >= 0)
            setKeyDown(m_hoverKey, !m_pressed[size_t(m_hoverKey)]);
        return;
    }
    // A glissando: the held key moves on.
    if (oldKey >= 0)
        setKeyDown(oldKey, false);
    if (m_hoverKey >= 0)
        setKeyDown(m_hoverKey, true);
}

void Claviature::endHold()
{
    m_mouseDown = false;
    const bool held = m_mouseMode == 1 || (m_mouseMode == 2 && !m_pedal);
    if (held && m_hoverKey >= 0)
        setKeyDown(m_hoverKey, false);
}

void Claviature::setKeyDown(int index, bool down)
{
    // A slot of an earlier signal may have changed the range.
    if (index < 0 || index >= m_numKeys || m_pressed[size_t(index)] == down)
        return;
    m_pressed[size_t(index)] = down;
    update();
    if (down)
        emit si_keyPressed(pitchOf(index));
    else
        emit si_keyReleased(pitchOf(index));
}

void Claviature::on_updatePedal()
{
    const bool wasDown = m_pedal;
    Qt::KeyboardModifiers mods = getKeyboardModifiers();
    if (CModifierKeyTracker* tracker = CModifierKeyTracker::instance())
        mods |= tracker->modifiers();
    if (mods & Qt::ControlModifier) {
        m_pedal = true;
        return;
    }
    m_pedal = mods & Qt::ShiftModifier;
    if (m_mouseMode != 2 || !wasDown || m_pedal)
        return;
    // The pedal went up: every key goes up but the one the left button still holds.
    for (int i = 0; i < m_numKeys; i++) {
        if (m_pressed[size_t(i)] && !(m_mouseDown && i == m_hoverKey))
            setKeyDown(i, false);
    }
}

void Claviature::updateStatusText()
{
    if (m_statusFlags == 0 || !m_statusBar)
        return;
    QString text;
    const auto append = [&text](const QString& part) {
        if (!text.isEmpty())
            text += QStringLiteral("   ");
        text += part;
    };
    if (m_hoverKey >= 0) {
        const int pitch = pitchOf(m_hoverKey);
        if (m_statusFlags & 1) {
            const QString name = m_toneNames.size() == 12
                                     ? m_toneNames[size_t(getPitchClass(pitch))]
                                     : getPitchClassName(m_englishToneNames, pitch);
            append(tr("Taste: %1 (%2)").arg(name, QString::number(getOctave(pitch))));
        }
        if ((m_statusFlags & 2) && pitch >= 0 && pitch <= 127)
            append(tr("Midi-Nr: %1").arg(pitch));
        if ((m_statusFlags & 4) && m_mouseMode == 2)
            append(
                tr("Halte-Pedal: %1-Taste verwenden.").arg(getModifierText(Qt::ControlModifier)));
    }
    if (text.isEmpty())
        m_statusBar->clearMessage();
    else
        m_statusBar->showMessage(text);
}

#include "Claviature.moc"
