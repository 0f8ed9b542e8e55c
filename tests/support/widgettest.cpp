#include "support/widgettest.h"

#include "support/notationfont.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest>

#include <cstdlib>

namespace widgettest {

QString clipProblem(QWidget* w)
{
    const QString name = w->objectName();
    if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        return label->height() < needed ? QStringLiteral("%1 is %2 px high for %3 px of text")
                                              .arg(name)
                                              .arg(label->height())
                                              .arg(needed)
                                        : QString();
    }
    const QSize hint = w->sizeHint();
    if (w->width() < hint.width() || w->height() < hint.height())
        return QStringLiteral("%1 is %2 x %3 for a text of %4 x %5")
            .arg(name)
            .arg(w->width())
            .arg(w->height())
            .arg(hint.width())
            .arg(hint.height());
    return QString();
}

QString testOutputDir()
{
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QDir().mkpath(dir);
    return dir;
}

QImage grabImage(QWidget* widget)
{
    QPixmap pix = widget->grab();
    pix.setDevicePixelRatio(1.0);
    return pix.toImage().convertToFormat(QImage::Format_ARGB32);
}

namespace {

// Empty when the picture shows something, otherwise why it does not.
QString emptyPictureReason(const QImage& picture)
{
    constexpr int kMinSide = 16;
    if (picture.isNull())
        return QStringLiteral("no picture");
    if (picture.width() < kMinSide || picture.height() < kMinSide)
        return QStringLiteral("a picture of only %1 x %2 pixels")
            .arg(picture.width())
            .arg(picture.height());
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = argb.pixel(0, 0);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (line[x] != first)
                return QString();
    }
    return QStringLiteral("one colour all over (%1)")
        .arg(QColor::fromRgba(first).name(QColor::HexArgb));
}

} // namespace

bool savePicture(const QImage& picture, const QString& file, QString* why)
{
    QString reason = emptyPictureReason(picture);
    if (reason.isEmpty())
        reason = notationfont::missingGlyphs();
    if (reason.isEmpty() && !picture.save(file))
        reason = QStringLiteral("cannot be written");
    if (reason.isEmpty())
        return true;
    if (why)
        *why = reason;
    else
        qWarning("picture %s: %s", qPrintable(file), qPrintable(reason));
    return false;
}

QDockWidget* showInDock(QMainWindow& window, QWidget* panel, const QString& title,
                        const QString& objectName, QSize windowSize)
{
    auto* dock = new QDockWidget(title, &window);
    dock->setObjectName(objectName);
    dock->setWidget(panel);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    window.setCentralWidget(new QWidget);
    window.resize(windowSize);
    window.show();
    return QTest::qWaitForWindowExposed(&window) ? dock : nullptr;
}

bool isNearColour(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance
           && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

QColor pixel(const QImage& image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

bool isAreaColour(const QImage& image, const QRect& area, const QColor& colour, int tolerance,
                  QString* why)
{
    if (area.isEmpty() || !image.rect().contains(area)) {
        if (why)
            *why = QStringLiteral("area (%1,%2 %3x%4) not inside the %5x%6 image")
                       .arg(area.x())
                       .arg(area.y())
                       .arg(area.width())
                       .arg(area.height())
                       .arg(image.width())
                       .arg(image.height());
        return false;
    }
    for (int y = area.top(); y <= area.bottom(); y++) {
        for (int x = area.left(); x <= area.right(); x++) {
            const QColor c = pixel(image, x, y);
            if (!isNearColour(c, colour, tolerance)) {
                if (why)
                    *why = QStringLiteral("pixel (%1,%2) is %3 alpha %4, expected %5 alpha %6")
                               .arg(x)
                               .arg(y)
                               .arg(c.name())
                               .arg(c.alpha())
                               .arg(colour.name())
                               .arg(colour.alpha());
                return false;
            }
        }
    }
    return true;
}

namespace {

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent ev(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons,
                   modifiers);
    QApplication::sendEvent(widget, &ev);
}

} // namespace

void sendMousePress(QWidget* widget, const QPoint& pos, Qt::MouseButton button,
                    Qt::KeyboardModifiers modifiers)
{
    sendMouse(widget, QEvent::MouseButtonPress, pos, button, button, modifiers);
}

void sendMouseRelease(QWidget* widget, const QPoint& pos, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers)
{
    sendMouse(widget, QEvent::MouseButtonRelease, pos, button, Qt::NoButton, modifiers);
}

void sendMouseMove(QWidget* widget, const QPoint& pos, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers)
{
    sendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, buttons, modifiers);
}

