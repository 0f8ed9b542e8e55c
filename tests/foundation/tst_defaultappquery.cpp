// The desktop's default application as xdg-mime finds it, asked for real on a desktop
// set up in temporary XDG folders of the test's own (the system's are left out, and no
// desktop environment is named, so that xdg-mime takes its plain path): a default that is
// installed, one whose entry is gone, none at all, a desktop without xdg-mime and one whose
// xdg-mime fails. A stand-in xdg-mime that never answers is given up after the answer
// limit, and only one question is open at a time.
#include "foundation/CDefaultAppQuery.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

namespace {

// xdg-mime is a shell script that starts a few dozen programs; on a loaded machine one
// question took 12 s. The product's limit (60 s) lies far beyond that.
constexpr int kLateMs = 30000; // allowed after the limit for the answer to arrive

enum class Desktop {
    viewer,       // a default program, installed
    entryMissing, // a default whose desktop entry is not installed
    none,         // no default and no program for the type
    noXdgMime,    // xdg-mime is not on the search path
    failing,      // xdg-mime ends with an error
    hung,         // xdg-mime never answers
};

const char* const kDesktopHints[] = {
    "XDG_CURRENT_DESKTOP",      "DESKTOP_SESSION", "KDE_FULL_SESSION",
    "GNOME_DESKTOP_SESSION_ID", "DISPLAY",         "WAYLAND_DISPLAY"};

// The environment of a desktop of that kind for the time it lives; xdg-mime reads it.
class DesktopSetting
{
public:
    explicit DesktopSetting(Desktop kind)
    {
        keep("XDG_CONFIG_HOME", m_root.filePath("config"));
        keep("XDG_DATA_HOME", m_root.filePath("data"));
        keep("XDG_CONFIG_DIRS", m_root.filePath("empty"));
        keep("XDG_DATA_DIRS", m_root.filePath("empty"));
        for (const char* hint : kDesktopHints)
            keep(hint, QString());
        for (const char* dir : {"config", "data/applications", "empty", "bin"})
            QDir().mkpath(m_root.filePath(dir));
        if (kind == Desktop::noXdgMime || kind == Desktop::failing || kind == Desktop::hung)
            keep("PATH", m_root.filePath("bin"));
        if (kind == Desktop::failing)
            writeScript("exit 3\n");
        if (kind == Desktop::hung)
            writeScript("echo $$ >\"" + pidFile() + "\"\nPATH=/usr/bin:/bin exec sleep 600\n");
        if (kind == Desktop::viewer || kind == Desktop::entryMissing)
            write(m_root.filePath("config/mimeapps.list"),
                  "[Default Applications]\napplication/pdf=quorilo-test-pdf.desktop\n");
        if (kind == Desktop::viewer)
            write(m_root.filePath("data/applications/quorilo-test-pdf.desktop"),
                  "[Desktop Entry]\nType=Application\nName=PDF\nExec=true %f\n"
                  "MimeType=application/pdf;\n");
    }
    ~DesktopSetting()
    {
        for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it) {
            if (it->second.isNull())
                qunsetenv(it->first);
            else
                qputenv(it->first, it->second);
        }
    }
    DesktopSetting(const DesktopSetting&) = delete;
    DesktopSetting& operator=(const DesktopSetting&) = delete;

    // Where the stand-in that never answers writes its process id.
    QString pidFile() const { return m_root.filePath("xdg-mime.pid"); }

private:
    // Sets (an empty value: unsets) the variable until the setting ends.
    void keep(const char* name, const QString& value)
    {
        m_kept.emplace_back(name, qgetenv(name));
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(value));
    }
    void writeScript(const QString& body)
    {
        const QString path = m_root.filePath("bin/xdg-mime");
        write(path, "#!/bin/sh\n" + body);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    static void write(const QString& path, const QString& text)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            qFatal("cannot write %s", qPrintable(path));
    }

    QTemporaryDir m_root;
    std::vector<std::pair<const char*, QByteArray>> m_kept;
};

} // namespace

