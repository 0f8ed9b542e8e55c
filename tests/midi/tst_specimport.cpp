// Template import of Standard MIDI Files: suffix rules, count-in, voices and chord levels,
// failures, resource files and the temporary folder.
#include "midi/CSpecImport.h"
#include "midi/CTrovex.h"

#include "smfbuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Format 1 at 96 ticks per quarter: a conductor track with 3/4 and a tempo of 100 per
// minute, then a melody on channel 0 with a lyric (two notes overlapping when asked), and
// a bass on channel 2.
QByteArray twoVoiceFile(bool overlap)
{
    smf::Track conductor;
    conductor.meta(0, 0x58, smf::bytes({3, 2, 24, 8}));
    conductor.meta(0, 0x51, smf::bytes({0x09, 0x27, 0xC0})); // 600000 us per quarter
    smf::Track melody;
    melody.meta(0, 0x03, "Melodie");
    melody.meta(0, 0x05, "La");
    melody.ev(0, {0x90, 67, 80});
    if (overlap)
        melody.ev(48, {0x90, 71, 80}).ev(48, {0x80, 67, 0}).ev(0, {0x80, 71, 0});
    else
        melody.ev(96, {0x80, 67, 0});
    melody.ev(0, {0x90, 69, 80}).ev(96, {0x80, 69, 0});
    smf::Track bass;
    bass.meta(0, 0x03, "Bass");
    bass.ev(0, {0x92, 43, 80}).ev(192, {0x82, 43, 0});
    return smf::file(1, 96, {conductor.chunk(), melody.chunk(), bass.chunk()});
}

QStringList tempEntries()
{
    return QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class TestSpecImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void suffixes_data();
    void suffixes();
    void countInAndVoices();
    void chordLevels();
    void failures_data();
    void failures();
    void resourceFiles();
    void importAgain();

private:
    QString write(const QString& name, const QByteArray& bytes);

    QTemporaryDir m_dir;
    QTemporaryDir m_noLibrary;
    QTemporaryDir m_temp;
};

void TestSpecImport::initTestCase()
{
    QVERIFY(m_dir.isValid() && m_noLibrary.isValid() && m_temp.isValid());
    // A temporary folder of the test's own, which it checks for leftovers.
    qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    QCOMPARE(QDir::tempPath(), m_temp.path());
}

QString TestSpecImport::write(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestSpecImport::suffixes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("notation");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("mid") << "song.mid" << false << "";
    QTest::newRow("MID in capitals") << "SONG.MID" << false << "";
    QTest::newRow("kar") << "song.kar" << false << "";
    QTest::newRow("no suffix") << "song" << false << "";
    QTest::newRow("VNLX in capitals") << "Song.VNLX" << true << "vnlx";
    QTest::newRow("vnl") << "song.vnl" << true << "vnl";
    QTest::newRow("Vnl mixed") << "song.Vnl" << true << "vnl";
}

void TestSpecImport::suffixes()
{
    QFETCH(QString, name);
    QFETCH(bool, notation);
    QFETCH(QString, suffix);
    const QString path = write(name, twoVoiceFile(false));
    QVERIFY(!path.isEmpty());
    // Without the conversion library a notation file fails with the binding's text.
    CTrovex trovex(m_noLibrary.path(), m_noLibrary.path());
    trovex.load();
    CSpecImport import(&trovex);
    const QStringList before = tempEntries();
    const bool ok = import.import(path, 0, CSpecImportOptions());
    QCOMPARE(ok, !notation);
    QCOMPARE(import.isVnlFile(), notation);
    QCOMPARE(import.getSuffix(), suffix);
    if (notation) {
        QCOMPARE(import.getErrorText(), trovex.getErrorText());
        QVERIFY(import.getErrorText().contains("trovex-Bibliothek"));
        QCOMPARE(import.getVnlBytes().size(), size_t(twoVoiceFile(false).size()));
    } else {
        QVERIFY(import.getVnlBytes().empty());
        QCOMPARE(import.getVoiceCount(), 2);
    }
    QCOMPARE(tempEntries(), before);
}

