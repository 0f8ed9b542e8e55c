#pragma once

// Kernel tests never touch a real user's files: before the application object exists,
// HOME and the XDG config, data and cache folders are pointed into a temporary folder, and
// the program is given a module directory of its own there ("-moduleDir=").
//
//   KERNEL_TEST_MAIN(TestKernelStart, fatalCases())

#include "support/fatalcase.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace kerneltest {

class Environment
{
public:
    // Sets the environment and builds the application's arguments: the program's own,
    // then "-moduleDir=" and the module directory.
    Environment(int argc, char** argv);

    int& appArgc() { return m_argc; }
    char** appArgv() { return m_argv.data(); }

private:
    QTemporaryDir m_root;
    std::vector<QByteArray> m_args;
    std::vector<char*> m_argv;
    int m_argc = 0;
};

// The folders the environment points to (each exists).
QString configHome();
QString dataHome();
QString moduleDir();

} // namespace kerneltest

#define KERNEL_TEST_MAIN(TestClass, cases)                                                         \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        int rc_ = 0;                                                                               \
        if (fatalcase::runIfRequested(argc, argv, cases, rc_))                                     \
            return rc_;                                                                            \
        kerneltest::Environment env_(argc, argv);                                                  \
        QCoreApplication app(env_.appArgc(), env_.appArgv());                                      \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
