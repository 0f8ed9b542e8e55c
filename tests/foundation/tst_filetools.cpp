#include "foundation/filetools.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

namespace {

const char* const kModuleDirArg = "-moduleDir=/opt/quorilo test/mod";

bool writeRaw(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray readRaw(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestFileTools : public QObject
{
    Q_OBJECT

private slots:
    void moduleDirFromArguments_data();
    void moduleDirFromArguments();
    void moduleDirOfThisProcess();

    void readWholeFile();
    void writeWholeFile();
    void writeFailuresReported();
    void copyInPieces();

    void uniqueFilePath();
    void uniqueName_data();
    void uniqueName();
};

void TestFileTools::moduleDirFromArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("path");
    const QString app = QStringLiteral("/usr/lib/quorilo");
    QTest::newRow("first of two wins")
        << QStringList{"program", "-moduleDir=D:/x", "-moduleDir=E:/y"} << "D:/x";
    QTest::newRow("other case ignored") << QStringList{"program", "-ModuleDir=D:/x"} << app;
    QTest::newRow("no argument") << QStringList{"program", "song.pemzo"} << app;
    QTest::newRow("taken as it stands")
        << QStringList{"program", "-moduleDir=/a b=c/"} << "/a b=c/";
    QTest::newRow("longer prefix does not count")
        << QStringList{"program", "--moduleDir=/x"} << app;
    QTest::newRow("anywhere in the list")
        << QStringList{"program", "a.mid", "-moduleDir=rel/dir"} << "rel/dir";
    QTest::newRow("empty list") << QStringList() << app;
}

void TestFileTools::moduleDirFromArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, path);
    QCOMPARE(getModuleDirPathFrom(args, QStringLiteral("/usr/lib/quorilo")), path);
}

void TestFileTools::moduleDirOfThisProcess()
{
    // main() started this program with kModuleDirArg.
    QCOMPARE(getModuleDirPath(true), QStringLiteral("/opt/quorilo test/mod"));
    QCOMPARE(getModuleDir(true).path(), QStringLiteral("/opt/quorilo test/mod"));
    QCOMPARE(getModuleDirPath(false), QCoreApplication::applicationDirPath());
    QCOMPARE(getModuleDir(false).absolutePath(), QCoreApplication::applicationDirPath());
}

void TestFileTools::readWholeFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::vector<char> buf{'x', 'y'};
    QVERIFY(!readFileBytes(dir.filePath("missing.bin"), buf));
    QVERIFY(buf.empty());

    buf = {'x'};
    QVERIFY(!readFileBytes(dir.path(), buf)); // a folder is no file
    QVERIFY(buf.empty());

    QVERIFY(writeRaw(dir.filePath("empty.bin"), QByteArray()));
    buf = {'x'};
    QVERIFY(readFileBytes(dir.filePath("empty.bin"), buf));
    QVERIFY(buf.empty());

    const QByteArray data("\x00\x01\xFFpemzo\x00", 9);
    QVERIFY(writeRaw(dir.filePath("data.bin"), data));
    QVERIFY(readFileBytes(dir.filePath("data.bin"), buf));
    QCOMPARE(QByteArray(buf.data(), int(buf.size())), data);
}

void TestFileTools::writeWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.bin");
    QVERIFY(writeRaw(path, QByteArray(100, 'z')));
    const std::vector<char> data{'\0', 'a', '\xFE'};
    QVERIFY(writeFileBytes(path, data));
    QCOMPARE(readRaw(path), QByteArray("\0a\xFE", 3)); // old content truncated
    QVERIFY(writeFileBytes(path, {}));
    QVERIFY(QFile::exists(path));
    QCOMPARE(readRaw(path), QByteArray());
}

void TestFileTools::writeFailuresReported()
{
    QTemporaryDir dir;
    QVERIFY(!writeFileBytes(dir.filePath("no/such/folder/out.bin"), {'a'}));
    QVERIFY(!writeFileBytes(dir.path(), {'a'}));
    if (QFile::exists("/dev/full")) {
        // The device accepts the open and the buffered write; the bytes never land.
        QVERIFY(!writeFileBytes("/dev/full", std::vector<char>(10, 'a')));
    }
}

