#include "shell/TuningDlg.h"

#include "ui_TuningDlg.h"

#include "foundation/appconsts.h"
#include "foundation/numtools.h"
#include "foundation/pitchtools.h"
#include "foundation/widgettools.h"
#include "shell/CGui.h"

#include <QSignalBlocker>

namespace {

constexpr double kRefFrq = 440.0;
constexpr double kMinFrq = 220.0;
constexpr double kMaxFrq = 880.0;

// The standard pitch as whole cents from 440 Hz.
int frqToCent(double frq)
{
    return roundToInt(100.0 * frqFactorToSemitones(frq / kRefFrq));
}

} // namespace

TuningDlg::TuningDlg(QWidget* parent, double* pFrq)
    : QDialog(parent), m_ui(new Ui::TuningDlg), m_frq(pFrq)
{
    m_ui->setupUi(this);
    removeHelpButton(this);
    connect(m_ui->buBox, &QDialogButtonBox::helpRequested, this, &TuningDlg::_on_help);
    addF1Shortcut(this, this, SLOT(_on_help()));
    setTextCol(m_ui->lbHint0, g_colHintText);

    m_ui->dsbFrq->setRange(kMinFrq, kMaxFrq);
    m_ui->dsbFrq->setDecimals(1);
    m_ui->dsbFrq->setSingleStep(1.0);
    m_ui->dsbFrq->setValue(*m_frq);
    connect(m_ui->dsbFrq, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &TuningDlg::_on_dsbFrq);

    m_ui->sbCent->setRange(frqToCent(kMinFrq), frqToCent(kMaxFrq));
    m_ui->sbCent->setSingleStep(1);
    m_ui->sbCent->setValue(frqToCent(*m_frq));
    connect(m_ui->sbCent, qOverload<int>(&QSpinBox::valueChanged), this, &TuningDlg::_on_sbCent);
}

TuningDlg::~TuningDlg()
{
    delete m_ui;
}

void TuningDlg::_on_dsbFrq(double dFrq)
{
    *m_frq = dFrq;
    const QSignalBlocker blocker(m_ui->sbCent);
    m_ui->sbCent->setValue(frqToCent(dFrq));
}

void TuningDlg::_on_sbCent(int nCent)
{
    // The caller keeps the exact frequency, not the one decimal the field shows.
    *m_frq = kRefFrq * semitonesToFrqFactor(nCent / 100.0);
    const QSignalBlocker blocker(m_ui->dsbFrq);
    m_ui->dsbFrq->setValue(*m_frq);
}

void TuningDlg::_on_help()
{
    if (g_pGui)
        g_pGui->showHelp(g_helpTuning);
}
