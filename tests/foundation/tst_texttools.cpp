#include "foundation/texttools.h"

#include <QApplication>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <memory>

namespace {

// German number formatting for one scope: Qt's default locale and, when a de_DE locale
// exists or can be generated, the C library's LC_NUMERIC.
class CGermanScope
{
public:
    CGermanScope() : m_old(std::setlocale(LC_NUMERIC, nullptr))
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && generateLocale())
            std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }
    ~CGermanScope()
    {
        std::setlocale(LC_NUMERIC, m_old.constData());
        QLocale::setDefault(QLocale::c());
    }

private:
    static bool generateLocale()
    {
        static std::unique_ptr<QTemporaryDir> dir;
        if (dir)
            return true;
        auto tmp = std::make_unique<QTemporaryDir>();
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                         QStringLiteral("UTF-8"), tmp->filePath(QStringLiteral("de_DE.UTF-8"))});
        if (!tmp->isValid() || !localedef.waitForFinished(60000)
            || !QFile::exists(tmp->filePath(QStringLiteral("de_DE.UTF-8/LC_NUMERIC"))))
            return false;
        qputenv("LOCPATH", QFile::encodeName(tmp->path()));
        dir = std::move(tmp);
        return true;
    }

    QByteArray m_old;
};

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

} // namespace

class TestTextTools : public QObject
{
    Q_OBJECT

private slots:
    void joinAndTrim();
    void elideMiddle_data();
    void elideMiddle();
    void withoutMnemonic_data();
    void withoutMnemonic();

    void numberText_data();
    void numberText();

    void decodeUtf8OrLatin1_data();
    void decodeUtf8OrLatin1();
    void decodeTextFailures();

    void characterClasses_data();
    void characterClasses();

    void modifierText_data();
    void modifierText();
    void shortcutText_data();
    void shortcutText();
    void modifierSourceReplaceable();
};

namespace {
Qt::KeyboardModifiers shiftAndControl()
{
    return Qt::ShiftModifier | Qt::ControlModifier;
}
} // namespace

// The offscreen platform never reports held keys; the seam lets a test hold them.
void TestTextTools::modifierSourceReplaceable()
{
    setKeyboardModifiersSource(&shiftAndControl);
    QCOMPARE(getKeyboardModifiers(), Qt::ShiftModifier | Qt::ControlModifier);
    setKeyboardModifiersSource(nullptr);
    QCOMPARE(getKeyboardModifiers(), Qt::NoModifier);
}

void TestTextTools::joinAndTrim()
{
    const QString none = joinStrings({}, QStringLiteral(", "));
    QVERIFY(none.isEmpty() && !none.isNull());
    QCOMPARE(joinStrings({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                         QStringLiteral(", "), QStringLiteral("<"), QStringLiteral(">")),
             QStringLiteral("<a>, <b>, <c>"));

    QString t = QStringLiteral("--x-y--");
    trimLeftChars(t, QStringLiteral("-"));
    QCOMPARE(t, QStringLiteral("x-y--"));
    trimRightChars(t, QStringLiteral("-y"));
    QCOMPARE(t, QStringLiteral("x"));
    trimRightChars(t, QStringLiteral("x"));
    QCOMPARE(t, QString());
    QString u = QStringLiteral("Abc");
    trimLeftChars(u, QStringLiteral("a")); // exact comparison: 'A' stays
    QCOMPARE(u, QStringLiteral("Abc"));
}

void TestTextTools::elideMiddle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("shown");
    const QString clef = QString::fromUtf8("\U0001D11E"); // one character, two code units
    QTest::newRow("fits") << "/home/anna/x.prj" << 16 << "/home/anna/x.prj";
    QTest::newRow("end keeps more") << "/home/anna/courses/x.prj" << 10 << "/ho…/x.prj";
    QTest::newRow("one unit") << "abcdef" << 1 << "…";
    QTest::newRow("no room") << "abcdef" << 0 << "…";
    QTest::newRow("pair at the cut of the start")
        << "ab" + clef + "cdefghijklm" << 10 << "ab…ghijklm";
    QTest::newRow("pair at the cut of the end") << "abcdefghijk" + clef + "lm" << 5 << "a…lm";
}

