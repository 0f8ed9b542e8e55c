// The census of the program's pictures and resources, read from the repository: every
// ":/…" path the sources name (in code and in Designer forms) is in the resource tree
// that the .qrc collections build, every file a collection lists exists, and every
// picture has its source: an SVG beside it, or the committed program that draws it.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QString kSourceDir = QStringLiteral(QUORILO_SOURCE_DIR);

// The folders of the program's code.
const QStringList kCodeFolders = {"foundation", "analysis", "kernel", "sound", "midi",
                                  "view",       "panels",   "shell",  "course"};

// The pictures drawn by a program rather than from an SVG: a pattern of their paths below
// resources/ and the generator that draws them.
const struct
{
    const char* pattern;
    const char* generator;
} kDrawnPictures[] = {
    {"^gui/icons/main/Quorilo\\d+\\.png$", "resources/gui/shellart.cpp"},
    {"^gui/images/splashScreen(_\\w+)?\\.png$", "resources/gui/shellart.cpp"},
    {"^gui/images/courseZelta\\.png$", "resources/gui/images/coursebook.py"},
    {"^gui/images/(QuoriloCube|helpMenuGo_\\w+|soundWith\\w+|soundWizardNote\\w+|"
     "wizardBackground)\\.png$",
     "bench/tool_soundwizardart.cpp"},
    {"^include/icons/\\w+\\.png$", "resources/include/icons/make_icons.py"},
    {"^include/images/star\\w+\\.png$", "resources/include/images/stars.py"},
    // The help's screenshots of the running program.
    {"^help/images/\\w+/[\\w-]+\\.png$", "resources/help/helpshots.cpp"},
};

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QStringList filesBelow(const QString& dir, const QStringList& nameFilters)
{
    QStringList files;
    QDirIterator it(dir, nameFilters, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// The resource tree of every collection (those of resources/ and of the code's folders):
// ":" + prefix + "/" + alias (or file name); the listed files that are missing go to
// *missing.
QSet<QString> resourceTree(QStringList* missing)
{
    QSet<QString> tree;
    QStringList collections = filesBelow(kSourceDir + "/resources", {"*.qrc"});
    for (const QString& folder : kCodeFolders)
        collections += filesBelow(kSourceDir + '/' + folder, {"*.qrc"});
    for (const QString& qrc : collections) {
        QFile file(qrc);
        if (!file.open(QIODevice::ReadOnly)) {
            *missing << qrc;
            continue;
        }
        QXmlStreamReader xml(&file);
        QString prefix;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("qresource")) {
                prefix = xml.attributes().value("prefix").toString();
                if (!prefix.endsWith('/'))
                    prefix += '/';
                if (!prefix.startsWith('/'))
                    prefix.prepend('/');
            } else if (xml.name() == QLatin1String("file")) {
                const QString alias = xml.attributes().value("alias").toString();
                const QString name = xml.readElementText();
                if (!QFileInfo(QFileInfo(qrc).dir().filePath(name)).isFile())
                    *missing << qrc + ": " + name;
                tree.insert(':' + prefix + (alias.isEmpty() ? name : alias));
            }
        }
        if (xml.hasError())
            *missing << qrc + ": " + xml.errorString();
    }
    return tree;
}

} // namespace

class TestResourceCensus : public QObject
{
    Q_OBJECT

private slots:
    void everyNamedResourceExists();
    void everyPictureHasItsSource();
};

void TestResourceCensus::everyNamedResourceExists()
{
    QStringList missing;
    const QSet<QString> tree = resourceTree(&missing);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    QVERIFY(tree.size() > 100);

    // String literals in code, element texts in forms.
    const QRegularExpression inCode(QStringLiteral("\"(:/[^\"]*)\""));
    const QRegularExpression inForm(QStringLiteral(">(:/[^<]*)<"));
    const QRegularExpression actionIcon(QStringLiteral("\\.ico\\(\"(\\w+)\"\\)"));
    int named = 0;
    for (const QString& folder : kCodeFolders) {
        for (const QString& source : filesBelow(kSourceDir + '/' + folder, {"*.cpp", "*.h", "*.ui"})) {
            const QString text = readText(source);
            auto it = (source.endsWith(".ui") ? inForm : inCode).globalMatch(text);
            while (it.hasNext()) {
                const QString path = it.next().captured(1);
                ++named;
                // A path built at run time: its fixed part ends in "/", or it holds an
                // argument ("%1"), a wildcard or a named part ("<language>"); some resource
                // must fit it.
                bool found = tree.contains(path);
                static const QRegularExpression variable(QStringLiteral("%\\d|\\*|<\\w+>"));
                if (!found && (path.endsWith('/') || path.contains(variable))) {
                    QString pattern;
                    for (const QString& fixed : path.split(variable))
                        pattern += (pattern.isEmpty() ? QString() : QStringLiteral(".+"))
                                   + QRegularExpression::escape(fixed);
                    const QRegularExpression fits('^' + pattern + (path.endsWith('/') ? ".+$" : "$"));
                    for (const QString& resource : tree)
                        found = found || fits.match(resource).hasMatch();
                }
                if (!found)
                    missing << QDir(kSourceDir).relativeFilePath(source) + ": " + path;
            }
            // The main window's action table names its icons: .ico("open") stands for
            // ":/gui/icons/open.png".
            auto icons = actionIcon.globalMatch(text);
            while (icons.hasNext()) {
                const QString path = ":/gui/icons/" + icons.next().captured(1) + ".png";
                ++named;
                if (!tree.contains(path))
                    missing << QDir(kSourceDir).relativeFilePath(source) + ": " + path;
            }
        }
    }
    QVERIFY(named > 50);
    QVERIFY2(missing.isEmpty(), qPrintable("not in the resource tree:\n" + missing.join('\n')));
}

void TestResourceCensus::everyPictureHasItsSource()
{
    const QString root = kSourceDir + "/resources/";
    QStringList withoutSource;
    for (const auto& drawn : kDrawnPictures)
        QVERIFY2(QFileInfo(kSourceDir + '/' + drawn.generator).isFile(), drawn.generator);
    const QRegularExpression sizeSuffix(QStringLiteral("-\\d+\\.png$"));
    for (const QString& picture : filesBelow(root, {"*.png"})) {
        const QString relative = picture.mid(root.size());
        QString svg = picture;
        svg.replace(QRegularExpression(QStringLiteral("\\.png$")), QStringLiteral(".svg"));
        QString scaledFrom = picture;
        scaledFrom.replace(sizeSuffix, QStringLiteral(".svg"));
        bool hasSource = QFileInfo(svg).isFile() || QFileInfo(scaledFrom).isFile();
        for (const auto& drawn : kDrawnPictures)
            hasSource = hasSource
                        || QRegularExpression(QLatin1String(drawn.pattern)).match(relative).hasMatch();
        if (!hasSource)
            withoutSource << relative;
    }
    QVERIFY2(withoutSource.isEmpty(), qPrintable("pictures without a source:\n" + withoutSource.join('\n')));
}

QTEST_GUILESS_MAIN(TestResourceCensus)

#include "tst_resourcecensus.moc"
