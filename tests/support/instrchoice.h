#pragma once

// Answers the instrument dialog that a keyboard's "Weitere..." action opens: the dialog is
// set to the program and accepted or cancelled from a timer.

#include "midi/MidiInstrDlg.h"
#include "support/widgettest.h"

#include <QAction>
#include <QLatin1String>

namespace instrchoice {

// True when the action opened the instrument dialog (and nothing else).
inline bool choose(QAction* moreAction, int program, bool accept)
{
    auto watch = widgettest::handleNextModal([program, accept](QWidget* modal) {
        auto* dlg = qobject_cast<MidiInstrDlg*>(modal);
        if (!dlg) {
            widgettest::closeModal(modal);
            return;
        }
        dlg->setInstr(program);
        if (accept)
            dlg->accept();
        else
            dlg->reject();
    });
    moreAction->trigger();
    return watch->handled && watch->className == QLatin1String("MidiInstrDlg");
}

} // namespace instrchoice
