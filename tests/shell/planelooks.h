#pragma once

// The looks at the practice plane along a driven road through the real window: after each
// step the window settles, is photographed (test-output/<test>-<road>-<step>-<name>.png)
// and the plane is judged by what it paints (planechecks.h); every fault is kept, with
// where it was met.

#include "planechecks.h"
#include "roadhand.h"
#include "windowsteps.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

class PlaneLooks
{
public:
    PlaneLooks(const QString& test, const QString& road) : m_test(test), m_road(road)
    {
        m_clock.start();
    }

    // Removes the pictures an earlier run of the road left; false where the folder is not
    // there to take new ones.
    bool clearPictures() const
    {
        const QString dir = windowsteps::outputDir();
        if (!QDir().mkpath(dir))
            return false;
        QDir output(dir);
        for (const QString& old :
             output.entryList({m_test + '-' + m_road + QStringLiteral("-*.png")}, QDir::Files))
            output.remove(old);
        return true;
    }

    void look(MainWindow* window, const QString& name, const QString& when)
    {
        roadhand::settle();
        const QWidget* plane = g_pGui->getActionWidget();
        qInfo().noquote() << m_clock.elapsed() << "ms:" << name << "window"
                          << windowsteps::rectText(window->frameGeometry()) << "plane"
                          << plane->width() << "x" << plane->height();
        const QString where = QStringLiteral("at %1 %2").arg(m_road, when);
        m_pictures << windowsteps::photographStep(window, m_test, m_road, ++m_step, name, where,
                                                  faults);
        faults << planechecks::checkPlane(where);
    }

    const QStringList& pictures() const { return m_pictures; }

    QStringList faults;

private:
    QString m_test;
    QString m_road;
    int m_step = 0;
    QElapsedTimer m_clock;
    QStringList m_pictures;
};
