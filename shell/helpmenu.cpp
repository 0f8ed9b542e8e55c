#include "shell/helpmenu.h"

#include "foundation/fatalerror.h"

#include <QtGlobal>

#include <algorithm>

const char* const g_helpMenuContext = "MainWindow";
// The marks spell their context out: the catalogue refresh reads them as written.
const char* const g_helpMenuTitle = QT_TRANSLATE_NOOP("MainWindow", "&Hilfe");
const char* const g_extrasMenuTitle = QT_TRANSLATE_NOOP("MainWindow", "&Extras");

const std::vector<CHelpMenuEntry>& helpMenuEntries()
{
    using E = CHelpMenuEntry;
    static const std::vector<CHelpMenuEntry> entries = {
        {E::contents, QT_TRANSLATE_NOOP("MainWindow", "In&halt")},
        {E::index, QT_TRANSLATE_NOOP("MainWindow", "&Stichwortsuche")},
        {E::pdf, QT_TRANSLATE_NOOP("MainWindow", "&PDF-Handbuch")},
        {E::separator, nullptr},
        {E::goPractModeFree, QT_TRANSLATE_NOOP("MainWindow", "Los geht's: &Freies Üben")},
        {E::goPractModeSpec, QT_TRANSLATE_NOOP("MainWindow", "Los geht's: Üben mit &Vorlage")},
        {E::goCourseZelta, QT_TRANSLATE_NOOP("MainWindow", "Los geht's: &Blatt-Sing-Kurs")},
        {E::separator, nullptr},
        {E::vnlMidiFile, QT_TRANSLATE_NOOP("MainWindow", "Übevorlage (&varnel/Midi-Datei) suchen")},
        {E::separator, nullptr},
        {E::video, QT_TRANSLATE_NOOP("MainWindow", "Vi&deo ansehen")},
        {E::separator, nullptr},
        {E::aboutQt, QT_TRANSLATE_NOOP("MainWindow", "Info über &Qt...")},
    };
    return entries;
}

const char* helpMenuText(CHelpMenuEntry::Id id)
{
    const std::vector<CHelpMenuEntry>& entries = helpMenuEntries();
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [id](const CHelpMenuEntry& e) { return e.id == id; });
    if (id == CHelpMenuEntry::separator || it == entries.end())
        fatalError("helpMenuText - no text for this entry");
    return it->text;
}
