#pragma once

// The child of a widget with that object name and class; a missing one ends the test
// program with a message naming it.

#include <QWidget>

template<class T = QWidget>
T* namedChild(const QWidget& parent, const char* name)
{
    T* w = parent.findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}
