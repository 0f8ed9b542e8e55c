#include "panels/RecogPitchAreaDlg.h"

#include "ui_RecogPitchAreaDlg.h"

#include "foundation/appconsts.h"
#include "foundation/painttools.h"
#include "foundation/pitchtools.h"
#include "foundation/widgettools.h"
#include "kernel/CKernel.h"
#include "shell/CGui.h"

namespace {

// The whole piano, A0 to C8.
constexpr int kClavPitch0 = 21;
constexpr int kClavPitch1 = 108;
constexpr double kRangeFontF = 1.4;

} // namespace

RecogPitchAreaDlg::RecogPitchAreaDlg(QWidget* parent, int* pPitch0, int* pPitch1)
    : QDialog(parent), m_ui(new Ui::RecogPitchAreaDlg), m_pitch0(pPitch0), m_pitch1(pPitch1)
{
    m_ui->setupUi(this);
    removeHelpButton(this);
    connect(m_ui->buBox, &QDialogButtonBox::helpRequested, this, &RecogPitchAreaDlg::_on_help);
    addF1Shortcut(this, this, SLOT(_on_help()));
    setTextCol(m_ui->lbHint0, g_colHintText);
    setTextCol(m_ui->lbHint1, g_colHintText);

    m_ui->wiPitchArea->setClavArea(kClavPitch0, kClavPitch1);
    m_ui->wiPitchArea->setMarkArea(*m_pitch0, *m_pitch1);
    // Only now: setting up the initial range writes nothing back.
    connect(m_ui->wiPitchArea, &PitchAreaWidget::si_markAreaChanged, this,
            &RecogPitchAreaDlg::_on_wiPitchArea);

    QFont font = m_ui->lbPitchArea->font();
    scaleFontSize(font, kRangeFontF);
    m_ui->lbPitchArea->setFont(font);
    updatePitchAreaLabel();
}

RecogPitchAreaDlg::~RecogPitchAreaDlg()
{
    delete m_ui;
}

QString RecogPitchAreaDlg::pitchAreaText(int nPitch0, int nPitch1)
{
    const bool english = g_pKernel && g_pKernel->getToneNamesEn();
    return tr("%1%2 - %3%4")
        .arg(getPitchClassName(english, nPitch0), QString::number(getOctave(nPitch0)),
             getPitchClassName(english, nPitch1), QString::number(getOctave(nPitch1)));
}

void RecogPitchAreaDlg::_on_wiPitchArea(int nPitch0, int nPitch1)
{
    *m_pitch0 = nPitch0;
    *m_pitch1 = nPitch1;
    updatePitchAreaLabel();
}

void RecogPitchAreaDlg::_on_help()
{
    if (g_pGui)
        g_pGui->showHelp(g_helpModeFreeOvertoneWidget);
}

void RecogPitchAreaDlg::updatePitchAreaLabel()
{
    m_ui->lbPitchArea->setText(pitchAreaText(*m_pitch0, *m_pitch1));
}
