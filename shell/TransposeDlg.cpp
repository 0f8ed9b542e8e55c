#include "shell/TransposeDlg.h"

#include "ui_TransposeDlg.h"

#include "foundation/appconsts.h"
#include "foundation/widgettools.h"
#include "panels/CTranspGuiGroup.h"
#include "shell/CGui.h"

#include <QMessageBox>

namespace {

// The semitone items name their interval.
constexpr int kIntervalTexts = 2;
constexpr int kOctMin = -4;
constexpr int kOctMax = 4;

} // namespace

TransposeDlg::TransposeDlg(QWidget* parent, const CMusicKey* key, bool voiceChoice, bool canReset,
                           Result* pResult)
    : QDialog(parent), m_ui(new Ui::TransposeDlg), m_voiceChoice(voiceChoice), m_result(pResult)
{
    Q_INIT_RESOURCE(dialogicons);
    m_ui->setupUi(this);
    // The window's context-help button stays: the reset button explains itself there.
    connect(m_ui->buBox, &QDialogButtonBox::helpRequested, this, &TransposeDlg::_on_help);
    addF1Shortcut(this, this, SLOT(_on_help()));
    setTextCol(m_ui->lbHint0, g_colHintText);

    m_transpGroup = new CTranspGuiGroup(m_ui->cbSemitones, m_ui->cbOct, m_ui->cbKey0, m_ui->cbKey1,
                                        kIntervalTexts, kOctMin, kOctMax, *key, this);

    m_ui->rbAllVoices->setEnabled(voiceChoice);
    m_ui->rbOnlyPractVoice->setEnabled(voiceChoice);

    const QString resetTip = tr("Setzt alle Stimmen auf ihre originale Tonlage zurück.");
    m_ui->buReset->setToolTip(resetTip);
    m_ui->buReset->setWhatsThis(resetTip);
    m_ui->buReset->setEnabled(canReset);

    m_transpGroup->setTransp(m_result->semitones);
    if (m_result->practVoiceOnly)
        m_ui->rbOnlyPractVoice->setChecked(true);
    else
        m_ui->rbAllVoices->setChecked(true);
}

TransposeDlg::~TransposeDlg()
{
    delete m_ui;
}

void TransposeDlg::on_buBox_accepted()
{
    m_result->semitones = m_transpGroup->transp();
    m_result->practVoiceOnly = m_ui->rbOnlyPractVoice->isChecked();
    // Only the practice voice moved by anything but octaves no longer sounds with the
    // accompaniment.
    if (m_voiceChoice && m_result->practVoiceOnly && m_result->semitones % 12 != 0
        && QMessageBox::question(
               this, tr("Transponieren"),
               tr("Warnung: Sie haben ein Nicht-Oktav-Intervall angegeben, und möchten nur die "
                  "Übestimme transponieren. Das wird dazu führen, dass die Übestimme mit den "
                  "restlichen Stimmen (Begleitung) nicht mehr zusammenklingt.\n\nFortfahren?"),
               QMessageBox::Ok | QMessageBox::Cancel)
               != QMessageBox::Ok)
        return;
    accept();
}

void TransposeDlg::on_buReset_clicked()
{
    if (QMessageBox::question(
            this, tr("Transponieren"),
            tr("Möchten Sie alle Stimmen auf ihre originale Ausgangstonhöhe zurücksetzen?"),
            QMessageBox::Ok | QMessageBox::Cancel)
        == QMessageBox::Ok)
        done(kReset);
}

void TransposeDlg::_on_help()
{
    if (g_pGui)
        g_pGui->showHelp(g_helpTranspSoundScore);
}
