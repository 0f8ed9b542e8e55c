#include "foundation/CDefaultAppQuery.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <atomic>
#include <cmath>

namespace {

std::atomic<double> s_answerLimit{60.0};
CDefaultAppQuery::DesktopSource s_desktopSource;

// The desktop entry of an entry id: "a-b-c.desktop" may also lie in "a/b-c.desktop" or
// "a/b/c.desktop" of an applications folder (a subfolder's entries take its name as prefix).
QString locateEntry(const QString& id)
{
    QString relative = id;
    for (;;) {
        const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, relative);
        if (!path.isEmpty())
            return path;
        const int dash = relative.indexOf(QLatin1Char('-'));
        if (dash < 0)
            return QString();
        relative[dash] = QLatin1Char('/');
    }
}

// The default application after the desktop's answer: one desktop entry id a line, the
// first is the default.
DefaultApp appOfAnswer(const QString& answer)
{
    const QString id = answer.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (id.isEmpty())
        return DefaultApp::none;
    return locateEntry(id).isEmpty() ? DefaultApp::none : DefaultApp::found;
}

} // namespace

CDefaultAppQuery::CDefaultAppQuery(QObject* parent) : QObject(parent)
{
    m_limit.setSingleShot(true);
    connect(&m_limit, &QTimer::timeout, this, [this] { finish(DefaultApp::unknown); });
}

CDefaultAppQuery::~CDefaultAppQuery()
{
    if (m_process) {
        // Its end would be reported to an object that is going.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished();
    }
}

double CDefaultAppQuery::getAnswerLimit()
{
    return s_answerLimit.load();
}

void CDefaultAppQuery::setAnswerLimit(double seconds)
{
    s_answerLimit = seconds;
}

void CDefaultAppQuery::setDesktopSource(DesktopSource source)
{
    s_desktopSource = std::move(source);
}

bool CDefaultAppQuery::ask(const QString& mimeType)
{
    if (m_asking)
        return false;
    m_asking = true;
    if (s_desktopSource) {
        const std::optional<QString> answer = s_desktopSource(mimeType);
        QTimer::singleShot(0, this, [this, answer] {
            finish(answer ? appOfAnswer(*answer) : DefaultApp::unknown);
        });
        return true;
    }
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->setStandardInputFile(QProcess::nullDevice());
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A program that ran (and crashed) also reports its end.
        if (error == QProcess::FailedToStart)
            finish(DefaultApp::unknown);
    });
    connect(m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this](int exitCode, QProcess::ExitStatus status) {
                if (status != QProcess::NormalExit || exitCode != 0) {
                    finish(DefaultApp::unknown);
                    return;
                }
                finish(appOfAnswer(QString::fromLocal8Bit(m_process->readAllStandardOutput())));
            });
    m_limit.start(int(std::lround(getAnswerLimit() * 1000.0)));
    m_process->start(QStringLiteral("xdg-mime"),
                     {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    return true;
}

void CDefaultAppQuery::finish(DefaultApp app)
{
    m_limit.stop();
    if (m_process) {
        m_process->disconnect(this);
        // A desktop that did not answer in time is given up (a killed process ends at once).
        m_process->kill();
        m_process->waitForFinished();
        // Not deleted at once: this may run in one of its signals.
        m_process->deleteLater();
        m_process = nullptr;
    }
    m_asking = false;
    emit si_answered(app);
}
