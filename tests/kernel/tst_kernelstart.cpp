#include "course/CCourseList.h"
#include "foundation/appconsts.h"
#include "foundation/clock.h"
#include "kernel/CDisplaySettManager.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "kernel/CRecogSettManager.h"

#include "support/kerneltest.h"
#include "support/lebytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QtTest>

#include <map>

namespace {

using Values = std::map<QString, QVariant>;

// Reads or writes the settings of an application name, whatever name is current.
class AppNameScope
{
public:
    explicit AppNameScope(const QString& name) : m_kept(QCoreApplication::applicationName())
    {
        QCoreApplication::setApplicationName(name);
    }
    ~AppNameScope() { QCoreApplication::setApplicationName(m_kept); }

private:
    QString m_kept;
};

void writeSettings(const QString& appName, const Values& values)
{
    AppNameScope scope(appName);
    QSettings s;
    for (const auto& [key, value] : values)
        s.setValue(key, value);
}

Values readSettings(const QString& appName)
{
    AppNameScope scope(appName);
    QSettings s;
    s.setFallbacksEnabled(false);
    Values values;
    for (const QString& key : s.allKeys())
        values[key] = s.value(key);
    return values;
}

QStringList allAppNames()
{
    return QStringList{CKernel::getSettingsAppName()} + CKernel::getEarlierSettingsAppNames();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString languageFolder()
{
    return kerneltest::moduleDir() + QStringLiteral("/language");
}

// A configuration away from the defaults wherever a default could hide a field.
CSoundConfig changedConfig()
{
    CSoundConfig c;
    c.sWaveInDevice = QStringLiteral("Mikrofon (USB)");
    c.dWaveInGain = 1.75;
    c.dWaveInThr = 0.35;
    c.nWaveOutVol = 80;
    c.sMidiOutDevice = QStringLiteral("FluidSynth");
    c.nMidiOutLatency = 90;
    c.bSetupDone = true;
    return c;
}

const QString kKeyConfig = QStringLiteral("kernel/config");
const QString kKeyLanguage = QStringLiteral("kernel/language");

} // namespace

class TestKernelStart : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void settingsIdentity();
    void migration_data();
    void migration();
    void secondStartCopiesNothing();
    void versionText_data();
    void versionText();
    void languageChoice_data();
    void languageChoice();
    void languagesFromInstallation();
    void languageChoiceForNextStart();
    void initCreatesOwnedObjects();
    void configRoundTripsByteExactly();
    void newerConfigStaysUntilChanged();
    void withoutInitNothingIsWritten();
    void brokenPreconditions();
};

void TestKernelStart::init()
{
    for (const QString& name : allAppNames()) {
        AppNameScope scope(name);
        QSettings().clear();
    }
    QDir(languageFolder()).removeRecursively();
}