void TestTextTools::elideMiddle()
{
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QFETCH(QString, shown);
    QCOMPARE(::elideMiddle(text, maxLength), shown);
}

void TestTextTools::withoutMnemonic_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("first letter") << "&Oktavierung"
                                  << "Oktavierung";
    QTest::newRow("inside") << "Projekt &speichern"
                            << "Projekt speichern";
    QTest::newRow("a plain ampersand") << "Drag && Drop"
                                       << "Drag & Drop";
    QTest::newRow("a plain one before the mark") << "&&&Mehr"
                                                 << "&Mehr";
    QTest::newRow("a mark at the end") << "Mehr&"
                                       << "Mehr";
    QTest::newRow("none") << "Bewertung"
                          << "Bewertung";
}

void TestTextTools::withoutMnemonic()
{
    QFETCH(QString, text);
    QFETCH(QString, title);
    QCOMPARE(::withoutMnemonic(text), title);
}

void TestTextTools::numberText_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("trim");
    QTest::addColumn<QString>("text");

    for (bool german : {false, true}) {
        const char* loc = german ? "de" : "C";
        QTest::addRow("%s 1.500", loc) << german << 1.5 << 3 << true << "1.5";
        QTest::addRow("%s 2.000", loc) << german << 2.0 << 3 << true << "2";
        QTest::addRow("%s 100.00", loc) << german << 100.0 << 2 << true << "100";
        QTest::addRow("%s -0.000", loc) << german << -0.0001 << 3 << true << "-0";
        QTest::addRow("%s 0 decimals", loc) << german << 100.0 << 0 << true << "100";
        QTest::addRow("%s untrimmed", loc) << german << 1.5 << 3 << false << "1.500";
        QTest::addRow("%s rounding", loc) << german << 2.71828 << 2 << true << "2.72";
        QTest::addRow("%s big", loc) << german << 1234567.25 << 1 << true << "1234567.3";
    }
}

void TestTextTools::numberText()
{
    QFETCH(bool, german);
    QFETCH(double, x);
    QFETCH(int, decimals);
    QFETCH(bool, trim);
    QFETCH(QString, text);
    std::unique_ptr<CGermanScope> scope;
    if (german)
        scope = std::make_unique<CGermanScope>();
    QCOMPARE(toNumberText(x, decimals, trim), text);
}

void TestTextTools::decodeUtf8OrLatin1_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("text");
    const QString gruen = QStringLiteral("Gr") + QChar(0xE4) + QStringLiteral("n");
    QTest::newRow("UTF-8") << bytes({0x47, 0x72, 0xC3, 0xA4, 0x6E}) << gruen;
    QTest::newRow("Latin-1") << bytes({0x47, 0x72, 0xE4, 0x6E}) << gruen;
    // Latin-1 text whose last byte looks like the start of a UTF-8 sequence.
    QTest::newRow("Latin-1 ending in a lead byte")
        << bytes({0x47, 0x72, 0xE4}) << QString(QStringLiteral("Gr") + QChar(0xE4));
    QTest::newRow("UTF-8 cut inside a character")
        << bytes({0x41, 0xC3}) << QString(QStringLiteral("A") + QChar(0xC3));
    QTest::newRow("ASCII") << QByteArray("Track 1") << QStringLiteral("Track 1");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("embedded zero byte")
        << bytes({0x41, 0x00, 0x42}) << QString(QStringLiteral("A") + QChar(0) + "B");
    QTest::newRow("UTF-8 euro") << bytes({0xE2, 0x82, 0xAC}) << QString(QChar(0x20AC));
    QTest::newRow("overlong form is not UTF-8")
        << bytes({0xC0, 0xAF}) << QString(QString(QChar(0xC0)) + QChar(0xAF));
}

void TestTextTools::decodeUtf8OrLatin1()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, text);
    const QString got = ::decodeUtf8OrLatin1(input.constData(), input.size());
    QCOMPARE(got, text);
    QVERIFY(!got.isNull());
}

