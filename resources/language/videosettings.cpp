// Prepares the settings of the program for the tutorial videos (make_videos.sh): a user
// whose first start is over (introduction offered, sound set up) and who chose the given
// language, so that the program started afterwards opens straight into its main window.
// The settings go where QSettings puts them for the environment this runs in (HOME,
// XDG_CONFIG_HOME), the same place the program reads them from.
//   videosettings <language>

#include "shell/programdriver.h"

#include <QCoreApplication>
#include <QSettings>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: videosettings <language>\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    programdriver::markFirstStartDone();
    QSettings settings;
    settings.setValue(QStringLiteral("kernel/language"), QString::fromLocal8Bit(argv[1]));
    settings.sync();
    return settings.status() == QSettings::NoError ? 0 : 1;
}
