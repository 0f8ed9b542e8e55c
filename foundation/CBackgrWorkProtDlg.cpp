#include "foundation/CBackgrWorkProtDlg.h"

#include "foundation/areatools.h"
#include "foundation/numtools.h"

#include <QProgressDialog>

CBackgrWorkProtDlg::CBackgrWorkProtDlg(QWidget* parent)
{
    m_dialog = new QProgressDialog(parent, Qt::WindowFlags());
    m_dialog->setModal(true);
    m_dialog->setWindowTitle(tr("Bitte warten"));
    m_dialog->setLabelText(tr("In Arbeit..."));
    m_dialog->setWindowFlags(m_dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_dialog->setRange(m_minValue, m_maxValue);
    m_dialog->setMinimumDuration(0);
    m_dialog->setValue(m_minValue);
    // Note the cancel at once, so the answer survives the dialog.
    QObject::connect(m_dialog, &QProgressDialog::canceled, m_dialog, [this] { m_canceled = true; });
}

CBackgrWorkProtDlg::~CBackgrWorkProtDlg()
{
    closeDlg();
}

bool CBackgrWorkProtDlg::setTotalProgress(double total)
{
    // A cancel is final. Qt clears its own flag when the value reaches the maximum and
    // would show the cancelled dialog again on the next value, so leave it alone.
    if (m_dialog && m_dialog->wasCanceled())
        m_canceled = true;
    if (m_canceled)
        return false;
    if (m_dialog) {
        // setValue lets a modal dialog process pending events, so the cancel button
        // (or the dialog's destruction) may act during this call.
        m_dialog->setValue(getAreaInd(m_minValue, m_maxValue, clampNumber(total, 0.0, 1.0)));
        if (m_dialog)
            m_canceled = m_dialog->wasCanceled();
    }
    return !m_canceled;
}

void CBackgrWorkProtDlg::closeDlg()
{
    delete m_dialog.data();
    m_dialog = nullptr;
}
