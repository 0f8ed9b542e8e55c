#include "panels/AlterScoreWidget.h"

#include "foundation/CPainterGuards.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "kernel/musicsymbols.h"
#include "panels/AlterClavWidget.h"
#include "panels/CClefPlacement.h"
#include "view/Claviature.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <cstdlib>

AlterScoreWidget::AlterScoreWidget(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    m_clav = new AlterClavWidget(this);
    connect(m_clav, &AlterClavWidget::si_altChanged, this, &AlterScoreWidget::on_altChanged);
    syncClav();
    updateLayout();
}

void AlterScoreWidget::setClef(const CMusicClef& clef)
{
    m_clef = clef;
    syncClav();
    updateLayout();
}

void AlterScoreWidget::setKey(const CMusicKey& key)
{
    m_key = key;
    syncClav();
    updateLayout();
}

void AlterScoreWidget::setAlteration(const CAlteration& alt)
{
    if (alt == m_alt)
        return;
    m_alt = alt;
    syncClav();
    updateLayout();
    emit si_altChanged(m_alt);
}

void AlterScoreWidget::on_altChanged(CAlteration alt)
{
    m_alt = alt;
    updateLayout();
    emit si_altChanged(m_alt);
}

QSize AlterScoreWidget::sizeHint() const
{
    return QSize(m_clefWidth + m_keySigWidth + m_notesWidth, m_clavTop + m_clavHeight);
}

void AlterScoreWidget::syncClav()
{
    const bool wasBlocked = m_clav->blockSignals(true);
    m_clav->setMajor(!m_key.minor);
    m_clav->setAlteration(m_alt);
    m_clav->blockSignals(wasBlocked);
}

void AlterScoreWidget::updateLayout()
{
    const int u = m_space;
    m_clefWidth = roundToInt(4.5 * u);
    m_keySigWidth = u * (std::abs(m_key.fifths) + 1);
    if (m_key.fifths != 0)
        m_keySigWidth += roundToInt(0.5 * u);
    m_noteSpacing = roundToInt(4.5 * u);
    m_notesWidth = 13 * m_noteSpacing;
    m_clavTop = 10 * u + 1;
    m_clavHeight = 12 * u;
    m_midLine = 5 * u;
    m_clav->setGeometry(notesX(), m_clavTop, m_notesWidth, m_clavHeight);
    if (size() != sizeHint())
        updateGeometry();
    update();
}

double AlterScoreWidget::posY(int linePos) const
{
    return m_midLine + 0.5 - linePos * m_space / 2.0;
}

std::vector<AlterScoreWidget::ScaleNote>
AlterScoreWidget::calcScale(const CMusicClef& clef, const CMusicKey& key, const CAlteration& alt)
{
    // The tonic's step within the octave; the minor tonic lies two steps below the major.
    int tonic = getStepInOct(short(4 * key.fifths + 60));
    if (key.minor)
        tonic = getStepInOct(short(tonic + 58));
    // The lowest octave whose notes all lie within the staff positions -7..7.
    int octave = 70;
    for (int k = 0; k <= 70; k += 7) {
        const short low = short(tonic + 25 + k);
        const short high = short(tonic + 32 + k);
        if (clef.getLinePos(high) <= 7 && clef.getLinePos(low) >= -7) {
            octave = k;
            break;
        }
    }
    std::vector<int> keyAlters;
    key.getStepAlters(keyAlters);
    std::vector<int> stepOffsets, alterations;
    alt.getSpelling(stepOffsets, alterations);
    std::vector<int> running = keyAlters;
    const int firstPitch =
        CMusicNote(short(tonic + 25 + octave), short(keyAlters[size_t(tonic)])).getPitch();

    std::vector<ScaleNote> notes(13);
    for (int h = 0; h < 13; ++h) {
        ScaleNote& n = notes[size_t(h)];
        n.note.setFromPitch(key, keyAlters, stepOffsets, alterations, firstPitch + h);
        n.linePos = clef.getLinePos(n.note.step);
        const size_t j = size_t(getStepInOct(n.note.step));
        n.sign = n.note.alteration != running[j];
        running[j] = n.note.alteration;
        if (h == 6) // the upper tonic is read against the key signature again
            running[size_t(tonic)] = keyAlters[size_t(tonic)];
    }
    return notes;
}

