#include "shell/VoiceChoiceDlg.h"

#include "ui_VoiceChoiceDlg.h"

#include "foundation/appconsts.h"
#include "foundation/widgettools.h"
#include "shell/CGui.h"

#include <QCoreApplication>
#include <QSignalBlocker>

VoiceChoiceDlg::VoiceChoiceDlg(QWidget* parent, const std::vector<QString>& voiceNames,
                               const std::vector<int>& levelCounts, bool hasRec, int* pVoice,
                               int* pLevel)
    : QDialog(parent), m_ui(new Ui::VoiceChoiceDlg), m_levelCounts(levelCounts), m_voice(pVoice),
      m_level(pLevel), m_voice0(*pVoice), m_level0(*pLevel)
{
    m_ui->setupUi(this);
    removeHelpButton(this);
    connect(m_ui->buBox, &QDialogButtonBox::helpRequested, this, &VoiceChoiceDlg::_on_help);
    addF1Shortcut(this, this, SLOT(_on_help()));

    setTextCol(m_ui->lbWarning, g_colWarningText);
    if (!hasRec) {
        m_ui->lbWarning->hide();
        m_ui->spWarning0->changeSize(20, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        layout()->invalidate();
    }

    fillComboBox(m_ui->cbVoice, voiceNames);
    setComboByDataQuiet(m_ui->cbVoice, m_voice0);
    connect(m_ui->cbVoice, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &VoiceChoiceDlg::_on_cbVoice);

    m_ui->cbLevel->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    fillLevels();
    // Only now: filling the list the first time writes no level back.
    connect(m_ui->cbLevel, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &VoiceChoiceDlg::_on_cbLevel);
}

VoiceChoiceDlg::~VoiceChoiceDlg()
{
    delete m_ui;
}

// The level texts, marked for the catalogue in the context of each dialog that shows the
// list; fillLevelList translates them in the context its caller names.
namespace {
[[maybe_unused]] const char* const kLevelTexts[] = {
    QT_TRANSLATE_NOOP("VoiceChoiceDlg", "höchsten"),
    QT_TRANSLATE_NOOP("VoiceChoiceDlg", "%1-höchsten"),
    QT_TRANSLATE_NOOP("VoiceChoiceDlg", "tiefsten"),
    QT_TRANSLATE_NOOP("VoiceChoiceDlg", "%1-tiefsten"),
    QT_TRANSLATE_NOOP("SpecImportParamsDlg", "höchsten"),
    QT_TRANSLATE_NOOP("SpecImportParamsDlg", "%1-höchsten"),
    QT_TRANSLATE_NOOP("SpecImportParamsDlg", "tiefsten"),
    QT_TRANSLATE_NOOP("SpecImportParamsDlg", "%1-tiefsten"),
};
} // namespace

void VoiceChoiceDlg::fillLevelList(QComboBox* combo, int count, const char* context)
{
    const auto text = [context](const char* source) {
        return QCoreApplication::translate(context, source);
    };
    combo->clear();
    for (int i = 1; i <= count; ++i)
        combo->addItem(i == 1 ? text("höchsten") : text("%1-höchsten").arg(i), i);
    addComboSeparator(combo);
    // The document counts from below from 0: the n-th lowest note is 1 - n.
    for (int n = count; n >= 1; --n)
        combo->addItem(n == 1 ? text("tiefsten") : text("%1-tiefsten").arg(n), 1 - n);
}

void VoiceChoiceDlg::fillLevels()
{
    const QSignalBlocker blocker(m_ui->cbLevel);
    // A voice index the list does not hold counts as a voice without chords.
    const bool known = *m_voice >= 0 && size_t(*m_voice) < m_levelCounts.size();
    const int count = known ? m_levelCounts[size_t(*m_voice)] : 1;
    fillLevelList(m_ui->cbLevel, count);
    for (QWidget* w : {static_cast<QWidget*>(m_ui->lbLevel0), static_cast<QWidget*>(m_ui->cbLevel),
                       static_cast<QWidget*>(m_ui->lbLevel1)})
        w->setVisible(count > 1);
    setComboByData(m_ui->cbLevel, *m_level);
}

void VoiceChoiceDlg::_on_cbVoice(int nVoice)
{
    *m_voice = nVoice;
    *m_level = nVoice == m_voice0 ? m_level0 : 1;
    fillLevels();
}

void VoiceChoiceDlg::_on_cbLevel()
{
    *m_level = getComboData(m_ui->cbLevel, 1).toInt();
}

void VoiceChoiceDlg::_on_help()
{
    if (g_pGui)
        g_pGui->showHelp(g_helpGoPractModeSpec);
}
