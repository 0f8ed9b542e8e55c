#pragma once

#include "foundation/CBackgrWorkProt.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressDialog>

class QWidget;

// The progress protocol shown in a modal progress dialog with a cancel button. The
// dialog is visible from construction until closeDlg or destruction. Should the
// dialog go away before that (closed with its parent, say), setProgress keeps working
// and returns the last known cancel state. Once cancelled, every further setProgress
// returns false.
class CBackgrWorkProtDlg : public CBackgrWorkProt
{
    Q_DECLARE_TR_FUNCTIONS(CBackgrWorkProtDlg)

public:
    explicit CBackgrWorkProtDlg(QWidget* parent);
    ~CBackgrWorkProtDlg() override;

    bool setTotalProgress(double total) override;
    // Deletes the progress dialog now (once).
    void closeDlg();

    QProgressDialog* dialog() const { return m_dialog; }

private:
    int m_minValue = 0;
    int m_maxValue = 10000;
    QPointer<QProgressDialog> m_dialog;
    bool m_canceled = false;
};
