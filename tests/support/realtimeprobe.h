#pragma once

// What the system says about real-time scheduling, asked by a test itself rather than by the
// program's own functions: whether it grants a thread of this process the round-robin
// real-time policy, and the policy and priority under which a thread of the process runs
// (the kernel's /proc/self/task/<tid>/stat).

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace realtimeprobe {

// Whether the system grants a thread of this process the round-robin real-time policy: a
// scratch thread asks and ends.
inline bool systemGrants()
{
    bool granted = false;
    std::thread probe([&granted] {
        sched_param param{};
        param.sched_priority = sched_get_priority_min(SCHED_RR);
        granted = pthread_setschedparam(pthread_self(), SCHED_RR, &param) == 0;
    });
    probe.join();
    return granted;
}

struct ThreadPolicy
{
    int tid = 0;
    QString name;
    int policy = -1;  // SCHED_OTHER, SCHED_FIFO, SCHED_RR, ...
    int priority = 0; // the real-time priority, 0 under the normal policies
    bool isRealtime() const { return policy == SCHED_RR || policy == SCHED_FIFO; }
};

// The thread's entry, or one with policy -1 when it has ended.
inline ThreadPolicy threadPolicy(int tid)
{
    ThreadPolicy t;
    t.tid = tid;
    QFile stat(QString("/proc/self/task/%1/stat").arg(tid));
    if (!stat.open(QIODevice::ReadOnly))
        return t;
    const QString line = QString::fromLocal8Bit(stat.readAll());
    // "tid (name) state ...": the name may hold spaces and parentheses.
    const int open = line.indexOf('(');
    const int close = line.lastIndexOf(')');
    if (open < 0 || close < open)
        return t;
    t.name = line.mid(open + 1, close - open - 1);
    // After the name: field 3 (state) at index 0, so field n at index n - 3; the real-time
    // priority is field 40, the policy field 41 (proc(5)).
    const QStringList fields = line.mid(close + 2).split(' ', Qt::SkipEmptyParts);
    if (fields.size() > 38) {
        t.priority = fields[37].toInt();
        t.policy = fields[38].toInt();
    }
    return t;
}

// The threads of this process whose name starts with prefix (Qt names a thread after its
// QThread class, cut to 15 characters).
inline std::vector<ThreadPolicy> threadsNamed(const QString& prefix)
{
    std::vector<ThreadPolicy> found;
    const QStringList tids = QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& tid : tids) {
        const ThreadPolicy t = threadPolicy(tid.toInt());
        if (t.policy >= 0 && t.name.startsWith(prefix.left(15)))
            found.push_back(t);
    }
    return found;
}

// The calling thread's id, as /proc names it.
inline int currentTid()
{
    return int(syscall(SYS_gettid));
}

} // namespace realtimeprobe
