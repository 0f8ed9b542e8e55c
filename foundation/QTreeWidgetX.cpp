#include "foundation/QTreeWidgetX.h"

QTreeWidgetX::QTreeWidgetX(QWidget* parent) : QTreeWidget(parent) {}

void QTreeWidgetX::setSizeHint(const QSize& size)
{
    m_width = size.width();
    m_height = size.height();
}

QSize QTreeWidgetX::sizeHint() const
{
    if (m_width == -1 && m_height == -1)
        return QTreeWidget::sizeHint();
    return QSize(m_width, m_height);
}
