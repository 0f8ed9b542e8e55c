// Converts a notation file into a Standard MIDI File the way the template import does:
// through the conversion library binding, with the six import options (all on unless
// switched off). Used by the notation benchmark to compare the library with another
// program. The library and its ini files come from LIBDIR (default: the program's folder).
//
//   notationmidi [--library LIBDIR] [--no-tempo|--no-repeats|--no-jumps|--no-dynamics|
//                 --no-rhythm|--no-ornaments]... IN OUT
// A failure prints "ERROR: " and the binding's text (exit code 1).

#include "midi/CSpecImportOptions.h"
#include "midi/CTrovex.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString libraryDir;
    CSpecImportOptions options;
    const std::pair<const char*, bool*> switches[] = {
        {"--no-tempo", &options.importTempo},   {"--no-repeats", &options.importRepeat},
        {"--no-jumps", &options.importJump},    {"--no-dynamics", &options.importDynamic},
        {"--no-rhythm", &options.importRhythm}, {"--no-ornaments", &options.importTrill}};
    while (!args.isEmpty() && args.front().startsWith(QLatin1String("--"))) {
        const QString a = args.takeFirst();
        bool known = false;
        for (const auto& s : switches)
            if (a == QLatin1String(s.first)) {
                *s.second = false;
                known = true;
            }
        if (a == QLatin1String("--library") && !args.isEmpty()) {
            libraryDir = args.takeFirst();
            known = true;
        }
        if (!known)
            args.clear();
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: notationmidi [--library LIBDIR] [--no-...] IN OUT\n");
        return 2;
    }
    CTrovex trovex(libraryDir, libraryDir);
    bool ok = trovex.load();
    if (ok) {
        trovex.setImportOptions(options);
        ok = trovex.loadFile(args[0]) && trovex.convertToMidi(args[1]);
    }
    if (!ok) {
        std::printf("ERROR: %s\n", trovex.getErrorText().toUtf8().constData());
        return 1;
    }
    return 0;
}
