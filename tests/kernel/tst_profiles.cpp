#include "kernel/CDisplaySettManager.h"
#include "kernel/CRecogSettManager.h"

#include "support/fatalcase.h"
#include "support/lebytes.h"
#include "support/serbytes.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

const QString kDisplayKey = QStringLiteral("kernel/displayProfiles");
const QString kRecogKey = QStringLiteral("kernel/recogProfiles");

QByteArray storedBlob(const QString& key)
{
    return QSettings().value(key).toByteArray();
}

void storeBlob(const QString& key, const QByteArray& bytes)
{
    QSettings().setValue(key, bytes);
}

template<class Manager>
void keyed(Manager& m, const QString& key)
{
    m.setKey(key, 1);
    m.load();
}

CRecogSettings singing()
{
    CRecogSettings s;
    s.recPitchMin = 36;
    s.recPitchMax = 89;
    s.smoothWin = 0.15;
    return s;
}

fatalcase::Cases fatalCases()
{
    return {
        {"displayName", [] { CDisplaySettManager().getProfileName(10); }},
        {"displayProfile",
         [] {
             CDisplaySettings s;
             CDisplaySettManager().getProfile(-1, s);
         }},
        {"displayAdd", [] { CDisplaySettManager().addProfile(QString(), CDisplaySettings()); }},
        {"displayDelBuiltin", [] { CDisplaySettManager().delProfile(9); }},
        {"recogName", [] { CRecogSettManager().getProfileName(2); }},
        {"recogProfile",
         [] {
             CRecogSettings s;
             CRecogSettManager().getProfile(5, s);
         }},
        {"recogAdd", [] { CRecogSettManager().addProfile(QString(), CRecogSettings()); }},
        {"recogDelBuiltin", [] { CRecogSettManager().delProfile(1); }},
    };
}

} // namespace

class TestProfiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void builtins();
    void freshInstallation();
    void addFindDelete();
    void storedProfilesComeBack();
    void damagedValuesLoadAsDefaults();
    void unreadableBlobsStay_data();
    void unreadableBlobsStay();
    void brokenPreconditions();

private:
    QTemporaryDir m_settingsDir;
};

void TestProfiles::initTestCase()
{
    // Nothing of a real user's set-up is read or written.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("QuoriloTest"));
    QCoreApplication::setApplicationName(QStringLiteral("profiles"));
    QVERIFY(QSettings().fileName().startsWith(m_settingsDir.path()));
}

void TestProfiles::init()
{
    QSettings().clear();
}

void TestProfiles::builtins()
{
    const CDisplaySettManager display;
    const QStringList names = {"Klaviatur",
                               "Noten",
                               "Klaviatur und Noten",
                               "Klaviatur; Blink-Noten",
                               "Klaviatur; blasse Noten",
                               "Noten; blasse Klaviatur",
                               "Noten bunt",
                               "Noten; blasse Halbtöne",
                               "Noten ohne Kurve",
                               "Blatt-Sing-Kurs"};
    QCOMPARE(display.getNumProfiles(), 10);
    QCOMPARE(display.getFirstUserIndex(), int(CDisplaySettManager::firstUserProfile));
    for (int i = 0; i < 10; ++i)
        QCOMPARE(display.getProfileName(i), names[i]);

    // Each built-in differs from the default record exactly as listed.
    std::vector<CDisplaySettings> expected(10);
    expected[0].backgrClavOctSep = 30;
    expected[0].score = false;
    expected[1].backgrClav = false;
    expected[3].scoreLineIntens = 70;
    expected[3].scoreNoteIntens = 0;
    expected[3].scoreSyncIntens = false;
    expected[4].scoreLineIntens = 70;
    expected[4].scoreNoteIntens = 10;
    expected[4].scoreSyncIntens = false;
    expected[5].backgrClavIntens = 10;
    expected[6].backgrClavIntens = 10;
    expected[6].scoreRating = 1;
    expected[7] = expected[6];
    expected[7].discrPitchIntens = 0;
    expected[8] = expected[6];
    expected[8].songCurve = false;
    expected[8].discrPitch = false;
    expected[9] = expected[6];
    expected[9].backgrClav = false;
    expected[9].discrPitch = false;
    for (int i = 0; i < 10; ++i) {
        CDisplaySettings s;
        display.getProfile(i, s);
        QVERIFY2(s == expected[size_t(i)], qPrintable(names[i]));
    }
    QCOMPARE(display.findProfile(CDisplaySettings()), 2);

    const CRecogSettManager recog;
    QCOMPARE(recog.getNumProfiles(), 2);
    QCOMPARE(recog.getProfileName(0), QStringLiteral("Gesang"));
    QCOMPARE(recog.getProfileName(1), QStringLiteral("Instrument"));
    CRecogSettings s;
    recog.getProfile(0, s);
    QVERIFY(s == singing());
    QVERIFY(recog.getDefSett() == singing());
    CRecogSettings instrument;
    instrument.discrPitchWin = 0.05;
    instrument.smoothWin = 0.1;
    instrument.softTol = false;
    recog.getProfile(1, s);
    QVERIFY(s == instrument);
    QCOMPARE(recog.findProfile(instrument), 1);
    QCOMPARE(recog.findProfile(CRecogSettings()), -1);
}

