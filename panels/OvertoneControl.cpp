#include "panels/OvertoneControl.h"

#include "foundation/CPainterGuards.h"
#include "foundation/QComboBoxX.h"
#include "foundation/texttools.h"
#include "foundation/widgettools.h"
#include "panels/OvertoneWidget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {

QHBoxLayout* newRowLayout(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(5, 3, 5, 3);
    return layout;
}

void setTips(QWidget* widget, const QString& toolTip, const QString& statusTip)
{
    widget->setToolTip(toolTip);
    widget->setStatusTip(statusTip);
}

} // namespace

OvertoneControl::OvertoneControl(OvertoneWidget* owner, QWidget* xBar) : m_owner(owner)
{
    // Row 1: axis kind, x bar, "Mehr".
    m_row1 = new QWidget(this);
    QHBoxLayout* layout1 = newRowLayout(m_row1);

    const QString axisTip =
        tr("Horizontale Skalierung (x-Achse):\nlineare Frequenzachse (= logarithmische "
           "Tonhöhenachse) oder\nlineare Tonhöhenachse (= logarithmische Frequenzachse).");
    const QString axisStatus = tr("Horizontale Skalierung (x-Achse)");
    auto* axisLabel = new QLabel(tr("&Achse:"), m_row1);
    setTips(axisLabel, axisTip, axisStatus);
    layout1->addWidget(axisLabel);
    m_axisCombo = new QComboBoxX(m_row1);
    m_axisCombo->setIconSize(QSize(24, 24));
    m_axisCombo->addItem(QIcon(QStringLiteral(":/gui/icons/clavLinFrq.png")),
                         tr("lineare Frequenz"));
    m_axisCombo->addItem(QIcon(QStringLiteral(":/gui/icons/clavLinPitch.png")),
                         tr("lineare Tonhöhe"));
    setTips(m_axisCombo, axisTip, axisStatus);
    axisLabel->setBuddy(m_axisCombo);
    layout1->addWidget(m_axisCombo);
    layout1->addSpacing(15);

    xBar->setParent(m_row1);
    xBar->setToolTip(OvertoneWidget::tr("Scrollen / Zoom (x-Achse)"));
    xBar->setStatusTip(QCoreApplication::translate("Global",
                                                   "Scrollen: Balken ziehen.  Zoom: Ränder des "
                                                   "Balkens ziehen (auch mit %1).")
                           .arg(getModifierText(Qt::ControlModifier)));
    layout1->addWidget(xBar);
    layout1->addSpacing(25);

    m_moreButton = new QPushButton(tr("  &Mehr"), m_row1);
    QIcon moreIcon;
    moreIcon.addFile(QStringLiteral(":/gui/icons/expand.png"), QSize(), QIcon::Normal, QIcon::Off);
    moreIcon.addFile(QStringLiteral(":/gui/icons/reduce.png"), QSize(), QIcon::Normal, QIcon::On);
    m_moreButton->setIcon(moreIcon);
    m_moreButton->setLayoutDirection(Qt::RightToLeft);
    m_moreButton->setIconSize(QSize(12, 12));
    m_moreButton->setCheckable(true);
    setToolStatusTip(m_moreButton, tr("Klappt mehr Einstellungen ein oder aus"));
    layout1->addWidget(m_moreButton);

    // Row 2: scales, background visibility, anti-flicker.
    m_row2 = new QWidget(this);
    QHBoxLayout* layout2 = newRowLayout(m_row2);

    const QString scalesTip =
        tr("Angezeigte Skalen:\nWahl zwischen Frequenz oder Klaviatur mit Zwischenstufen.");
    const QString scalesStatus =
        tr("Angezeigte Skalen: Frequenz oder Klaviatur mit Zwischenstufen");
    auto* scalesLabel = new QLabel(tr("&Skala:"), m_row2);
    auto* frqLabel = new QLabel(tr("Frequenz"), m_row2);
    m_scalesSlider = new QSlider(Qt::Horizontal, m_row2);
    m_scalesSlider->setRange(-2, 2);
    m_scalesSlider->setTickPosition(QSlider::TicksAbove);
    m_scalesSlider->setTickInterval(1);
    m_scalesSlider->setMinimumWidth(30);
    m_scalesSlider->setMaximumWidth(70);
    auto* clavLabel = new QLabel(tr("Klaviatur"), m_row2);
    scalesLabel->setBuddy(m_scalesSlider);
    for (QWidget* w : {static_cast<QWidget*>(scalesLabel), static_cast<QWidget*>(frqLabel),
                       static_cast<QWidget*>(m_scalesSlider), static_cast<QWidget*>(clavLabel)}) {
        setTips(w, scalesTip, scalesStatus);
        layout2->addWidget(w);
    }
    layout2->addSpacing(15);

    const QString backgrTip = tr("Sichtbarkeit Hintergrund (Skala)");
    QLabel* brightness =
        createPixmapLabel(QPixmap(QStringLiteral(":/gui/icons/brightness.png")), 24, 24);
    brightness->setParent(m_row2);
    setToolStatusTip(brightness, backgrTip);
    layout2->addWidget(brightness);
    m_backgrSlider = new QSlider(Qt::Horizontal, m_row2);
    m_backgrSlider->setRange(0, 100);
    m_backgrSlider->setMinimumWidth(30);
    m_backgrSlider->setMaximumWidth(100);
    setToolStatusTip(m_backgrSlider, backgrTip);
    layout2->addWidget(m_backgrSlider);
    layout2->addSpacing(15);

    m_antiFlickerCheck = new QCheckBox(tr("Anti-&Flacker"), m_row2);
    setToolStatusTip(m_antiFlickerCheck,
                     tr("Macht die Anzeige künstlich träge, damit sie weniger flackert"));
    layout2->addWidget(m_antiFlickerCheck);
    layout2->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_row1);
    layout->addWidget(m_row2);

    connect(m_axisCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OvertoneControl::si_controlsChanged);
    connect(m_moreButton, &QPushButton::toggled, this, &OvertoneControl::si_controlsChanged);
    connect(m_scalesSlider, &QSlider::valueChanged, this, &OvertoneControl::si_controlsChanged);
    connect(m_backgrSlider, &QSlider::valueChanged, this, &OvertoneControl::si_controlsChanged);
    connect(m_antiFlickerCheck, &QCheckBox::toggled, this, &OvertoneControl::si_controlsChanged);
    connect(m_moreButton, &QPushButton::toggled, m_row2, &QWidget::setVisible);

    syncControls();
}

