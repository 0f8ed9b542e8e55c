#include "support/fatalcase.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstring>

namespace fatalcase {

bool runIfRequested(int argc, char** argv, const Cases& cases, int& rc)
{
    if (argc < 3 || std::strcmp(argv[1], "--fatal-case") != 0)
        return false;
    const auto it = cases.find(QString::fromUtf8(argv[2]));
    if (it == cases.end()) {
        rc = 3;
        return true;
    }
    it->second();
    rc = 2;
    return true;
}

bool expectFatal(const QString& name, const QString& message, QString* why)
{
    QProcess proc;
    proc.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--fatal-case"), name});
    if (!proc.waitForFinished(60000)) {
        proc.kill();
        proc.waitForFinished();
        if (why)
            *why = QStringLiteral("case %1 did not finish").arg(name);
        return false;
    }
    const QString err = QString::fromUtf8(proc.readAllStandardError());
    if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 1) {
        if (why)
            *why = QStringLiteral("case %1: exit status %2, code %3, stderr: %4")
                       .arg(name)
                       .arg(int(proc.exitStatus()))
                       .arg(proc.exitCode())
                       .arg(err);
        return false;
    }
    if (!err.contains(message)) {
        if (why)
            *why = QStringLiteral("case %1: stderr lacks \"%2\": %3").arg(name, message, err);
        return false;
    }
    return true;
}

} // namespace fatalcase