void TestSpecImport::countInAndVoices()
{
    const QString path = write("waltz.mid", twoVoiceFile(false));
    CSpecImport import;
    QVERIFY2(import.import(path, 2, CSpecImportOptions()), qPrintable(import.getErrorText()));
    QVERIFY(import.getTimeSig() == CMusicTime(3, 4));
    QVERIFY(import.getCountInOffset() == CRational(3, 2));
    QVERIFY(!import.getFirstItemFlag());

    std::vector<QString> names;
    std::vector<int> levels;
    import.getVoices(names, levels);
    QCOMPARE(names, std::vector<QString>({"Melodie", "Bass"}));
    QCOMPARE(levels, std::vector<int>({1, 1}));
    QCOMPARE(import.getVoiceChannels(), std::vector<int>({0, 2}));
    // Every time moves by the count-in of 1.5 whole notes.
    QCOMPARE(import.getSampleMaps()[0].getTime(1), 1.5);
    QCOMPARE(import.getSampleMaps()[1].getTime(1), 1.5);
    QCOMPARE(import.getSampleMaps()[1].getEndTime(), 2.0);
    QCOMPARE(import.getLyricTabs()[0].times, std::vector<double>({1.5}));
    QCOMPARE(import.getLyricTabs()[0].texts, std::vector<QString>({"La"}));
    QCOMPARE(import.getLyricTabs()[1].getSize(), 0);
    // The count-in runs at the opening tempo: 0.6 s per quarter.
    QCOMPARE(import.getTempoMap().getSecs(1.5), 3.6);
    QCOMPARE(import.getTempoMap().getSecs(2.0), 4.8);
    QCOMPARE(import.getStaffIdsA(), std::vector<int>({0, 0}));
    QCOMPARE(import.getStaffTranspositions(), std::vector<int>({0, 0}));
    QVERIFY(import.getKey() == CMusicKey());
}

void TestSpecImport::chordLevels()
{
    const QString path = write("overlap.mid", twoVoiceFile(true));
    // A voice that only changes its program has no notes and still level 1.
    smf::Track quiet;
    quiet.ev(0, {0xC5, 40});
    smf::Track melody;
    melody.ev(0, {0x90, 60, 80}).ev(0, {0x90, 64, 80}).ev(0, {0x90, 67, 80});
    melody.ev(96, {0x80, 60, 0}).ev(0, {0x80, 64, 0}).ev(0, {0x80, 67, 0});
    const QString chords = write("chords.mid", smf::file(1, 96, {quiet.chunk(), melody.chunk()}));
    CSpecImport import;
    QVERIFY(import.import(path, 0, CSpecImportOptions()));
    QCOMPARE(import.getChordLevels(), std::vector<int>({2, 1}));
    QVERIFY(import.import(chords, 0, CSpecImportOptions()));
    QCOMPARE(import.getChordLevels(), std::vector<int>({1, 3}));
}

void TestSpecImport::failures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size"); // the file is extended to this size (0: as it is)
    QTest::addColumn<QString>("message");
    smf::Track meta;
    meta.meta(0, 0x03, "Nur Text").meta(0, 0x51, smf::bytes({0x07, 0xA1, 0x20}));
    QTest::newRow("only meta events") << smf::file(1, 96, {meta.chunk()}) << qint64(0)
                                      << "Fehler: Die Datei enthält keine einzige Stimme.";
    QTest::newRow("no MIDI file") << QByteArray("no MIDI at all") << qint64(0) << "";

    // Crafted files: long, wrapping and oversized.
    const QString tooLong = "Fehler: Die Vorlage dauert länger als 60 Minuten.";
    auto oneNote = [](quint32 ticks) {
        return smf::file(0, 96,
                         {smf::Track().ev(0, {0x90, 60, 80}).ev(ticks, {0x80, 60, 0}).chunk()});
    };
    QTest::newRow("one note of four hours") << oneNote(96 * 4 * 7200) << qint64(0) << tooLong;
    QTest::newRow("delta of 0x0FFFFFFF ticks") << oneNote(0x0FFFFFFF) << qint64(0) << tooLong;
    smf::Track wrapping;
    for (int i = 0; i < 9; ++i)
        wrapping.ev(0x0FFFFFFF, {0x90, 60, 80});
    QTest::newRow("ticks beyond the int range")
        << smf::file(0, 96, {wrapping.chunk()}) << qint64(0)
        << "Fehler beim Analysieren von Midi-Track 0: Ungültiger Delta-Tick-Wert.";
    QTest::newRow("larger than 64 MB")
        << smf::file(0, 96, {smf::Track().ev(0, {0x90, 60, 80}).chunk()}) << (qint64(64) << 20) + 1
        << "Fehler beim Analysieren der Midi-Datei: Die Datei ist größer als 64 MB.";
}

