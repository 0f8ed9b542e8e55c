#include "shell/App.h"
#include "shell/programmain.h"

int main(int argc, char* argv[])
{
    App app(argc, argv);
    return programMain(app);
}
