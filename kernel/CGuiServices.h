#pragma once

#include <QString>

struct CViewSettings;

// What the kernel asks of the user interface. The shell's controller implements it; a
// program run without that controller (and every test) installs CPlainGuiServices.
class CGuiServices
{
public:
    virtual ~CGuiServices() = default;

    // Writes the views' current state of that practice mode into the record (scroll and
    // zoom of both bars, magnifier, display panel, mixer panel, overtone window), so that
    // it survives a rebuild of the document, a change of the mode or a save.
    virtual void storeViewState(CViewSettings& sett, int mode) = 0;
    // Opens the help page of that topic in the help viewer.
    virtual void showHelp(const QString& topic) = 0;
};

// Without views there is no view state to store and no help viewer to open.
class CPlainGuiServices : public CGuiServices
{
public:
    void storeViewState(CViewSettings&, int) override {}
    void showHelp(const QString&) override {}
};
