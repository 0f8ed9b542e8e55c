#include "support/virtualx.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace virtualx {

bool isChild(const char* childVariable)
{
    return !qEnvironmentVariableIsEmpty(childVariable);
}

int rerun(int argc, char** argv, const char* childVariable, QSize screen, bool windowManager)
{
    const QString self = QString::fromLocal8Bit(argv[0]);
    QStringList args = {
        QStringLiteral("-a"), QStringLiteral("-s"),
        QStringLiteral("-screen 0 %1x%2x24").arg(screen.width()).arg(screen.height())};
    if (windowManager)
        args << QStringLiteral("sh") << QStringLiteral("-c")
             << QStringLiteral("openbox >/dev/null 2>&1 & wm=$!; sleep 1; "
                               "\"$0\" \"$@\"; rc=$?; kill $wm; exit $rc");
    args << self;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    qputenv(childVariable, "1");
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The X keyboard library hands strndup strings that end at the given length, not at a
    // NUL, which strict string checks take for an overflow.
    qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":strict_string_checks=0");
    QProcess xvfb;
    xvfb.setProcessChannelMode(QProcess::ForwardedChannels);
    xvfb.start(QStringLiteral("xvfb-run"), args);
    if (!xvfb.waitForFinished(300000)) {
        std::fprintf(stderr, "%s: xvfb-run did not run: %s\n", argv[0],
                     qPrintable(xvfb.errorString()));
        return 1;
    }
    return xvfb.exitStatus() == QProcess::NormalExit ? xvfb.exitCode() : 1;
}

} // namespace virtualx
