#pragma once

// A stand-in for the help viewer: a shell script named "assistant" that records every
// start. Per start (by process id) it writes the arguments (one a line), the value of
// "LANG" ("<unset>" when the variable is missing) and, until it is stopped, all bytes
// that arrive on its standard input; its id is appended to the file "starts". Like the
// real viewer it keeps running after its input ends, until it is stopped.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

namespace fakeviewer {

// Writes the script into dir (created when missing); false when that fails.
inline bool install(const QString& dir)
{
    QDir().mkpath(dir);
    QFile script(QDir(dir).filePath(QStringLiteral("assistant")));
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    script.write("#!/bin/sh\n"
                 "log=$(dirname \"$0\")\n"
                 "printf '%s\\n' \"$@\" > \"$log/args.$$\"\n"
                 "printf '%s' \"${LANG-<unset>}\" > \"$log/lang.$$\"\n"
                 "echo $$ >> \"$log/starts\"\n"
                 "cat > \"$log/stdin.$$\"\n"
                 "exec sleep 600\n");
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

inline QString readText(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

// The process ids of the starts so far, oldest first.
inline QStringList starts(const QString& dir)
{
    return readText(QDir(dir).filePath(QStringLiteral("starts"))).split('\n', Qt::SkipEmptyParts);
}

// The process id of start number n (from 1), once it has happened within timeoutMs;
// empty when it did not.
inline QString waitForStart(const QString& dir, int n, int timeoutMs)
{
    (void)QTest::qWaitFor([&] { return starts(dir).size() >= n; }, timeoutMs);
    const QStringList all = starts(dir);
    return all.size() >= n ? all.at(n - 1) : QString();
}

inline QStringList arguments(const QString& dir, const QString& pid)
{
    return readText(QDir(dir).filePath(QStringLiteral("args.") + pid))
        .split('\n', Qt::SkipEmptyParts);
}

inline QString language(const QString& dir, const QString& pid)
{
    return readText(QDir(dir).filePath(QStringLiteral("lang.") + pid));
}

// What the viewer of that start has read so far.
inline QString input(const QString& dir, const QString& pid)
{
    return readText(QDir(dir).filePath(QStringLiteral("stdin.") + pid));
}

} // namespace fakeviewer
