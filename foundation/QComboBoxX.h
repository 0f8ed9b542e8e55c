#pragma once

#include <QComboBox>
#include <QPointer>

// A combo box that knows whether its popup list is open (panels keep their control
// strips visible while it is). The flag is set from the call of showPopup until the
// base hidePopup has returned; a popup that Qt closes on its own (Escape, a click
// elsewhere) clears it when the list window hides.
class QComboBoxX : public QComboBox
{
    Q_OBJECT

public:
    explicit QComboBoxX(QWidget* parent = nullptr);
    ~QComboBoxX() override;

    bool isPopupShown() const { return m_popupShown; }

    void showPopup() override;
    void hidePopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_popupShown = false;
    bool m_inHidePopup = false;
    QPointer<QWidget> m_watchedPopup;
};