void TestFileTools::copyInPieces()
{
    // Two whole pieces and a byte, from the source's position; the rest stays unread.
    QByteArray data;
    for (int i = 0; i < 2 * g_copyPieceBytes + 3; ++i)
        data += char(i * 31);
    QBuffer from(&data);
    QVERIFY(from.open(QIODevice::ReadOnly) && from.seek(1));
    QByteArray copy;
    QBuffer to(&copy);
    QVERIFY(to.open(QIODevice::WriteOnly));
    std::vector<qint64> reported;
    const auto record = [&reported](qint64 done) {
        reported.push_back(done);
        return true;
    };
    const qint64 count = 2 * g_copyPieceBytes + 1;
    QCOMPARE(copyDeviceBytes(from, to, count, record), CopyResult::copied);
    QCOMPARE(copy, data.mid(1, int(count)));
    QCOMPARE(reported, (std::vector<qint64>{g_copyPieceBytes, 2 * g_copyPieceBytes, count}));
    QCOMPARE(from.pos(), count + 1);

    // Nothing to copy; a source that ends early; a full target; a stop.
    QCOMPARE(copyDeviceBytes(from, to, 0), CopyResult::copied);
    QCOMPARE(copyDeviceBytes(from, to, 2), CopyResult::readFailed);
    QVERIFY(from.seek(0));
    QFile full(QStringLiteral("/dev/full"));
    QVERIFY(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QCOMPARE(copyDeviceBytes(from, full, 5), CopyResult::writeFailed);
    QVERIFY(from.seek(0));
    reported.clear();
    QCOMPARE(copyDeviceBytes(from, to, count,
                             [&reported](qint64 done) {
                                 reported.push_back(done);
                                 return false;
                             }),
             CopyResult::stopped);
    QCOMPARE(reported, std::vector<qint64>{g_copyPieceBytes});
}

void TestFileTools::uniqueFilePath()
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    QCOMPARE(getUniqueFilePath(dir, "take", ".wav"), dir.filePath("take0.wav"));
    QVERIFY(writeRaw(dir.filePath("take0.wav"), "a"));
    QVERIFY(writeRaw(dir.filePath("take1.wav"), "a"));
    QVERIFY(writeRaw(dir.filePath("take3.wav"), "a"));
    QCOMPARE(getUniqueFilePath(dir, "take", ".wav"), dir.filePath("take2.wav"));
    QCOMPARE(getUniqueFilePath(dir, "take", ".mid"), dir.filePath("take0.mid"));
}

void TestFileTools::uniqueName_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<QString>("name");

    QTest::newRow("always numbered") << "Voice" << QStringList{"Voice", "Voice 1"} << " "
                                     << "" << 1 << -1 << -1 << true << "Voice 2";
    QTest::newRow("bare base free") << "Voice" << QStringList{"Bass"} << " "
                                    << "" << 1 << -1 << -1 << false << "Voice";
    QTest::newRow("bare base taken") << "Voice" << QStringList{"Voice"} << " "
                                     << "" << 1 << -1 << -1 << false << "Voice 1";
    QTest::newRow("case-sensitive") << "Voice" << QStringList{"voice"} << " "
                                    << "" << 1 << -1 << -1 << false << "Voice";
    QTest::newRow("prefix and suffix") << "Take" << QStringList{"Take", "Take (2)"} << " ("
                                       << ")" << 2 << -1 << -1 << false << "Take (3)";
    QTest::newRow("only the range counts")
        << "Voice" << QStringList{"Voice", "Voice 1", "Bass"} << " "
        << "" << 1 << 1 << 2 << false << "Voice";
    QTest::newRow("empty range") << "Voice" << QStringList{"Voice"} << " "
                                 << "" << 5 << 1 << 0 << true << "Voice 5";
    QTest::newRow("range past the end is cut") << "Voice" << QStringList{"Voice", "Voice 0"} << " "
                                               << "" << 0 << 0 << 10 << false << "Voice 1";
    QTest::newRow("no names") << "Voice" << QStringList() << " "
                              << "" << 1 << -1 << -1 << true << "Voice 1";
    QTest::newRow("negative start") << "X" << QStringList{"X", "X-1"} << ""
                                    << "" << -1 << -1 << -1 << true << "X0";
}

void TestFileTools::uniqueName()
{
    QFETCH(QString, base);
    QFETCH(QStringList, names);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(int, start);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, numbered);
    QFETCH(QString, name);
    const std::vector<QString> list(names.begin(), names.end());
    QCOMPARE(getUniqueName(base, list, prefix, suffix, start, first, last, numbered), name);
}

int main(int argc, char** argv)
{
    // The application sees a -moduleDir= argument; the test runner gets the plain ones.
    std::vector<char*> appArgs(argv, argv + argc);
    appArgs.insert(appArgs.begin() + 1, const_cast<char*>(kModuleDirArg));
    int appArgc = int(appArgs.size());
    appArgs.push_back(nullptr);
    QCoreApplication app(appArgc, appArgs.data());
    TestFileTools test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filetools.moc"
