#include "support/virtualx.h"

#include "support/widgettest.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <poll.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// How many rounds of answers a window may take to settle: showing a dialog and fitting it to
// the frame it got takes three or four; more means a handler that answers its own change.
constexpr int kSettleRounds = 12;
// How many passes of posted and window system events one round may take before it counts as
// a handler that keeps posting.
constexpr int kPendingPasses = 100;
// Only a guard against a hang: the answer of the X server or the window manager, which a busy
// machine delays by seconds.
constexpr int kHangGuardMs = 120000;

// Counts the events by which the geometry, layout or exposure of a window changes: those of
// the window, its widgets and its window system window.
class GeometryEvents : public QObject
{
public:
    explicit GeometryEvents(QWidget* window) : m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~GeometryEvents() override { QCoreApplication::instance()->removeEventFilter(this); }
    GeometryEvents(const GeometryEvents&) = delete;
    GeometryEvents& operator=(const GeometryEvents&) = delete;

    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::LayoutRequest:
        case QEvent::Expose:
        case QEvent::Show:
        case QEvent::Hide:
            break;
        default:
            return false;
        }
        if (watched == m_window->windowHandle()
            || (watched->isWidgetType()
                && (watched == m_window || m_window->isAncestorOf(static_cast<QWidget*>(watched)))))
            ++count;
        return false;
    }

private:
    QWidget* m_window;
};

// Delivers the posted events and the window system's until a pass brings the window none of
// its geometry events; false when that does not happen within the passes.
bool deliverPending(const GeometryEvents& events)
{
    for (int pass = 0; pass < kPendingPasses; ++pass) {
        const int before = events.count;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (events.count == before)
            return true;
    }
    return false;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// A connection of our own to the X server of the session, beside Qt's, with an unmapped window
// of its own: the window manager answers its frame-extents request by setting the window's
// _NET_FRAME_EXTENTS, after it has handled every request that reached it before.
class XAnswers
{
public:
    XAnswers()
    {
        int screenNumber = 0;
        m_connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_connection))
            return;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (!screens.rem)
            return;
        m_root = screens.data->root;
        m_request = internAtom(m_connection, "_NET_REQUEST_FRAME_EXTENTS");
        m_extents = internAtom(m_connection, "_NET_FRAME_EXTENTS");
        m_mark = internAtom(m_connection, "_QUORILO_TEST_SETTLE");
        m_window = xcb_generate_id(m_connection);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &mask);
        // The window manager answers when it says it supports the request.
        xcb_get_property_reply_t* supported = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, m_root, internAtom(m_connection, "_NET_SUPPORTED"),
                             XCB_ATOM_ATOM, 0, 4096),
            nullptr);
        if (supported && supported->format == 32) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported));
            const int n = xcb_get_property_value_length(supported) / 4;
            for (int i = 0; i < n; ++i)
                m_windowManager = m_windowManager || atoms[i] == m_request;
        }
        std::free(supported);
        m_ok = m_request != XCB_ATOM_NONE && m_extents != XCB_ATOM_NONE && m_mark != XCB_ATOM_NONE
               && !xcb_connection_has_error(m_connection);
    }
    ~XAnswers() { xcb_disconnect(m_connection); }
    XAnswers(const XAnswers&) = delete;
    XAnswers& operator=(const XAnswers&) = delete;

    bool ok() const { return m_ok; }

    // Waits for the window manager's answer to a frame-extents request (none without a window
    // manager that supports it); false, with the reason in *why, when it does not come within
    // the guard against a hang.
    bool askWindowManager(QString* why)
    {
        if (!m_windowManager)
            return true;
        xcb_client_message_event_t message = {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = m_window;
        message.type = m_request;
        xcb_send_event(m_connection, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(m_connection);
        const QDeadlineTimer guard(kHangGuardMs);
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
                const bool answer = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
                                    && property->window == m_window && property->atom == m_extents;
                std::free(event);
                if (answer)
                    return true;
            }
            if (xcb_connection_has_error(m_connection)) {
                *why = QStringLiteral("the connection to the X server broke");
                return false;
            }
            pollfd fd = {xcb_get_file_descriptor(m_connection), POLLIN, 0};
            if (guard.hasExpired() || poll(&fd, 1, int(guard.remainingTime())) == 0) {
                *why = QStringLiteral("the window manager did not answer a frame-extents request "
                                      "within %1 s (a guard against a hang)")
                           .arg(kHangGuardMs / 1000);
                return false;
            }
        }
    }

    // Sets the mark on the window; the change comes back to Qt through its connection.
    void mark(xcb_window_t window, uint32_t round)
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, m_mark, XCB_ATOM_CARDINAL,
                            32, 1, &round);
        xcb_flush(m_connection);
    }
    xcb_atom_t markAtom() const { return m_mark; }

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_request = XCB_ATOM_NONE;
    xcb_atom_t m_extents = XCB_ATOM_NONE;
    xcb_atom_t m_mark = XCB_ATOM_NONE;
    bool m_windowManager = false;
    bool m_ok = false;
};

// Sees the mark come back among the X events that Qt handles, in their order.
class MarkWatch : public QAbstractNativeEventFilter
{
public:
    MarkWatch(xcb_window_t window, xcb_atom_t atom) : m_window(window), m_atom(atom)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~MarkWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    MarkWatch(const MarkWatch&) = delete;
    MarkWatch& operator=(const MarkWatch&) = delete;

