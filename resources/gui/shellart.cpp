// Draws the program icon (eight sizes) and the splash picture:
//   shellart <folder of resources/gui>
// writes icons/main/Quorilo<size>.png and the splash picture of each interface language,
// images/splashScreen.png (German) and images/splashScreen_<code>.png, which differ in the
// line under the name. Built and run by make_shell_art.sh; the program uses the committed
// pictures.

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>

namespace {

const QColor kIndigo(75, 63, 196);
const QColor kTeal(23, 162, 164);
const QColor kGold(255, 200, 64);
const QColor kNight(24, 22, 66);

// The mark: a ring (the Q) whose tail is a sung pitch curve ending in a note head, on a
// rounded square from indigo to teal. Drawn in a unit square scaled to the picture.
void drawMark(QPainter& p, const QRectF& r, bool withBackground)
{
    p.save();
    p.translate(r.topLeft());
    p.scale(r.width(), r.height());
    const double px = 1.0 / r.width(); // one pixel in unit coordinates

    if (withBackground) {
        const double inset = std::min(0.04, px);
        QLinearGradient bg(0, 0, 1, 1);
        bg.setColorAt(0, kIndigo);
        bg.setColorAt(1, kTeal);
        QPainterPath square;
        square.addRoundedRect(QRectF(inset, inset, 1 - 2 * inset, 1 - 2 * inset), 0.22, 0.22);
        p.fillPath(square, bg);
        // A soft light from the top left.
        QRadialGradient shine(0.3, 0.2, 0.7);
        shine.setColorAt(0, QColor(255, 255, 255, 60));
        shine.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillPath(square, shine);
    }

    // Thicker strokes at small sizes keep the mark readable.
    const double ring = std::max(0.11, 1.6 * px);
    QPen pen(Qt::white, ring, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0.45, 0.45), 0.25, 0.25);

    // The tail: a short wavering curve out of the ring towards the lower right.
    QPainterPath tail(QPointF(0.56, 0.60));
    tail.cubicTo(QPointF(0.63, 0.70), QPointF(0.66, 0.62), QPointF(0.72, 0.70));
    tail.cubicTo(QPointF(0.76, 0.75), QPointF(0.77, 0.78), QPointF(0.80, 0.79));
    pen.setWidthF(std::max(0.085, 1.4 * px));
    p.setPen(pen);
    p.drawPath(tail);

    // The note head where the curve arrives.
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.save();
    p.translate(0.81, 0.80);
    p.rotate(-25);
    p.drawEllipse(QPointF(0, 0), 0.095, 0.07);
    p.restore();
    p.restore();
}

QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawMark(p, QRectF(0, 0, size, size), true);
    return image;
}

// The line under the name, by picture: the German one and the other interface languages.
const struct
{
    const char* suffix;
    const char* line;
} kSplashLines[] = {
    {"", "Melodien singen \u2013 hören \u2013 üben"},
    {"_en", "Sing melodies \u2013 listen \u2013 practise"},
};

QImage drawSplash(const QString& family, const QString& line)
{
    const int w = 640;
    const int h = 400;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient bg(0, 0, w, h);
    bg.setColorAt(0, kNight);
    bg.setColorAt(0.6, QColor(52, 42, 128));
    bg.setColorAt(1, QColor(16, 96, 112));
    p.fillRect(image.rect(), bg);

    // A practice plane in the lower half: semitone rows, target tones and a sung curve.
    const double rowH = 12;
    const double plane0 = 200;
    p.setPen(QPen(QColor(255, 255, 255, 22), 1));
    for (int i = 0; i <= 14; ++i)
        p.drawLine(QPointF(0, plane0 + i * rowH + 0.5), QPointF(w, plane0 + i * rowH + 0.5));

    // (start x, length, semitone row from the top)
    const struct
    {
        double x;
        double len;
        int row;
    } tones[] = {{30, 70, 9},  {105, 45, 7}, {155, 45, 5},  {205, 90, 4}, {300, 45, 5},
                 {350, 45, 7}, {400, 70, 9}, {475, 45, 10}, {525, 90, 7}};
    p.setPen(Qt::NoPen);
    for (const auto& t : tones) {
        p.setBrush(QColor(80, 220, 140, 70));
        p.drawRoundedRect(QRectF(t.x, plane0 + t.row * rowH, t.len - 4, rowH), 3, 3);
    }

    // The sung curve: glides between the tones with a little vibrato on long ones.
    QPainterPath curve;
    bool first = true;
    for (const auto& t : tones) {
        const double yc = plane0 + (t.row + 0.5) * rowH;
        for (double x = t.x + 4; x < t.x + t.len - 4; x += 2) {
            const double vib = t.len > 60 ? 2.2 * std::sin((x - t.x) / 5.0) : 0.8 * std::sin(x);
            const QPointF pt(x, yc + vib);
            if (first) {
                curve.moveTo(pt);
                first = false;
            } else {
                curve.lineTo(pt);
            }
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 200, 64, 230), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(curve);

    // Fade the plane into the background at both ends.
    QLinearGradient fade(0, 0, w, 0);
    fade.setColorAt(0, QColor(24, 22, 66, 200));
    fade.setColorAt(0.12, QColor(24, 22, 66, 0));
    fade.setColorAt(0.88, QColor(16, 96, 112, 0));
    fade.setColorAt(1, QColor(16, 96, 112, 200));
    p.fillRect(QRectF(0, plane0 - 2, w, h - plane0 + 2), fade);

    // The mark and the name.
    drawMark(p, QRectF(40, 40, 128, 128), true);
    QFont title(family);
    title.setPixelSize(76);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(196, 48, 420, 90), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Quorilo"));
    QFont sub(family);
    sub.setPixelSize(22);
    p.setFont(sub);
    p.setPen(QColor(220, 225, 255));
    p.drawText(QRectF(200, 132, 420, 34), Qt::AlignLeft | Qt::AlignVCenter, line);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shellart <resources/gui folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QString family = QStringLiteral("Liberation Sans");
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"));
    if (id >= 0)
        family = QFontDatabase::applicationFontFamilies(id).value(0, family);

    for (int size : {16, 20, 24, 32, 48, 64, 128, 256}) {
        const QString path = out + QStringLiteral("/icons/main/Quorilo%1.png").arg(size);
        if (!drawIcon(size).save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    for (const auto& splash : kSplashLines) {
        const QString path =
            out + QStringLiteral("/images/splashScreen%1.png").arg(QLatin1String(splash.suffix));
        if (!drawSplash(family, QString::fromUtf8(splash.line)).save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