void TestProfiles::freshInstallation()
{
    CDisplaySettManager display;
    CRecogSettManager recog;
    display.save(); // without a key nothing is written
    recog.save();
    QVERIFY(QSettings().allKeys().isEmpty());

    keyed(display, kDisplayKey);
    keyed(recog, kRecogKey);
    QCOMPARE(display.getNumProfiles(), 10);
    QCOMPARE(recog.getNumProfiles(), 2);
    display.save();
    recog.save();
    QCOMPARE(storedBlob(kDisplayKey), le::i32(1) + le::i32(0));
    QCOMPARE(storedBlob(kRecogKey), le::i32(1) + serbytes::store(singing()) + le::i32(0));
}

void TestProfiles::addFindDelete()
{
    CDisplaySettManager display;
    keyed(display, kDisplayKey);
    CDisplaySettings mine;
    mine.lyricsSize = -1;
    // A user profile may carry a built-in's name; the built-in stays.
    QCOMPARE(display.addProfile("Noten", mine), 10);
    QCOMPARE(display.findUserProfile("Noten"), 10);
    QCOMPARE(display.findProfile(mine), 10);
    mine.lyricsSize = 2;
    QCOMPARE(display.addProfile("Noten", mine), 10); // replaced
    QCOMPARE(display.getNumProfiles(), 11);
    CDisplaySettings s;
    display.getProfile(10, s);
    QCOMPARE(s.lyricsSize, 2);
    display.getProfile(1, s);
    QVERIFY(!s.backgrClav);
    QCOMPARE(display.addProfile("Zweites", CDisplaySettings()), 11);
    QCOMPARE(display.findProfile(CDisplaySettings()), 2); // the built-in comes first
    QCOMPARE(display.findUserProfile("Klaviatur"), -1);   // built-ins are not user profiles

    display.delProfile(10);
    QCOMPARE(display.getNumProfiles(), 11);
    QCOMPARE(display.getProfileName(10), QStringLiteral("Zweites"));
    QCOMPARE(display.findUserProfile("Noten"), -1);

    CRecogSettManager recog;
    keyed(recog, kRecogKey);
    CRecogSettings low;
    low.pitchMin = 28;
    QCOMPARE(recog.addProfile("Bass", low), 2);
    recog.delProfile(2);
    QCOMPARE(recog.getNumProfiles(), 2);
}

void TestProfiles::storedProfilesComeBack()
{
    CDisplaySettings mine;
    mine.metr = false;
    CRecogSettings bass;
    bass.pitchMin = 28;
    bass.recPitchMax = 60;
    CRecogSettings newProjects = bass;
    newProjects.softTol = false;
    {
        CDisplaySettManager display;
        keyed(display, kDisplayKey);
        display.addProfile("Ohne Takt", mine);
        display.save();
        CRecogSettManager recog;
        keyed(recog, kRecogKey);
        recog.addProfile("Bass", bass);
        recog.setDefSett(newProjects);
        recog.save();
    }
    QCOMPARE(storedBlob(kDisplayKey),
             le::i32(1) + le::i32(1) + le::str("Ohne Takt") + serbytes::store(mine));
    QCOMPARE(storedBlob(kRecogKey), le::i32(1) + serbytes::store(newProjects) + le::i32(1)
                                        + le::str("Bass") + serbytes::store(bass));

    CDisplaySettManager display;
    display.addProfile("vor dem Laden", CDisplaySettings());
    keyed(display, kDisplayKey); // loading replaces what was added before
    QCOMPARE(display.getNumProfiles(), 11);
    QCOMPARE(display.getProfileName(10), QStringLiteral("Ohne Takt"));
    QCOMPARE(display.findProfile(mine), 10);
    CRecogSettManager recog;
    keyed(recog, kRecogKey);
    QCOMPARE(recog.getNumProfiles(), 3);
    QCOMPARE(recog.findUserProfile("Bass"), 2);
    QVERIFY(recog.getDefSett() == newProjects);
}

