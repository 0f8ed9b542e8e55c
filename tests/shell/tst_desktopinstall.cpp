// Installing like a desktop program: `cmake --install` of this build into a temporary
// prefix lays out the module directory, the link on the search path, the desktop entry
// (which desktop-file-validate accepts), the icons and the file types (which the MIME
// database knows by extension and content once update-mime-database ran); and the entry's
// command line, expanded for a file the way a file manager does, opens the project.

#include "kernel/CKernel.h"
#include "programdriver.h"
#include "shell/App.h"
#include "shell/MainWindow.h"
#include "support/kerneltest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace programdriver;

namespace {

App* s_app = nullptr;

// Runs a tool to its end (at most two minutes); its exit code, output in *out.
int runTool(const QString& program, const QStringList& args, QString* out = nullptr)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, args);
    if (!tool.waitForFinished(120000)) {
        tool.kill();
        tool.waitForFinished(5000);
        return -1;
    }
    if (out)
        *out = QString::fromLocal8Bit(tool.readAll());
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

// The value of a key of the desktop entry's main group.
QString entryValue(const QString& entryFile, const QString& key)
{
    QFile file(entryFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (const QString& line : lines)
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    return QString();
}

// Expands an entry's Exec line for one file the way a launcher does (the desktop entry
// rules: arguments split at blanks, double quotes group, %f %F %u %U take the file,
// "%%" is a percent sign, other field codes vanish).
QStringList expandExec(const QString& exec, const QString& file)
{
    QStringList args;
    QString arg;
    bool quoted = false;
    bool any = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == '\\' && quoted && i + 1 < exec.size()) {
            arg += exec[++i];
        } else if (c == ' ' && !quoted) {
            if (any || !arg.isEmpty())
                args << arg;
            arg.clear();
            any = false;
        } else if (c == '%' && i + 1 < exec.size()) {
            const QChar code = exec[++i];
            if (QStringLiteral("fFuU").contains(code))
                arg += file;
            else if (code == '%')
                arg += '%';
            any = any || QStringLiteral("fFuU%").contains(code);
        } else {
            arg += c;
        }
    }
    if (any || !arg.isEmpty())
        args << arg;
    return args;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray magicBytes(quint32 magic)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes += char((magic >> (8 * i)) & 0xff);
    return bytes + QByteArray(28, '\0');
}

} // namespace

class TestDesktopInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void installedTree();
    void desktopEntryIsValid();
    void fileTypes_data();
    void fileTypes();
    void entryOpensProject();

private:
    QString installed(const QString& relative) const { return m_prefix.filePath(relative); }

    QTemporaryDir m_prefix;
};

void TestDesktopInstall::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    QString out;
    const int rc = runTool(QStringLiteral(QUORILO_CMAKE),
                           {QStringLiteral("--install"), QStringLiteral(QUORILO_BINARY_DIR),
                            QStringLiteral("--prefix"), m_prefix.path()},
                           &out);
    QVERIFY2(rc == 0, qPrintable(out));
    // The shared MIME database of the prefix, found through the data folders.
    QVERIFY2(runTool(QStringLiteral("update-mime-database"), {installed("share/mime")}, &out) == 0,
             qPrintable(out));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(installed("share")) + ":/usr/local/share:/usr/share");
}

// Everything the program reads from its module directory is there, the program is
// reached through the link on the search path, and every icon has its size.
void TestDesktopInstall::installedTree()
{
    const QStringList files = {
        "lib/quorilo/quorilo", "lib/quorilo/trovex.dll", "lib/quorilo/trovexDynamics.ini",
        "lib/quorilo/trovexMidi.ini", "lib/quorilo/font/varnel3.ttf", "lib/quorilo/font/OFL.txt",
        "lib/quorilo/sounds/forelle22050.bin", "lib/quorilo/sounds/SoundWizardWaveOutCalibr22050.bin",
        "lib/quorilo/translations/Quorilo_en.qm", "lib/quorilo/translations/include_en.qm",
        "lib/quorilo/translations/qtbase_de.qm", "lib/quorilo/translations/qtmultimedia_de.qm",
        "lib/quorilo/help/Quorilo-1-de.qhc", "lib/quorilo/help/Quorilo-1-en.qch",
        "lib/quorilo/help/Quorilo-1-en.pdf", "share/applications/quorilo.desktop",
        "share/mime/packages/quorilo.xml"};
    for (const QString& file : files)
        QVERIFY2(QFileInfo(installed(file)).isFile(), qPrintable(file));
    QVERIFY(!QDir(installed("lib/quorilo/example/en")).entryList({"*.mid"}).isEmpty());
    QVERIFY(QFileInfo(installed("lib/quorilo/quorilo")).isExecutable());

    // The program resolves its own path, so the link leads it to its module directory.
    const QFileInfo link(installed("bin/quorilo"));
    QVERIFY(link.isSymLink());
    QCOMPARE(link.canonicalFilePath(), QFileInfo(installed("lib/quorilo/quorilo")).canonicalFilePath());
    QVERIFY(QFileInfo(installed("lib/quorilo/assistant")).isExecutable());

    const struct
    {
        const char* folder;
        const char* name;
        QList<int> sizes;
    } icons[] = {{"apps", "quorilo", {16, 24, 32, 48, 64, 128, 256}},
                 {"mimetypes", "application-x-quorilo-project", {16, 22, 24, 32, 48, 64, 128}},
                 {"mimetypes", "application-x-quorilo-progress", {16, 22, 24, 32, 48, 64, 128}}};
    for (const auto& icon : icons) {
        for (int size : icon.sizes) {
            const QString path = installed(QStringLiteral("share/icons/hicolor/%1x%1/%2/%3.png")
                                               .arg(size)
                                               .arg(icon.folder, icon.name));
            QCOMPARE(QImage(path).size(), QSize(size, size));
        }
    }
    for (const char* type : {"application-x-quorilo-project", "application-x-quorilo-progress"})
        QVERIFY(QFileInfo(installed(QStringLiteral("share/icons/hicolor/scalable/mimetypes/%1.svg")
                                        .arg(type)))
                    .isFile());
}

