#include "panels/NoteSettingsDlg.h"

#include "ui_NoteSettingsDlg.h"

#include "foundation/appconsts.h"
#include "foundation/widgettools.h"
#include "kernel/CKernel.h"
#include "kernel/CNoteSettings.h"
#include "panels/CQuantGuiGroup.h"
#include "panels/CTranspGuiGroup.h"
#include "shell/CGui.h"

#include <QSignalBlocker>

namespace {

// What's-this help: the tool tip as running text.
void setTipAndHelp(QWidget* widget, const QString& text)
{
    widget->setToolTip(text);
    widget->setWhatsThis(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

} // namespace

NoteSettingsDlg::NoteSettingsDlg(QWidget* parent, CNoteSettings* sett)
    : QDialog(parent), m_ui(new Ui::NoteSettingsDlg), m_sett(sett)
{
    m_ui->setupUi(this);
    removeHelpButton(this);
    connect(m_ui->buBox, &QDialogButtonBox::helpRequested, this, &NoteSettingsDlg::_on_help);
    addF1Shortcut(this, this, SLOT(_on_help()));

    m_ui->altScoreWidget->setWhatsThis(
        tr("Hier ist eine (chromatische) Tonleiter in der aktuellen Tonart dargestellt. Durch "
           "Klick auf die schwarzen Klaviertasten können Sie festlegen, ob eine Note durch "
           "Erhöhung oder Erniedrigung dargestellt werden soll (z.B. fis oder ges?; "
           "enharmonische Verwechslung)."));
    setTextCol(m_ui->lbAltHint0, g_colHintText);
    setTextCol(m_ui->lbAltHint1, g_colHintText);
    connect(m_ui->altScoreWidget, &AlterScoreWidget::si_altChanged, this,
            &NoteSettingsDlg::_on_guiChanged);

    setTextCol(m_ui->lbTranspHint0, g_colHintText);
    m_transpGroup =
        new CTranspGuiGroup(m_ui->cbTranspSemitones, m_ui->cbTranspOct, m_ui->cbTranspKey0,
                            m_ui->cbTranspKey1, 1, -4, 4, m_sett->key, this);
    connect(m_transpGroup, &CTranspGuiGroup::si_transpChanged, this,
            &NoteSettingsDlg::_on_guiChanged);

    setTipAndHelp(m_ui->cbQuantRaster,
                  tr("Tonanfänge und -enden, die in der Midi-Datei zunächst als beliebige "
                     "Zeitwerte vorliegen,\nmüssen bei der Darstellung als Notenbild in ein "
                     "rhythmisches Raster gezwungen werden.\nHier stellen Sie die Weite dieses "
                     "Rasters ein; alle Tongrenzen werden auf den\nnächstliegenden "
                     "Rasterzeitpunkt abgebildet."));
    setTipAndHelp(m_ui->cbQuantRest0,
                  tr("Kleinste Pause, die notiert werden darf (-> künstliche Verlängerung von "
                     "Tönen).\nKann nicht kleiner sein als obiges Raster. Pausen am Anfang von "
                     "Takten werden immer\nnotiert, unabhängig von dieser Einstellung."));
    setTipAndHelp(m_ui->chkQuantTriplet, tr("Dürfen Triolen notiert werden?"));
    setTextCol(m_ui->lbQuantHint0, g_colHintText);
    m_quantGroup =
        new CQuantGuiGroup(m_ui->cbQuantRaster, m_ui->cbQuantRest0, m_ui->chkQuantTriplet, this);
    connect(m_quantGroup, &CQuantGuiGroup::si_quantChanged, this, &NoteSettingsDlg::_on_guiChanged);

    updateControls();

    restoreTabPage(m_ui->tabMain, QString(), g_keyGuiDialogs + '/' + objectName() + '/', 0);
    connect(m_ui->tabMain, &QTabWidget::currentChanged, this, &NoteSettingsDlg::_on_tabMainChanged);
}

NoteSettingsDlg::~NoteSettingsDlg()
{
    delete m_ui;
}

void NoteSettingsDlg::updateControls()
{
    const CMusicKey key = m_sett->key;
    CMusicKey shown = key;
    shown.transpose(m_sett->transp, 0);
    const QString keyText =
        shown == key
            ? tr("<b>%1</b>").arg(key.getFullName())
            : tr("<b>%1</b> (transponiert <b>%2</b>)").arg(key.getFullName(), shown.getFullName());
    m_ui->lbAltKey->setText(tr("Notation der Halbtöne in aktueller Tonart %1:").arg(keyText));

    {
        const QSignalBlocker blockScore(m_ui->altScoreWidget);
        m_ui->altScoreWidget->setClef(m_sett->clef);
        m_ui->altScoreWidget->setKey(shown);
        m_ui->altScoreWidget->setAlteration(m_sett->alt);
    }
    {
        const QSignalBlocker blockTransp(m_transpGroup);
        m_transpGroup->setTransp(m_sett->transp);
    }
    {
        const QSignalBlocker blockQuant(m_quantGroup);
        m_quantGroup->setQuant(m_sett->quant);
    }
}

void NoteSettingsDlg::readControls()
{
    m_sett->alt = m_ui->altScoreWidget->getAlteration();
    m_sett->transp = m_transpGroup->transp();
    m_sett->quant = m_quantGroup->getQuant();
}

void NoteSettingsDlg::_on_guiChanged()
{
    readControls();
    updateControls();
}

void NoteSettingsDlg::_on_tabMainChanged()
{
    saveTabPage(m_ui->tabMain, QString(), g_keyGuiDialogs + '/' + objectName() + '/');
}

void NoteSettingsDlg::_on_help()
{
    const QString page = m_ui->tabMain->currentWidget()->objectName();
    QString target;
    if (page == QLatin1String("transp"))
        target = g_helpTranspInstr;
    else if (page == QLatin1String("quant"))
        target = g_helpMidiFilesQuant;
    else if (g_pKernel && g_pKernel->getSongDoc()->getPractMode() == CSongDoc::modeSpec)
        target = g_helpMidiFilesAlteration;
    else
        target = g_helpModeFreeNoteWidget;
    if (g_pGui)
        g_pGui->showHelp(target);
}
