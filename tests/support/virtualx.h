#pragma once

#include <QSize>

// Tests that photograph real windows run themselves again on a virtual X server of their
// own (xvfb-run), optionally with a window manager, so that splash screens show and windows
// get maximised. The child finds childVariable set.
namespace virtualx {

// True in the child that runs on the virtual X server.
bool isChild(const char* childVariable);

// Runs this program again under xvfb-run with the same arguments and returns the child's
// exit code (1 when xvfb-run could not run it).
int rerun(int argc, char** argv, const char* childVariable, QSize screen, bool windowManager);

} // namespace virtualx