std::vector<int> AlterScoreWidget::ledgerPositions(int linePos)
{
    std::vector<int> positions;
    for (int p = -6; p >= linePos; p -= 2)
        positions.push_back(p);
    for (int p = 6; p <= linePos; p += 2)
        positions.push_back(p);
    return positions;
}

void AlterScoreWidget::paintEvent(QPaintEvent* /*event*/)
{
    const int u = m_space;
    const int x0 = notesX();
    QPainter painter(this);
    CPainterAntialiasGuard antialias(&painter, true);
    CPainterPenGuard pen(&painter, QColor(0, 0, 0, 255), 1.0);
    CPainterFontGuard font(&painter, getMusicFont(u));
    const QFontMetricsF metrics(painter.font());
    auto drawGlyph = [&painter](double x, double y, ushort glyph) {
        painter.drawText(QPointF(x, y), QString(QChar(glyph)));
    };

    // The same octave of the keyboard, faded, behind the staff. It is painted at a
    // device pixel ratio of 1: it is only a pale background.
    {
        Claviature faded;
        if (m_key.minor)
            faded.setPitches(-3, 9);
        else
            faded.setPitches(0, 12);
        faded.setFlatKeys(true);
        faded.resize(m_notesWidth, m_clavTop);
        QPixmap picture(faded.size());
        picture.setDevicePixelRatio(1.0);
        picture.fill(Qt::transparent);
        faded.render(&picture);
        painter.drawPixmap(x0, 0, picture);
        painter.fillRect(QRect(x0, 0, m_notesWidth, m_clavTop), QColor(255, 255, 255, 200));
    }

    for (int i = -2; i <= 2; ++i) {
        const double y = m_midLine + 0.5 + i * u;
        drawLineF(&painter, 0.0, y, width(), y);
    }

    // Clef and octave mark stay in the rows above the keyboard.
    CClefPlacement::Header header;
    header.clefX = 2.0 * u;
    header.space = u;
    header.middleY = posY(0);
    header.freeTop = 0.0;
    header.freeBottom = m_clavTop;
    const CClefPlacement::Engraving marks = CClefPlacement::engrave(m_clef, painter.font(), header);
    CClefPlacement::draw(painter, marks);

    ushort keyGlyph = 0;
    std::vector<int> keyPositions;
    m_key.getDrawInfo(m_clef, keyGlyph, keyPositions);
    for (size_t i = 0; i < keyPositions.size(); ++i)
        drawGlyph(m_clefWidth + double(i) * u, posY(keyPositions[i]), keyGlyph);

    const std::vector<ScaleNote> notes = calcScale(m_clef, m_key, m_alt);
    for (size_t h = 0; h < notes.size(); ++h) {
        const ScaleNote& n = notes[h];
        const double y = posY(n.linePos);
        const ushort head = getNoteGlyph(4, n.linePos < 0 ? 1 : -1);
        const double headWidth = metrics.horizontalAdvance(QString(QChar{head}));
        ushort signGlyph = glyphNone;
        double a = 0.0;
        if (n.sign) {
            int advance = 0;
            getAlterGlyph(n.note.alteration, signGlyph, advance);
            a = advance * u / 2.0;
        }
        const double cx = x0 + (double(h) + 0.5) * m_noteSpacing;
        const double left = cx - (headWidth + a) / 2.0;
        for (int p : ledgerPositions(n.linePos)) {
            const double ly = posY(p);
            drawLineF(&painter, left + a - 0.3 * u, ly, left + a + 1.3 * u, ly);
        }
        if (signGlyph != glyphNone)
            drawGlyph(left, y, signGlyph);
        drawGlyph(left + a, y, head);
    }
}
