#pragma once

// How a widget's resize and layout handling behaves: whether it nests (a handler that
// changes what triggers it again) and whether it settles after a change.
//
//     LayoutWatch watch(widget);
//     window.resize(...);
//     QVERIFY(watch.settle());
//     QVERIFY(watch.maxDepth <= 2);

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <set>

// Counts the resize and layout events a widget receives, and how deeply their handling nests:
// it passes each such event on itself, so that it sees where the handling ends. Events nested
// deeper than kMaxDepth are held back, so that an endless recursion ends as a failure of the
// test rather than as a stack overflow.
class LayoutWatch : public QObject
{
public:
    static constexpr int kMaxDepth = 8;

    explicit LayoutWatch(QWidget* watched) : m_watched(watched)
    {
        watched->installEventFilter(this);
    }
    ~LayoutWatch() override { m_watched->removeEventFilter(this); }
    LayoutWatch(const LayoutWatch&) = delete;
    LayoutWatch& operator=(const LayoutWatch&) = delete;

    int events = 0;
    int maxDepth = 0;

    void reset()
    {
        events = 0;
        maxDepth = 0;
    }

    // Lets posted events through until a round delivers no resize or layout event to the
    // widget; false when that does not happen within the rounds.
    bool settle(int rounds = 40)
    {
        for (int i = 0; i < rounds; ++i) {
            const int before = events;
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            if (events == before)
                return true;
        }
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_watched
            || (event->type() != QEvent::Resize && event->type() != QEvent::LayoutRequest)
            || m_passing.count(event))
            return false;
        ++events;
        if (m_depth >= kMaxDepth) {
            maxDepth = kMaxDepth + 1;
            return true;
        }
        ++m_depth;
        maxDepth = std::max(maxDepth, m_depth);
        m_passing.insert(event);
        QCoreApplication::sendEvent(watched, event);
        m_passing.erase(event);
        --m_depth;
        return true;
    }

private:
    QWidget* m_watched;
    int m_depth = 0;
    std::set<const QEvent*> m_passing;
};