void TestKernelStart::settingsIdentity()
{
    {
        CKernel kernel;
        QCOMPARE(g_pKernel, &kernel);
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Ostrevo"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("quorilo/1"));
        // One predictable file: the level of the version is a sub-folder.
        QCOMPARE(QSettings().fileName(),
                 kerneltest::configHome() + QStringLiteral("/Ostrevo/quorilo/1.conf"));
        const QString dataDir = kerneltest::dataHome() + QStringLiteral("/Ostrevo/quorilo");
        QCOMPARE(kernel.getDataDir(), dataDir);
        QVERIFY(QFileInfo(dataDir).isDir());
    }
    QCOMPARE(g_pKernel, nullptr);
    QVERIFY(QFile::exists(kerneltest::configHome() + QStringLiteral("/Ostrevo/quorilo/1.conf")));
    QCOMPARE(readSettings(QStringLiteral("quorilo/1")),
             (Values{{QStringLiteral("kernel/firstStart"), false}}));
    // No file name anywhere holds a backslash.
    QDirIterator it(kerneltest::configHome(), QDir::AllEntries | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        QVERIFY2(!it.next().contains('\\'), qPrintable(it.filePath()));
}

void TestKernelStart::migration_data()
{
    QTest::addColumn<Values>("v11");
    QTest::addColumn<Values>("v10");
    QTest::addColumn<QString>("expectedFrom"); // earlier name whose keys arrive, or empty

    const Values three{{QStringLiteral("gui/askVideo"), false},
                       {QStringLiteral("kernel/language"), QStringLiteral("en")},
                       {QStringLiteral("gui/dialogs/Import/tempo"), 3}};
    const Values two{{QStringLiteral("gui/videoVolume"), 40},
                     {QStringLiteral("kernel/tickSecsMode"), 1}};
    const Values one{{QStringLiteral("gui/askVideo"), true}};

    QTest::newRow("1.1 wins, 1.0 not read") << three << two << "quorilo/1.1";
    QTest::newRow("1.1 with one key is skipped") << one << two << "quorilo/1.0";
    QTest::newRow("only 1.0") << Values() << two << "quorilo/1.0";
    QTest::newRow("one key each: nothing") << one << one << QString();
    QTest::newRow("no earlier settings") << Values() << Values() << QString();
}

void TestKernelStart::migration()
{
    QFETCH(Values, v11);
    QFETCH(Values, v10);
    QFETCH(QString, expectedFrom);
    writeSettings(QStringLiteral("quorilo/1.1"), v11);
    writeSettings(QStringLiteral("quorilo/1.0"), v10);

    {
        CKernel kernel;
    }

    Values expected = expectedFrom.isEmpty() ? Values() : readSettings(expectedFrom);
    expected[QStringLiteral("kernel/firstStart")] = false;
    const Values current = readSettings(QStringLiteral("quorilo/1"));
    QCOMPARE(current.size(), expected.size());
    for (const auto& [key, value] : expected)
        QVERIFY2(current.count(key) && current.at(key).toString() == value.toString(),
                 qPrintable(key));
    // The earlier settings stay as they were.
    QCOMPARE(readSettings(QStringLiteral("quorilo/1.1")).size(), v11.size());
}

void TestKernelStart::secondStartCopiesNothing()
{
    writeSettings(QStringLiteral("quorilo/1.1"), {{QStringLiteral("gui/askVideo"), false},
                                                  {QStringLiteral("gui/videoVolume"), 40},
                                                  {QStringLiteral("."), QStringLiteral("dot")}});
    {
        CKernel kernel;
    }
    Values first = readSettings(QStringLiteral("quorilo/1"));
    QCOMPARE(first.count(QStringLiteral("gui/videoVolume")), size_t(1));
    QCOMPARE(first.count(QStringLiteral(".")), size_t(0));

    // The user changes the new version's settings; the old version changes its own.
    writeSettings(QStringLiteral("quorilo/1"), {{QStringLiteral("gui/videoVolume"), 75}});
    writeSettings(QStringLiteral("quorilo/1.1"), {{QStringLiteral("gui/videoVolume"), 10},
                                                  {QStringLiteral("gui/recentFiles"), 1}});
    {
        CKernel kernel;
    }
    const Values second = readSettings(QStringLiteral("quorilo/1"));
    QCOMPARE(second.at(QStringLiteral("gui/videoVolume")).toInt(), 75);
    QCOMPARE(second.count(QStringLiteral("gui/recentFiles")), size_t(0));
}

void TestKernelStart::versionText_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::newRow("-1") << -1 << "1";
    QTest::newRow("0") << 0 << "1";
    QTest::newRow("1") << 1 << "1";
    QTest::newRow("2") << 2 << "1.1";
    QTest::newRow("3") << 3 << "1.1 - 05";
    QTest::newRow("4") << 4 << "1.1.5.0";
    QTest::newRow("5") << 5 << "1.1.5.0";
}

void TestKernelStart::versionText()
{
    QFETCH(int, level);
    QFETCH(QString, text);
    QCOMPARE(CKernel::getVersionText(level), text);
}

