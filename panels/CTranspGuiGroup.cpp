#include "panels/CTranspGuiGroup.h"

#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/widgettools.h"

#include <QComboBox>

#include <algorithm>
#include <cstdlib>

namespace {

const char* const g_toneNames[12] = {
    QT_TRANSLATE_NOOP("CTranspGuiGroup", "C"),   QT_TRANSLATE_NOOP("CTranspGuiGroup", "Des"),
    QT_TRANSLATE_NOOP("CTranspGuiGroup", "D"),   QT_TRANSLATE_NOOP("CTranspGuiGroup", "Es"),
    QT_TRANSLATE_NOOP("CTranspGuiGroup", "E"),   QT_TRANSLATE_NOOP("CTranspGuiGroup", "F"),
    QT_TRANSLATE_NOOP("CTranspGuiGroup", "Fis"), QT_TRANSLATE_NOOP("CTranspGuiGroup", "G"),
    QT_TRANSLATE_NOOP("CTranspGuiGroup", "As"),  QT_TRANSLATE_NOOP("CTranspGuiGroup", "A"),
    QT_TRANSLATE_NOOP("CTranspGuiGroup", "B"),   QT_TRANSLATE_NOOP("CTranspGuiGroup", "H")};

// Index 0 (no interval) is empty and not translated.
const char* const g_intervalNames[7] = {"",
                                        QT_TRANSLATE_NOOP("CTranspGuiGroup", "kleine Sekunde"),
                                        QT_TRANSLATE_NOOP("CTranspGuiGroup", "große Sekunde"),
                                        QT_TRANSLATE_NOOP("CTranspGuiGroup", "kleine Terz"),
                                        QT_TRANSLATE_NOOP("CTranspGuiGroup", "große Terz"),
                                        QT_TRANSLATE_NOOP("CTranspGuiGroup", "Quarte"),
                                        QT_TRANSLATE_NOOP("CTranspGuiGroup", "Tritonus")};

// A semitone count folded into -6..5.
int foldSemitones(int semitones)
{
    const int s = modPos(semitones, 12);
    return s > 5 ? s - 12 : s;
}

// Adds the item of value 0 between two separators, the others as they come.
void addValueItem(QComboBox* combo, int value, const QIcon& icon, const QString& text)
{
    if (value == 0)
        addComboSeparator(combo);
    combo->addItem(icon, text, QVariant(value));
    if (value == 0)
        addComboSeparator(combo);
}

} // namespace

CTranspGuiGroup::CTranspGuiGroup(QComboBox* semitones, QComboBox* octaves, QComboBox* key0,
                                 QComboBox* key1, int textMode, int octMin, int octMax,
                                 const CMusicKey& key, QObject* parent)
    : QObject(parent), m_cbSemitones(semitones), m_cbOct(octaves), m_cbKey0(key0), m_cbKey1(key1),
      m_octMin(octMin), m_octMax(octMax), m_textMode(textMode), m_key(key)
{
    if (octMin >= 0 || octMax < 1)
        fatalError(QStringLiteral("CTranspGuiGroup::CTranspGuiGroup - Invalid octave area"));

    m_cbSemitones->setMaxVisibleItems(kSemiMax - kSemiMin + 3);
    for (int i = kSemiMax; i >= kSemiMin; --i)
        addValueItem(m_cbSemitones, i, CMusicKey::getTranspIcon(i, false), semitoneText(i));

    m_cbOct->setMaxVisibleItems(m_octMax - m_octMin + 3);
    for (int j = m_octMax; j >= m_octMin; --j)
        addValueItem(m_cbOct, j, CMusicKey::getTranspIcon(j, true), tr("%1").arg(std::abs(j)));

    for (QComboBox* combo : {m_cbKey0, m_cbKey1}) {
        combo->setMaxVisibleItems(15);
        for (int n = 6; n >= -6; --n)
            addValueItem(combo, n, CMusicKey::getIcon(n), CMusicKey(n, m_key.minor).getFullName());
    }
    setComboByDataQuiet(m_cbKey0, m_key.fifths);
    m_cbKey0->setEnabled(false);

    connect(m_cbSemitones, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CTranspGuiGroup::on_smTonesChanged);
    connect(m_cbOct, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CTranspGuiGroup::on_octChanged);
    connect(m_cbKey1, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CTranspGuiGroup::on_key1Changed);
    updateCombos();
}

QString CTranspGuiGroup::semitoneText(int value) const
{
    const int amount = std::abs(value);
    switch (m_textMode) {
    case 1:
        return tr("%1 (in %2)").arg(amount).arg(tr(g_toneNames[modPos(-value, 12)]));
    case 2:
        if (value != 0)
            return tr("%1 (%2)").arg(amount).arg(tr(g_intervalNames[amount]));
        break;
    default:
        break;
    }
    return tr("%1").arg(amount);
}

void CTranspGuiGroup::setTransp(int nTransp)
{
    const int upper = kSemiMax + 12 * m_octMax;
    const int lower = kSemiMin + 12 * m_octMin;
    const int value = std::min(upper, std::max(nTransp, lower));
    if (value == m_transp)
        return;
    m_transp = value;
    updateCombos();
    emit si_transpChanged(m_transp);
}

void CTranspGuiGroup::on_smTonesChanged()
{
    readCombos();
    updateCombos();
}

void CTranspGuiGroup::on_octChanged()
{
    readCombos();
    updateCombos();
}

void CTranspGuiGroup::on_key1Changed()
{
    const int fifths = getComboData(m_cbKey1, 0).toInt();
    // A fifth up is 7 semitones up: the semitones from the key to the chosen one.
    setComboByData(m_cbSemitones, foldSemitones(7 * fifths - 7 * m_key.fifths));
}

void CTranspGuiGroup::updateCombos()
{
    const int s = foldSemitones(m_transp);
    setComboByDataQuiet(m_cbSemitones, s);
    setComboByDataQuiet(m_cbOct, (m_transp - s) / 12);
    CMusicKey notated = m_key;
    notated.transpose(m_transp, 0);
    setComboByDataQuiet(m_cbKey1, notated.fifths);
}

void CTranspGuiGroup::readCombos()
{
    const int old = m_transp;
    m_transp = getComboData(m_cbSemitones, 0).toInt() + 12 * getComboData(m_cbOct, 0).toInt();
    if (m_transp != old)
        emit si_transpChanged(m_transp);
}