    bool seen = false;

    bool nativeEventFilter(const QByteArray& eventType, void* message, long*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && property->window == m_window
            && property->atom == m_atom)
            seen = true;
        return false;
    }

private:
    xcb_window_t m_window;
    xcb_atom_t m_atom;
};

// The X server and the window manager have answered every request the program made before,
// and Qt has handled their answers.
bool xAnswered(QWidget* window, XAnswers& x, uint32_t round, QString* why)
{
    // A query of the pointer: a round trip on Qt's connection, so that the server has handled
    // every request Qt made before the window manager's is asked.
    (void)QGuiApplication::queryKeyboardModifiers();
    if (!x.askWindowManager(why))
        return false;
    MarkWatch watch(xcb_window_t(window->winId()), x.markAtom());
    x.mark(xcb_window_t(window->winId()), round);
    if (QTest::qWaitFor([&watch] { return watch.seen; }, kHangGuardMs))
        return true;
    *why = QStringLiteral("the mark on the window did not come back from the X server within "
                          "%1 s (a guard against a hang)")
               .arg(kHangGuardMs / 1000);
    return false;
}

} // namespace

namespace virtualx {

bool isChild(const char* childVariable)
{
    return !qEnvironmentVariableIsEmpty(childVariable);
}

int rerun(int argc, char** argv, const char* childVariable, QSize screen, bool windowManager)
{
    const QString self = QString::fromLocal8Bit(argv[0]);
    QStringList args = {QStringLiteral(QUORILO_SOURCE_DIR "/tests/support/xsession.sh"),
                        QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()),
                        windowManager ? QStringLiteral("wm") : QStringLiteral("nowm"), self};
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    qputenv(childVariable, "1");
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The X keyboard library hands strndup strings that end at the given length, not at a
    // NUL, which strict string checks take for an overflow.
    qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":strict_string_checks=0");
    // A busy machine makes the whole session last many times longer than on an idle one;
    // what bounds it is that the child goes on: each of its test functions ends within the
    // function limit (Qt Test's default unless the caller set one), and it writes a line
    // after each.
    const int functionMs = qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")
                               ? qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT")
                               : 300000;
    const int quietMs = functionMs + 60000;
    QProcess session;
    session.setProcessChannelMode(QProcess::MergedChannels);
    session.start(QStringLiteral("sh"), args);
    if (!session.waitForStarted()) {
        std::fprintf(stderr, "%s: the X session did not start: %s\n", argv[0],
                     qPrintable(session.errorString()));
        return 1;
    }
    const auto passOn = [&session] {
        const QByteArray out = session.readAll();
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        std::fflush(stdout);
    };
    while (session.state() != QProcess::NotRunning) {
        if (session.waitForReadyRead(quietMs)) {
            passOn();
            continue;
        }
        if (session.state() == QProcess::NotRunning)
            break;
        std::fprintf(stderr, "%s: the X session wrote nothing for %d s; it is ended\n", argv[0],
                     quietMs / 1000);
        // The session script ends the program, its X server and window manager when it is
        // terminated.
        session.terminate();
        if (!session.waitForFinished(10000))
            session.kill();
        session.waitForFinished(10000);
        passOn();
        return 1;
    }
    passOn();
    return session.exitStatus() == QProcess::NormalExit ? session.exitCode() : 1;
}

bool settle(QWidget* window, QString* why)
{
    static XAnswers x;
    if (!x.ok()) {
        *why = QStringLiteral("no connection of its own to the X server");
        return false;
    }
    GeometryEvents events(window);
    for (int round = 1; round <= kSettleRounds; ++round) {
        events.count = 0;
        if (!deliverPending(events)) {
            *why = QStringLiteral("the window's events kept coming through %1 passes of its "
                                  "posted events")
                       .arg(kPendingPasses);
            return false;
        }
        if (!xAnswered(window, x, uint32_t(round), why))
            return false;
        if (!deliverPending(events)) {
            *why = QStringLiteral("the window's events kept coming through %1 passes of its "
                                  "posted events")
                       .arg(kPendingPasses);
            return false;
        }
        if (events.count == 0) {
            // Whatever the last pass painted is on the server before a picture is taken.
            (void)QGuiApplication::queryKeyboardModifiers();
            return true;
        }
    }
    *why = QStringLiteral("the window still changed in each of %1 rounds in which its layout "
                          "and the window manager had answered everything asked before")
               .arg(kSettleRounds);
    return false;
}

bool photograph(const QString& file, QString* why, const QRect& area)
{
    // In the program rather than by a tool of its own: a busy machine makes a process that
    // starts for each picture take seconds.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !screen) {
        *why = QStringLiteral("no X screen to photograph");
        return false;
    }
    const QImage shot = screen->grabWindow(0).toImage();
    return widgettest::savePicture(area.isNull() ? shot : shot.copy(area & shot.rect()), file, why);
}

double coveredShare(const QImage& image, const QRect& area)
{
    int covered = 0;
    int all = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4)
        for (int x = area.left(); x <= area.right(); x += 4, ++all)
            if ((image.pixel(x, y) & 0xffffff) != 0)
                ++covered;
    return all ? double(covered) / all : 0.0;
}

} // namespace virtualx