void TestSpecImport::failures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QFETCH(QString, message);
    const QString path = write("broken.mid", bytes);
    if (size > 0)
        QVERIFY(QFile(path).resize(size)); // sparse: no bytes are written
    CSpecImport import;
    QVERIFY(!import.import(path, 1, CSpecImportOptions()));
    QVERIFY(!import.getErrorText().isEmpty());
    if (!message.isEmpty())
        QCOMPARE(import.getErrorText(), message);
    QVERIFY(!import.import(m_dir.filePath("missing.mid"), 0, CSpecImportOptions()));
    QVERIFY(!import.getErrorText().isEmpty());
}

void TestSpecImport::resourceFiles()
{
    // A course exercise compiled into the program: read from a copy that goes away.
    const QStringList before = tempEntries();
    CSpecImport import;
    QVERIFY2(import.import(":/courses/courseZelta/ex_07_01.mid", 1, CSpecImportOptions()),
             qPrintable(import.getErrorText()));
    QVERIFY(import.getVoiceCount() >= 1);
    QCOMPARE(tempEntries(), before);

    // A missing resource fails at the copy, and leaves nothing either.
    const QString missing = QStringLiteral(":/courses/none.MID");
    QVERIFY(!import.import(missing, 0, CSpecImportOptions()));
    QCOMPARE(import.getErrorText(),
             QString("Fehler beim Kopieren der Datei '%1' nach '%2'.")
                 .arg(missing, QDir(QDir::tempPath()).filePath("importFile0.mid")));
    QCOMPARE(tempEntries(), before);

    // A name already taken moves the copy to the next number, which also goes away.
    QFile taken(QDir(QDir::tempPath()).filePath("importFile0.mid"));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();
    QVERIFY(!import.import(missing, 0, CSpecImportOptions()));
    QVERIFY(import.getErrorText().endsWith("importFile1.mid'."));
    QVERIFY(taken.exists());
    QVERIFY(taken.remove());
    QCOMPARE(tempEntries(), before);
}

void TestSpecImport::importAgain()
{
    const QString one = write("one.mid", twoVoiceFile(false));
    smf::Track solo;
    solo.ev(0, {0x95, 72, 80}).ev(96, {0x85, 72, 0});
    const QString two = write("two.mid", smf::file(0, 96, {solo.chunk()}));
    CSpecImport import;
    QVERIFY(import.import(one, 1, CSpecImportOptions()));
    QCOMPARE(import.getVoiceCount(), 2);
    CSpecImportOptions options;
    options.importTempo = false;
    QVERIFY(import.import(two, 0, options));
    QCOMPARE(import.getVoiceCount(), 1);
    QCOMPARE(import.getVoiceChannels(), std::vector<int>({5}));
    QVERIFY(import.getCountInOffset() == CRational(0, 1));
    QVERIFY(import.getTimeSig() == CMusicTime(4, 4));
    QVERIFY(!import.getOptions().importTempo);
    QCOMPARE(import.getStaffIdsB().size(), size_t(1));
}

QTEST_GUILESS_MAIN(TestSpecImport)
#include "tst_specimport.moc"
