// The transposition and quantisation control groups over plain combo boxes: the items
// they fill in, the value shown and read back, the notated key, the smallest-rest check
// with its message box, and the fatal octave limits.
#include "panels/CQuantGuiGroup.h"
#include "panels/CTranspGuiGroup.h"

#include "foundation/widgettools.h"

#include "support/fatalcase.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using widgettest::handleNextModal;
using widgettest::ModalWatch;

namespace {

// The items of a combo box top to bottom, "---" for a separator.
QStringList itemTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
        const bool separator =
            combo->itemData(i, Qt::AccessibleDescriptionRole).toString() == "separator";
        texts << (separator ? QStringLiteral("---") : combo->itemText(i));
    }
    return texts;
}

// The item data of the non-separator items, top to bottom; each must have an icon.
QList<int> itemValues(const QComboBox* combo)
{
    QList<int> values;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i, Qt::AccessibleDescriptionRole).toString() == "separator")
            continue;
        if (combo->itemIcon(i).isNull())
            qWarning("item %d of %s has no icon", i, qPrintable(combo->objectName()));
        else
            values << combo->itemData(i).toInt();
    }
    return values;
}

QList<int> range(int from, int to)
{
    QList<int> values;
    for (int v = from; from >= to ? v >= to : v <= to; v += from >= to ? -1 : 1)
        values << v;
    return values;
}

int current(const QComboBox* combo)
{
    return getComboData(combo, -999).toInt();
}

// The four combos of the transposition page in a window of their own.
struct TranspForm
{
    explicit TranspForm(int textMode, const CMusicKey& key)
    {
        for (QComboBox*& combo : combos)
            combo = new QComboBox(&window);
        group = new CTranspGuiGroup(semitones(), octaves(), key0(), key1(), textMode, -4, 4, key,
                                    &window);
    }
    QComboBox* semitones() const { return combos[0]; }
    QComboBox* octaves() const { return combos[1]; }
    QComboBox* key0() const { return combos[2]; }
    QComboBox* key1() const { return combos[3]; }

    QWidget window;
    QComboBox* combos[4] = {};
    CTranspGuiGroup* group = nullptr;
};

// The controls of the quantisation page.
struct QuantForm
{
    QuantForm()
        : raster(new QComboBox(&window)), rest0(new QComboBox(&window)),
          triplet(new QCheckBox(&window)),
          group(new CQuantGuiGroup(raster, rest0, triplet, &window))
    {}

    QWidget window;
    QComboBox* raster;
    QComboBox* rest0;
    QCheckBox* triplet;
    CQuantGuiGroup* group;
};

CQuantSettings quant(int raster, int minRest, bool triplets = true)
{
    CQuantSettings q;
    q.raster = quint8(raster);
    q.minRest = quint8(minRest);
    q.triplets = triplets;
    return q;
}

FatalCases fatalCases()
{
    // The octave limits are checked before any combo box is touched.
    return {{"octaves from 0",
             [] { CTranspGuiGroup(nullptr, nullptr, nullptr, nullptr, 1, 0, 4, CMusicKey()); }},
            {"octaves up to 0",
             [] { CTranspGuiGroup(nullptr, nullptr, nullptr, nullptr, 1, -4, 0, CMusicKey()); }}};
}

} // namespace

class TestGuiGroups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void transpItems_data();
    void transpItems();
    void setTransp_data();
    void setTransp();
    void transpCombosEdit();
    void notatedKeyChoice_data();
    void notatedKeyChoice();
    void invalidOctaveArea_data();
    void invalidOctaveArea();

    void quantItems();
    void setQuant();
    void smallestRestCheck_data();
    void smallestRestCheck();
    void tripletToggle();
};

void TestGuiGroups::initTestCase()
{
    qRegisterMetaType<CQuantSettings>();
}

