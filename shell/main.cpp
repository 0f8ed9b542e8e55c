#include "shell/App.h"
#include "shell/programmain.h"
#include "sound/CSoundManager.h"
#include "sound/CSoundThreads.h"

int main(int argc, char* argv[])
{
    App app(argc, argv);
    // The program's sound threads; the shell tests run the program in-process without them.
    CSoundManager::setWorkersFactory(&CSoundThreads::create);
    return programMain(app);
}
