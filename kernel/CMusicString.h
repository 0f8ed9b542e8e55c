#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

// A text drawn with a text font in which every "#" and every "b" is drawn as a sharp or
// flat sign of the notation font, for pitch names such as "F#" or "Eb".
class CMusicString
{
public:
    CMusicString() = default;
    CMusicString(const CMusicString&) = delete;
    CMusicString& operator=(const CMusicString&) = delete;

    void setFont(const QFont& font);
    // Draws the text anchored at (x, y): the alignment holds Qt::AlignLeft,
    // Qt::AlignHCenter or Qt::AlignRight, and optionally Qt::AlignTop, Qt::AlignBottom or
    // Qt::AlignVCenter. The font must be set.
    void draw(QPainter* painter, double x, double y, const QString& text, int alignment);

private:
    // Cuts the text into runs (each sign a run of its own) with their widths; returns
    // the total width.
    double split(const QString& text);

    bool m_init = false;
    QFont m_font;
    int m_pixelSize = 1;
    std::unique_ptr<QFontMetricsF> m_metrics;
    std::vector<QString> m_runs;
    int m_runCount = 0;
    std::vector<double> m_runWidths;
};
