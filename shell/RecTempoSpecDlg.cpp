#include "shell/RecTempoSpecDlg.h"

#include "ui_RecTempoSpecDlg.h"

#include "foundation/appconsts.h"
#include "foundation/widgettools.h"
#include "shell/CGui.h"

RecTempoSpecDlg::RecTempoSpecDlg(QWidget* parent, int nTempoPercent, int nRecTempoPercent)
    : QDialog(parent), m_ui(new Ui::RecTempoSpecDlg)
{
    Q_INIT_RESOURCE(soundbaricons);
    m_ui->setupUi(this);
    removeHelpButton(this);
    connect(m_ui->buBox, &QDialogButtonBox::helpRequested, this, &RecTempoSpecDlg::_on_help);
    addF1Shortcut(this, this, SLOT(_on_help()));
    setTextCol(m_ui->lbWarning, g_colWarningText);
    m_ui->lbHint->setText(m_ui->lbHint->text().arg(nTempoPercent).arg(nRecTempoPercent));
    m_ui->buTempoResetRec->setText(m_ui->buTempoResetRec->text().arg(nRecTempoPercent));
    m_ui->buRecTempoSet->setText(m_ui->buRecTempoSet->text().arg(nTempoPercent));
}

RecTempoSpecDlg::~RecTempoSpecDlg()
{
    delete m_ui;
}

void RecTempoSpecDlg::on_buTempoResetRec_clicked()
{
    done(tempoResetRec);
}

void RecTempoSpecDlg::on_buRecTempoSet_clicked()
{
    done(recTempoSet);
}

void RecTempoSpecDlg::_on_help()
{
    g_pGui->showHelp(g_helpModeSpecTempo);
}
