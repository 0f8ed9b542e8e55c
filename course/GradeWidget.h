#pragma once

#include <QFont>
#include <QSize>
#include <QWidget>

#include <memory>

class CStarDrawer;

// A small bar that shows one overall rating, either as zero to five stars with the
// number beside them, or as a school mark from 1.0 (best) to 5.0 (worst) with its word on
// a background running from green to red. A negative value shows an unrated, shaded
// frame. The caller converts a rating into the value (CRecordRating::calcGradeValue) and
// passes the display mode (a GradeMode).
class GradeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit GradeWidget(QWidget* parent = nullptr);
    ~GradeWidget() override;

    // Repaints only on a change. A value that is not a number shows as unrated; others
    // are limited to 0..5.
    void setValue(double value);
    double getValue() const { return m_value; }
    // 0 stars, anything else school marks; a new mode changes the preferred width.
    void setMode(int mode);
    int getMode() const { return m_mode; }
    int getPrefWidth() const { return m_prefWidth; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateWidth();

    int m_barHeight = 26;
    int m_starSize = 17;
    int m_fontPixelSize = 13;
    int m_starTextWidth = 0;
    int m_markTextWidth = 0;
    int m_margin = 8;
    int m_gap = 4;
    QFont m_font;
    int m_prefWidth = 0;
    int m_mode = 0;
    double m_value = -1.0;
    std::unique_ptr<CStarDrawer> m_starDrawer;
};
