#pragma once

#include <QTreeWidget>

// A tree widget with a settable size hint; -1 x -1 keeps the base class's hint.
class QTreeWidgetX : public QTreeWidget
{
    Q_OBJECT

public:
    explicit QTreeWidgetX(QWidget* parent = nullptr);

    void setSizeHint(const QSize& size);
    QSize sizeHint() const override;

private:
    int m_width = -1;
    int m_height = -1;
};