void TestKernelStart::languageChoice_data()
{
    QTest::addColumn<QString>("distrib"); // key "language" of "distrib.ini"
    QTest::addColumn<QString>("stored");  // "kernel/language"
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("distribCode");
    QTest::addColumn<QString>("newLanguage");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("docLanguage");
    QTest::addColumn<bool>("toneNamesEn");

    const QStringList both{"de", "en"};
    QTest::newRow("no installation file") << ""
                                          << "" << both << "de"
                                          << ""
                                          << "de"
                                          << "de" << false;
    QTest::newRow("us") << "us"
                        << "" << both << "us"
                        << ""
                        << "en"
                        << "en" << true;
    QTest::newRow("gb") << "gb"
                        << "" << both << "gb"
                        << ""
                        << "en"
                        << "en" << true;
    QTest::newRow("un") << "un"
                        << "" << both << "un"
                        << ""
                        << "en"
                        << "en" << true;
    QTest::newRow("unknown code") << "fr"
                                  << "" << both << "de"
                                  << ""
                                  << "de"
                                  << "de" << false;
    QTest::newRow("codes are exact") << "US"
                                     << "" << both << "de"
                                     << ""
                                     << "de"
                                     << "de" << false;
    QTest::newRow("stored en beats de") << "de"
                                        << "en" << both << "de"
                                        << "en"
                                        << "en"
                                        << "en" << true;
    QTest::newRow("stored de beats us") << "us"
                                        << "de" << both << "us"
                                        << "de"
                                        << "de"
                                        << "de" << false;
    QTest::newRow("stored unknown is automatic") << "us"
                                                 << "nl" << both << "us"
                                                 << ""
                                                 << "en"
                                                 << "en" << true;
    QTest::newRow("en folder missing, de there") << "de"
                                                 << "en" << QStringList{"de"} << "de"
                                                 << "en"
                                                 << "en"
                                                 << "de" << true;
    QTest::newRow("distribution's folder missing: first existing")
        << "us"
        << "de" << QStringList{"en"} << "us"
        << "de"
        << "de"
        << "en" << false;
    QTest::newRow("both missing: first offered existing") << "de"
                                                          << "" << QStringList{"nl", "en"} << "de"
                                                          << ""
                                                          << "de"
                                                          << "en" << false;
    QTest::newRow("no folders at all") << "us"
                                       << "de" << QStringList() << "us"
                                       << "de"
                                       << "de"
                                       << "de" << false;
    QTest::newRow("only an unoffered folder") << "gb"
                                              << "" << QStringList{"nl"} << "gb"
                                              << ""
                                              << "en"
                                              << "en" << true;
}

void TestKernelStart::languageChoice()
{
    QFETCH(QString, distrib);
    QFETCH(QString, stored);
    QFETCH(QStringList, folders);
    const CKernel::LanguageChoice c = CKernel::chooseLanguages(distrib, stored, folders);
    QTEST(c.distribCode, "distribCode");
    QTEST(c.newLanguage, "newLanguage");
    QTEST(c.language, "language");
    QTEST(c.docLanguage, "docLanguage");
    QTEST(c.toneNamesEn, "toneNamesEn");
}

void TestKernelStart::languagesFromInstallation()
{
    writeFile(languageFolder() + QStringLiteral("/distrib.ini"), "[General]\nlanguage=us\n");
    QDir().mkpath(languageFolder() + QStringLiteral("/de"));
    CKernel kernel;
    QCOMPARE(kernel.getLanguage(), QStringLiteral("en"));
    QVERIFY(kernel.getNewLanguage().isEmpty());
    QVERIFY(kernel.getToneNamesEn());
    QString doc;
    QCOMPARE(QDir(kernel.getLanguageDir(&doc)).canonicalPath(),
             QDir(languageFolder() + QStringLiteral("/de")).canonicalPath());
    QCOMPARE(doc, QStringLiteral("de"));

    std::vector<QString> codes, names;
    CKernel::getLanguageLists(codes, names);
    QCOMPARE(codes, (std::vector<QString>{"de", "en"}));
    QCOMPARE(names, (std::vector<QString>{"Deutsch", "English"}));
}

