#pragma once

#include <QBrush>
#include <QWidget>

// A plain widget that fills itself with a background brush when one is set.
class QWidgetX : public QWidget
{
    Q_OBJECT

public:
    explicit QWidgetX(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Replaces the brush; an empty QBrush paints like a plain QWidget. No repaint.
    void setBackgroundBrush(const QBrush& brush) { m_background = brush; }
    QBrush backgroundBrush() const { return m_background; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QBrush m_background;
};