void TestProfiles::damagedValuesLoadAsDefaults()
{
    // A damaged value of a stored profile becomes its default, as in a project file; the
    // rest of the profile stays.
    CRecogSettings damaged;
    damaged.pitchMin = 22; // a black key
    damaged.smoothWin = std::nan("");
    damaged.softTol = false;
    CRecogSettings newProjects;
    newProjects.recPitchMax = 200;
    CDisplaySettings display;
    display.lyricsSize = 7;
    display.metr = false;
    storeBlob(kRecogKey, le::i32(1) + serbytes::store(newProjects) + le::i32(1) + le::str("Kaputt")
                             + serbytes::store(damaged));
    storeBlob(kDisplayKey, le::i32(1) + le::i32(1) + le::str("Kaputt") + serbytes::store(display));

    CRecogSettManager recog;
    keyed(recog, kRecogKey);
    CRecogSettings want;
    want.softTol = false;
    CRecogSettings got;
    recog.getProfile(recog.findUserProfile("Kaputt"), got);
    QVERIFY(got == want);
    QCOMPARE(recog.getDefSett().recPitchMax, 108);
    CDisplaySettManager displays;
    keyed(displays, kDisplayKey);
    CDisplaySettings shown;
    displays.getProfile(displays.findUserProfile("Kaputt"), shown);
    QCOMPARE(shown.lyricsSize, CDisplaySettings().lyricsSize);
    QCOMPARE(shown.metr, false);
}

void TestProfiles::unreadableBlobsStay_data()
{
    QTest::addColumn<bool>("recognition");
    QTest::addColumn<QByteArray>("blob");
    const QByteArray someProfile = le::str("Neu") + serbytes::store(CRecogSettings());
    QTest::newRow("display version 2")
        << false << le::i32(2) + le::i32(1) + le::str("Neu") + serbytes::store(CDisplaySettings());
    QTest::newRow("display cut short") << false << le::i32(1) + le::i32(3) + le::str("Neu");
    QTest::newRow("recognition version 2")
        << true << le::i32(2) + serbytes::store(CRecogSettings()) + le::i32(1) + someProfile;
    QTest::newRow("recognition count beyond the data")
        << true << le::i32(1) + serbytes::store(CRecogSettings()) + le::i32(1000) + someProfile;
}

void TestProfiles::unreadableBlobsStay()
{
    QFETCH(bool, recognition);
    QFETCH(QByteArray, blob);
    const QString key = recognition ? kRecogKey : kDisplayKey;
    storeBlob(key, blob);

    CDisplaySettManager display;
    CRecogSettManager recog;
    keyed(display, kDisplayKey);
    keyed(recog, kRecogKey);
    QCOMPARE(display.getNumProfiles(), 10);
    QCOMPARE(recog.getNumProfiles(), 2);
    QVERIFY(recog.getDefSett() == singing()); // new projects start with "Gesang"

    // Saving without a change of the user's leaves the blob as it is ...
    display.save();
    recog.save();
    QCOMPARE(storedBlob(key), blob);
    // ... and so does loading again.
    keyed(display, kDisplayKey);
    keyed(recog, kRecogKey);
    display.save();
    recog.save();
    QCOMPARE(storedBlob(key), blob);

    // A change of the user's is stored.
    if (recognition) {
        recog.addProfile("Mein Profil", CRecogSettings());
        recog.save();
        QCOMPARE(storedBlob(key), le::i32(1) + serbytes::store(singing()) + le::i32(1)
                                      + le::str("Mein Profil") + serbytes::store(CRecogSettings()));
    } else {
        display.addProfile("Mein Profil", CDisplaySettings());
        display.save();
        QCOMPARE(storedBlob(key), le::i32(1) + le::i32(1) + le::str("Mein Profil")
                                      + serbytes::store(CDisplaySettings()));
    }
}

void TestProfiles::brokenPreconditions()
{
    QVERIFY_FATAL("displayName", "CDisplaySettManager::getProfileName - Invalid index");
    QVERIFY_FATAL("displayProfile", "CDisplaySettManager::getProfile - Invalid index");
    QVERIFY_FATAL("displayAdd", "CDisplaySettManager::addProfile - Invalid name");
    QVERIFY_FATAL("displayDelBuiltin", "CDisplaySettManager::delProfile - Invalid index");
    QVERIFY_FATAL("recogName", "CRecogSettManager::getProfileName - Invalid index");
    QVERIFY_FATAL("recogProfile", "CRecogSettManager::getProfile - Invalid index");
    QVERIFY_FATAL("recogAdd", "CRecogSettManager::addProfile - Invalid name");
    QVERIFY_FATAL("recogDelBuiltin", "CRecogSettManager::delProfile - Invalid index");
}

FATAL_CASE_TEST_MAIN(TestProfiles, QCoreApplication, fatalCases())
#include "tst_profiles.moc"
