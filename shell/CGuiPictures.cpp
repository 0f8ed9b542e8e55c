// The pictures behind the two scroll-and-zoom bars: on the time bar a miniature of the
// take or of the target tones (mini tones) or a time scale, on the pitch bar a small
// keyboard.

#include "shell/CGui.h"

#include "foundation/CPixelScale.h"
#include "foundation/appconsts.h"
#include "foundation/numtools.h"
#include "foundation/pitchtools.h"
#include "kernel/CKernel.h"
#include "kernel/CPitchFrame.h"
#include "kernel/CSpToneRating.h"
#include "view/Claviature.h"
#include "view/ScrollZoomWidget.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr int kMiniTonesHeight = 30;
constexpr int kTimeScaleHeight = 20;
constexpr int kClavMinWidth = 15;
constexpr int kClavMaxWidth = 30;
// Rows of the mini tones' vertical scale: the highest pitch's box top, the lowest one's.
constexpr int kMiniTopRow = 1;
constexpr int kMiniBottomRow = 19;
// A box covers its top row and nine rows below.
constexpr int kBoxRows = 9;
// Target tones at most this many pixels wide also show as a stripe two pixels wider on
// each side.
constexpr int kShortTonePixels = 3;
constexpr int kShortToneMargin = 2;

const QColor kBackgrGrey(210, 210, 210);
const QColor kFrameGrey(180, 180, 180);
const QColor kOutlineGrey(128, 128, 128);
const QColor kTimeScaleGrey(150, 150, 150);
const QColor kClavWash(255, 255, 255, 150);

} // namespace

void CGui::on_getXScrZBackgrPixmap(int b, QPixmap*& pPixmap)
{
    pPixmap = makeXScrZBackgrPixmap(b);
}

void CGui::on_getYScrZBackgrPixmap(int b, QPixmap*& pPixmap)
{
    pPixmap = makeYScrZBackgrPixmap(b);
}

QPixmap* CGui::makeXScrZBackgrPixmap(int b) const
{
    // A scale needs two pixels; the bar then keeps its default thickness.
    if (b < 2)
        return nullptr;
    if (m_xScrZState == 0)
        return makeMiniTonesPixmap(b);
    if (m_xScrZState == 1)
        return makeTimeScalePixmap(b);
    return nullptr;
}