void TestGuiGroups::transpItems_data()
{
    QTest::addColumn<int>("textMode");
    QTest::addColumn<int>("fifths");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<QString>("semitoneTexts");
    QTest::addColumn<QString>("firstKeys");
    QTest::newRow("numbers, C major") << 0 << 0 << false << "5;4;3;2;1;---;0;---;1;2;3;4;5;6"
                                      << "Fis-Dur;H-Dur;E-Dur";
    QTest::newRow("instrument keys, D major")
        << 1 << 2 << false
        << "5 (in G);4 (in As);3 (in A);2 (in B);1 (in H);---;0 (in C);---;1 (in Des);"
           "2 (in D);3 (in Es);4 (in E);5 (in F);6 (in Fis)"
        << "Fis-Dur;H-Dur;E-Dur";
    QTest::newRow("intervals, a minor")
        << 2 << 0 << true
        << "5 (Quarte);4 (große Terz);3 (kleine Terz);2 (große Sekunde);1 (kleine Sekunde);---;"
           "0;---;1 (kleine Sekunde);2 (große Sekunde);3 (kleine Terz);4 (große Terz);"
           "5 (Quarte);6 (Tritonus)"
        << "dis-Moll;gis-Moll;cis-Moll";
}

void TestGuiGroups::transpItems()
{
    QFETCH(int, textMode);
    QFETCH(int, fifths);
    QFETCH(bool, minor);
    QFETCH(QString, semitoneTexts);
    QFETCH(QString, firstKeys);

    TranspForm form(textMode, CMusicKey(fifths, minor));
    QCOMPARE(itemTexts(form.semitones()).join(';'), semitoneTexts);
    QCOMPARE(itemValues(form.semitones()), range(5, -6));
    QCOMPARE(form.semitones()->maxVisibleItems(), 14);
    QCOMPARE(itemTexts(form.octaves()).join(';'), QStringLiteral("4;3;2;1;---;0;---;1;2;3;4"));
    QCOMPARE(itemValues(form.octaves()), range(4, -4));
    QCOMPARE(form.octaves()->maxVisibleItems(), 11);
    for (QComboBox* key : {form.key0(), form.key1()}) {
        const QStringList texts = itemTexts(key);
        QCOMPARE(texts.mid(0, 3).join(';'), firstKeys);
        QCOMPARE(texts.mid(6, 3).join(';'), QStringLiteral("---;%1;---").arg(texts.at(7)));
        QCOMPARE(itemValues(key), range(6, -6));
        QCOMPARE(key->maxVisibleItems(), 15);
        QCOMPARE(current(key), fifths);
    }
    QVERIFY(!form.key0()->isEnabled());
    QVERIFY(form.key1()->isEnabled());
    QCOMPARE(current(form.semitones()), 0);
    QCOMPARE(current(form.octaves()), 0);
    QCOMPARE(form.group->transp(), 0);
}

void TestGuiGroups::setTransp_data()
{
    QTest::addColumn<int>("fifths");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("semitone");
    QTest::addColumn<int>("octave");
    QTest::addColumn<int>("notatedKey");
    QTest::newRow("far up") << 0 << 100 << 53 << 5 << 4 << -1;
    QTest::newRow("far down") << 0 << -100 << -54 << -6 << -4 << 6;
    QTest::newRow("a fifth down") << 0 << -7 << -7 << 5 << -1 << -1;
    QTest::newRow("tritone and an octave") << 0 << 6 << 6 << -6 << 1 << 6;
    QTest::newRow("a tone up") << 0 << 2 << 2 << 2 << 0 << 2;
    QTest::newRow("from F, a semitone up to flats") << -1 << 1 << 1 << 1 << 0 << -6;
}

void TestGuiGroups::setTransp()
{
    QFETCH(int, fifths);
    QFETCH(int, value);
    QFETCH(int, stored);
    QFETCH(int, semitone);
    QFETCH(int, octave);
    QFETCH(int, notatedKey);

    TranspForm form(1, CMusicKey(fifths, false));
    QSignalSpy spy(form.group, &CTranspGuiGroup::si_transpChanged);
    form.group->setTransp(value);
    QCOMPARE(form.group->transp(), stored);
    QCOMPARE(current(form.semitones()), semitone);
    QCOMPARE(current(form.octaves()), octave);
    QCOMPARE(current(form.key1()), notatedKey);
    QCOMPARE(current(form.key0()), fifths);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), stored);
    form.group->setTransp(value);
    form.group->setTransp(stored);
    QCOMPARE(spy.count(), 1);
}

