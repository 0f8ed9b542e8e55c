#pragma once

// Makes the process end, from now on, right after the exit handlers registered after this
// call have run: exit() (and the return from main) then flushes the standard streams and
// leaves with its status; handlers registered before this call do not run. The first call
// counts, later ones do nothing.
//
// The sound code calls it just after Qt's audio back end has come up. Qt's PulseAudio back
// end tears its server connection down in an exit handler without holding the lock of its
// main loop while that loop's thread may be handling a message from the server: after a
// server hung and came back (a burst of late replies), or while another client changes the
// devices, the process then aborts inside libpulse or waits for ever. A sound thread that a
// hung server kept stuck (see CThreadKeeper) would also meet the freed back end there.
// Nothing of the program's own runs in those handlers: its settings and files are written
// when its objects are destroyed, before exit.
void skipEarlierExitHandlers();
