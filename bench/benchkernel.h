#pragma once

// The frame of the benchmark programs of the views and panels: an application, an
// initialised kernel with the shell's GUI controller and a practice document, then the
// benchmarks named on the command line. The kernel writes its settings when it ends, so
// HOME and the XDG folders point into a temporary folder first. The application is told
// the build's module directory (bin/), so that the views paint with the notation font as
// the installed program does.

#include "kernel/CKernel.h"
#include "shell/CGui.h"

#include <QApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace benchkernel {

// buildDoc makes the document (practicedoc::build or buildLong); ready runs once it
// stands, before the benchmarks. The program's exit code.
inline int run(int argc, char** argv, bool (*buildDoc)(CKernel&, QString*),
               const std::function<void(CKernel&)>& ready)
{
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.path()));
    QByteArray moduleDir = QByteArrayLiteral("-moduleDir=" QUORILO_MODULE_DIR);
    std::vector<char*> appArgs(argv, argv + argc);
    appArgs.push_back(moduleDir.data());
    int appArgc = int(appArgs.size());
    appArgs.push_back(nullptr);
    QApplication app(appArgc, appArgs.data());
    CKernel kernel;
    kernel.init();
    CGui gui;
    kernel.setGuiServices(&gui);
    QString error;
    if (!buildDoc(kernel, &error)) {
        std::fprintf(stderr, "the practice document: %s\n", qPrintable(error));
        kernel.setGuiServices(nullptr);
        return 1;
    }
    ready(kernel);

    benchmark::Initialize(&argc, argv);
    int result = 1;
    if (!benchmark::ReportUnrecognizedArguments(argc, argv)) {
        benchmark::RunSpecifiedBenchmarks();
        result = 0;
    }
    benchmark::Shutdown();
    kernel.setGuiServices(nullptr);
    return result;
}

} // namespace benchkernel
