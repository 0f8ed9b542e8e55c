// Draws the pictures of the sound set-up wizard, our own artwork, into a
// resource folder:
//   images/QuoriloCube.png            the welcome picture
//   images/soundWithHeadphones.png    singing with headphones and a microphone
//   images/soundWithSpeakers.png      singing into a close microphone, speakers far away
//   images/helpMenuGo_de.png, _en.png the help menu with its getting-started entries, its
//                                     texts those of the main window's menu in German and
//                                     in English (the build's catalogue)
//   images/soundWizardNoteNone.png    a keyboard section of three white keys, none lit,
//   images/soundWizardNote0..3.png    and with the key of beat 0..3 lit (left, middle,
//                                     right, middle): key centres at x = 11, 50, 89, under
//                                     the landing points of the calibration ball
//   images/wizardBackground.png       the strip beside the wizard's pages
// (The sound tool bar's icons are SVGs of resources/gui/icons, drawn by svgicons.py.)
//
// Usage: tool_soundwizardart <folder>   (resources/gui/make_soundwizard_art.sh runs it)
// Texts use the Liberation Sans files of fonts-liberation2, so the output does not depend
// on the fonts the desktop has configured.
#include "foundation/CCatalogues.h"
#include "shell/helpmenu.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>
#include <cstdio>

