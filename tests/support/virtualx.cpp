#include "support/virtualx.h"

#include "support/widgettest.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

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

bool photograph(const QString& file, QString* why, const QRect& area)
{
    // Not the default name: the program's application name holds a slash.
    const QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/photograph-XXXXXX"));
    const QString screenFile = scratch.filePath(QStringLiteral("screen.png"));
    QProcess import;
    import.start(QStringLiteral("import"),
                 {QStringLiteral("-window"), QStringLiteral("root"), screenFile});
    if (!scratch.isValid() || !import.waitForFinished(20000)
        || import.exitStatus() != QProcess::NormalExit || import.exitCode() != 0) {
        *why = QStringLiteral("import failed: ") + import.errorString() + ' '
               + QString::fromLocal8Bit(import.readAllStandardError());
        return false;
    }
    const QImage screen(screenFile);
    return widgettest::savePicture(area.isNull() ? screen : screen.copy(area & screen.rect()), file,
                                   why);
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
