// Progress protocol: sub-ranges and clamping, and the modal progress dialog.
#include "foundation/CBackgrWorkProt.h"
#include "foundation/CBackgrWorkProtDlg.h"

#include <QApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

#include <cmath>

#include <memory>
#include <vector>

namespace {

class CRecordingProt : public CBackgrWorkProt
{
public:
    bool setTotalProgress(double total) override
    {
        totals.push_back(total);
        return goOn;
    }
    std::vector<double> totals;
    bool goOn = true;
};

// Values the dialog's progress bar was set to (Qt resets the bar at 100 %, so its
// current value alone would not tell).
std::shared_ptr<std::vector<int>> recordValues(QProgressDialog* dlg)
{
    auto values = std::make_shared<std::vector<int>>();
    auto* bar = dlg->findChild<QProgressBar*>();
    QObject::connect(bar, &QProgressBar::valueChanged, [values](int v) {
        if (v >= 0)
            values->push_back(v);
    });
    return values;
}

} // namespace

class TestBackgrWorkProt : public QObject
{
    Q_OBJECT

private slots:
    void subRange_data();
    void subRange();
    void resultPassedOn();
    void dialogSetup();
    void dialogValues_data();
    void dialogValues();
    void cancelIsFinal();
    void closedByUser_data();
    void closedByUser();
    void closeTwiceAndDestroy();
    void dialogGoneWithParent();
};

void TestBackgrWorkProt::subRange_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("subStart");
    QTest::addColumn<double>("subEnd");
    QTest::addColumn<double>("total");

    QTest::newRow("default, above 1") << 0.0 << 1.0 << 1.7 << 0.0 << 1.0 << 1.0;
    QTest::newRow("default, below 0") << 0.0 << 1.0 << -0.3 << 0.0 << 1.0 << 0.0;
    QTest::newRow("not a number as 1") << 0.0 << 0.5 << std::nan("") << 0.0 << 0.5 << 0.5;
    QTest::newRow("bound not a number as 1") << std::nan("") << 0.5 << 0.2 << 0.5 << 1.0 << 0.6;
    QTest::newRow("swapped bounds") << 0.8 << 0.2 << 0.5 << 0.2 << 0.8 << 0.5;
    QTest::newRow("bounds clamped") << -1.0 << 2.0 << 0.25 << 0.0 << 1.0 << 0.25;
    QTest::newRow("second step of three") << 1.0 / 3 << 2.0 / 3 << 0.5 << 1.0 / 3 << 2.0 / 3 << 0.5;
    QTest::newRow("last quarter") << 0.75 << 1.0 << 0.2 << 0.75 << 1.0 << 0.8;
}

void TestBackgrWorkProt::subRange()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, fraction);
    QFETCH(double, subStart);
    QFETCH(double, subEnd);
    QFETCH(double, total);

    CRecordingProt prot;
    double s = -1, e = -1;
    prot.getSubRange(s, e);
    QCOMPARE(s, 0.0);
    QCOMPARE(e, 1.0);
    prot.setSubRange(start, end);
    prot.getSubRange(s, e);
    QCOMPARE(s, subStart);
    QCOMPARE(e, subEnd);
    QVERIFY(prot.setProgress(fraction));
    QCOMPARE(int(prot.totals.size()), 1);
    QVERIFY(qAbs(prot.totals[0] - total) < 1e-12);
}

void TestBackgrWorkProt::resultPassedOn()
{
    CRecordingProt prot;
    prot.goOn = false;
    QVERIFY(!prot.setProgress(0.1));
}

