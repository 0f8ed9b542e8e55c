#pragma once

// A paint device that keeps the texts drawn on it and nothing else: rendering a widget onto
// it (QWidget::render) tells which texts the widget paints, where, in which font and colour.

#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One text that a paint event drew: where its base line starts and ends (device
// coordinates), the font and the pen's colour.
struct DrawnText
{
    QString text;
    QPointF pos;
    QPointF end;
    QFont font;
    QColor colour;
};

class TextRecorder : public QPaintDevice
{
public:
    explicit TextRecorder(const QSize& size);
    ~TextRecorder() override;
    TextRecorder(const TextRecorder&) = delete;
    TextRecorder& operator=(const TextRecorder&) = delete;

    QPaintEngine* paintEngine() const override;
    // Every piece of text as the painter handed it over, in order.
    const std::vector<DrawnText>& texts() const;
    // The texts, with the pieces joined that continue each other on one line (a text is
    // broken into pieces at an underlined accelerator or a change of font).
    QStringList joinedTexts() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize m_size;
    std::unique_ptr<Engine> m_engine;
};
