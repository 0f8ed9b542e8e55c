#pragma once

// Helpers that set up Qt widgets the same way everywhere: tips and colours, combo
// boxes selected by item data, dialog and menu helpers, screen clamping, look-ups in
// action groups and wizards, list conversion and the remembered tab page of a dialog.
// GUI thread only. A missing item, page or action comes back as -1 or null.

#include <QKeySequence>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class QAction;
class QActionGroup;
class QColor;
class QComboBox;
class QLabel;
class QMenu;
class QObject;
class QPixmap;
class QShortcut;
class QTabWidget;
class QWidget;
class QWizard;
class QWizardPage;

// Tips, colours and labels.
void setToolStatusTip(QWidget* widget, const QString& text);
// Replace the whole style sheet with "color: #rrggbb;" / "background: #rrggbb;".
void setTextCol(QWidget* widget, const QColor& colour);
void setBackgroundCol(QWidget* widget, const QColor& colour);
// A new parentless label showing the pixmap scaled and centred; the maximum size is
// set only when both limits are >= 0. The caller owns the label.
QLabel* createPixmapLabel(const QPixmap& pixmap, int maxWidth = -1, int maxHeight = -1);
// Appends the action's shortcuts (and the extra text) to its tool tip in square
// brackets; an action without shortcuts keeps its tool tip.
void addShortcutsToToolTip(QAction* action, const QString& extra = QString());

// Combo boxes; the role is the item data role.
// Items with the strings in order and the int index as data.
void fillComboBox(QComboBox* combo, const std::vector<QString>& items);
void addComboSeparator(QComboBox* combo);
QVariant getComboData(const QComboBox* combo, const QVariant& defaultValue = QVariant(),
                      int role = Qt::UserRole);
// Selects the first item whose data equals the value; when none does, the selection
// is cleared (-1) if clearWhenMissing, else left alone.
void setComboByData(QComboBox* combo, const QVariant& value, bool clearWhenMissing = false,
                    int role = Qt::UserRole);
// The same with the combo box's signals blocked (the earlier blocking state is kept).
void setComboByDataQuiet(QComboBox* combo, const QVariant& value, bool clearWhenMissing = false,
                         int role = Qt::UserRole);

// Dialogs, menus and screens.
void removeHelpButton(QWidget* widget);
// A window-wide F1 shortcut owned by the dialog, connected to receiver's slot (a
// SLOT() signature) when both are given.
QShortcut* addF1Shortcut(QWidget* dialog, QObject* receiver = nullptr, const char* slot = nullptr);
// Runs the menu modally at the widget's left edge, below it (+ offset) or above it
// (- offset - the menu's height).
void popupMenuAt(QWidget* widget, QMenu* menu, bool below, int offset = 0);
// popupMenuAt, unless the previous menu shown through here closed less than 0.2 s ago
// (the click that closed a menu must not open it again at once).
void showPopupMenu(QWidget* widget, QMenu* menu, bool below, int offset = 0);
// When the last menu of showPopupMenu closed, in elapsedSeconds (0 at start).
double getLastPopupMenuCloseTime();
void setLastPopupMenuCloseTime(double seconds);
// Position of a width x height rectangle at (x, y) moved into the available area of
// the screen that holds the widget (the primary screen without a widget); a rectangle
// larger than the screen ends up aligned to its right or bottom edge.
QPoint clampToScreen(int x, int y, int width, int height, const QWidget* widget);
// The size a window's contents may take on the screen of the widget's window (of its parent's
// window while the window is not shown): the screen's available area less the frame that the
// window manager put around the window, or, before it has framed it, around the parent's
// window or any other shown window (no frame where none is shown).
QSize availableContentSize(const QWidget* widget);
int getWizardPageId(const QWizard* wizard, const QWizardPage* page);
QAction* findActionByData(const QActionGroup* group, const QVariant& data);

// Lists.
void stringListToVector(std::vector<QString>& out, const QStringList& in);

// Remembered tab page under prefix + (name, or the tab widget's object name when the
// name is empty), holding the page's object name.
void saveTabPage(const QTabWidget* tabs, const QString& name, const QString& keyPrefix);
void restoreTabPage(QTabWidget* tabs, const QString& name, const QString& keyPrefix,
                    int defaultIndex = 0);