void dragMouse(QWidget* widget, const QPoint& from, const QPoint& to, int steps,
               Qt::MouseButton button)
{
    if (steps < 1)
        steps = 1;
    sendMouseMove(widget, from);
    sendMousePress(widget, from, button);
    for (int i = 1; i <= steps; i++) {
        const QPoint p = from + (to - from) * i / steps;
        sendMouseMove(widget, p, button);
    }
    sendMouseRelease(widget, to, button);
}

void sendWheel(QWidget* widget, const QPoint& pos, int angleDeltaY, int angleDeltaX,
               Qt::KeyboardModifiers modifiers)
{
    QWheelEvent ev(QPointF(pos), QPointF(widget->mapToGlobal(pos)), QPoint(),
                   QPoint(angleDeltaX, angleDeltaY), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                   false);
    QApplication::sendEvent(widget, &ev);
}

void sendEnter(QWidget* widget)
{
    QEvent ev(QEvent::Enter);
    QApplication::sendEvent(widget, &ev);
}

void sendLeave(QWidget* widget)
{
    QEvent ev(QEvent::Leave);
    QApplication::sendEvent(widget, &ev);
}

void closeModal(QWidget* widget)
{
    if (auto* dlg = qobject_cast<QDialog*>(widget))
        dlg->reject();
    else
        widget->close();
}

namespace {

// Polls for a modal widget or popup; deletes itself when done or timed out.
class ModalWatcher : public QObject
{
public:
    ModalWatcher(std::function<void(QWidget*)> action, int timeoutMs,
                 std::shared_ptr<ModalWatch> result)
        : m_action(std::move(action)), m_result(std::move(result))
    {
        m_remaining = timeoutMs / 10 + 1;
        QTimer::singleShot(0, this, [this] { poll(); });
    }

private:
    void poll()
    {
        const std::shared_ptr<ModalWatch> result = m_result.lock();
        if (!result) { // the test dropped its handle
            deleteLater();
            return;
        }
        QWidget* w = QApplication::activePopupWidget();
        if (!w)
            w = QApplication::activeModalWidget();
        if (w && w->isVisible()) {
            result->handled = true;
            result->className = QString::fromLatin1(w->metaObject()->className());
            if (m_action)
                m_action(w);
            else
                closeModal(w);
            deleteLater();
            return;
        }
        if (--m_remaining <= 0) {
            deleteLater();
            return;
        }
        QTimer::singleShot(10, this, [this] { poll(); });
    }

    std::function<void(QWidget*)> m_action;
    std::weak_ptr<ModalWatch> m_result;
    int m_remaining = 0;
};

} // namespace

std::shared_ptr<ModalWatch> handleNextModal(std::function<void(QWidget*)> action, int timeoutMs)
{
    auto result = std::make_shared<ModalWatch>();
    new ModalWatcher(std::move(action), timeoutMs, result);
    return result;
}

bool clickMenuEntry(QMenuBar* bar, QAction* entry)
{
    for (QAction* top : bar->actions()) {
        QMenu* menu = top->menu();
        if (!menu || !menu->actions().contains(entry))
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000))
            return false;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        return true;
    }
    return false;
}

} // namespace widgettest