namespace {

constexpr double kPi = 3.14159265358979323846;

QString s_outDir;
QString s_family;

bool save(const QImage& image, const QString& name)
{
    const QString path = s_outDir + QLatin1Char('/') + name;
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QImage makeImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void setupPainter(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QFont font(int pixelSize, bool bold = false)
{
    QFont f(s_family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QLinearGradient vGradient(double y0, double y1, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(0.0, y0, 0.0, y1);
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, bottom);
    return g;
}

// --- Small motifs shared by several pictures -------------------------------------------------

// A head in profile facing right, its crown centre at (cx, cy), radius r.
void drawHead(QPainter& p, double cx, double cy, double r)
{
    QPainterPath head;
    head.addEllipse(QPointF(cx, cy), r, r * 1.08);
    // Nose, lips and chin on the right side.
    QPainterPath face;
    face.moveTo(cx + r * 0.55, cy - r * 0.35);
    face.lineTo(cx + r * 1.22, cy + r * 0.18);
    face.lineTo(cx + r * 0.98, cy + r * 0.32);
    face.lineTo(cx + r * 1.06, cy + r * 0.52);
    face.lineTo(cx + r * 0.92, cy + r * 0.7);
    face.quadTo(cx + r * 0.7, cy + r * 1.1, cx + r * 0.2, cy + r * 1.05);
    face.lineTo(cx, cy);
    face.closeSubpath();
    // Neck and shoulders.
    QPainterPath body;
    body.moveTo(cx - r * 0.45, cy + r * 0.8);
    body.lineTo(cx - r * 0.4, cy + r * 1.45);
    body.quadTo(cx - r * 1.6, cy + r * 1.6, cx - r * 1.7, cy + r * 2.4);
    body.lineTo(cx + r * 1.5, cy + r * 2.4);
    body.quadTo(cx + r * 1.3, cy + r * 1.6, cx + r * 0.4, cy + r * 1.45);
    body.lineTo(cx + r * 0.45, cy + r * 0.9);
    body.closeSubpath();
    const QPainterPath all = head.united(face).united(body);
    p.setPen(QPen(QColor(70, 90, 120), 1.5));
    p.setBrush(vGradient(cy - r, cy + 2.4 * r, QColor(150, 180, 220), QColor(90, 125, 175)));
    p.drawPath(all);
}

// A microphone whose head points to the upper left, head centre (x, y).
void drawMicrophone(QPainter& p, double x, double y, double size, double angleDeg)
{
    p.save();
    p.translate(x, y);
    p.rotate(angleDeg);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(vGradient(-size * 0.1, size * 2.2, QColor(90, 90, 90), QColor(30, 30, 30)));
    QPainterPath handle;
    handle.moveTo(-size * 0.28, size * 0.4);
    handle.lineTo(-size * 0.16, size * 2.2);
    handle.lineTo(size * 0.16, size * 2.2);
    handle.lineTo(size * 0.28, size * 0.4);
    handle.closeSubpath();
    p.drawPath(handle);
    QRadialGradient grille(QPointF(-size * 0.15, -size * 0.15), size * 0.6);
    grille.setColorAt(0.0, QColor(235, 235, 235));
    grille.setColorAt(1.0, QColor(120, 120, 125));
    p.setBrush(grille);
    p.drawEllipse(QPointF(0, 0), size * 0.5, size * 0.5);
    p.setPen(QPen(QColor(90, 90, 95, 160), 0.8));
    for (int i = -2; i <= 2; ++i) {
        const double d = i * size * 0.17;
        const double half = std::sqrt(std::max(0.0, 0.25 * size * size - d * d));
        p.drawLine(QPointF(d, -half), QPointF(d, half));
        p.drawLine(QPointF(-half, d), QPointF(half, d));
    }
    p.restore();
}

// Curved sound waves spreading to the right (or left) from (x, y).
void drawWaves(QPainter& p, double x, double y, int count, double step, bool right,
               const QColor& colour)
{
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= count; ++i) {
        QColor c = colour;
        c.setAlphaF(colour.alphaF() * (1.0 - 0.25 * (i - 1)));
        p.setPen(QPen(c, 2.0, Qt::SolidLine, Qt::RoundCap));
        const double r = i * step;
        const QRectF box(x - r, y - r, 2 * r, 2 * r);
        p.drawArc(box, right ? -40 * 16 : 140 * 16, 80 * 16);
    }
}

// A green tick mark.
void drawTick(QPainter& p, double x, double y, double size)
{
    QPainterPath tick;
    tick.moveTo(x, y + size * 0.5);
    tick.lineTo(x + size * 0.38, y + size * 0.88);
    tick.lineTo(x + size, y);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 140, 60), size * 0.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

// --- Keyboard pictures of the calibration pages ---------------------------------------------

bool drawKeyboards()
{
    const int w = 100;
    const int h = 40;
    const double centres[3] = {11.0, 50.0, 89.0};
    const double keyWidth = 39.0;
    const int litKey[5] = {-1, 0, 1, 2, 1};
    bool ok = true;
    for (int picture = 0; picture < 5; ++picture) {
        QImage image = makeImage(w, h);
        QPainter p(&image);
        setupPainter(p);
        for (int k = 0; k < 3; ++k) {
            const QRectF key(centres[k] - keyWidth / 2 + 0.5, 0.5, keyWidth - 1.0, h - 1.0);
            const bool lit = k == litKey[picture];
            p.setPen(QPen(QColor(90, 90, 90), 1.0));
            if (lit)
                p.setBrush(vGradient(0, h, QColor(255, 236, 140), QColor(255, 170, 40)));
            else
                p.setBrush(vGradient(0, h, QColor(255, 255, 255), QColor(226, 226, 226)));
            p.drawRoundedRect(key, 2.5, 2.5);
        }
        // The black keys between them.
        for (int k = 0; k < 2; ++k) {
            const double x = (centres[k] + centres[k + 1]) / 2;
            const QRectF key(x - 7.5, -2.0, 15.0, h * 0.6 + 2.0);
            p.setPen(QPen(QColor(10, 10, 10), 1.0));
            p.setBrush(vGradient(0, h * 0.6, QColor(80, 80, 80), QColor(20, 20, 20)));
            p.drawRoundedRect(key, 2.0, 2.0);
        }
        p.end();
        const QString name = picture == 0
                                 ? QStringLiteral("images/soundWizardNoteNone.png")
                                 : QStringLiteral("images/soundWizardNote%1.png").arg(picture - 1);
        ok &= save(image, name);
    }
    return ok;
}

// --- The welcome cube ----------------------------------------------------------------------

// Maps the unit square (0..100 both ways) onto the parallelogram o, o + a, o + b.
QTransform faceTransform(const QPointF& o, const QPointF& a, const QPointF& b)
{
    return QTransform(a.x() / 100.0, a.y() / 100.0, b.x() / 100.0, b.y() / 100.0, o.x(), o.y());
}

bool drawCube()
{
    const int size = 180;
    QImage image = makeImage(size, size);
    QPainter p(&image);
    setupPainter(p);

    const double s = 78.0; // edge length
    const QPointF top(90.0, 12.0);
    const QPointF right(std::cos(kPi / 6) * s, std::sin(kPi / 6) * s);
    const QPointF left(-right.x(), right.y());
    const QPointF down(0.0, s);
    const QPointF centre = top + right + left;

    // Shadow.
    QRadialGradient shadow(QPointF(90, 168), 70);
    shadow.setColorAt(0.0, QColor(0, 0, 0, 70));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(90, 166), 80, 12);

    // The three faces, each a parallelogram from a corner along two edges.
    const auto face = [&](const QPointF& o, const QPointF& a, const QPointF& b, const QColor& c1,
                          const QColor& c2) {
        QPolygonF poly;
        poly << o << o + a << o + a + b << o + b;
        QLinearGradient g(o, o + a + b);
        g.setColorAt(0.0, c1);
        g.setColorAt(1.0, c2);
        p.setPen(QPen(QColor(15, 40, 90), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPolygon(poly);
    };
    const QPointF topLeft = top + left;
    face(topLeft, right, -left, QColor(170, 225, 255), QColor(110, 185, 245));           // top
    face(topLeft, centre - topLeft, down, QColor(70, 145, 225), QColor(40, 100, 185));   // left
    face(centre, top + right - centre, down, QColor(40, 100, 190), QColor(25, 65, 140)); // right

    // Top face: four piano keys, C to F.
    p.save();
    p.setTransform(faceTransform(topLeft, right, -left), true);
    p.setPen(QPen(QColor(60, 60, 60), 0.8));
    p.setBrush(QColor(250, 250, 250));
    for (int k = 0; k < 4; ++k)
        p.drawRect(QRectF(12 + k * 19, 12, 19, 76));
    p.setBrush(QColor(30, 30, 30));
    for (int k = 0; k < 2; ++k)
        p.drawRect(QRectF(26 + k * 19, 12, 10, 44));
    p.restore();

    // Left face: a staff with three notes.
    p.save();
    p.setTransform(faceTransform(topLeft, centre - topLeft, down), true);
    p.setPen(QPen(QColor(230, 240, 255), 1.6));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(12, 28 + i * 10), QPointF(88, 28 + i * 10));
    p.setBrush(QColor(255, 255, 255));
    const double notes[3][2] = {{30, 68}, {52, 58}, {74, 48}};
    for (const auto& nt : notes) {
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(nt[0], nt[1]), 6.5, 5.0);
        p.setPen(QPen(QColor(255, 255, 255), 2.0));
        p.drawLine(QPointF(nt[0] + 6, nt[1]), QPointF(nt[0] + 6, nt[1] - 30));
    }
    p.restore();

    // Right face: target bars and a sung pitch curve over them.
    p.save();
    p.setTransform(faceTransform(centre, top + right - centre, down), true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 210, 90, 200));
    const double bars[3][3] = {{12, 66, 26}, {40, 52, 24}, {66, 38, 22}};
    for (const auto& b : bars)
        p.drawRoundedRect(QRectF(b[0], b[1] - 4, b[2], 8), 3, 3);
    QPainterPath curve;
    curve.moveTo(10, 74);
    for (int x = 11; x <= 90; ++x) {
        double target = x < 38 ? 66 : (x < 64 ? 52 : 38);
        const double local = x < 38 ? x - 10 : (x < 64 ? x - 38 : x - 64);
        curve.lineTo(x, target + 6 * std::exp(-local / 5.0) * std::cos(local / 1.6));
    }
    p.setPen(QPen(QColor(255, 255, 255), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    p.restore();
    p.end();
    return save(image, QStringLiteral("images/QuoriloCube.png"));
}

// --- The two set-ups of page 1 ---------------------------------------------------------------

// A laptop seen from the side-front at (x, y) = bottom centre.
void drawLaptop(QPainter& p, double x, double y)
{
    p.setPen(QPen(QColor(60, 60, 70), 1.2));
    p.setBrush(vGradient(y - 46, y - 8, QColor(120, 130, 150), QColor(70, 80, 100)));
    p.drawRoundedRect(QRectF(x - 30, y - 48, 60, 40), 3, 3);
    p.setBrush(vGradient(y - 44, y - 12, QColor(150, 200, 250), QColor(90, 140, 210)));
    p.drawRect(QRectF(x - 26, y - 44, 52, 32));
    // A pitch curve on the screen.
    QPainterPath curve;
    curve.moveTo(x - 22, y - 20);
    for (int i = 1; i <= 44; ++i)
        curve.lineTo(x - 22 + i, y - 28 + 6 * std::sin(i / 5.0));
    p.setPen(QPen(QColor(255, 255, 255), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    p.setPen(QPen(QColor(60, 60, 70), 1.2));
    p.setBrush(vGradient(y - 8, y, QColor(170, 175, 185), QColor(110, 115, 125)));
    QPolygonF base;
    base << QPointF(x - 34, y - 8) << QPointF(x + 34, y - 8) << QPointF(x + 40, y)
         << QPointF(x - 40, y);
    p.drawPolygon(base);
}

bool drawHeadphonesPicture()
{
    const int w = 280;
    const int h = 110;
    QImage image = makeImage(w, h);
    QPainter p(&image);
    setupPainter(p);

    const double hx = 60;
    const double hy = 34;
    const double r = 20;
    drawHead(p, hx, hy, r);
    // Headphones: band over the crown, cup on the ear.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 40, 45), 4.0, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(hx - r - 3, hy - r - 6, 2 * r + 6, 2 * r + 8), 20 * 16, 140 * 16);
    p.setPen(QPen(QColor(20, 20, 20), 1.2));
    p.setBrush(vGradient(hy - 10, hy + 12, QColor(90, 90, 100), QColor(30, 30, 35)));
    p.drawRoundedRect(QRectF(hx - 9, hy - 8, 14, 22), 5, 5);
    // Cable from the cup to the laptop.
    QPainterPath cable;
    cable.moveTo(hx - 2, hy + 14);
    cable.cubicTo(hx + 10, hy + 70, 180, 110, 206, 92);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 40, 45), 1.6));
    p.drawPath(cable);
    // A microphone in front of the mouth.
    drawMicrophone(p, hx + 44, hy + 12, 10, -50);
    drawLaptop(p, 230, 100);
    drawTick(p, 252, 8, 18);
    p.end();
    return save(image, QStringLiteral("images/soundWithHeadphones.png"));
}

// A loudspeaker box with its front facing left.
void drawSpeaker(QPainter& p, double x, double y)
{
    p.setPen(QPen(QColor(40, 30, 20), 1.2));
    p.setBrush(vGradient(y, y + 56, QColor(150, 110, 70), QColor(95, 65, 40)));
    p.drawRoundedRect(QRectF(x, y, 32, 56), 3, 3);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(x + 16, y + 14), 7, 7);
    p.drawEllipse(QPointF(x + 16, y + 38), 11, 11);
    p.setBrush(QColor(110, 110, 110));
    p.drawEllipse(QPointF(x + 16, y + 38), 4, 4);
}

bool drawSpeakersPicture()
{
    const int w = 280;
    const int h = 110;
    QImage image = makeImage(w, h);
    QPainter p(&image);
    setupPainter(p);

    const double hx = 50;
    const double hy = 34;
    drawHead(p, hx, hy, 20);
    // Hand-held microphone right at the mouth.
    drawMicrophone(p, hx + 30, hy + 14, 9, -62);
    // The speakers far away, playing softly.
    drawSpeaker(p, 196, 40);
    drawSpeaker(p, 238, 40);
    drawWaves(p, 196, 74, 2, 7.0, false, QColor(100, 100, 100, 200));
    // The distance between them.
    p.setPen(QPen(QColor(80, 80, 80), 1.2, Qt::DashLine));
    p.drawLine(QPointF(100, 100), QPointF(186, 100));
    p.setPen(QPen(QColor(80, 80, 80), 1.2));
    p.setBrush(QColor(80, 80, 80));
    QPolygonF a1;
    a1 << QPointF(96, 100) << QPointF(104, 96) << QPointF(104, 104);
    QPolygonF a2;
    a2 << QPointF(190, 100) << QPointF(182, 96) << QPointF(182, 104);
    p.drawPolygon(a1);
    p.drawPolygon(a2);
    p.end();
    return save(image, QStringLiteral("images/soundWithSpeakers.png"));
}

// --- The help menu ---------------------------------------------------------------------------

struct MenuEntry
{
    QString text; // empty: a separator
    bool marked;
};

// A text of the main window's menus in the current language, as the menu shows it.
QString menuText(const char* source)
{
    QString text = QCoreApplication::translate(g_helpMenuContext, source);
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The help menu in the current language, from the list the main window builds it from;
// the getting-started chapters and the video, which the page recommends, are marked.
bool drawHelpMenu(const QString& name)
{
    QVector<MenuEntry> entries;
    for (const CHelpMenuEntry& e : helpMenuEntries()) {
        const bool marked =
            e.id == CHelpMenuEntry::goPractModeFree || e.id == CHelpMenuEntry::goPractModeSpec
            || e.id == CHelpMenuEntry::goCourseZelta || e.id == CHelpMenuEntry::video;
        entries.push_back({e.text ? menuText(e.text) : QString(), marked});
    }
    const QString extras = menuText(g_extrasMenuTitle);
    const QString help = menuText(g_helpMenuTitle);
    const QFont menuFont = font(12);
    const QFontMetricsF fm(menuFont);
    double textWidth = 0;
    for (const MenuEntry& e : entries)
        textWidth = std::max(textWidth, fm.horizontalAdvance(e.text));
    const double rowH = 19;
    const double sepH = 7;
    const double barH = 24;
    double menuH = 6;
    for (const MenuEntry& e : entries)
        menuH += e.text.isEmpty() ? sepH : rowH;
    const double extrasW = fm.horizontalAdvance(extras) + 20;
    const double helpW = fm.horizontalAdvance(help) + 20;
    const double menuX = 8 + extrasW;
    const double menuW = std::ceil(textWidth + 48);
    const int w = int(std::ceil(menuX + menuW + 12));
    const int h = int(std::ceil(barH + menuH + 12));

    QImage image = makeImage(w, h);
    QPainter p(&image);
    setupPainter(p);
    p.setFont(menuFont);

    // The menu bar, fading out to the left.
    QLinearGradient barFill(0, 0, w, 0);
    barFill.setColorAt(0.0, QColor(240, 240, 240, 0));
    barFill.setColorAt(0.25, QColor(240, 240, 240, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(barFill);
    p.drawRect(QRectF(0, 0, w, barH));
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRectF(8, 0, extrasW, barH), Qt::AlignCenter, extras);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 120, 200));
    p.drawRoundedRect(QRectF(menuX, 2, helpW, barH - 2), 3, 3);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(menuX, 0, helpW, barH), Qt::AlignCenter, help);

