#include "midi/CSpecImportOptions.h"
#include "midi/CTrovex.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestTrovex : public QObject
{
    Q_OBJECT

private slots:
    void libraryPath();
    void missingLibrary();
    void notLoaded();
};

void TestTrovex::libraryPath()
{
    // The library comes from the application directory, whatever the module directory.
    const CTrovex trovex;
    QCOMPARE(QDir::fromNativeSeparators(trovex.getLibraryPath()),
             QCoreApplication::applicationDirPath() + "/trovex.dll");
    QCOMPARE(CTrovexLibrary::entryName(0), QStringLiteral("C00"));
    QCOMPARE(CTrovexLibrary::entryName(7), QStringLiteral("C07"));
    QCOMPARE(CTrovexLibrary::entryName(186), QStringLiteral("C186"));
}

void TestTrovex::missingLibrary()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    CTrovex trovex(empty.path(), empty.path());
    QVERIFY(!trovex.load());
    const QString expected =
        QStringLiteral("Fehler beim Laden der trovex-Bibliothek ('%1/trovex.dll').")
            .arg(empty.path());
    QCOMPARE(trovex.getErrorText(), expected);

    // Every later use reports the kept failure and yields nothing.
    QVERIFY(!trovex.isLoaded());
    QCOMPARE(trovex.getErrorText(), expected);
    trovex.setImportOptions(CSpecImportOptions());
    QVERIFY(!trovex.loadFile(empty.filePath("song.vnl")));
    QCOMPARE(trovex.getErrorText(), expected);
    QVERIFY(!trovex.convertToMidi(empty.filePath("song.mid")));
    QVERIFY(!trovex.getFirstItemFlag());
    std::vector<int> idA{1}, idB{1}, transp{1}, tracks{1};
    trovex.getStaffAttributes(idA, idB, &transp, &tracks);
    QVERIFY(idA.empty() && idB.empty() && transp.empty() && tracks.empty());
    std::vector<CMusicChord> chords(3);
    CMusicClef clef(CMusicClef::bass, 1);
    CMusicKey key(3, true);
    bool clefFound = true, keyFound = true;
    trovex.getVoiceNotes(1, 1, CMusicTime(4, 4), CRational(0, 1), chords, &clef, &clefFound, &key,
                         &keyFound);
    QVERIFY(chords.empty());
    QCOMPARE(clef, CMusicClef());
    QCOMPARE(key, CMusicKey());
    QVERIFY(!clefFound && !keyFound);
    key.set(2, false);
    trovex.getKeySignature(key);
    QCOMPARE(key, CMusicKey());
    QVERIFY(!empty.path().isEmpty() && QDir(empty.path()).isEmpty());
}

void TestTrovex::notLoaded()
{
    // Never loaded: the general text.
    QTemporaryDir empty;
    CTrovex trovex(empty.path(), empty.path());
    QVERIFY(!trovex.isLoaded());
    QCOMPARE(trovex.getErrorText(),
             QStringLiteral("Fehler: Die trovex-Bibliothek wurde nicht geladen."));
}

QTEST_GUILESS_MAIN(TestTrovex)
#include "tst_trovex.moc"
