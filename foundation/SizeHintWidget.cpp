#include "foundation/SizeHintWidget.h"

SizeHintWidget::SizeHintWidget(int width, int height, QWidget* parent)
    : QWidget(parent), m_width(width), m_height(height)
{}

SizeHintWidget::SizeHintWidget(const QSize& size, QWidget* parent)
    : QWidget(parent), m_width(size.width()), m_height(size.height())
{}

QSize SizeHintWidget::sizeHint() const
{
    return QSize(m_width, m_height);
}
