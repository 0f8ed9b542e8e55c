#include "panels/CQuantGuiGroup.h"

#include "foundation/widgettools.h"
#include "kernel/musicsymbols.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMessageBox>

namespace {

const int g_noteValues[6] = {1, 2, 4, 8, 16, 32};

} // namespace

CQuantGuiGroup::CQuantGuiGroup(QComboBox* raster, QComboBox* rest0, QAbstractButton* triplet,
                               QWidget* parent)
    : QObject(parent), m_parentWidget(parent), m_cbRaster(raster), m_cbRest0(rest0),
      m_buTriplet(triplet)
{
    m_cbRaster->setIconSize(QSize(20, 20));
    for (int n : g_noteValues)
        m_cbRaster->addItem(getNoteIcon(n), tr("1/%1").arg(n), QVariant(n));
    connect(m_cbRaster, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CQuantGuiGroup::on_rasterChanged);

    m_cbRest0->setIconSize(QSize(20, 20));
    m_cbRest0->addItem(getRestIcon(0), tr("Keine Pause"), QVariant(0));
    addComboSeparator(m_cbRest0);
    for (int n : g_noteValues)
        m_cbRest0->addItem(getRestIcon(n), tr("1/%1").arg(n), QVariant(n));
    connect(m_cbRest0, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CQuantGuiGroup::on_rest0Changed);

    m_buTriplet->setIconSize(QSize(24, 24));
    m_buTriplet->setIcon(getTripletIcon());
    connect(m_buTriplet, &QAbstractButton::toggled, this, &CQuantGuiGroup::on_tripletChanged);
    updateControls();
}

void CQuantGuiGroup::setQuant(const CQuantSettings& quant)
{
    if (quant == m_quant)
        return;
    m_quant = quant;
    updateControls();
    emit si_quantChanged(m_quant);
}

void CQuantGuiGroup::on_rasterChanged()
{
    checkRest0();
    readControls();
}

void CQuantGuiGroup::on_rest0Changed()
{
    checkRest0();
    readControls();
}

void CQuantGuiGroup::on_tripletChanged()
{
    readControls();
}

void CQuantGuiGroup::updateControls()
{
    setComboByDataQuiet(m_cbRaster, int(m_quant.raster));
    setComboByDataQuiet(m_cbRest0, int(m_quant.minRest));
    const bool wasBlocked = m_buTriplet->blockSignals(true);
    m_buTriplet->setChecked(m_quant.triplets);
    m_buTriplet->blockSignals(wasBlocked);
}

void CQuantGuiGroup::readControls()
{
    const CQuantSettings old = m_quant;
    m_quant.raster = quint8(getComboData(m_cbRaster, 0).toInt());
    m_quant.minRest = quint8(getComboData(m_cbRest0, 0).toInt());
    m_quant.triplets = m_buTriplet->isChecked();
    if (m_quant != old)
        emit si_quantChanged(m_quant);
}

void CQuantGuiGroup::checkRest0()
{
    const int raster = getComboData(m_cbRaster, 0).toInt();
    const int rest = getComboData(m_cbRest0, 0).toInt();
    // Note values: 1/rest is shorter than 1/raster when rest > raster; 0 (none) never is.
    if (raster >= rest)
        return;
    setComboByDataQuiet(m_cbRest0, raster);
    QMessageBox::information(
        m_parentWidget, tr("Kleinste Pause"),
        tr("Die kleinste Pause kann nicht kürzer sein als das Raster und wurde angepasst."),
        QMessageBox::Ok);
}
