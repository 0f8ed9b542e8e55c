#pragma once

#include <QSize>
#include <QWidget>

// An empty widget of a fixed size, to keep room in tool bars and layouts.
class SpacerWidget : public QWidget
{
    Q_OBJECT

public:
    SpacerWidget(int width, int height, QWidget* parent = nullptr);
    explicit SpacerWidget(const QSize& size, QWidget* parent = nullptr);
};
