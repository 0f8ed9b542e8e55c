#pragma once

#include "kernel/CQuantSettings.h"

#include <QObject>

class QAbstractButton;
class QComboBox;
class QWidget;

// Drives the controls of a form that edit the rhythm quantisation: a raster combo
// (1/1..1/32), a smallest-rest combo ("Keine Pause" or 1/1..1/32) and a triplet check
// box. Every combo item carries its note value as item data under Qt::UserRole. A
// smallest rest shorter than the raster is corrected to the raster, with a note to the
// user. The controls belong to the form; this object only fills and reads them.
class CQuantGuiGroup : public QObject
{
    Q_OBJECT

public:
    // The parent is also the parent of the message box.
    CQuantGuiGroup(QComboBox* raster, QComboBox* rest0, QAbstractButton* triplet, QWidget* parent);

    CQuantSettings getQuant() const { return m_quant; }
    // Nothing when equal; otherwise shows the settings and emits si_quantChanged.
    void setQuant(const CQuantSettings& quant);

public slots:
    void on_rasterChanged();
    void on_rest0Changed();
    void on_tripletChanged();

signals:
    void si_quantChanged(CQuantSettings quant);

private:
    // Shows the settings, with the controls' signals blocked.
    void updateControls();
    // Takes the settings from the controls (the chord limit stays); emits a change.
    void readControls();
    // Corrects a smallest rest shorter than the raster and tells the user.
    void checkRest0();

    QWidget* m_parentWidget;
    QComboBox* m_cbRaster;
    QComboBox* m_cbRest0;
    QAbstractButton* m_buTriplet;
    CQuantSettings m_quant;
};