void TestBackgrWorkProt::dialogSetup()
{
    QWidget parent;
    CBackgrWorkProtDlg prot(&parent);
    QProgressDialog* dlg = prot.dialog();
    QVERIFY(dlg);
    QCOMPARE(dlg->parentWidget(), &parent);
    QVERIFY(dlg->isModal());
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Bitte warten"));
    QCOMPARE(dlg->labelText(), QStringLiteral("In Arbeit..."));
    QVERIFY(!(dlg->windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(dlg->minimum(), 0);
    QCOMPARE(dlg->maximum(), 10000);
    QCOMPARE(dlg->minimumDuration(), 0);
    QVERIFY(dlg->findChild<QPushButton*>());
    QTRY_VERIFY(dlg->isVisible()); // shown at once, not after Qt's default 4 s
}

void TestBackgrWorkProt::dialogValues_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("value");

    QTest::newRow("half") << 0.5 << 5000;
    QTest::newRow("one step") << 0.00014 << 1;
    QTest::newRow("third") << 1.0 / 3 << 3333;
    QTest::newRow("above 1") << 1.7 << 10000;
    QTest::newRow("below 0") << -0.3 << 0;
    QTest::newRow("not a number") << std::nan("") << 10000;
}

void TestBackgrWorkProt::dialogValues()
{
    QFETCH(double, fraction);
    QFETCH(int, value);

    CBackgrWorkProtDlg prot(nullptr);
    auto values = recordValues(prot.dialog());
    QVERIFY(prot.setProgress(0.25));
    QVERIFY(prot.setProgress(fraction));
    QVERIFY(!values->empty());
    QCOMPARE(values->back(), value);
}

void TestBackgrWorkProt::cancelIsFinal()
{
    CBackgrWorkProtDlg prot(nullptr);
    QVERIFY(prot.setProgress(0.1));
    QTRY_VERIFY(prot.dialog()->isVisible());
    auto* cancel = prot.dialog()->findChild<QPushButton*>();
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!prot.setProgress(0.2));
    // Even the value that makes Qt reset its own cancel flag keeps the answer.
    QVERIFY(!prot.setProgress(1.0));
    QVERIFY(!prot.setProgress(0.3));
    QVERIFY(!prot.dialog()->isVisible());
}

void TestBackgrWorkProt::closedByUser_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("window closed") << false;
    QTest::newRow("escape") << true;
}

void TestBackgrWorkProt::closedByUser()
{
    // Closing the window or pressing Escape counts as cancel; the work stops without a
    // crash although the dialog is gone from the screen.
    QFETCH(bool, escape);
    CBackgrWorkProtDlg prot(nullptr);
    QVERIFY(prot.setProgress(0.1));
    QTRY_VERIFY(prot.dialog()->isVisible());
    if (escape) {
        // Escape reaches the dialog's cancel shortcut in the active window.
        prot.dialog()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(prot.dialog()));
        QTest::keyClick(prot.dialog(), Qt::Key_Escape);
    } else
        prot.dialog()->close();
    QVERIFY(!prot.setProgress(0.2));
    QVERIFY(!prot.setProgress(1.0));
    prot.closeDlg();
    QVERIFY(!prot.setProgress(0.5));
}

void TestBackgrWorkProt::closeTwiceAndDestroy()
{
    QPointer<QProgressDialog> dlg;
    {
        CBackgrWorkProtDlg prot(nullptr);
        dlg = prot.dialog();
        prot.closeDlg();
        QVERIFY(dlg.isNull());
        QVERIFY(!prot.dialog());
        prot.closeDlg();
        // Progress after closing goes nowhere and keeps the last answer.
        QVERIFY(prot.setProgress(0.5));
    }
    {
        auto* prot = new CBackgrWorkProtDlg(nullptr);
        dlg = prot->dialog();
        delete prot;
        QVERIFY(dlg.isNull());
    }
}

void TestBackgrWorkProt::dialogGoneWithParent()
{
    auto* parent = new QWidget;
    CBackgrWorkProtDlg prot(parent);
    QVERIFY(prot.setProgress(0.4));
    QTest::mouseClick(prot.dialog()->findChild<QPushButton*>(), Qt::LeftButton);
    delete parent; // takes the progress dialog with it
    QVERIFY(!prot.dialog());
    QVERIFY(!prot.setProgress(0.5)); // the last cancel state, no crash

    auto* parent2 = new QWidget;
    CBackgrWorkProtDlg prot2(parent2);
    delete parent2;
    QVERIFY(prot2.setProgress(0.5));
    prot2.closeDlg();
}

QTEST_MAIN(TestBackgrWorkProt)
#include "tst_backgrworkprot.moc"
