#pragma once

// A null sink of this test program's own on the PulseAudio test server, made the default
// sink of the process (PULSE_SINK), so that what the program plays can be recorded from
// its monitor without the sound of other tests that play at the same time. A loopback
// from the monitor into a second null sink keeps the server rendering in small blocks, so
// that a recording of the monitor starts at once; a new sink is brought in step with the
// clock first (tests/support/nullsinkready.sh), else a recording that starts within two
// seconds of its making stays empty until then.

#include "support/audiotest.h"
#include "tests/support/hangguard.h"

#include <QAudioDeviceInfo>
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QTest>

class CPrivateNullSink
{
public:
    CPrivateNullSink()
    {
        const QString name = QString("quorilo_midi_%1").arg(QCoreApplication::applicationPid());
        if (!load({"module-null-sink", "sink_name=" + name})
            || !load({"module-null-sink", "sink_name=" + name + "_discard"})
            || !load({"module-loopback", "source=" + name + ".monitor", "sink=" + name + "_discard",
                      "latency_msec=20"})
            || !inStep(name))
            return;
        qputenv("PULSE_SINK", name.toLatin1());
        m_monitor = audiotest::waitForDevice(QAudio::AudioInput, name + ".monitor");
        if (m_monitor.isNull())
            m_error = "the monitor of " + name + " is not offered";
    }
    ~CPrivateNullSink()
    {
        qunsetenv("PULSE_SINK");
        for (auto it = m_modules.rbegin(); it != m_modules.rend(); ++it)
            QProcess::execute("pactl", {"unload-module", *it});
    }

    // The monitor to record from; null when the sink could not be made (error() says why).
    QAudioDeviceInfo monitor() const { return m_monitor; }
    QString error() const { return m_error; }

private:
    bool load(const QStringList& arguments)
    {
        QProcess pactl;
        pactl.start("pactl", QStringList{"load-module"} + arguments);
        if (!pactl.waitForFinished(kHangGuardMs) || pactl.exitCode() != 0) {
            m_error = "pactl load-module " + arguments.join(' ')
                      + " failed: " + QString::fromLocal8Bit(pactl.readAllStandardError());
            return false;
        }
        m_modules.append(QString::fromLatin1(pactl.readAllStandardOutput()).trimmed());
        return true;
    }

    bool inStep(const QString& sink)
    {
        QProcess ready;
        ready.start("bash",
                    {QStringLiteral(QUORILO_SOURCE_DIR "/tests/support/nullsinkready.sh"), sink});
        if (!ready.waitForFinished(kHangGuardMs) || ready.exitCode() != 0) {
            m_error = "the sink " + sink + " is not in step with the clock: "
                      + QString::fromLocal8Bit(ready.readAllStandardError());
            return false;
        }
        return true;
    }

    QStringList m_modules;
    QAudioDeviceInfo m_monitor;
    QString m_error;
};
