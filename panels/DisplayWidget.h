#pragma once

#include <QString>
#include <QWidget>

struct CViewSettings;

namespace Ui {
class DisplayWidget;
}

// The display panel "Anzeige": the display settings of the current practice mode (what
// the practice view, the keyboard and the staff-header column show, and how strongly) in
// six collapsible sections, and the display profiles of the kernel's profile manager with
// the commands that add and delete the user's own.
//
// The panel keeps no settings of its own: every edit hands a complete record to
// CKernel::setDisplaySett, and the kernel's answer (through the GUI controller) refills the
// controls from the document, so a refused change shows the old value again. Only which
// sections are expanded travels with the document's view record. In score mode an open
// course exercise can lock the profile choice and three switches until it is passed.
// GUI thread only; needs the kernel (g_pKernel) while it lives.
class DisplayWidget : public QWidget
{
    Q_OBJECT

public:
    // Builds the form, shows the document's settings and section states.
    explicit DisplayWidget(QWidget* parent = nullptr);
    ~DisplayWidget() override;
    DisplayWidget(const DisplayWidget&) = delete;
    DisplayWidget& operator=(const DisplayWidget&) = delete;

    // Writes which sections are expanded into the record. The flags are shared by both
    // practice modes, so the mode is not used.
    void storeViewState(CViewSettings& sett, int mode) const;

public slots:
    // The document was replaced or rebuilt: sections and controls from the document.
    void _on_update();
    // The display settings changed.
    void _on_displaySettUpdate();
    // The course exercise was passed: its locks are lifted.
    void _on_exPassed();

protected slots:
    void _on_profileChanged();
    void _on_profileAdd();
    void _on_profileRemove();
    void _on_settControlsChanged();

private:
    void restoreViewState();
    void updateControls();
    void fillProfiles();
    void fillLyricsVoices();

    Ui::DisplayWidget* m_ui;
    // Set while the controls are written from the document, so that no edit is taken
    // from them.
    bool m_updating = false;
    // The user profile last shown as current; empty after a built-in one. Offered as the
    // name of the next new profile.
    QString m_lastUserProfile;
};
