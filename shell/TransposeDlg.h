#pragma once

#include <QDialog>

class CMusicKey;
class CTranspGuiGroup;

namespace Ui {
class TransposeDlg;
}

// The modal dialog that asks by how many semitones and octaves the template (sound and
// notation) moves, and whether all voices or only the practice voice move; it can also
// put every voice back to its pitch of the import. exec() gives kCancelled, kTranspose
// (the result record holds the semitones and the voice choice) or kReset.
class TransposeDlg : public QDialog
{
    Q_OBJECT

public:
    // What the caller does after exec().
    static constexpr int kCancelled = 0;
    static constexpr int kTranspose = 1;
    static constexpr int kReset = -1;

    // The caller's record, read at construction and written when OK is pressed.
    struct Result
    {
        int semitones = 0;
        bool practVoiceOnly = false;
    };

    // key: the notation's key before the transposition. voiceChoice: the template has more
    // than one voice (else all voices move). canReset: some voice is transposed. pResult
    // belongs to the caller and must outlive the dialog.
    TransposeDlg(QWidget* parent, const CMusicKey* key, bool voiceChoice, bool canReset,
                 Result* pResult);
    ~TransposeDlg() override;
    TransposeDlg(const TransposeDlg&) = delete;
    TransposeDlg& operator=(const TransposeDlg&) = delete;

    CTranspGuiGroup* transpGroup() const { return m_transpGroup; }

protected slots:
    // Connected by name through the form.
    void on_buBox_accepted();
    void on_buReset_clicked();
    void _on_help();

private:
    Ui::TransposeDlg* m_ui;
    bool m_voiceChoice;
    Result* m_result;
    CTranspGuiGroup* m_transpGroup;
};
