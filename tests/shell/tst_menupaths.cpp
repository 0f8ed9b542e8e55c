// Menu paths in the dialogs' texts ("<b>Extras -> Stimme wählen</b>") keep their arrows
// whole: a wrapping label breaks such a path only between its words, never between the
// "-" and the ">" of an arrow. The import dialog is shown in German and in English, at its
// narrowest and with 125 % text (pictures in test-output); every path of the catalogues is
// laid out at every width.
#include "foundation/CCatalogues.h"
#include "shell/CSpecImportParams.h"
#include "shell/SpecImportParamsDlg.h"
#include "support/catalogues.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QRegularExpression>
#include <QSettings>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include <memory>

using widgettest::child;

namespace {

const QChar kWordJoiner(0x2060);

// The lines of a laid-out document, as texts.
QStringList documentLines(const QTextDocument& doc)
{
    QStringList lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << block.text().mid(line.textStart(), line.textLength());
        }
    }
    return lines;
}

// The line ends that fall inside an arrow "->", each as "end of line|start of next".
QStringList brokenArrows(const QStringList& lines)
{
    QStringList broken;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        QString end = lines[i];
        while (!end.isEmpty() && (end.back().isSpace() || end.back() == kWordJoiner))
            end.chop(1);
        QString next = lines[i + 1];
        while (!next.isEmpty() && next.front() == kWordJoiner)
            next.remove(0, 1);
        if (end.endsWith('-') && next.startsWith('>'))
            broken << end.right(20) + '|' + next.left(20);
    }
    return broken;
}

// The application font at that share of its size for the object's lifetime.
class CScaledAppFont
{
public:
    explicit CScaledAppFont(double factor) : m_saved(QApplication::font())
    {
        QFont f = m_saved;
        f.setPointSizeF(f.pointSizeF() * factor);
        QApplication::setFont(f);
    }
    ~CScaledAppFont() { QApplication::setFont(m_saved); }
    CScaledAppFont(const CScaledAppFont&) = delete;
    CScaledAppFont& operator=(const CScaledAppFont&) = delete;

private:
    QFont m_saved;
};

} // namespace

class TestMenuPaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void importDialogKeepsItsPathArrow_data();
    void importDialogKeepsItsPathArrow();
    void catalogueMenuPathsKeepTheirArrows();
};

void TestMenuPaths::initTestCase()
{
    QSettings().clear();
}

void TestMenuPaths::importDialogKeepsItsPathArrow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("textScale");
    QTest::addColumn<QString>("path");
    QTest::newRow("de") << "de" << 1.0 << "Extras -> Stimme wählen";
    QTest::newRow("de 125%") << "de" << 1.25 << "Extras -> Stimme wählen";
    QTest::newRow("en") << "en" << 1.0 << "Tools -> Choose Voice";
    QTest::newRow("en 125%") << "en" << 1.25 << "Tools -> Choose Voice";
}

