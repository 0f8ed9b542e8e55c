#include "panels/PitchControlWidget.h"

#include "foundation/QComboBoxX.h"
#include "foundation/widgettools.h"
#include "kernel/CKernel.h"
#include "kernel/CRatingSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <vector>

PitchControlWidget::PitchControlWidget(QWidget* parent) : QWidget(parent)
{
    const QString tip =
        tr("Legt die Abweichung (+/- in Cent) fest, innerhalb derer ein Ton als ok (grün) "
           "bewertet wird.\nDiese Bewertung und die Anzeige des Messgeräts richten sich nach "
           "der geglätteten Tonhöhenkurve,\ndie im Fenster 'Anzeige' unter 'Tonhöhenkurve' "
           "sichtbar gemacht werden kann.\nDie Stärke der Glättung ist einstellbar in der "
           "Sound-Leiste unter 'Optimierung Erkennung'.\nBeim Üben mit Vorlage kann die "
           "Toleranz bei kurzen Tönen aufgeweicht werden, ebenfalls\neinstellbar in der "
           "Sound-Leiste unter 'Optimierung Erkennung'.");
    const QString statusTip = tr("Abweichung (+/- in Cent) für Bewertung eines Tons. Bewertung "
                                 "aufgrund der geglätteten Tonhöhenkurve.");

    auto* lbTol = new QLabel(tr("&Toleranz:"), this);
    m_cbTol = new QComboBoxX(this);
    m_cbTol->setObjectName(QStringLiteral("cbTol"));
    m_cbTol->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    auto* lbPlusMinus = new QLabel(tr("+/-"), this);
    m_sbTol = new QSpinBox(this);
    m_sbTol->setObjectName(QStringLiteral("sbTol"));
    m_sbTol->setSuffix(tr(" Cent"));
    m_slTol = new QSlider(Qt::Horizontal, this);
    m_slTol->setObjectName(QStringLiteral("slTol"));
    m_slTol->setMinimumWidth(30);
    lbTol->setBuddy(m_sbTol);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lbTol, m_cbTol, lbPlusMinus, m_sbTol, m_slTol}) {
        w->setToolTip(tip);
        w->setStatusTip(statusTip);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 5, 3, 5);
    layout->setSpacing(5);
    auto* row0 = new QHBoxLayout;
    row0->addWidget(lbTol);
    row0->addWidget(m_cbTol);
    row0->addStretch();
    auto* row1 = new QHBoxLayout;
    row1->addWidget(lbPlusMinus);
    row1->addWidget(m_sbTol);
    row1->addWidget(m_slTol);
    layout->addLayout(row0);
    layout->addLayout(row1);

    connect(m_cbTol, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PitchControlWidget::on_tolEntryChanged);
    connect(m_sbTol, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PitchControlWidget::on_tolValueChanged);
    connect(m_slTol, &QSlider::valueChanged, this, &PitchControlWidget::on_tolValueChanged);

    fillControls();
}

void PitchControlWidget::fillControls()
{
    const QSignalBlocker blockCombo(m_cbTol);
    const QSignalBlocker blockBox(m_sbTol);
    const QSignalBlocker blockSlider(m_slTol);
    const CSongDoc& doc = *g_pKernel->getSongDoc();
    const int mode = doc.getPractMode();
    const int tol = doc.getRatingSett().tolCent[mode];

    m_cbTol->clear();
    std::vector<int> values;
    CRatingSettings::getTolCentValues(values, mode);
    for (int cent : values)
        m_cbTol->addItem(CRatingSettings::getTolName(cent), cent);
    setComboByData(m_cbTol, tol, true);

    const int maxTol = CRatingSettings::getMaxTolCent(mode);
    m_sbTol->setRange(1, maxTol);
    m_slTol->setRange(1, maxTol);
    m_sbTol->setValue(tol);
    m_slTol->setValue(tol);
}

void PitchControlWidget::updateEnabled()
{
    const bool recording = g_pKernel->getSoundState() == CKernel::soundRec;
    const bool locked = g_pKernel->getSongDoc()->getPractMode() == CSongDoc::modeSpec
                        && g_pKernel->getCourseSett().lockTolerance;
    setEnabled(!recording && !locked);
}

bool PitchControlWidget::isPopupShown() const
{
    return m_cbTol->isPopupShown();
}

void PitchControlWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient gradient(0.0, 0.0, width(), 0.0);
    gradient.setColorAt(0.0, QColor(230, 230, 180, 255));
    gradient.setColorAt(1.0, QColor(200, 200, 190, 255));
    p.fillRect(rect(), gradient);
    p.setPen(QPen(Qt::gray, 1.0));
    p.drawLine(QPointF(0.0, 0.5), QPointF(width(), 0.5));
    p.drawLine(QPointF(0.0, height() - 0.5), QPointF(width(), height() - 0.5));
}

void PitchControlWidget::on_tolEntryChanged()
{
    const int cent = getComboData(m_cbTol, -1).toInt();
    if (cent >= 0)
        setTolerance(cent);
}

void PitchControlWidget::on_tolValueChanged(int nValue)
{
    setTolerance(nValue);
}

void PitchControlWidget::setTolerance(int cent)
{
    const CSongDoc& doc = *g_pKernel->getSongDoc();
    CRatingSettings sett = doc.getRatingSett();
    sett.tolCent[doc.getPractMode()] = cent;
    g_pKernel->setRatingSett(sett);
}