Q_DECLARE_METATYPE(Desktop)
Q_DECLARE_METATYPE(DefaultApp)

class TestDefaultAppQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<DefaultApp>(); }
    void answer_data();
    void answer();
    void hungDesktopIsGivenUp();
};

void TestDefaultAppQuery::answer_data()
{
    QTest::addColumn<Desktop>("desktop");
    QTest::addColumn<DefaultApp>("expected");
    QTest::newRow("a viewer") << Desktop::viewer << DefaultApp::found;
    QTest::newRow("the default's entry is gone") << Desktop::entryMissing << DefaultApp::none;
    QTest::newRow("none") << Desktop::none << DefaultApp::none;
    QTest::newRow("no xdg-mime") << Desktop::noXdgMime << DefaultApp::unknown;
    QTest::newRow("xdg-mime fails") << Desktop::failing << DefaultApp::unknown;
}

void TestDefaultAppQuery::answer()
{
    QFETCH(Desktop, desktop);
    QFETCH(DefaultApp, expected);
    const DesktopSetting setting(desktop);
    CDefaultAppQuery query;
    QSignalSpy answered(&query, &CDefaultAppQuery::si_answered);
    QElapsedTimer waited;
    waited.start();
    QVERIFY(query.ask(QStringLiteral("application/pdf")));
    const double limit = CDefaultAppQuery::getAnswerLimit();
    QVERIFY2(answered.wait(int(limit * 1000) + kLateMs), "no answer, not even after the limit");
    QCOMPARE(answered.count(), 1);
    const auto app = answered.at(0).at(0).value<DefaultApp>();
    QVERIFY2(!(app == DefaultApp::unknown && expected != DefaultApp::unknown
               && waited.elapsed() >= limit * 1000),
             qPrintable(QStringLiteral("xdg-mime did not answer within %1 s: the machine was "
                                       "too slow")
                            .arg(limit)));
    QCOMPARE(app, expected);
    QVERIFY(!query.isAsking());
}

// A desktop whose xdg-mime never answers: further questions wait for the first answer,
// which comes after the limit, as one that cannot be asked; xdg-mime is ended then.
void TestDefaultAppQuery::hungDesktopIsGivenUp()
{
    const DesktopSetting setting(Desktop::hung);
    const double limit = CDefaultAppQuery::getAnswerLimit();
    CDefaultAppQuery::setAnswerLimit(1.0);
    const auto restore = qScopeGuard([limit] { CDefaultAppQuery::setAnswerLimit(limit); });
    CDefaultAppQuery query;
    QSignalSpy answered(&query, &CDefaultAppQuery::si_answered);
    QElapsedTimer waited;
    waited.start();
    QVERIFY(query.ask(QStringLiteral("application/pdf")));
    QVERIFY(query.isAsking());
    QVERIFY(!query.ask(QStringLiteral("application/pdf")));
    QVERIFY2(answered.wait(kLateMs), "no answer after the limit");
    // (A timer of the event loop may end up to 5 % early.)
    QVERIFY2(waited.elapsed() >= 950, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.at(0).at(0).value<DefaultApp>(), DefaultApp::unknown);
    // A stand-in that came as far as to start its wait is ended (on a busy machine the
    // limit may come before that).
    QFile pidFile(setting.pidFile());
    const pid_t pid =
        pidFile.open(QIODevice::ReadOnly) ? pid_t(pidFile.readAll().trimmed().toLongLong()) : 0;
    if (pid > 0)
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid, 0) != 0, kLateMs);
    // The next question is asked again.
    QVERIFY(query.ask(QStringLiteral("application/pdf")));
    QVERIFY(answered.wait(kLateMs));
    QCOMPARE(answered.count(), 2);
}

QTEST_GUILESS_MAIN(TestDefaultAppQuery)

#include "tst_defaultappquery.moc"
