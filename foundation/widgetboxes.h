#pragma once

// The message boxes of the widget layer for code without windows: fatalError's critical
// box and the information boxes of the analysis. Whatever starts the program or a widget
// test calls this once, before any thread may report an error.
void installWidgetMessageBoxes();