void TestKernelStart::languageChoiceForNextStart()
{
    CPlainGuiServices gui;
    writeSettings(CKernel::getSettingsAppName(), {{kKeyLanguage, QStringLiteral("en")}});
    {
        CKernel kernel;
        kernel.setGuiServices(&gui);
        QCOMPARE(kernel.getLanguage(), QStringLiteral("en"));
        QCOMPARE(kernel.getNewLanguage(), QStringLiteral("en"));
        QVERIFY(kernel.init());
        kernel.setNewLanguage(QString());                     // "[Automatisch]"
        QCOMPARE(kernel.getLanguage(), QStringLiteral("en")); // only at the next start
    }
    QCOMPARE(readSettings(CKernel::getSettingsAppName()).at(kKeyLanguage).toString(), QString());
    CKernel kernel;
    QCOMPARE(kernel.getLanguage(), QStringLiteral("de"));
    QVERIFY(!kernel.getToneNamesEn());
}

void TestKernelStart::initCreatesOwnedObjects()
{
    // A user recognition profile and the clock mode are waiting in the settings.
    CRecogSettings mine;
    mine.smoothWin = 0.1;
    {
        CRecogSettManager stored;
        stored.setKey(QStringLiteral("kernel/recogProfiles"), 1);
        stored.setDefSett(mine);
        stored.addProfile(QStringLiteral("Meins"), mine);
        AppNameScope scope(CKernel::getSettingsAppName());
        stored.save();
        QSettings().setValue(QStringLiteral("kernel/tickSecsMode"), 1);
    }

    CPlainGuiServices gui;
    CKernel kernel;
    kernel.setGuiServices(&gui);
    QSignalSpy docUpdate(&kernel, &CKernel::si_docUpdate);
    QCOMPARE(kernel.getRecogSettManager(), nullptr);
    QVERIFY(kernel.init());
    QVERIFY(kernel.getLastError().isEmpty());
    QCOMPARE(getTickSecsMode(), 1);
    setTickSecsMode(0);

    QCOMPARE(kernel.getRecogSettManager()->getKey(), QStringLiteral("kernel/recogProfiles"));
    QCOMPARE(kernel.getRecogSettManager()->getNumProfiles(), 3);
    QCOMPARE(kernel.getDisplaySettManager()->getKey(), QStringLiteral("kernel/displayProfiles"));
    QCOMPARE(kernel.getDisplaySettManager()->getNumProfiles(), 10);

    // The new document comes from the default profiles.
    QCOMPARE(docUpdate.count(), 1);
    const CSongDoc& doc = *kernel.getSongDoc();
    QVERIFY(doc.getRecogSett() == mine);
    CDisplaySettings clav;
    kernel.getDisplaySettManager()->getProfile(CDisplaySettManager::profileClav, clav);
    QVERIFY(doc.getDisplaySett(CSongDoc::modeFree) == clav);
    QCOMPARE(kernel.getMouseCursorPos(), 0.0);
    QVERIFY(doc.checkInvariants());

    // The course list keeps its users in the data folder.
    QVERIFY(QFileInfo(kernel.getDataDir() + QStringLiteral("/courses")).isDir());
    CCourse* course = kernel.findCourse(g_courseId);
    QVERIFY(course);
    QCOMPARE(kernel.getCourseName(course), g_courseId);
    QCOMPARE(kernel.findCourse(QStringLiteral("noCourse")), nullptr);
    QVERIFY(!kernel.getCourseList()->isExerciseOpen());
    QCOMPARE(kernel.getCourseSett().displayProfile, -1);
    kernel.getCourseList()->setCurrExercise(
        {g_courseId, QStringLiteral("Anna"), QStringLiteral("ex_01_01")});
    QVERIFY(kernel.getCourseSett().firstToneOnly);
}

