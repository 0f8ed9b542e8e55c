#include "foundation/QComboBoxX.h"

#include <QAbstractItemView>
#include <QEvent>

QComboBoxX::QComboBoxX(QWidget* parent) : QComboBox(parent) {}

QComboBoxX::~QComboBoxX()
{
    if (m_watchedPopup)
        m_watchedPopup->removeEventFilter(this);
}

void QComboBoxX::showPopup()
{
    m_popupShown = true;
    QComboBox::showPopup();
    // The list window exists from the first popup on (and may be replaced with the view).
    QWidget* popup = view() ? view()->window() : nullptr;
    if (popup && popup != this && popup != m_watchedPopup) {
        if (m_watchedPopup)
            m_watchedPopup->removeEventFilter(this);
        popup->installEventFilter(this);
        m_watchedPopup = popup;
    }
}

void QComboBoxX::hidePopup()
{
    m_inHidePopup = true;
    QComboBox::hidePopup();
    m_inHidePopup = false;
    m_popupShown = false;
}

bool QComboBoxX::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedPopup && event->type() == QEvent::Hide && !m_inHidePopup)
        m_popupShown = false;
    return QComboBox::eventFilter(watched, event);
}
