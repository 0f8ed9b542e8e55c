#pragma once

// A GUI controller that keeps the help topics asked for instead of opening the help
// viewer. While it lives it is g_pGui, so dialogs reach it through CGui::showHelp.

#include "shell/CGui.h"

#include <QStringList>

class HelpLog : public CGui
{
public:
    void showHelp(const QString& topic) override { topics << topic; }

    QStringList topics;
};