void TestTextTools::decodeTextFailures()
{
    QString out = QStringLiteral("old");
    QVERIFY(!decodeText("no-such-codec", "abc", 3, &out));
    QVERIFY(out.isEmpty());
    out = QStringLiteral("old");
    QVERIFY(!decodeText("UTF-8", "\xE4", 1, &out));
    QVERIFY(out.isEmpty());
    QVERIFY(!decodeText("UTF-8", "abc", -1, &out));
    QVERIFY(decodeText("UTF-8", "abc", 2, nullptr));
    QVERIFY(decodeText("ISO-8859-1", "\xE4", 1, &out));
    QCOMPARE(out, QString(QChar(0xE4)));
}

void TestTextTools::characterClasses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("chars");
    QTest::addColumn<bool>("alnumOrIn");
    QTest::addColumn<bool>("withoutAlnum");

    QTest::newRow("empty") << ""
                           << "" << true << true;
    QTest::newRow("hyphen only") << "-"
                                 << "" << false << true;
    QTest::newRow("hyphen allowed") << "-"
                                    << "-" << true << false;
    QTest::newRow("digit") << "a-1"
                           << "" << false << false;
    QTest::newRow("ascii word") << "Voice2"
                                << "" << true << false;
    QTest::newRow("umlaut") << QString(QChar(0xFC)) << "" << true << false;
    QTest::newRow("blank not allowed") << "a b"
                                       << "" << false << false;
    QTest::newRow("blank allowed") << "a b"
                                   << " " << true << false;
    QTest::newRow("punctuation") << "?!."
                                 << "" << false << true;
    QTest::newRow("non-ASCII symbol") << QString(QChar(0x20AC)) << "" << false << true;
    QTest::newRow("case-sensitive set") << "_"
                                        << "-" << false << true;
}

void TestTextTools::characterClasses()
{
    QFETCH(QString, text);
    QFETCH(QString, chars);
    QFETCH(bool, alnumOrIn);
    QFETCH(bool, withoutAlnum);
    QCOMPARE(isAlnumOrIn(text, chars), alnumOrIn);
    QCOMPARE(isWithoutAlnum(text, chars), withoutAlnum);
}

void TestTextTools::modifierText_data()
{
    QTest::addColumn<int>("modifier");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << "";
    QTest::newRow("Ctrl") << int(Qt::CTRL) << "Ctrl";
    QTest::newRow("Ctrl+Shift gives the first") << int(Qt::CTRL | Qt::SHIFT) << "Ctrl";
    QTest::newRow("Shift") << int(Qt::SHIFT) << "Shift";
    QTest::newRow("Alt") << int(Qt::ALT) << "Alt";
}

void TestTextTools::modifierText()
{
    QFETCH(int, modifier);
    QFETCH(QString, text);
    QCOMPARE(getModifierText(modifier), text);
}

void TestTextTools::shortcutText_data()
{
    QTest::addColumn<QList<QKeySequence>>("shortcuts");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("none") << QList<QKeySequence>() << "Esc"
                          << "Play";
    QTest::newRow("one") << QList<QKeySequence>{QKeySequence(Qt::CTRL + Qt::Key_P)} << ""
                         << "Play [Ctrl+P]";
    QTest::newRow("two and extra")
        << QList<QKeySequence>{QKeySequence(Qt::Key_Space), QKeySequence(Qt::Key_F5)} << "Esc"
        << "Play [Space; F5; Esc]";
}

void TestTextTools::shortcutText()
{
    QFETCH(QList<QKeySequence>, shortcuts);
    QFETCH(QString, extra);
    QFETCH(QString, toolTip);
    QString tip = QStringLiteral("Play");
    addShortcutText(tip, shortcuts, extra);
    QCOMPARE(tip, toolTip);
    QCOMPARE(getKeyboardModifiers(), Qt::KeyboardModifiers(Qt::NoModifier));
}

QTEST_MAIN(TestTextTools)

#include "tst_texttools.moc"
