#include "foundation/widgetboxes.h"

#include "foundation/fatalerror.h"

#include <QApplication>
#include <QMessageBox>

namespace {

bool showWidgetBox(MessageBoxKind kind, const QString& title, const QString& text)
{
    // A box needs a QApplication, not only a QCoreApplication.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    if (kind == MessageBoxKind::Critical)
        QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
    else
        QMessageBox::information(nullptr, title, text, QMessageBox::Ok);
    return true;
}

} // namespace

void installWidgetMessageBoxes()
{
    setMessageBoxHook(&showWidgetBox);
}
