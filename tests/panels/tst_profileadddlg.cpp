// The profile name dialog: OK only with a name, the caller's name written only on OK and
// exactly as typed, help without closing.
#include "panels/ProfileAddDlg.h"

#include "foundation/appconsts.h"

#include "support/helplog.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace widgettest;

namespace {

QLineEdit* nameEdit(QWidget* dlg)
{
    return dlg->findChild<QLineEdit*>(QStringLiteral("edName"));
}

QPushButton* button(QWidget* dlg, QDialogButtonBox::StandardButton which)
{
    return dlg->findChild<QDialogButtonBox*>(QStringLiteral("buBox"))->button(which);
}

} // namespace

class TestProfileAddDlg : public QObject
{
    Q_OBJECT

private slots:
    void okNeedsName();
    void endings_data();
    void endings();
    void help_data();
    void help();
    void picture();
};

void TestProfileAddDlg::okNeedsName()
{
    QString name;
    ProfileAddDlg dlg(nullptr, &name, g_helpModeFreeRecogOpt);
    QPushButton* ok = button(&dlg, QDialogButtonBox::Ok);
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(nameEdit(&dlg), QStringLiteral("a"));
    QVERIFY(ok->isEnabled());
    QTest::keyClick(nameEdit(&dlg), Qt::Key_Backspace);
    QVERIFY(!ok->isEnabled());

    // A given name is shown and can be taken at once.
    QString given = QStringLiteral("Chor");
    ProfileAddDlg withName(nullptr, &given, g_helpModeFreeRecogOpt);
    QCOMPARE(nameEdit(&withName)->text(), given);
    QVERIFY(button(&withName, QDialogButtonBox::Ok)->isEnabled());
}

void TestProfileAddDlg::endings_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed"); // replaces the shown text
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("OK") << "Chor"
                        << "Mein Schema"
                        << "ok"
                        << "Mein Schema" << true;
    QTest::newRow("Enter") << ""
                           << "Solo"
                           << "enter"
                           << "Solo" << true;
    QTest::newRow("blanks kept") << ""
                                 << "  Alt "
                                 << "ok"
                                 << "  Alt " << true;
    QTest::newRow("only blanks") << ""
                                 << "   "
                                 << "ok"
                                 << "   " << true;
    QTest::newRow("Cancel") << "Chor"
                            << "Neu"
                            << "cancel"
                            << "Chor" << false;
    QTest::newRow("Esc") << "Chor"
                         << "Neu"
                         << "esc"
                         << "Chor" << false;
    QTest::newRow("close button") << "Chor"
                                  << "Neu"
                                  << "close"
                                  << "Chor" << false;
}

void TestProfileAddDlg::endings()
{
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, ending);

    QString name = start;
    ProfileAddDlg dlg(nullptr, &name, g_helpModeFreeRecogOpt);
    auto watch = handleNextModal([&](QWidget* modal) {
        QLineEdit* edit = nameEdit(modal);
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        if (ending == QLatin1String("ok"))
            button(modal, QDialogButtonBox::Ok)->click();
        else if (ending == QLatin1String("enter"))
            QTest::keyClick(edit, Qt::Key_Return);
        else if (ending == QLatin1String("cancel"))
            button(modal, QDialogButtonBox::Cancel)->click();
        else if (ending == QLatin1String("esc"))
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            modal->close();
    });
    const int result = dlg.exec();
    QVERIFY(watch->handled);
    QTEST(result == QDialog::Accepted, "accepted");
    QTEST(name, "expected");
}

void TestProfileAddDlg::help_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Help button") << g_helpModeFreeRecogOpt << false;
    QTest::newRow("F1") << g_helpModeSpecDisplayWidget << true;
}

void TestProfileAddDlg::help()
{
    QFETCH(QString, target);
    QFETCH(bool, byKey);

    HelpLog gui;
    QString name = QStringLiteral("Chor");
    ProfileAddDlg dlg(nullptr, &name, target);
    dlg.show();
    if (byKey) {
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QTest::keyClick(&dlg, Qt::Key_F1);
    } else {
        button(&dlg, QDialogButtonBox::Help)->click();
    }
    QCOMPARE(gui.topics, QStringList{target});
    QVERIFY(dlg.isVisible());
    QCOMPARE(name, QStringLiteral("Chor"));
}

void TestProfileAddDlg::picture()
{
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QVERIFY(QDir().mkpath(dir));
    QString name = QStringLiteral("Chor tief");
    ProfileAddDlg dlg(nullptr, &name, g_helpModeFreeRecogOpt);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Neues Schema"));
    QVERIFY(!(dlg.windowFlags() & Qt::WindowContextHelpButtonHint));
    dlg.show();
    QVERIFY(widgettest::savePicture(grabImage(&dlg), dir + QStringLiteral("/profileadddlg.png")));
}

QTEST_MAIN(TestProfileAddDlg)

#include "tst_profileadddlg.moc"