    // The open menu with its shadow.
    const QRectF menu(menuX, barH, menuW, menuH);
    p.setPen(Qt::NoPen);
    for (int i = 4; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 14));
        p.drawRoundedRect(menu.translated(i, i), 3, 3);
    }
    p.setPen(QPen(QColor(150, 150, 150), 1.0));
    p.setBrush(QColor(252, 252, 252));
    p.drawRect(menu.adjusted(0.5, 0.5, -0.5, -0.5));
    double y = barH + 3;
    for (const MenuEntry& e : entries) {
        if (e.text.isEmpty()) {
            p.setPen(QPen(QColor(200, 200, 200), 1.0));
            p.drawLine(QPointF(menuX + 6, y + sepH / 2), QPointF(menuX + menuW - 6, y + sepH / 2));
            y += sepH;
            continue;
        }
        const QRectF row(menuX + 3, y, menuW - 6, rowH);
        if (e.marked) {
            p.setPen(QPen(QColor(230, 150, 20), 1.5));
            p.setBrush(QColor(255, 226, 140));
            p.drawRoundedRect(row.adjusted(1, 1, -1, -1), 4, 4);
        }
        p.setFont(font(12, e.marked));
        p.setPen(e.marked ? QColor(20, 20, 20) : QColor(110, 110, 110));
        p.drawText(row.adjusted(24, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, e.text);
        y += rowH;
    }
    p.end();
    return save(image, name);
}

