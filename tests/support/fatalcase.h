#pragma once

// fatalError ends the process, so broken preconditions are checked in a child: the
// test program started again as "<program> --fatal-case <name>". The child runs
// without a QApplication, so fatalError writes its text to stderr and exits with 1.
//
//   FatalCases fatalCases() { return {{"name", [] { ... }}}; }
//   ... QVERIFY_FATAL("name", "Class::method - problem"); ...
//   FATAL_CASE_TEST_MAIN(TestClass, QCoreApplication, fatalCases())

#include <QString>
#include <QtTest>

#include <functional>
#include <map>

namespace fatalcase {

using Cases = std::map<QString, std::function<void()>>;

// Runs the named case when the program was started for one and returns true; rc is
// then 2 when the case came back (no fatal error) and 3 for an unknown name.
bool runIfRequested(int argc, char** argv, const Cases& cases, int& rc);

// Starts the program again for the case; true when it ended with exit code 1 and its
// stderr contains `message`, else false with the reason in *why.
bool expectFatal(const QString& name, const QString& message, QString* why = nullptr);

} // namespace fatalcase

using FatalCases = fatalcase::Cases;

// Checks inside a test function that the case ends in fatalError with the message.
#define QVERIFY_FATAL(name, message)                                                               \
    do {                                                                                           \
        QString why_;                                                                              \
        QVERIFY2(fatalcase::expectFatal(name, message, &why_), qPrintable(why_));                  \
    } while (0)

// main() of a test program with fatal cases: runs the requested case in the child,
// else the tests under an application object of the given class.
#define FATAL_CASE_TEST_MAIN(TestClass, AppClass, cases)                                           \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        int rc_ = 0;                                                                               \
        if (fatalcase::runIfRequested(argc, argv, cases, rc_))                                     \
            return rc_;                                                                            \
        AppClass app(argc, argv);                                                                  \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
