#include "foundation/exitguard.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <stdlib.h> // on_exit (glibc): the handler learns the exit status

namespace {

void endNow(int status, void*)
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

} // namespace

void skipEarlierExitHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] { ::on_exit(&endNow, nullptr); });
}
