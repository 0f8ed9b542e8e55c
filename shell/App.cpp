#include "shell/App.h"

#include <QFileOpenEvent>

App::App(int& argc, char** argv) : QApplication(argc, argv) {}

bool App::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen) {
        m_fileOpenPath = static_cast<QFileOpenEvent*>(event)->file();
        emit si_fileOpen(m_fileOpenPath);
    }
    return QApplication::event(event);
}