QPixmap* CGui::makeMiniTonesPixmap(int b) const
{
    CKernel& kernel = *g_pKernel;
    const CSongDoc& doc = *kernel.getSongDoc();
    const int mode = doc.getPractMode();
    const double duration = doc.getDuration(mode);
    if (!(duration > 0.0))
        return nullptr;

    auto* pixmap = new QPixmap(b, kMiniTonesHeight);
    QPainter painter(pixmap);
    painter.fillRect(0, 0, b, kMiniTonesHeight, kBackgrGrey);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kFrameGrey, 1.0));
    painter.drawLine(QPointF(0.5, 0.0), QPointF(0.5, kMiniTonesHeight));
    painter.drawLine(QPointF(b - 0.5, 0.0), QPointF(b - 0.5, kMiniTonesHeight));

    CPixelScale xScale;
    xScale.init(0, b - 1, 0.0, duration);

    // Free practice: the semitone and the frame error of every pixel column.
    std::vector<int> columnPitch;
    std::vector<double> columnError;
    int low = INT_MAX;
    int high = INT_MIN;
    if (mode == CSongDoc::modeFree) {
        columnPitch.assign(size_t(b), INT_MIN);
        columnError.assign(size_t(b), 0.0);
        const CRatingSettings& rating = doc.getRatingSett();
        CPitchFrame frame;
        for (int i = 0; i < b; ++i) {
            kernel.getRecPitchFrame(xScale.getValue(i), frame, false);
            if (!frame.voiced)
                continue;
            columnPitch[size_t(i)] = frame.discrPitch;
            columnError[size_t(i)] = rating.calcFrameError(frame);
            low = std::min(low, int(frame.discrPitch));
            high = std::max(high, int(frame.discrPitch));
        }
    } else {
        for (int p : doc.getSpTonePitches()) {
            low = std::min(low, p);
            high = std::max(high, p);
        }
    }
    if (low > high)
        return pixmap;
    if (low == high) {
        --low;
        ++high;
    }
    CPixelScale yScale;
    yScale.init(kMiniTopRow, kMiniBottomRow, high, low);
    auto row = [&yScale](int pitch) { return yScale.getPix(pitch); };

    if (mode == CSongDoc::modeFree) {
        const CDisplaySettings& display = doc.getDisplaySett(CSongDoc::modeFree);
        const int ratingKind = display.discrPitch ? display.discrPitchRating : 1;
        const auto& gradient = m_ratingGradient;
        auto colourOf = [&](double error) -> QRgb {
            switch (ratingKind) {
            case 0:
                return m_colNoRating.rgba();
            case 2: {
                const int last = int(gradient.size()) - 1;
                return gradient[size_t(std::clamp(roundToInt(error * last), 0, last))];
            }
            default:
                return (error <= 0.5 ? m_colGood : m_colBad).rgba();
            }
        };

        QImage image(b, kMiniTonesHeight, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        const QRgb outline = kOutlineGrey.rgba();
        auto vertical = [&image, outline](int x, int y) {
            for (int r = y + 1; r <= y + kBoxRows - 1; ++r)
                reinterpret_cast<QRgb*>(image.scanLine(r))[x] = outline;
        };
        for (int i = 0; i < b; ++i) {
            const int pitch = columnPitch[size_t(i)];
            if (pitch == INT_MIN)
                continue;
            const int y = row(pitch);
            const QRgb colour = colourOf(columnError[size_t(i)]);
            for (int r = y + 1; r <= y + kBoxRows - 1; ++r)
                reinterpret_cast<QRgb*>(image.scanLine(r))[i] = colour;
            if (i > 0 && columnPitch[size_t(i - 1)] == pitch && i != b - 1) {
                reinterpret_cast<QRgb*>(image.scanLine(y))[i] = outline;
                reinterpret_cast<QRgb*>(image.scanLine(y + kBoxRows))[i] = outline;
            }
        }
        // The closing edge of a run lies in the first column after it.
        for (int j = 0; j < b; ++j) {
            const int pitch = columnPitch[size_t(j)];
            if (j == 0) {
                if (pitch != INT_MIN)
                    vertical(0, row(pitch));
                continue;
            }
            const int prev = columnPitch[size_t(j - 1)];
            if (pitch == prev && j != b - 1)
                continue;
            if (prev != INT_MIN)
                vertical(j, row(prev));
            if (pitch != INT_MIN)
                vertical(j, row(pitch));
        }
        painter.drawImage(0, 0, image);
        return pixmap;
    }

    // Score mode: short tones as stripes first, then one box per target tone.
    const auto& starts = doc.getSpToneStarts();
    const auto& ends = doc.getSpToneEnds();
    const auto& pitches = doc.getSpTonePitches();
    const int count = int(pitches.size());
    std::vector<int> level(size_t(b), -1);
    bool anyShort = false;
    CSpToneRating toneRating;
    for (int t = 0; t < count; ++t) {
        kernel.getSpToneRating(t, toneRating);
        const int p0 = xScale.getPix(starts[size_t(t)]);
        const int p1 = xScale.getPix(ends[size_t(t)]);
        if (!toneRating.rated || p1 - p0 > kShortTonePixels)
            continue;
        anyShort = true;
        const int toneLevel = toneRating.error > 0.5 ? 1 : 0;
        for (int x = std::max(0, p0 - kShortToneMargin);
             x <= std::min(b - 1, p1 + kShortToneMargin); ++x)
            level[size_t(x)] = std::max(level[size_t(x)], toneLevel);
    }
    if (anyShort) {
        for (int x = 0; x < b; ++x)
            if (level[size_t(x)] >= 0)
                painter.fillRect(x, 0, 1, kMiniTonesHeight,
                                 level[size_t(x)] == 0 ? m_colGood : m_colBad);
    }
    painter.setPen(QPen(kOutlineGrey, 1.0));
    for (int t = 0; t < count; ++t) {
        kernel.getSpToneRating(t, toneRating);
        const double xs = xScale.getPix(starts[size_t(t)]) + 0.5;
        const double xe = xScale.getPix(ends[size_t(t)]) + 0.5;
        const double yt = row(pitches[size_t(t)]) + 0.5;
        if (xe - 1.0 >= xs + 1.0) {
            painter.drawLine(QPointF(xs + 0.99, yt), QPointF(xe - 0.99, yt));
            painter.drawLine(QPointF(xs + 0.99, yt + kBoxRows), QPointF(xe - 0.99, yt + kBoxRows));
        }
        painter.drawLine(QPointF(xs, yt + 1.0), QPointF(xs, yt + kBoxRows - 1));
        painter.drawLine(QPointF(xe, yt + 1.0), QPointF(xe, yt + kBoxRows - 1));
        if (xe - 0.5 > xs + 0.5) {
            const QColor fill = !toneRating.rated         ? QColor(Qt::white)
                                : toneRating.error <= 0.5 ? m_colGood
                                                          : m_colBad;
            painter.fillRect(QRectF(xs + 0.5, yt + 0.5, (xe - 0.5) - (xs + 0.5), kBoxRows - 1),
                             fill);
        }
    }
    return pixmap;
}

