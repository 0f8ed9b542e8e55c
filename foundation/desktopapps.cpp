#include "foundation/desktopapps.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

// xdg-mime is a shell script that looks into a few files: it answers at once.
constexpr int kAnswerMs = 5000;

// The desktop entry of an entry id: "a-b-c.desktop" may also lie in "a/b-c.desktop" or
// "a/b/c.desktop" of an applications folder (a subfolder's entries take its name as prefix).
QString locateEntry(const QString& id)
{
    QString relative = id;
    for (;;) {
        const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, relative);
        if (!path.isEmpty())
            return path;
        const int dash = relative.indexOf(QLatin1Char('-'));
        if (dash < 0)
            return QString();
        relative[dash] = QLatin1Char('/');
    }
}

} // namespace

DefaultApp findDefaultApplication(const QString& mimeType)
{
    QProcess query;
    query.setProcessChannelMode(QProcess::SeparateChannels);
    query.setStandardInputFile(QProcess::nullDevice());
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(kAnswerMs)) {
        query.kill();
        query.waitForFinished(kAnswerMs);
        return DefaultApp::unknown;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return DefaultApp::unknown;
    // One entry id a line; the first is the default.
    const QString answer = QString::fromLocal8Bit(query.readAllStandardOutput());
    const QString id = answer.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (id.isEmpty())
        return DefaultApp::none;
    return locateEntry(id).isEmpty() ? DefaultApp::none : DefaultApp::found;
}
