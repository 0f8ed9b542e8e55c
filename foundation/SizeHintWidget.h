#pragma once

#include <QSize>
#include <QWidget>

// A plain widget that asks its layout for a given size.
class SizeHintWidget : public QWidget
{
    Q_OBJECT

public:
    SizeHintWidget(int width, int height, QWidget* parent = nullptr);
    explicit SizeHintWidget(const QSize& size, QWidget* parent = nullptr);

    QSize sizeHint() const override;

private:
    int m_width;
    int m_height;
};