void TestGuiGroups::transpCombosEdit()
{
    TranspForm form(1, CMusicKey(0, false));
    form.group->setTransp(14);
    QSignalSpy spy(form.group, &CTranspGuiGroup::si_transpChanged);

    setComboByData(form.semitones(), -6);
    QCOMPARE(form.group->transp(), 6);
    QCOMPARE(current(form.key1()), 6);
    setComboByData(form.octaves(), -2);
    QCOMPARE(form.group->transp(), -30);
    QCOMPARE(current(form.semitones()), -6);
    QCOMPARE(current(form.key1()), 6);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), 6);
    QCOMPARE(spy.at(1).at(0).toInt(), -30);
}

void TestGuiGroups::notatedKeyChoice_data()
{
    QTest::addColumn<int>("fifths");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("transp"); // after the choice
    QTest::addColumn<int>("notatedKey");
    QTest::addColumn<bool>("emitted");
    QTest::newRow("C, D major chosen, octave kept") << 0 << 12 << 2 << 14 << 2 << true;
    QTest::newRow("D, C major chosen") << 2 << 0 << 0 << -2 << 0 << true;
    QTest::newRow("C, six sharps chosen") << 0 << 0 << 6 << -6 << 6 << true;
    QTest::newRow("C, six flats for six sharps") << 0 << 6 << -6 << 6 << -6 << false;
}

void TestGuiGroups::notatedKeyChoice()
{
    QFETCH(int, fifths);
    QFETCH(int, start);
    QFETCH(int, chosen);
    QFETCH(int, transp);
    QFETCH(int, notatedKey);
    QFETCH(bool, emitted);

    TranspForm form(1, CMusicKey(fifths, false));
    form.group->setTransp(start);
    const int octave = current(form.octaves());
    QSignalSpy spy(form.group, &CTranspGuiGroup::si_transpChanged);
    setComboByData(form.key1(), chosen);
    QCOMPARE(form.group->transp(), transp);
    QCOMPARE(current(form.octaves()), octave);
    QCOMPARE(current(form.key1()), notatedKey);
    QCOMPARE(spy.count(), emitted ? 1 : 0);
    if (emitted)
        QCOMPARE(spy.at(0).at(0).toInt(), transp);
}

void TestGuiGroups::invalidOctaveArea_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("0..4") << "octaves from 0";
    QTest::newRow("-4..0") << "octaves up to 0";
}

void TestGuiGroups::invalidOctaveArea()
{
    QFETCH(QString, name);
    QVERIFY_FATAL(name, "CTranspGuiGroup::CTranspGuiGroup - Invalid octave area");
}

void TestGuiGroups::quantItems()
{
    QuantForm form;
    QCOMPARE(itemTexts(form.raster).join(';'), QStringLiteral("1/1;1/2;1/4;1/8;1/16;1/32"));
    QCOMPARE(itemValues(form.raster), (QList<int>{1, 2, 4, 8, 16, 32}));
    QCOMPARE(itemTexts(form.rest0).join(';'),
             QStringLiteral("Keine Pause;---;1/1;1/2;1/4;1/8;1/16;1/32"));
    QCOMPARE(itemValues(form.rest0), (QList<int>{0, 1, 2, 4, 8, 16, 32}));
    QCOMPARE(form.raster->iconSize(), QSize(20, 20));
    QCOMPARE(form.rest0->iconSize(), QSize(20, 20));
    QVERIFY(!form.triplet->icon().isNull());
    QCOMPARE(form.triplet->iconSize(), QSize(24, 24));
    // The defaults are shown.
    QCOMPARE(current(form.raster), 8);
    QCOMPARE(current(form.rest0), 8);
    QVERIFY(form.triplet->isChecked());
}

