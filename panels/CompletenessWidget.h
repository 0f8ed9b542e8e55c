#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>

// A small horizontal bar that shows how much of something is complete: a framed white
// field filled from the left with a blue gradient up to the completed fraction, and a
// centred text, either the percent or "done / all" items. The owner sets the value, the
// item count and the tool tip; the widget only draws.
class CompletenessWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CompletenessWidget(QWidget* parent = nullptr);

    // The completed fraction, limited to 0..1; a value that is not a number shows as 0.
    // Repaints only on a change.
    void setCompleteness(double completeness);
    double getCompleteness() const { return m_completeness; }
    // The number of items; 0 selects the percent text. A new count changes the preferred
    // width.
    void setCount(int count);
    int getCount() const { return m_count; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // "Komplett: 43 %" for count 0, else "Komplett: 3 / 7".
    static QString getText(double fraction, int count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateTextWidth();

    int m_height = 26;
    int m_fontPixelSize = 13;
    int m_margin = 8;
    QFont m_font;
    int m_textWidth = 0;
    double m_completeness = 0.0;
    int m_count = 0;
};
