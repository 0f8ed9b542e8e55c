// The entry points of the conversion library stand-in. It reads MusicXML scores (plain, or
// in the compressed container) and hands the program the records and the MIDI file that
// the program's binding expects. One score is loaded at a time; calls come from one thread.

#include "trovex/container.h"
#include "trovex/midiwriter.h"
#include "trovex/musicxmlreader.h"
#include "trovex/records.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QString>

#include <cstdint>
#include <memory>

#define TROVEX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using trovex::LoadError;

// Option bits that the program sets through C92.
constexpr int kOptionJumps = 0x1;
constexpr int kOptionRepeats = 0x2;
constexpr int kOptionRhythm = 0x8;
constexpr int kOptionOrnaments = 0x20;
constexpr int kOptionDynamics = 0x40;
constexpr int kOptionNoTempo = 0x100;
// Kinds of the ini files of C168.
constexpr int kIniDynamics = 4;
constexpr int kIniMidi = 7;
// No score file is larger.
constexpr qint64 kMaxFileSize = 64 << 20;

enum IniError {
    iniOk = 0,
    iniCannotRead = 1,
    iniDamaged = 2,
    iniUnknownKind = 3
};
enum WriteError {
    writeOk = 0,
    writeNoScore = 1,
    writeFailed = 2,
    writeTooLarge = 3 // more notes played out than the library writes
};

struct Library
{
    bool started = false;
    int options =
        kOptionJumps | kOptionRepeats | kOptionDynamics | kOptionRhythm | kOptionOrnaments;
    trovex::ReadSettings read;
    trovex::MidiSettings midi;
    bool scoreLoaded = false;
    trovex::Score score;
    std::vector<int> order;
    trovex::CRecordBlock records;
};

Library& lib()
{
    static Library library;
    return library;
}

QString pathOf(const char16_t* path)
{
    return path ? QString::fromUtf16(path) : QString();
}

void unloadScore()
{
    Library& l = lib();
    l.records.release();
    l.score = trovex::Score();
    l.order.clear();
    l.scoreLoaded = false;
}

} // namespace

// Starts and stops the library; the argument of C112 is the program's interface level.
TROVEX_EXPORT int C112(int)
{
    return 0;
}

TROVEX_EXPORT int C105()
{
    lib().started = true;
    return 0;
}

TROVEX_EXPORT int C106()
{
    unloadScore();
    lib().started = false;
    return 0;
}

// Modes and resets of the original library; the stand-in has none of them.
TROVEX_EXPORT int C32(int)
{
    return 0;
}

TROVEX_EXPORT int C36(int, int, int)
{
    return 0;
}

TROVEX_EXPORT int C135(int, int)
{
    return 0;
}

// Sets the option bits of mask to those of value.
TROVEX_EXPORT int C92(int mask, int value)
{
    Library& l = lib();
    l.options = (l.options & ~mask) | (value & mask);
    return 0;
}

// Reads an ini file: kind 4 the velocities of the dynamic marks ([dynamics]), kind 7 the
// MIDI defaults ([midi] velocity, tempo).
TROVEX_EXPORT int C168(int kind, const char16_t* path, int)
{
    const QString file = pathOf(path);
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable())
        return iniCannotRead;
    QSettings ini(file, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return iniDamaged;
    Library& l = lib();
    if (kind == kIniDynamics) {
        if (!ini.childGroups().contains(QStringLiteral("dynamics")))
            return iniDamaged;
        ini.beginGroup(QStringLiteral("dynamics"));
        std::map<QString, int> dynamics;
        for (const QString& key : ini.childKeys()) {
            bool ok = false;
            const int v = ini.value(key).toInt(&ok);
            if (!ok || v < 1 || v > 127)
                return iniDamaged;
            dynamics[key] = v;
        }
        l.read.dynamics = dynamics;
        return iniOk;
    }
    if (kind == kIniMidi) {
        if (!ini.childGroups().contains(QStringLiteral("midi")))
            return iniDamaged;
        bool okVelocity = false, okTempo = false;
        const int velocity = ini.value(QStringLiteral("midi/velocity"), 80).toInt(&okVelocity);
        const double tempo = ini.value(QStringLiteral("midi/tempo"), 120.0).toDouble(&okTempo);
        if (!okVelocity || !okTempo || velocity < 1 || velocity > 127 || tempo < 1.0
            || tempo > 1000.0)
            return iniDamaged;
        l.read.velocity = velocity;
        l.midi.tempo = tempo;
        return iniOk;
    }
    return iniUnknownKind;
}

// Loads a score file: plain MusicXML, or MusicXML in its compressed container.
TROVEX_EXPORT int C176(const char16_t* path, int, int, int, int, int)
{
    unloadScore();
    Library& l = lib();
    if (!l.started)
        return trovex::loadNotStarted;
    QFile file(pathOf(path));
    if (!file.open(QIODevice::ReadOnly))
        return trovex::loadCannotRead;
    if (file.size() > kMaxFileSize)
        return trovex::loadTooLarge;
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return trovex::loadCannotRead;
    if (trovex::isContainer(data)) {
        QByteArray xml;
        if (!trovex::readContainer(data, xml))
            return trovex::loadBadContainer;
        data = xml;
    }
    trovex::ReadSettings read = l.read;
    read.useDynamics = (l.options & kOptionDynamics) != 0;
    read.swing = (l.options & kOptionRhythm) != 0;
    read.ornaments = (l.options & kOptionOrnaments) != 0;
    int code = trovex::readMusicXml(data, read, l.score);
    if (code == trovex::loadOk) {
        l.order = trovex::playOrder(l.score, (l.options & kOptionRepeats) != 0,
                                    (l.options & kOptionJumps) != 0);
        code = trovex::checkPlayLength(l.score, l.order);
    }
    if (code != trovex::loadOk) {
        unloadScore();
        return code;
    }
    if (!l.records.build(l.score, l.order)) {
        unloadScore();
        return trovex::loadCannotRead;
    }
    l.scoreLoaded = true;
    return trovex::loadOk;
}

// Writes the loaded score as a Standard MIDI File.
TROVEX_EXPORT int C179(const char16_t* path)
{
    Library& l = lib();
    if (!l.scoreLoaded)
        return writeNoScore;
    trovex::MidiSettings midi = l.midi;
    midi.tempoChanges = (l.options & kOptionNoTempo) == 0;
    QByteArray bytes;
    if (!trovex::writeMidi(l.score, l.order, midi, bytes))
        return writeTooLarge;
    QSaveFile file(pathOf(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return writeFailed;
    return writeOk;
}

// The first record of each list of the loaded score (0: none).
TROVEX_EXPORT std::uint32_t C146(int)
{
    return lib().scoreLoaded ? lib().records.firstItem() : 0;
}

TROVEX_EXPORT std::uint32_t C182(int)
{
    return lib().scoreLoaded ? lib().records.firstPlaySegment() : 0;
}

TROVEX_EXPORT std::uint32_t C183(int, int)
{
    return lib().scoreLoaded ? lib().records.firstStaff() : 0;
}
