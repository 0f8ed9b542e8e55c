#include "midi/CMidiInstr.h"
#include "midi/CMidiPerc.h"

#include <QSet>
#include <QtTest>

class TestGmNames : public QObject
{
    Q_OBJECT

private slots:
    void lookups_data();
    void lookups();
    void tablesComplete();
};

void TestGmNames::lookups_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("program 0") << CMidiInstr::getInstrName(0) << QString::fromUtf8("Konzertflügel");
    QTest::newRow("program 40") << CMidiInstr::getInstrName(40) << "Geige";
    QTest::newRow("program 127") << CMidiInstr::getInstrName(127) << "Gewehrschuss";
    QTest::newRow("program 128") << CMidiInstr::getInstrName(128) << "";
    QTest::newRow("program -1") << CMidiInstr::getInstrName(-1) << "";
    QTest::newRow("group 0") << CMidiInstr::getGroupName(0) << "Klaviere";
    QTest::newRow("group 2") << CMidiInstr::getGroupName(2) << QString::fromUtf8("Orgeln u. ä.");
    QTest::newRow("group 15") << CMidiInstr::getGroupName(15) << QString::fromUtf8("Geräusche");
    QTest::newRow("group 16") << CMidiInstr::getGroupName(16) << "";
    QTest::newRow("perc 34") << CMidiPerc::getPercName(34) << "";
    QTest::newRow("perc 35") << CMidiPerc::getPercName(35) << "Acoustic Bass Drum";
    QTest::newRow("perc 42") << CMidiPerc::getPercName(42) << "Closed High-Hat";
    QTest::newRow("perc 81") << CMidiPerc::getPercName(81) << "Open Triangle";
    QTest::newRow("perc 82") << CMidiPerc::getPercName(82) << "";
}

void TestGmNames::lookups()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(name, expected);
    QCOMPARE(name.isNull(), expected.isEmpty());
}

void TestGmNames::tablesComplete()
{
    QSet<QString> programs;
    for (int p = 0; p < 128; ++p)
        programs.insert(CMidiInstr::getInstrName(p));
    QCOMPARE(programs.size(), 128);
    QSet<QString> keys;
    for (int k = 35; k <= 81; ++k)
        keys.insert(CMidiPerc::getPercName(k));
    QCOMPARE(keys.size(), 47);
    QCOMPARE(CMidiInstr::getInstrName(119), QString::fromUtf8("Schließendes Hi-Hat"));
}

QTEST_GUILESS_MAIN(TestGmNames)
#include "tst_gmnames.moc"
