#include "midi/CMidiLyricTab.h"
#include "midi/CSpecImportOptions.h"

#include "support/lebytes.h"
#include "support/serbytes.h"

#include <QtTest>

class TestTemplateRecords : public QObject
{
    Q_OBJECT

private slots:
    void lyricTable();
    void importOptions();
};

void TestTemplateRecords::lyricTable()
{
    // An empty table: version 1 and two counts of 0.
    const CMidiLyricTab empty;
    QCOMPARE(empty.getSize(), 0);
    QCOMPARE(serbytes::store(empty), serbytes::hex("01000000 00000000 00000000"));

    CMidiLyricTab tab;
    tab.times = {0.25, 1.5};
    tab.texts = {QStringLiteral("Hal-"), QStringLiteral("lo_")};
    const QByteArray stored = serbytes::store(tab);
    QCOMPARE(stored, le::i32(1) + le::i32(2) + le::f64(0.25) + le::f64(1.5) + le::i32(2)
                         + le::str("Hal-") + le::str("lo_"));
    CMidiLyricTab back;
    back.times = {9.0};
    QVERIFY(serbytes::load(stored, back));
    QVERIFY(back == tab);
    QCOMPARE(back.getSize(), 2);

    // The stored version is not checked.
    QByteArray newer = stored;
    newer.replace(0, 4, le::i32(7));
    QVERIFY(serbytes::load(newer, back));
    QVERIFY(back == tab);

    // Times and texts of different lengths only come from a damaged file.
    const QByteArray uneven =
        le::i32(1) + le::i32(2) + le::f64(0.0) + le::f64(1.0) + le::i32(1) + le::str("la");
    QVERIFY(!serbytes::load(uneven, back));
    QCOMPARE(back.getSize(), 0);
    QVERIFY(back.texts.empty());
}

void TestTemplateRecords::importOptions()
{
    const CSpecImportOptions all;
    QCOMPARE(serbytes::store(all), serbytes::hex("01000000 01 01 01 01 01 01"));

    // Each flag at its own position.
    const char* layout[] = {"01000000 00 01 01 01 01 01", "01000000 01 00 01 01 01 01",
                            "01000000 01 01 00 01 01 01", "01000000 01 01 01 00 01 01",
                            "01000000 01 01 01 01 00 01", "01000000 01 01 01 01 01 00"};
    bool CSpecImportOptions::*flags[] = {
        &CSpecImportOptions::importTempo,  &CSpecImportOptions::importRepeat,
        &CSpecImportOptions::importJump,   &CSpecImportOptions::importDynamic,
        &CSpecImportOptions::importRhythm, &CSpecImportOptions::importTrill};
    for (int i = 0; i < 6; ++i) {
        CSpecImportOptions o;
        o.*flags[i] = false;
        QVERIFY(o != all);
        QCOMPARE(serbytes::store(o), serbytes::hex(layout[i]));
        CSpecImportOptions back;
        QVERIFY(serbytes::load(serbytes::store(o), back));
        QVERIFY(back == o);
    }

    // Any non-zero byte reads as true, whatever the version says.
    CSpecImportOptions back;
    back.importJump = false;
    QVERIFY(serbytes::load(serbytes::hex("09000000 02 00 ff 00 01 00"), back));
    QVERIFY(back.importTempo && !back.importRepeat && back.importJump && !back.importDynamic
            && back.importRhythm && !back.importTrill);
}

QTEST_GUILESS_MAIN(TestTemplateRecords)
#include "tst_templaterecords.moc"