void OvertoneControl::syncControls()
{
    const QSignalBlocker blockStrip(this);
    m_moreButton->setChecked(m_owner->isMoreShown());
    m_row2->setVisible(m_owner->isMoreShown());
    m_axisCombo->setCurrentIndex(m_owner->isPitchAxis() ? 1 : 0);
    m_scalesSlider->setValue(m_owner->scales());
    m_backgrSlider->setValue(m_owner->backgrVisibility());
    m_antiFlickerCheck->setChecked(m_owner->isAntiFlicker());
}

void OvertoneControl::readControls()
{
    m_owner->m_moreShown = m_moreButton->isChecked();
    m_owner->m_pitchAxis = m_axisCombo->currentIndex() != 0;
    m_owner->m_scales = m_scalesSlider->value();
    m_owner->m_backgrVisibility = m_backgrSlider->value();
    m_owner->m_antiFlicker = m_antiFlickerCheck->isChecked();
}

bool OvertoneControl::isAxisPopupShown() const
{
    return m_axisCombo->isPopupShown();
}

void OvertoneControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CPainterAntialiasGuard antialias(&painter, true);
    QLinearGradient gradient(0.0, 0.0, width(), 0.0);
    gradient.setColorAt(0.0, QColor(230, 230, 180));
    gradient.setColorAt(1.0, QColor(200, 200, 190));
    painter.fillRect(rect(), gradient);
}
