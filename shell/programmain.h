#pragma once

class App;

// The program's run on an application object built from the process arguments: the
// kernel, the translations, icon and splash, the kernel's start, the GUI controller with
// the main window, then the event loop; afterwards everything is torn down in reverse,
// the kernel last. Returns the event loop's exit code. Runs in the GUI thread; a test may
// run it several times in one process.
int programMain(App& app);
