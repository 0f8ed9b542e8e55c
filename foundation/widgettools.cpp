#include "foundation/widgettools.h"

#include "foundation/clock.h"
#include "foundation/texttools.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QTabWidget>
#include <QWidget>
#include <QWizard>

#include <algorithm>

namespace {

double s_lastPopupMenuClose = 0.0;

QString tabKey(const QTabWidget* tabs, const QString& name, const QString& keyPrefix)
{
    const QString keyName = name.isEmpty() ? tabs->objectName() : name;
    return keyName.isEmpty() ? QString() : keyPrefix + keyName;
}

} // namespace

void setToolStatusTip(QWidget* widget, const QString& text)
{
    widget->setToolTip(text);
    widget->setStatusTip(text);
}

void setTextCol(QWidget* widget, const QColor& colour)
{
    widget->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
}

void setBackgroundCol(QWidget* widget, const QColor& colour)
{
    widget->setStyleSheet(QStringLiteral("background: %1;").arg(colour.name()));
}

QLabel* createPixmapLabel(const QPixmap& pixmap, int maxWidth, int maxHeight)
{
    auto* label = new QLabel;
    label->setPixmap(pixmap);
    label->setScaledContents(true);
    label->setAlignment(Qt::AlignCenter);
    if (maxWidth >= 0 && maxHeight >= 0)
        label->setMaximumSize(maxWidth, maxHeight);
    return label;
}

void addShortcutsToToolTip(QAction* action, const QString& extra)
{
    const QList<QKeySequence> shortcuts = action->shortcuts();
    if (shortcuts.isEmpty())
        return;
    QString tip = action->toolTip();
    addShortcutText(tip, shortcuts, extra);
    action->setToolTip(tip);
}

void fillComboBox(QComboBox* combo, const std::vector<QString>& items)
{
    combo->clear();
    for (size_t i = 0; i < items.size(); i++)
        combo->addItem(items[i], QVariant(int(i)));
}

void addComboSeparator(QComboBox* combo)
{
    combo->insertSeparator(combo->count());
}

QVariant getComboData(const QComboBox* combo, const QVariant& defaultValue, int role)
{
    const int index = combo->currentIndex();
    if (index < 0)
        return defaultValue;
    return combo->itemData(index, role);
}

void setComboByData(QComboBox* combo, const QVariant& value, bool clearWhenMissing, int role)
{
    const int index = combo->findData(value, role, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else if (clearWhenMissing)
        combo->setCurrentIndex(-1);
}

void setComboByDataQuiet(QComboBox* combo, const QVariant& value, bool clearWhenMissing, int role)
{
    const bool wasBlocked = combo->blockSignals(true);
    setComboByData(combo, value, clearWhenMissing, role);
    combo->blockSignals(wasBlocked);
}

void removeHelpButton(QWidget* widget)
{
    widget->setWindowFlags(widget->windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

QShortcut* addF1Shortcut(QWidget* dialog, QObject* receiver, const char* slot)
{
    auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("F1")), dialog);
    shortcut->setContext(Qt::WindowShortcut);
    if (receiver && slot)
        QObject::connect(shortcut, SIGNAL(activated()), receiver, slot);
    return shortcut;
}

void popupMenuAt(QWidget* widget, QMenu* menu, bool below, int offset)
{
    const int y = below ? widget->height() + offset : -offset - menu->sizeHint().height();
    menu->exec(widget->mapToGlobal(QPoint(0, y)));
}

void showPopupMenu(QWidget* widget, QMenu* menu, bool below, int offset)
{
    if (elapsedSeconds() - s_lastPopupMenuClose < 0.2)
        return;
    popupMenuAt(widget, menu, below, offset);
    s_lastPopupMenuClose = elapsedSeconds();
}

double getLastPopupMenuCloseTime()
{
    return s_lastPopupMenuClose;
}

void setLastPopupMenuCloseTime(double seconds)
{
    s_lastPopupMenuClose = seconds;
}

QPoint clampToScreen(int x, int y, int width, int height, const QWidget* widget)
{
    QScreen* screen = widget ? widget->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QPoint(x, y);
    const QRect a = screen->availableGeometry();
    return QPoint(std::min(std::max(x, a.left()), a.right() + 1 - width),
                  std::min(std::max(y, a.top()), a.bottom() + 1 - height));
}

QSize availableContentSize(const QWidget* widget)
{
    const QWidget* window = widget ? widget->window() : nullptr;
    const QWidget* parent =
        window && window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QWidget* placed = window && !window->isVisible() && parent ? parent : window;
    QScreen* screen = placed ? placed->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return QSize();
    // The frame of a shown window, nothing while the window system has not framed it yet
    // (a frame that does not hold the window).
    const auto frameOf = [](const QWidget* w) {
        return w && w->isVisible() && w->frameGeometry().contains(w->geometry())
                   ? w->frameGeometry().size() - w->size()
                   : QSize(0, 0);
    };
    QSize frame = frameOf(window);
    if (frame.isNull())
        frame = frameOf(parent);
    if (frame.isNull())
        for (const QWidget* top : QApplication::topLevelWidgets())
            frame = frame.expandedTo(frameOf(top));
    return screen->availableGeometry().size() - frame;
}

int getWizardPageId(const QWizard* wizard, const QWizardPage* page)
{
    for (int id : wizard->pageIds()) {
        if (wizard->page(id) == page)
            return id;
    }
    return -1;
}

QAction* findActionByData(const QActionGroup* group, const QVariant& data)
{
    for (QAction* action : group->actions()) {
        if (action->data() == data)
            return action;
    }
    return nullptr;
}

void stringListToVector(std::vector<QString>& out, const QStringList& in)
{
    out.assign(in.begin(), in.end());
}

void saveTabPage(const QTabWidget* tabs, const QString& name, const QString& keyPrefix)
{
    const QString key = tabKey(tabs, name, keyPrefix);
    const QWidget* page = tabs->currentWidget();
    if (key.isEmpty() || !page || page->objectName().isEmpty())
        return;
    QSettings().setValue(key, page->objectName());
}

void restoreTabPage(QTabWidget* tabs, const QString& name, const QString& keyPrefix,
                    int defaultIndex)
{
    const QString key = tabKey(tabs, name, keyPrefix);
    if (!key.isEmpty()) {
        const QString pageName = QSettings().value(key, QString()).toString();
        if (!pageName.isEmpty()) {
            for (int i = 0; i < tabs->count(); i++) {
                if (tabs->widget(i)->objectName() == pageName) {
                    tabs->setCurrentIndex(i);
                    return;
                }
            }
        }
    }
    tabs->setCurrentIndex(defaultIndex);
}
