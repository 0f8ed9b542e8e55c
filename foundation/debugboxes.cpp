#include "foundation/debugboxes.h"

#include <QMessageBox>
#include <QStringList>

namespace {

void showBox(const QString& title, const QString& text)
{
    QMessageBox::information(nullptr, title, text, QMessageBox::Ok);
}

template<class T, class F>
QString listText(const std::vector<T>& values, F format)
{
    QString text = QString::asprintf("Größe = %d", int(values.size()));
    if (!values.empty()) {
        QStringList items;
        for (const T& v : values)
            items << format(v);
        text += QStringLiteral("\n\n(") + items.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return text;
}

} // namespace

QString debugValueText(const std::vector<int>& values)
{
    return listText(values, [](int v) { return QString::asprintf("%d", v); });
}

QString debugValueText(const std::vector<double>& values)
{
    return listText(values, [](double v) { return QString::asprintf("%.3f", v); });
}

QString debugValueText(const std::vector<float>& values)
{
    return listText(values, [](float v) { return QString::asprintf("%.3f", double(v)); });
}

QString debugValueText(const std::vector<QString>& values)
{
    return listText(values, [](const QString& v) { return v; });
}

QString debugValueText(const QRect& r)
{
    return QString::asprintf("(%d, %d, %d/%d, %d/%d)\n\nBreite = %d, Höhe = %d", r.left(), r.top(),
                             r.right(), r.right() + 1, r.bottom(), r.bottom() + 1, r.width(),
                             r.height());
}

QString debugValueText(const QRectF& r)
{
    return QString::asprintf("(%.3f %.3f, %.3f, %.3f)\n\nBreite = %.3f, Höhe = %.3f", r.x(), r.y(),
                             r.x() + r.width(), r.y() + r.height(), r.width(), r.height());
}

void showDebugValue(const QString& value)
{
    showBox(QStringLiteral("QString"), value);
}

void showDebugValue(int value)
{
    showBox(QStringLiteral("int"), QString::asprintf("%d", value));
}

void showDebugValue(double value)
{
    showBox(QStringLiteral("double"), QString::asprintf("%.6f", value));
}

void showDebugValue(const std::vector<int>& values)
{
    showBox(QStringLiteral("vector<int>"), debugValueText(values));
}

void showDebugValue(const std::vector<double>& values)
{
    showBox(QStringLiteral("vector<double>"), debugValueText(values));
}

void showDebugValue(const std::vector<float>& values)
{
    showBox(QStringLiteral("vector<float>"), debugValueText(values));
}

void showDebugValue(const std::vector<QString>& values)
{
    showBox(QStringLiteral("vector<QString>"), debugValueText(values));
}

void showDebugValue(const QRect& rect)
{
    showBox(QStringLiteral("QRect"), debugValueText(rect));
}

void showDebugValue(const QRectF& rect)
{
    showBox(QStringLiteral("QRectF"), debugValueText(rect));
}

void debugNoOp() {}
