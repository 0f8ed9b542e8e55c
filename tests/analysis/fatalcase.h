#pragma once

// Runs code that must end in fatalError in a child process: the test program
// started again with "--fatal-case <name>". Without a QApplication fatalError
// writes its text to stderr and exits with status 1.

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QtTest>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using FatalCases = std::map<std::string, std::function<void()>>;

// In the child: runs the named case and returns its exit code (0 when the case
// returned, which the parent reports as a failure); -1 when not a child.
inline int runFatalCaseIfChild(int argc, char** argv, const FatalCases& cases)
{
    if (argc < 3 || std::strcmp(argv[1], "--fatal-case") != 0)
        return -1;
    const auto it = cases.find(argv[2]);
    if (it == cases.end())
        return 3;
    it->second();
    return 0;
}

// In the parent: the case must end the process with status 1 and the message.
inline bool checkFatalCase(const char* name, const QString& message, QString* why)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--fatal-case"), QString::fromLatin1(name)});
    if (!p.waitForFinished(60000)) {
        *why = QStringLiteral("child did not finish");
        return false;
    }
    const QString err = QString::fromUtf8(p.readAllStandardError());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 1) {
        *why = QStringLiteral("exit code %1, stderr: %2").arg(p.exitCode()).arg(err);
        return false;
    }
    if (!err.contains(message)) {
        *why = QStringLiteral("stderr without the message: ") + err;
        return false;
    }
    return true;
}

#define QVERIFY_FATAL(name, message)                                                        \
    do {                                                                                    \
        QString why_;                                                                       \
        QVERIFY2(checkFatalCase(name, message, &why_), qPrintable(why_));                   \
    } while (0)

#define FATAL_CASE_TEST_MAIN(TestClass, cases)                                              \
    int main(int argc, char** argv)                                                         \
    {                                                                                       \
        const int childRc = runFatalCaseIfChild(argc, argv, cases);                         \
        if (childRc >= 0)                                                                   \
            return childRc;                                                                 \
        QCoreApplication app(argc, argv);                                                   \
        TestClass test;                                                                     \
        return QTest::qExec(&test, argc, argv);                                             \
    }
