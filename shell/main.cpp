#include "foundation/widgetboxes.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installWidgetMessageBoxes();
    // Without the GUI controller there is no view state to keep.
    CPlainGuiServices gui;
    CKernel kernel;
    kernel.setGuiServices(&gui);
    kernel.init();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quorilo"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