// German is the language of the program's texts; English comes from the catalogue the
// build makes.
bool drawHelpMenus()
{
    bool ok = drawHelpMenu(QStringLiteral("images/helpMenuGo_de.png"));
    const CCatalogues english(QStringLiteral("en"), QStringLiteral(QUORILO_TRANSLATION_DIR));
    if (!english.getLoaded().contains(QStringLiteral("Quorilo_en"))) {
        std::fprintf(stderr, "the English catalogue is missing in %s\n", QUORILO_TRANSLATION_DIR);
        return false;
    }
    ok &= drawHelpMenu(QStringLiteral("images/helpMenuGo_en.png"));
    return ok;
}

// --- The strip beside the pages --------------------------------------------------------------

bool drawBackground()
{
    const int w = 150;
    const int h = 440;
    QImage image = makeImage(w, h);
    QPainter p(&image);
    setupPainter(p);

    // A soft blue band that fades out at the top, the bottom and the right edge.
    QLinearGradient band(0, 0, 0, h);
    band.setColorAt(0.0, QColor(200, 225, 250, 0));
    band.setColorAt(0.15, QColor(200, 225, 250, 255));
    band.setColorAt(0.85, QColor(170, 205, 245, 255));
    band.setColorAt(1.0, QColor(170, 205, 245, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRect(QRectF(0, 0, w, h));
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient fade(0, 0, w, 0);
    fade.setColorAt(0.0, QColor(0, 0, 0, 255));
    fade.setColorAt(0.7, QColor(0, 0, 0, 255));
    fade.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setBrush(fade);
    p.drawRect(QRectF(0, 0, w, h));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // A staff running down the strip with a few notes, then the microphone below.
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.4));
    for (int i = 0; i < 5; ++i) {
        const double y = 90 + i * 9;
        QPainterPath line;
        line.moveTo(0, y);
        line.cubicTo(50, y - 25, 90, y + 20, w, y - 10);
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
    }
    p.setBrush(QColor(255, 255, 255, 230));
    const double notes[4][2] = {{28, 102}, {58, 98}, {88, 103}, {116, 90}};
    for (const auto& n : notes) {
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(n[0], n[1]), 5.5, 4.2);
        p.setPen(QPen(QColor(255, 255, 255, 230), 1.6));
        p.drawLine(QPointF(n[0] + 5, n[1]), QPointF(n[0] + 5, n[1] - 24));
    }
    drawMicrophone(p, 66, 250, 26, -20);
    drawWaves(p, 66, 250, 3, 26.0, true, QColor(255, 255, 255, 220));
    drawWaves(p, 66, 250, 3, 26.0, false, QColor(255, 255, 255, 220));
    // A pitch curve near the bottom.
    QPainterPath curve;
    curve.moveTo(10, 370);
    for (int x = 11; x <= 140; ++x)
        curve.lineTo(x, 370 - 14 * std::sin(x / 16.0) * std::exp(-x / 140.0));
    p.setPen(QPen(QColor(255, 255, 255, 220), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    p.end();
    return save(image, QStringLiteral("images/wizardBackground.png"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tool_soundwizardart <folder>\n");
        return 2;
    }
    s_outDir = QString::fromLocal8Bit(argv[1]);
    const QString fonts = QStringLiteral("/usr/share/fonts/truetype/liberation2/");
    const int regular =
        QFontDatabase::addApplicationFont(fonts + QStringLiteral("LiberationSans-Regular.ttf"));
    QFontDatabase::addApplicationFont(fonts + QStringLiteral("LiberationSans-Bold.ttf"));
    if (regular < 0) {
        std::fprintf(stderr, "Liberation Sans not found (package fonts-liberation2)\n");
        return 1;
    }
    s_family = QFontDatabase::applicationFontFamilies(regular).value(0);
    QDir().mkpath(s_outDir + QStringLiteral("/images"));

    bool ok = drawKeyboards();
    ok &= drawCube();
    ok &= drawHeadphonesPicture();
    ok &= drawSpeakersPicture();
    ok &= drawHelpMenus();
    ok &= drawBackground();
    return ok ? 0 : 1;
}
