// The help as built: every help target id that the program asks for is an anchor of the
// help page of each language, the contents and the page's own links lead to anchors, the
// collection in the module directory registers the page under the address the program
// builds and shows every picture of the language, the PDF manual holds every chapter of
// the page, and the English page names the program's texts as the English program shows
// them.

#include "foundation/appconsts.h"
#include "kernel/CKernel.h"
#include "shell/CGui.h"
#include "support/catalogues.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEngineCore>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

const QString kSourceDir = QStringLiteral(QUORILO_SOURCE_DIR);
const QString kHelpDir = QStringLiteral(QUORILO_BINARY_DIR "/bin/help");
// The help viewer's page pane at its first start: two thirds of a 1280 px screen, less the
// contents pane and the page's margins.
constexpr int kHelpPaneWidth = 480;

QString readText(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString pageSource(const QString& language)
{
    return kSourceDir + QStringLiteral("/resources/help/Quorilo-%1.html").arg(language);
}

QString baseName(const QString& language)
{
    return QStringLiteral("Quorilo-%1-%2").arg(CKernel::getVersionMajor()).arg(language);
}

// What the help viewer finds in a page: its anchors, the targets of its links within the
// page, and its chapter titles.
struct Page
{
    QSet<QString> anchors;
    QStringList ownLinks;
    QStringList chapters;
};

Page readPage(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    Page page;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 2)
            page.chapters << block.text().simplified();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& name : format.anchorNames())
                page.anchors.insert(name);
            if (format.anchorHref().startsWith('#'))
                page.ownLinks << format.anchorHref().mid(1);
        }
    }
    return page;
}

// The help target ids the program asks for: the shared table, and every literal that
// code of the program passes to the help calls.
QSet<QString> usedHelpTargets()
{
    QSet<QString> ids = {
        g_helpGoPractModeFree,  g_helpGoPractModeSpec,           g_helpGoCourseZelta,
        g_helpModeFreeTempo,    g_helpModeFreeSoundRewindDocDur, g_helpModeFreeNoteWidget,
        g_helpModeFreeRecogOpt, g_helpModeFreeOvertoneWidget,    g_helpModeSpecVnlMidiFileSearch,
        g_helpModeSpecTempo,    g_helpModeSpecDisplayWidget,     g_helpMicrophoneHints,
        g_helpTuning,           g_helpMidiFilesAlteration,       g_helpMidiFilesQuant,
        g_helpTranspInstr,      g_helpTranspSoundScore,          g_helpLanguage};
    const QRegularExpression call(
        QStringLiteral("(?:showHelp|setNextHelpTarget)\\s*\\(\\s*(?:QStringLiteral\\s*\\(|"
                       "QLatin1String\\s*\\()?\\s*\"([^\"]*)\""));
    for (const char* folder :
         {"foundation", "kernel", "sound", "midi", "view", "panels", "shell", "course"}) {
        QDirIterator it(kSourceDir + '/' + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            auto matches = call.globalMatch(readText(it.next()));
            while (matches.hasNext())
                ids.insert(matches.next().captured(1));
        }
    }
    return ids;
}

// A text of the program as the help names it: without its accelerator, a trailing "..."
// or colon, and with single spaces.
QString namedText(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&');
    text = text.simplified();
    for (const QString& end :
         {QStringLiteral("..."), QStringLiteral("\u2026"), QStringLiteral(":")})
        if (text.endsWith(end))
            text.chop(end.size());
    return text.trimmed();
}

// The English catalogues' texts, as the help names them: the German sources and the
// English translations.
struct Catalogue
{
    QSet<QString> sources;
    QSet<QString> translations;
};

Catalogue englishCatalogue()
{
    Catalogue cat;
    for (const QString& file : catalogueFiles(QStringLiteral("*_en.ts"))) {
        for (const CatalogueMessage& m : readCatalogue(file)) {
            const QString source = namedText(m.source);
            const QString translation = namedText(m.translation);
            if (!source.isEmpty() && !translation.isEmpty()) {
                cat.sources.insert(source);
                cat.translations.insert(translation);
            }
        }
    }
    return cat;
}

// What the page names in bold (the help's mark for the program's texts), a menu path
// split at its arrows.
QStringList boldNames(const QString& html)
{
    QStringList names;
    auto bold = QRegularExpression(QStringLiteral("<b>(.*?)</b>"),
                                   QRegularExpression::DotMatchesEverythingOption)
                    .globalMatch(html);
    while (bold.hasNext()) {
        const QString text = QTextDocumentFragment::fromHtml(bold.next().captured(1)).toPlainText();
        for (const QString& part : text.split(QChar(0x2192)))
            if (!namedText(part).isEmpty())
                names << namedText(part);
    }
    return names;
}

} // namespace

class TestHelpContent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageHoldsEveryTarget_data();
    void pageHoldsEveryTarget();
    void collectionServesThePage_data();
    void collectionServesThePage();
    void manualHoldsEveryChapter_data();
    void manualHoldsEveryChapter();
    void englishPageNamesEnglishTexts();

private:
    QSet<QString> m_targets;
};

void TestHelpContent::initTestCase()
{
    m_targets = usedHelpTargets();
    // The scan finds the literal of the sound set-up's microphone link.
    QVERIFY(m_targets.contains(QStringLiteral("microphoneHints")));
    QVERIFY(!m_targets.contains(QString()));
}

