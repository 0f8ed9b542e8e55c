#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class RecogPitchAreaDlg;
}

// The modal dialog in which the pitch range of the recognition is chosen by dragging the
// ends of the marked range on a keyboard strip of A0..C8. Every change of the range is
// written at once into the caller's two ints; the caller takes them over only when the
// dialog was accepted.
class RecogPitchAreaDlg : public QDialog
{
    Q_OBJECT

public:
    // pPitch0 and pPitch1, the lowest and highest pitch, belong to the caller and must
    // outlive the dialog.
    RecogPitchAreaDlg(QWidget* parent, int* pPitch0, int* pPitch1);
    ~RecogPitchAreaDlg() override;
    RecogPitchAreaDlg(const RecogPitchAreaDlg&) = delete;
    RecogPitchAreaDlg& operator=(const RecogPitchAreaDlg&) = delete;

    // "A0 - C8": pitch-class name and octave of both ends, in the kernel's tone names (a
    // black key with both of its names, "C#/Db4").
    static QString pitchAreaText(int nPitch0, int nPitch1);

protected slots:
    void _on_wiPitchArea(int nPitch0, int nPitch1);
    void _on_help();

private:
    void updatePitchAreaLabel();

    Ui::RecogPitchAreaDlg* m_ui;
    int* m_pitch0;
    int* m_pitch1;
};
