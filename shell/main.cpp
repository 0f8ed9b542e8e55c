#include "foundation/widgetboxes.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installWidgetMessageBoxes();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quorilo"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