// desktop-file-validate accepts the entry without a word; its icon and its own file types
// are installed.
void TestDesktopInstall::desktopEntryIsValid()
{
    const QString entry = installed("share/applications/quorilo.desktop");
    QString out;
    QCOMPARE(runTool(QStringLiteral("desktop-file-validate"), {entry}, &out), 0);
    QVERIFY2(out.trimmed().isEmpty(), qPrintable(out));

    const QString icon = entryValue(entry, "Icon");
    QVERIFY(QFile::exists(installed("share/icons/hicolor/48x48/apps/" + icon + ".png")));
    const QStringList types = entryValue(entry, "MimeType").split(';', Qt::SkipEmptyParts);
    QCOMPARE(types, QStringList({"application/x-quorilo-project",
                                 "application/x-quorilo-progress", "audio/midi"}));
    QVERIFY(QFileInfo(installed("bin/" + expandExec(entryValue(entry, "Exec"), "x").value(0)))
                .exists());
}

void TestDesktopInstall::fileTypes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("type");
    const QByteArray project = magicBytes(quint32(CKernel::kDocMagic));
    const QByteArray progress = magicBytes(quint32(CKernel::kCourseMagic));
    const QString projectType = "application/x-quorilo-project";
    const QString progressType = "application/x-quorilo-progress";
    QTest::newRow("project by name") << "Übung 1.pemzo" << project << projectType;
    QTest::newRow("project, upper-case extension") << "SONG.PEMZO" << project << projectType;
    QTest::newRow("progress by name") << "anna.pemzoc" << progress << progressType;
    // Without the extension (a mail attachment, a renamed file) the magic number tells.
    QTest::newRow("project by content") << "attachment" << project << projectType;
    QTest::newRow("progress by content") << "attachment2" << progress << progressType;
    QTest::newRow("MIDI file") << "song.mid" << QByteArray("MThd\0\0\0\6\0\1\0\1\1\xe0", 14)
                               << "audio/midi";
}

void TestDesktopInstall::fileTypes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, type);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    writeFile(path, content);
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(path);
    QCOMPARE(mime.name(), type);
    if (type.startsWith(QLatin1String("application/x-quorilo"))) {
        QCOMPARE(mime.iconName(), QString(type).replace('/', '-'));
        QVERIFY(!mime.comment().isEmpty());
    }
}

// A file manager starts the program with the entry's Exec line, the file put in for its
// field code; the program opens that argument list's project.
void TestDesktopInstall::entryOpensProject()
{
    const QString exec = entryValue(installed("share/applications/quorilo.desktop"), "Exec");
    QTemporaryDir dir;
    const QString project = dir.filePath("Übung mit Leerzeichen.pemzo");
    const QStringList args = expandExec(exec, project);
    QCOMPARE(args, QStringList({"quorilo", project}));

    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevo"));
    QCoreApplication::setApplicationName(CKernel::getSettingsAppName());
    QSettings().clear();
    markFirstStartDone();
    QString opened;
    bool saved = false;
    const RunLog log = runProgram(*s_app, [&](MainWindow* window) {
        saved = g_pKernel->saveDoc(project);
        g_pKernel->newDoc();
        window->openFiles(args.mid(1));
        opened = window->getCurFile();
        closeSoon(window);
    });
    QCOMPARE(log.exitCode, 0);
    QVERIFY(saved);
    QVERIFY2(log.modalTexts.isEmpty(), qPrintable(log.modalTexts.join('\n')));
    QCOMPARE(QFileInfo(opened).canonicalFilePath(), QFileInfo(project).canonicalFilePath());
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    App app(env.appArgc(), env.appArgv());
    s_app = &app;
    Q_INIT_RESOURCE(shell);
    TestDesktopInstall test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopinstall.moc"
