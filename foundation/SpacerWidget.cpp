#include "foundation/SpacerWidget.h"

SpacerWidget::SpacerWidget(int width, int height, QWidget* parent) : QWidget(parent)
{
    setFixedSize(width, height);
}

SpacerWidget::SpacerWidget(const QSize& size, QWidget* parent) : QWidget(parent)
{
    setFixedSize(size);
}
