#pragma once

#include <QDialog>

class CQuantGuiGroup;
class CTranspGuiGroup;
struct CNoteSettings;

namespace Ui {
class NoteSettingsDlg;
}

// The modal dialog "Notendarstellung" behind the notation strip's "Mehr...": the spelling
// of the black keys, the transposing instrument and the quantisation of the notation
// settings. It edits the caller's copy in place; the caller hands the copy to the kernel
// only when the dialog was accepted, so Cancel discards every change. The page last shown
// is remembered in the settings.
class NoteSettingsDlg : public QDialog
{
    Q_OBJECT

public:
    // sett belongs to the caller and must outlive the dialog.
    NoteSettingsDlg(QWidget* parent, CNoteSettings* sett);
    ~NoteSettingsDlg() override;
    NoteSettingsDlg(const NoteSettingsDlg&) = delete;
    NoteSettingsDlg& operator=(const NoteSettingsDlg&) = delete;

    // The spelling, the transposition and the quantisation from the controls into the
    // copy; key, clef, time, bar shift and the real-time flag stay.
    void readControls();
    // Shows the copy, with the controls' signals blocked.
    void updateControls();

    // The Designer form, for tests and pictures.
    Ui::NoteSettingsDlg* form() const { return m_ui; }

protected slots:
    void _on_guiChanged();
    void _on_tabMainChanged();
    void _on_help();

private:
    Ui::NoteSettingsDlg* m_ui;
    CNoteSettings* m_sett;
    CTranspGuiGroup* m_transpGroup = nullptr;
    CQuantGuiGroup* m_quantGroup = nullptr;
};