void TestGuiGroups::setQuant()
{
    QuantForm form;
    QSignalSpy spy(form.group, &CQuantGuiGroup::si_quantChanged);
    form.group->setQuant(CQuantSettings());
    QCOMPARE(spy.count(), 0);
    const CQuantSettings q = quant(16, 0, false);
    form.group->setQuant(q);
    QCOMPARE(spy.count(), 1);
    QVERIFY(spy.at(0).at(0).value<CQuantSettings>() == q);
    QVERIFY(form.group->getQuant() == q);
    QCOMPARE(current(form.raster), 16);
    QCOMPARE(current(form.rest0), 0);
    QVERIFY(!form.triplet->isChecked());
}

void TestGuiGroups::smallestRestCheck_data()
{
    QTest::addColumn<int>("raster");
    QTest::addColumn<int>("rest");
    QTest::addColumn<bool>("chooseRaster"); // else the rest is chosen
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("box");
    QTest::addColumn<int>("restAfter");
    QTest::addColumn<bool>("emitted");
    QTest::newRow("coarser raster corrects the rest") << 16 << 16 << true << 8 << true << 8 << true;
    QTest::newRow("finer rest is put back") << 8 << 8 << false << 16 << true << 8 << false;
    QTest::newRow("coarser rest is fine") << 16 << 16 << false << 4 << false << 4 << true;
    QTest::newRow("no rest stays") << 8 << 0 << true << 16 << false << 0 << true;
    QTest::newRow("no rest chosen") << 16 << 8 << false << 0 << false << 0 << true;
}

void TestGuiGroups::smallestRestCheck()
{
    QFETCH(int, raster);
    QFETCH(int, rest);
    QFETCH(bool, chooseRaster);
    QFETCH(int, chosen);
    QFETCH(bool, box);
    QFETCH(int, restAfter);
    QFETCH(bool, emitted);

    QuantForm form;
    form.group->setQuant(quant(raster, rest));
    QSignalSpy spy(form.group, &CQuantGuiGroup::si_quantChanged);

    // The box is closed when it shows; a watcher armed then would close a second one.
    QString title;
    std::shared_ptr<ModalWatch> second;
    const std::shared_ptr<ModalWatch> first = handleNextModal([&](QWidget* w) {
        if (auto* msg = qobject_cast<QMessageBox*>(w))
            title = msg->windowTitle();
        second = handleNextModal();
        widgettest::closeModal(w);
    });
    setComboByData(chooseRaster ? form.raster : form.rest0, chosen);

    QCOMPARE(first->handled, box);
    if (box) {
        QCOMPARE(first->className, QStringLiteral("QMessageBox"));
        QCOMPARE(title, QStringLiteral("Kleinste Pause"));
        QVERIFY(!second->handled);
    }
    const int rasterAfter = chooseRaster ? chosen : raster;
    QCOMPARE(current(form.raster), rasterAfter);
    QCOMPARE(current(form.rest0), restAfter);
    QVERIFY(form.group->getQuant() == quant(rasterAfter, restAfter));
    QCOMPARE(spy.count(), emitted ? 1 : 0);
    if (emitted)
        QVERIFY(spy.at(0).at(0).value<CQuantSettings>() == quant(rasterAfter, restAfter));
}

void TestGuiGroups::tripletToggle()
{
    QuantForm form;
    CQuantSettings q = quant(16, 8);
    q.chordLimitMs = 500;
    form.group->setQuant(q);
    QSignalSpy spy(form.group, &CQuantGuiGroup::si_quantChanged);
    form.triplet->click();
    QCOMPARE(spy.count(), 1);
    q.triplets = false;
    QVERIFY(spy.at(0).at(0).value<CQuantSettings>() == q);
    QVERIFY(form.group->getQuant() == q);
}

FATAL_CASE_TEST_MAIN(TestGuiGroups, QApplication, fatalCases())
#include "tst_guigroups.moc"