void TestKernelStart::configRoundTripsByteExactly()
{
    const QByteArray blob = changedConfig().getConfigBlob();
    QCOMPARE(blob.left(8), le::i32(2) + le::i32(2));
    writeSettings(CKernel::getSettingsAppName(), {{kKeyConfig, blob}});
    {
        CPlainGuiServices gui;
        CKernel kernel;
        kernel.setGuiServices(&gui);
        QVERIFY(kernel.init());
        QVERIFY(*kernel.getSoundConfig() == changedConfig());
    }
    QCOMPARE(readSettings(CKernel::getSettingsAppName()).at(kKeyConfig).toByteArray(), blob);
}

void TestKernelStart::newerConfigStaysUntilChanged()
{
    const QByteArray newer = le::i32(3) + QByteArray("a newer program's configuration");
    writeSettings(CKernel::getSettingsAppName(), {{kKeyConfig, newer}});
    CPlainGuiServices gui;
    {
        CKernel kernel;
        kernel.setGuiServices(&gui);
        QVERIFY(kernel.init());
        QVERIFY(*kernel.getSoundConfig() == CSoundConfig());
        kernel.setWaveOutVol(kernel.getSoundConfig()->nWaveOutVol); // no change
    }
    QCOMPARE(readSettings(CKernel::getSettingsAppName()).at(kKeyConfig).toByteArray(), newer);

    // Once this program's configuration changes, it is what the user set last.
    {
        CKernel kernel;
        kernel.setGuiServices(&gui);
        QVERIFY(kernel.init());
        QSignalSpy update(&kernel, &CKernel::si_configSoundUpdate);
        kernel.setWaveOutVol(55);
        kernel.setWaveOutVol(55);
        kernel.setMidiOutVol(120);
        kernel.setWaveInThr(0.3);
        QCOMPARE(update.count(), 3);
    }
    CSoundConfig stored;
    QCOMPARE(stored.readConfigBlob(
                 readSettings(CKernel::getSettingsAppName()).at(kKeyConfig).toByteArray()),
             CSoundConfig::blobLoaded);
    QCOMPARE(stored.nWaveOutVol, 55);
    QCOMPARE(stored.nMidiOutVol, 120);
    QCOMPARE(stored.dWaveInThr, 0.3);
}

void TestKernelStart::withoutInitNothingIsWritten()
{
    {
        CKernel kernel;
    }
    const Values values = readSettings(CKernel::getSettingsAppName());
    QCOMPARE(values.count(kKeyConfig), size_t(0));
    QCOMPARE(values.count(kKeyLanguage), size_t(0));
}

namespace {

FatalCases fatalCases()
{
    return {{"dataDirBlocked",
             [] {
                 // A file where a folder of the data location should be.
                 const QString blocker =
                     QFileInfo(kerneltest::dataHome()).path() + QStringLiteral("/blocker");
                 QFile f(blocker);
                 f.open(QIODevice::WriteOnly);
                 f.close();
                 qputenv("XDG_DATA_HOME", QFile::encodeName(blocker + QStringLiteral("/data")));
                 CKernel kernel;
             }},
            {"secondKernel",
             [] {
                 static CKernel first;
                 CKernel second;
             }},
            {"initTwice",
             [] {
                 CPlainGuiServices gui;
                 CKernel kernel;
                 kernel.setGuiServices(&gui);
                 kernel.init();
                 kernel.init();
             }},
            {"noGuiServices", [] {
                 CKernel kernel;
                 kernel.init();
                 kernel.setStdPitch(415.0);
             }}};
}

} // namespace

void TestKernelStart::brokenPreconditions()
{
    QVERIFY_FATAL("dataDirBlocked", "CKernel::CKernel - Can't create app-data-dir");
    QVERIFY_FATAL("secondKernel", "CKernel::CKernel - A kernel exists already");
    QVERIFY_FATAL("initTwice", "CKernel::init - Called twice");
    QVERIFY_FATAL("noGuiServices", "CKernel::gui - No GUI services installed");
}

KERNEL_TEST_MAIN(TestKernelStart, fatalCases())

#include "tst_kernelstart.moc"