QPixmap* CGui::makeTimeScalePixmap(int b) const
{
    const CSongDoc& doc = *g_pKernel->getSongDoc();
    const double totalEnd = m_xScrZWidget ? m_xScrZWidget->totalX2()
                                          : doc.getDuration(doc.getPractMode());
    const double end = totalEnd * doc.getRecTempo(doc.getPractMode());
    if (!(end > 0.0))
        return nullptr;

    auto* pixmap = new QPixmap(b, kTimeScaleHeight);
    pixmap->fill(Qt::transparent);
    QPainter painter(pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QFont font;
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(QPen(kTimeScaleGrey, 1.0));
    const QFontMetrics metrics(font);
    const int labelRoom = metrics.horizontalAdvance(QStringLiteral("00:00,000")) + 5;

    CPixelScale scale;
    scale.init(0, b - 1, 0.0, end);
    std::vector<int> pixels;
    std::vector<int> kinds;
    std::vector<QString> labels;
    scale.calcTimeScaleLines(3, labelRoom, pixels, kinds, labels);

    const double base = kTimeScaleHeight - 0.5;
    painter.drawLine(QPointF(0.0, base), QPointF(b, base));
    static constexpr int kTickLength[3] = {5, 3, 1};
    for (size_t i = 0; i < pixels.size(); ++i) {
        const int x = pixels[i];
        const int kind = std::clamp(kinds[i], 0, 2);
        const double top = kTimeScaleHeight - 1 - kTickLength[kind] + 0.5;
        painter.drawLine(QPointF(x + 0.5, top), QPointF(x + 0.5, base));
        if (kind != 0 || i >= labels.size())
            continue;
        const int w = metrics.horizontalAdvance(labels[i]);
        if (x > w / 2 && x < (b - 1) - w / 2)
            painter.drawText(QRectF(x + 0.5, top, 0.0, 0.0),
                             Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine
                                 | Qt::TextDontClip,
                             labels[i]);
    }
    painter.drawLine(QPointF(0.5, 7.5), QPointF(0.5, base));
    painter.drawLine(QPointF(b - 0.5, 7.5), QPointF(b - 0.5, base));
    return pixmap;
}

QPixmap* CGui::makeYScrZBackgrPixmap(int b) const
{
    const CRecogSettings& recog = g_pKernel->getSongDoc()->getRecogSett();
    const int semitones = recog.getPitchAreaSize();
    if (b < 2 || semitones < 1)
        return nullptr;
    // The keyboard ends on white keys.
    const int low = isBlackKey(recog.pitchMin) ? recog.pitchMin - 1 : recog.pitchMin;
    const int high = isBlackKey(recog.pitchMax) ? recog.pitchMax + 1 : recog.pitchMax;
    const int w = std::clamp(roundToInt(double(b) / semitones * Claviature::keyLengthF()),
                             kClavMinWidth, kClavMaxWidth);

    Claviature clav;
    clav.setOrientation(Qt::Vertical);
    clav.setPitches(low, high);
    clav.setKeyCol(60, g_colRedA150);
    clav.resize(w, b);
    // One picture pixel per bar pixel, also on a scaled desktop.
    QPixmap grabbed(w, b);
    grabbed.setDevicePixelRatio(1.0);
    grabbed.fill(Qt::white);
    clav.render(&grabbed, QPoint(), QRegion(), QWidget::DrawChildren);
    auto* pixmap = new QPixmap(grabbed);
    QPainter painter(pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(0, 0, w, b, kClavWash);
    return pixmap;
}