void TestHelpContent::pageHoldsEveryTarget_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("de") << "de";
    QTest::newRow("en") << "en";
}

// Every target is an anchor; the contents of the help file and the page's own links lead
// to anchors that exist.
void TestHelpContent::pageHoldsEveryTarget()
{
    QFETCH(QString, language);
    const QString html = readText(pageSource(language));
    QVERIFY(!html.isEmpty());
    const Page page = readPage(html);
    for (const QString& id : m_targets)
        QVERIFY2(page.anchors.contains(id), qPrintable(id));
    for (const QString& link : page.ownLinks)
        QVERIFY2(page.anchors.contains(link), qPrintable(link));

    const QString project =
        readText(kSourceDir + QStringLiteral("/resources/help/Quorilo-%1.qhp.in").arg(language));
    auto refs = QRegularExpression(QStringLiteral("ref=\"@HELP_BASE@\\.html#([^\"]+)\""))
                    .globalMatch(project);
    int count = 0;
    while (refs.hasNext()) {
        const QString anchor = refs.next().captured(1);
        QVERIFY2(page.anchors.contains(anchor), qPrintable(anchor));
        ++count;
    }
    QVERIFY(count > m_targets.size());
}

void TestHelpContent::collectionServesThePage_data()
{
    pageHoldsEveryTarget_data();
}

// The collection of the module directory registers the help file of the address that
// the program builds, and that page (with its pictures) is what the viewer shows.
void TestHelpContent::collectionServesThePage()
{
    QFETCH(QString, language);
    // The engine may write to the collection: it works on a copy.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString& suffix : {QStringLiteral(".qhc"), QStringLiteral(".qch")})
        QVERIFY(QFile::copy(kHelpDir + '/' + baseName(language) + suffix,
                            dir.filePath(baseName(language) + suffix)));
    QHelpEngineCore engine(dir.filePath(baseName(language) + QStringLiteral(".qhc")));
    QVERIFY(engine.setupData());

    const QString address =
        CGui::getHelpPageAddress(CKernel::getVersionMajor(), language, g_helpTuning);
    const QUrl page(address);
    QCOMPARE(engine.registeredDocumentations(), QStringList{page.host()});
    const QString html = QString::fromUtf8(engine.fileData(page.adjusted(QUrl::RemoveFragment)));
    QCOMPARE(html, readText(pageSource(language)));

    // Every picture of the language is shown, and shows more than a flat colour (a grab
    // of a window that had not painted yet would).
    auto pictures = QRegularExpression(QStringLiteral("<img src=\"([^\"]+)\"")).globalMatch(html);
    QStringList shown;
    while (pictures.hasNext()) {
        const QString src = pictures.next().captured(1);
        const QUrl picture = page.resolved(QUrl(src));
        const QImage image = QImage::fromData(engine.fileData(picture));
        QVERIFY2(!image.isNull(), qPrintable(picture.toString()));
        QSet<QRgb> colours;
        for (int y = 0; y < image.height() && colours.size() <= 16; y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 16, qPrintable(src));
        // Whole in the viewer's page pane as it first opens.
        QVERIFY2(image.width() <= kHelpPaneWidth,
                 qPrintable(QStringLiteral("%1: %2 px wide").arg(src).arg(image.width())));
        shown << QFileInfo(src).fileName();
    }
    const QStringList own = QDir(kSourceDir + QStringLiteral("/resources/help/images/") + language)
                                .entryList({QStringLiteral("*.png")}, QDir::Files);
    for (const QString& name : own)
        QVERIFY2(shown.contains(name), qPrintable(name));
    QVERIFY(own.size() >= 4);
}

void TestHelpContent::manualHoldsEveryChapter_data()
{
    pageHoldsEveryTarget_data();
}

// The manual is a PDF that a reader opens, rendered from the same page: every chapter
// title of the page is in its text, in the page's order.
void TestHelpContent::manualHoldsEveryChapter()
{
    QFETCH(QString, language);
    const QString pdf = kHelpDir + '/' + baseName(language) + QStringLiteral(".pdf");
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QVERIFY2(tool.waitForFinished(60000), qPrintable(tool.errorString()));
    QCOMPARE(tool.exitCode(), 0);
    const QString text = QString::fromUtf8(tool.readAllStandardOutput()).simplified();

    const Page page = readPage(readText(pageSource(language)));
    QVERIFY(page.chapters.size() >= 18);
    int from = 0;
    for (const QString& chapter : page.chapters) {
        const int at = text.indexOf(chapter, from);
        QVERIFY2(at >= 0, qPrintable(chapter));
        from = at + chapter.size();
    }
}

// Where the page names a text of the program, it is the text the English program shows:
// never a German source that the catalogue translates into other words.
void TestHelpContent::englishPageNamesEnglishTexts()
{
    const Catalogue cat = englishCatalogue();
    QVERIFY(cat.sources.size() > 300);
    const QStringList names = boldNames(readText(pageSource(QStringLiteral("en"))));
    QStringList german;
    int english = 0;
    for (const QString& name : names) {
        if (cat.translations.contains(name))
            ++english;
        else if (cat.sources.contains(name))
            german << name;
    }
    QVERIFY2(german.isEmpty(), qPrintable(german.join(QStringLiteral(" | "))));
    // The names are read as the catalogue holds its texts: many of them are found there.
    QVERIFY2(english >= 20, qPrintable(QString::number(english)));
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    TestHelpContent test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helpcontent.moc"
