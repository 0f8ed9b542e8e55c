#pragma once

#include <vector>

// The main window's help menu as one list for everything that shows it: the window builds
// the menu from it, and the sound set-up's picture of the menu (drawn by
// bench/tool_soundwizardart.cpp) shows the same entries. Texts are source texts of the
// context g_helpMenuContext, accelerator marks included; translate them there.
struct CHelpMenuEntry
{
    enum Id {
        contents,
        index,
        pdf,
        goPractModeFree,
        goPractModeSpec,
        goCourseZelta,
        vnlMidiFile,
        video,
        aboutQt,
        separator
    };
    Id id;
    const char* text; // nullptr for a separator
};

extern const char* const g_helpMenuContext;
// The titles of the help menu and of the menu before it in the menu bar.
extern const char* const g_helpMenuTitle;
extern const char* const g_extrasMenuTitle;

// The entries top to bottom, separators included.
const std::vector<CHelpMenuEntry>& helpMenuEntries();
// The source text of an entry; fatal for the separator.
const char* helpMenuText(CHelpMenuEntry::Id id);
