#pragma once

#include <QString>

// The desktop's default application for a kind of file, asked before a file is handed to
// the desktop: the desktop's opener starts and reports success whether or not any program
// takes the file, so that a missing program would show nothing at all.

enum class DefaultApp {
    found,   // a program is set and installed
    none,    // the desktop names none, or one that is not installed
    unknown, // the desktop could not be asked (xdg-mime missing, or no answer in time)
};

// Asks xdg-mime for the default application of mimeType (for example "application/pdf")
// and looks for its desktop entry in the applications folders of the XDG data folders.
DefaultApp findDefaultApplication(const QString& mimeType);
