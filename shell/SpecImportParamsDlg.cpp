#include "shell/SpecImportParamsDlg.h"

#include "foundation/CSerializer.h"
#include "foundation/appconsts.h"
#include "foundation/widgettools.h"
#include "shell/CGui.h"
#include "shell/CSpecImportParams.h"
#include "shell/VoiceChoiceDlg.h"
#include "ui_SpecImportParamsDlg.h"

#include <QSettings>

#include <algorithm>

QString SpecImportParamsDlg::settingsKey()
{
    return g_keyGuiDialogs + QStringLiteral("/SpecImportParamsDlg/options");
}

SpecImportParamsDlg::SpecImportParamsDlg(QWidget* parent, const std::vector<QString>& voiceNames,
                                         const std::vector<int>& chordLevelCounts, bool bVnlFile,
                                         int* pVoice, int* pLevel, CSpecImportParams* pParams)
    : QDialog(parent), m_ui(new Ui::SpecImportParamsDlg), m_chordLevelCounts(chordLevelCounts),
      m_voice(pVoice), m_level(pLevel), m_params(pParams)
{
    Q_INIT_RESOURCE(overtoneicons); // the expand and reduce arrows
    m_ui->setupUi(this);
    removeHelpButton(this);
    connect(m_ui->buBox, &QDialogButtonBox::helpRequested, this, &SpecImportParamsDlg::_on_help);
    addF1Shortcut(this, this, SLOT(_on_help()));

    // A damaged record counts as none.
    *m_params = CSpecImportParams();
    QSettings settings;
    if (!loadFromSettings(settings, settingsKey(), *m_params) && settings.contains(settingsKey()))
        *m_params = CSpecImportParams();

    if (voiceNames.size() == 1 && (m_chordLevelCounts.empty() || m_chordLevelCounts[0] <= 1))
        m_ui->grpVoice->hide();
    *m_voice = 0;
    fillComboBox(m_ui->cbVoice, voiceNames);
    m_ui->cbVoice->setCurrentIndex(*m_voice);
    connect(m_ui->cbVoice, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SpecImportParamsDlg::_on_cbVoice);
    m_ui->cbLevel->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    fillLevels();
    setTextCol(m_ui->lbHint0, g_colHintText);

    m_ui->spBars->setRange(0, 10);
    m_ui->spBars->setValue(m_params->countInBars);
    // The group follows the button from here on; set it once for an unchanged state.
    m_ui->buImportExpand->setChecked(m_params->optionsExpanded);
    m_ui->grpImport->setVisible(m_params->optionsExpanded);
    const CSpecImportOptions& o = m_params->options;
    m_ui->chkImportTempo->setChecked(o.importTempo);
    m_ui->chkImportRepeat->setChecked(o.importRepeat);
    m_ui->chkImportJump->setChecked(o.importJump);
    m_ui->chkImportDynamic->setChecked(o.importDynamic);
    m_ui->chkImportRhythm->setChecked(o.importRhythm);
    m_ui->chkImportTrill->setChecked(o.importTrill);

    // A MIDI file has nothing to convert.
    if (!bVnlFile) {
        m_ui->grpImport->hide();
        m_ui->buImportExpand->hide();
        m_ui->spacerExpand->changeSize(0, 10, QSizePolicy::Fixed, QSizePolicy::Fixed);
        layout()->invalidate();
    }
}

SpecImportParamsDlg::~SpecImportParamsDlg() = default;

void SpecImportParamsDlg::fillLevels()
{
    const int voice = *m_voice;
    const int count = voice >= 0 && size_t(voice) < m_chordLevelCounts.size()
                          ? m_chordLevelCounts[size_t(voice)]
                          : 1;
    VoiceChoiceDlg::fillLevelList(m_ui->cbLevel, std::max(count, 1), "SpecImportParamsDlg");
    m_ui->cbLevel->setCurrentIndex(0);
    for (QWidget* w : {static_cast<QWidget*>(m_ui->lbLevel0), static_cast<QWidget*>(m_ui->cbLevel),
                       static_cast<QWidget*>(m_ui->lbLevel1)})
        w->setVisible(count > 1);
}

void SpecImportParamsDlg::_on_cbVoice(int nVoice)
{
    *m_voice = nVoice;
    fillLevels();
}

void SpecImportParamsDlg::on_buBox_accepted()
{
    *m_voice = m_ui->cbVoice->currentIndex();
    *m_level = getComboData(m_ui->cbLevel, 0).toInt();
    m_params->countInBars = m_ui->spBars->value();
    m_params->optionsExpanded = m_ui->buImportExpand->isChecked();
    CSpecImportOptions& o = m_params->options;
    o.importTempo = m_ui->chkImportTempo->isChecked();
    o.importRepeat = m_ui->chkImportRepeat->isChecked();
    o.importJump = m_ui->chkImportJump->isChecked();
    o.importDynamic = m_ui->chkImportDynamic->isChecked();
    o.importRhythm = m_ui->chkImportRhythm->isChecked();
    o.importTrill = m_ui->chkImportTrill->isChecked();
    saveToSettings(settingsKey(), *m_params);
    accept();
}

void SpecImportParamsDlg::_on_help()
{
    if (g_pGui)
        g_pGui->showHelp(g_helpGoPractModeSpec);
}