// The hint under the voice choice, in the dialog at its narrowest and then at every width
// from its longest word to its whole text.
void TestMenuPaths::importDialogKeepsItsPathArrow()
{
    QFETCH(QString, language);
    QFETCH(double, textScale);
    QFETCH(QString, path);
    const CScaledAppFont scaled(textScale);
    const CCatalogues catalogues(language, QStringLiteral(QUORILO_BINARY_DIR "/bin/translations"));
    if (language != QLatin1String("de"))
        QVERIFY(catalogues.getLoaded().contains("Quorilo_" + language));
    int voice = 0;
    int level = 0;
    CSpecImportParams params;
    SpecImportParamsDlg dlg(nullptr, {QStringLiteral("Sopran"), QStringLiteral("Alt")}, {2, 1},
                            false, &voice, &level, &params);
    auto* hint = child<QLabel>(&dlg, "lbHint0");
    dlg.resize(dlg.minimumSizeHint());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QImage picture = widgettest::grabImage(&dlg);
    QVERIFY(widgettest::savePicture(picture, widgettest::testOutputDir()
                                                 + QStringLiteral("/menupath_import_%1_%2.png")
                                                       .arg(language)
                                                       .arg(qRound(textScale * 100))));
    const auto* doc = hint->findChild<QTextDocument*>();
    QVERIFY(doc);
    // The whole path is shown, its words in order.
    const QString shown = documentLines(*doc).join(' ').remove(kWordJoiner).simplified();
    QVERIFY2(shown.contains(path), qPrintable(shown));
    QVERIFY2(brokenArrows(documentLines(*doc)).isEmpty(),
             qPrintable(documentLines(*doc).join('|')));

    // Every width of the label itself, from its narrowest to one line.
    const int narrowest = hint->minimumSizeHint().width();
    const int whole = hint->fontMetrics().horizontalAdvance(shown) + 8;
    QVERIFY(narrowest < whole);
    QStringList broken;
    QImage wrapped; // the label at the widest width that wraps the path between its words
    for (int w = whole; w >= narrowest; --w) {
        hint->resize(w, hint->heightForWidth(w));
        const QImage picture = widgettest::grabImage(hint);
        const QStringList lines = documentLines(*doc);
        for (const QString& b : brokenArrows(lines))
            broken << QStringLiteral("%1 px: %2").arg(w).arg(b);
        // A line that ends next to the arrow: the case that broke it.
        for (const QString& line : lines) {
            const QString end = QString(line).remove(kWordJoiner).trimmed();
            if (wrapped.isNull()
                && (end.endsWith(path.section(' ', 0, 0)) || end.endsWith(QLatin1String("->"))))
                wrapped = picture;
        }
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
    QVERIFY(!wrapped.isNull());
    QVERIFY(
        widgettest::savePicture(wrapped, widgettest::testOutputDir()
                                             + QStringLiteral("/menupath_import_%1_%2_wrapped.png")
                                                   .arg(language)
                                                   .arg(qRound(textScale * 100))));
}

// Every text of the catalogues that holds a path of menus or desktop settings and is shown
// as rich text, German and English, at every width from 1 px to one line, at 100 % and
// 125 % text.
void TestMenuPaths::catalogueMenuPathsKeepTheirArrows()
{
    QStringList texts;
    for (const QString& file : catalogueFiles()) {
        for (const CatalogueMessage& m : readCatalogue(file)) {
            for (const QString& text : {m.source, m.translation}) {
                // Shown as rich text: with tags or with character references.
                const bool rich = text.contains(QRegularExpression(QStringLiteral("<b>|&#")));
                if (rich && text.contains(QRegularExpression(QStringLiteral("\\S -(&#8288;)?> "))))
                    texts << text;
            }
        }
    }
    // The sound set-up, the import, the notation settings, the sound errors and the
    // desktop's settings, in both languages.
    QVERIFY2(texts.size() >= 16, qPrintable(texts.join('\n')));

    QStringList broken;
    for (const double scale : {1.0, 1.25}) {
        QFont font = QApplication::font();
        font.setPointSizeF(font.pointSizeF() * scale);
        for (const QString& text : texts) {
            // Wrapped at word boundaries only, as a label wraps.
            QTextDocument doc;
            doc.setDefaultFont(font);
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            doc.setDefaultTextOption(option);
            doc.setHtml(text);
            const int whole = int(doc.idealWidth()) + 1;
            for (int w = 1; w <= whole; ++w) {
                doc.setTextWidth(w);
                const QStringList lines = documentLines(doc);
                if (!brokenArrows(lines).isEmpty()) {
                    broken << QStringLiteral("%1 px, %2 %: %3")
                                  .arg(w)
                                  .arg(qRound(scale * 100))
                                  .arg(lines.join('|'));
                    break;
                }
            }
        }
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

QTEST_MAIN(TestMenuPaths)
#include "tst_menupaths.moc"
