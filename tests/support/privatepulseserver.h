#pragma once

// A PulseAudio server of one test's own, with a null sink "nullsink" (its monitor kept
// rendering in small blocks by a loopback into a second null sink), for the cases that
// hang or kill their server. Stopped by its PID when destroyed.

#include "foundation/CThreadKeeper.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

class CPrivatePulseServer
{
public:
    ~CPrivatePulseServer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Starts the server and waits (at most readySecs) until it is ready; false with the
    // reason otherwise.
    bool start(QString* why, double readySecs = 10.0)
    {
        if (!m_dir.isValid()) {
            *why = "no temporary folder: " + m_dir.errorString();
            return false;
        }
        QFile pa(m_dir.filePath("server.pa"));
        if (!pa.open(QIODevice::WriteOnly)) {
            *why = "cannot write " + pa.fileName();
            return false;
        }
        pa.write(QString("load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n"
                         "load-module module-null-sink sink_name=nullsink\n"
                         "load-module module-null-sink sink_name=discard\n"
                         "load-module module-loopback source=nullsink.monitor sink=discard "
                         "latency_msec=20\n")
                     .arg(getSocket())
                     .toUtf8());
        pa.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", m_dir.path());
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start("pulseaudio", {"--daemonize=no", "--system=false", "--exit-idle-time=-1",
                                       "--disallow-exit", "--realtime=no", "--high-priority=no",
                                       "--use-pid-file=no", "-n", "-F", pa.fileName()});
        if (!m_process.waitForStarted(5000)) {
            *why = "pulseaudio does not start: " + m_process.errorString();
            return false;
        }
        // The socket takes connections as soon as it listens, while the server may still be
        // loading its modules and take none from its short queue: ready is a server that
        // answers a client and lists its sink.
        const bool ready = CThreadKeeper::waitFor(
            [this] { return m_process.state() == QProcess::NotRunning || listsSink(); },
            readySecs, 50);
        if (ready && m_process.state() != QProcess::NotRunning)
            return true;
        *why = m_process.state() == QProcess::NotRunning
                   ? QString("the private PulseAudio server ended at its start")
                   : QString("the private PulseAudio server does not answer");
        return false;
    }

    // The server's address for PULSE_SERVER is "unix:" and this.
    QString getSocket() const { return m_dir.filePath("native"); }
    qint64 getPid() const { return m_process.processId(); }

private:
    bool listsSink() const
    {
        QProcess pactl;
        pactl.start("pactl", {"--server", "unix:" + getSocket(), "list", "short", "sinks"});
        return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit
               && pactl.exitCode() == 0
               && QString::fromUtf8(pactl.readAllStandardOutput()).contains("nullsink");
    }

    // Not the default template, which holds the application name (a "/" in some tests).
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/pulse-XXXXXX")};
    QProcess m_process;
};
