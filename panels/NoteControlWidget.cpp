#include "panels/NoteControlWidget.h"

#include "foundation/QComboBoxX.h"
#include "foundation/painttools.h"
#include "foundation/widgettools.h"
#include "kernel/CKernel.h"
#include "kernel/CMusicClef.h"
#include "kernel/CMusicKey.h"
#include "kernel/CNoteSettings.h"
#include "panels/NoteSettingsDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>
#include <vector>

namespace {

// The note values a time signature or a bar shift is written over.
const int kDenominators[] = {1, 2, 4, 8, 16, 32};

// A row: the widgets side by side, then a stretch.
QWidget* makeRow(const std::vector<QWidget*>& widgets, int spacing = -1)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 2, 2, 2);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    layout->addStretch();
    return row;
}

// Offers the usual denominators and selects the given one. A denominator that they do not
// hold (a bar shift from an older file) is offered too, in order, so that editing the
// numerator keeps it instead of writing back whatever item was current before.
void showDenominator(QComboBox* combo, int value)
{
    std::vector<int> values(std::begin(kDenominators), std::end(kDenominators));
    if (std::find(values.begin(), values.end(), value) == values.end()) {
        values.push_back(value);
        std::sort(values.begin(), values.end());
    }
    bool same = combo->count() == int(values.size());
    for (int i = 0; same && i < combo->count(); ++i)
        same = combo->itemData(i).toInt() == values[size_t(i)];
    if (!same) {
        combo->clear();
        for (int v : values)
            combo->addItem(QStringLiteral("%1").arg(v), v);
    }
    setComboByData(combo, value);
}

const CSongDoc& doc()
{
    return *g_pKernel->getSongDoc();
}

} // namespace

NoteControlWidget::NoteControlWidget(QWidget* parent) : QWidget(parent)
{
    Q_INIT_RESOURCE(noteicons);

    m_buMore = new QPushButton(tr("&Mehr..."));
    m_buMore->setToolTip(
        tr("Weitere Einstellungen zur Notendarstellung\n(Alteration: fis oder ges?, "
           "transponierende Instrumente, Quantisierung)"));
    m_buMore->setStatusTip(tr("Weitere Einstellungen zur Notendarstellung (Alteration, "
                              "transponierende Instrumente, Quantisierung)"));
    connect(m_buMore, &QPushButton::clicked, this, &NoteControlWidget::on_more);

    m_chkRealtime = new QCheckBox(tr("&Echtzeitkontrolle"));
    m_chkRealtime->setToolTip(
        tr("Anzeige der aktuellen Tonhöhe aus der Aufnahme zur sofortigen Kontrolle.\nDie "
           "Anzeige basiert auf der geglätteten Tonhöhe, siehe Fenster 'Tonhöhe und Bewertung'."));
    m_chkRealtime->setStatusTip(tr("Anzeige der aktuellen Tonhöhe zur sofortigen Kontrolle"));
    connect(m_chkRealtime, &QCheckBox::toggled, this, &NoteControlWidget::on_realtimeChanged);

    auto* lbClef = new QLabel(tr("&Schlüssel:"));
    setToolStatusTip(lbClef, tr("Notenschlüssel (Typ und Oktavierung)"));
    m_cbClefType = new QComboBoxX;
    setToolStatusTip(m_cbClefType, tr("Notenschlüssel (Typ)"));
    m_cbClefType->setIconSize(QSize(20, 20));
    for (int type = CMusicClef::treble; type <= CMusicClef::bass; ++type)
        m_cbClefType->addItem(CMusicClef::getTypeIcon(type), CMusicClef::getTypeName(type, false),
                              type);
    m_cbClefOct = new QComboBoxX;
    setToolStatusTip(m_cbClefOct, tr("Notenschlüssel (Oktavierung)"));
    for (int octave : {1, 0, -1})
        m_cbClefOct->addItem(CMusicClef::getOctIcon(octave), QString(), octave);
    lbClef->setBuddy(m_cbClefType);
    for (QComboBox* combo : {m_cbClefType, m_cbClefOct})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &NoteControlWidget::on_clefChanged);

    m_lbTimeKey = new QLabel(QStringLiteral("XXX"));

    const QString timeTip = tr("Takt (Zähler und Nenner)");
    m_sbTimeNum = new QSpinBox;
    m_sbTimeNum->setRange(1, 32);
    auto* lbTimeSlash = new QLabel(tr("/"));
    m_cbTimeDen = new QComboBoxX;
    showDenominator(m_cbTimeDen, 4);
    for (QWidget* w : std::initializer_list<QWidget*>{m_sbTimeNum, lbTimeSlash, m_cbTimeDen})
        setToolStatusTip(w, timeTip);
    connect(m_sbTimeNum, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &NoteControlWidget::on_timeChanged);
    connect(m_cbTimeDen, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &NoteControlWidget::on_timeChanged);

    m_buBarShift = new QPushButton(QIcon(QStringLiteral(":/gui/icons/moveBar.png")), QString());
    m_buBarShift->setToolTip(tr("Taktstriche verschieben\n(Korrektur Auftakt, Taktwechsel)"));
    m_buBarShift->setStatusTip(tr("Taktstriche verschieben (Korrektur Auftakt, Taktwechsel)"));
    connect(m_buBarShift, &QPushButton::clicked, this, &NoteControlWidget::on_timeOffset);

    m_cbKey = new QComboBoxX;
    auto* lbKeyDash = new QLabel(tr("-"));
    m_cbMode = new QComboBoxX;
    const QString keyToolTip =
        tr("Tonart (klingend).\nDur/Moll beeinflusst die Alteration (fis oder ges?).\nHier können "
           "Sie die Tonart (ohne Transponierung) korrigieren,\nsollte sie nach Import einer "
           "Übevorlage nicht stimmen.\nAlteration und für transponierende Instrumente: "
           "Mehr...\nTransponieren: Extras -> Transponieren.");
    const QString keyStatusTip = tr("Tonart (klingend)");
    for (QWidget* w : std::initializer_list<QWidget*>{m_cbKey, lbKeyDash, m_cbMode}) {
        w->setToolTip(keyToolTip);
        w->setStatusTip(keyStatusTip);
    }
    m_cbKey->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_cbKey->setMaxVisibleItems(15);
    m_cbMode->addItem(CMusicKey::getModeName(false), false);
    m_cbMode->addItem(CMusicKey::getModeName(true), true);
    for (QComboBox* combo : {m_cbKey, m_cbMode})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &NoteControlWidget::on_keyChanged);

    buildBarShiftMenu();

    m_rows[rowMore] = makeRow({m_buMore});
    m_rows[rowRealtime] = makeRow({m_chkRealtime});
    m_rows[rowClefLabel] = makeRow({lbClef});
    m_rows[rowClefType] = makeRow({m_cbClefType});
    m_rows[rowClefOct] = makeRow({m_cbClefOct});
    m_rows[rowTimeKeyLabel] = makeRow({m_lbTimeKey});
    m_rows[rowTime] = makeRow({m_sbTimeNum, lbTimeSlash, m_cbTimeDen, m_buBarShift}, 1);
    m_rows[rowKey] = makeRow({m_cbKey, lbKeyDash, m_cbMode}, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* row : m_rows)
        layout->addWidget(row);

    updateControls(true);
    // Hiding the bar-shift button must not make the time row lower.
    m_rows[rowTime]->setMinimumHeight(m_rows[rowTime]->sizeHint().height());
    // Every row is still shown here.
    const QSize full = sizeHint();
    m_fullWidth = full.width();
    m_fullHeight = full.height();
    updateControls(false);
}

void NoteControlWidget::buildBarShiftMenu()
{
    const QString toolTip = tr("Sollten die Taktstriche an falschen Stellen sitzen,\nkönnen Sie "
                               "sie hier nach rechts oder links verschieben.");
    const QString statusTip = tr("Taktstriche verschieben (Korrektur Auftakt, Taktwechsel)");

    auto* content = new QWidget;
    auto* label = new QLabel(tr("Verschiebe alle Taktstriche um:"));
    m_sbBarShiftNum = new QSpinBox;
    m_sbBarShiftNum->setRange(-1000, 1000);
    auto* slash = new QLabel(tr("/"));
    m_cbBarShiftDen = new QComboBoxX;
    showDenominator(m_cbBarShiftDen, 4);
    for (QWidget* w :
         std::initializer_list<QWidget*>{content, label, m_sbBarShiftNum, slash, m_cbBarShiftDen}) {
        w->setToolTip(toolTip);
        w->setStatusTip(statusTip);
    }
    connect(m_sbBarShiftNum, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &NoteControlWidget::on_timeOffsetChanged);
    connect(m_cbBarShiftDen, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &NoteControlWidget::on_timeOffsetChanged);

    auto* fraction = new QHBoxLayout;
    fraction->setSpacing(2);
    fraction->addWidget(m_sbBarShiftNum);
    fraction->addWidget(slash);
    fraction->addWidget(m_cbBarShiftDen);
    fraction->addStretch();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(label);
    column->addLayout(fraction);

    m_menuBarShift = new QMenu(this);
    auto* action = new QWidgetAction(m_menuBarShift);
    action->setDefaultWidget(content);
    m_menuBarShift->addAction(action);
}

void NoteControlWidget::updateControls(bool initial)
{
    const CNoteSettings& sett = doc().getNoteSett();
    const bool score = doc().getPractMode() != CSongDoc::modeFree;
    {
        const QSignalBlocker b0(m_chkRealtime), b1(m_cbClefType), b2(m_cbClefOct), b3(m_sbTimeNum),
            b4(m_cbTimeDen), b5(m_cbKey), b6(m_cbMode), b7(m_sbBarShiftNum), b8(m_cbBarShiftDen);

        m_chkRealtime->setChecked(sett.realTime);
        setComboByData(m_cbClefType, sett.clef.type);
        setComboByData(m_cbClefOct, sett.clef.octave);

        if (score) {
            m_lbTimeKey->setText(tr("&Takt und Tonart:"));
            m_lbTimeKey->setToolTip(
                tr("Takt und Tonart (klingend).\nDur/Moll beeinflusst die Alteration (fis oder "
                   "ges?).\nDetails und für transponierende Instrumente -> Mehr..."));
            m_lbTimeKey->setStatusTip(tr("Takt und Tonart (klingend)"));
            m_lbTimeKey->setBuddy(m_sbTimeNum);
        } else {
            m_lbTimeKey->setText(tr("&Tonart:"));
            m_lbTimeKey->setToolTip(
                tr("Tonart (klingend).\nDur/Moll beeinflusst die Alteration (fis oder ges?).\n"
                   "Details und für transponierende Instrumente -> Mehr..."));
            m_lbTimeKey->setStatusTip(tr("Tonart (klingend)"));
            m_lbTimeKey->setBuddy(m_cbKey);
        }

        m_sbTimeNum->setValue(sett.time.numerator);
        showDenominator(m_cbTimeDen, sett.time.denominator);

        const char* icon = sett.barShiftNum < 0   ? ":/gui/icons/moveBarL.png"
                           : sett.barShiftNum > 0 ? ":/gui/icons/moveBarR.png"
                                                  : ":/gui/icons/moveBar.png";
        m_buBarShift->setIcon(QIcon(QString::fromLatin1(icon)));

        fillKeyCombo(sett);
        setComboByData(m_cbMode, sett.key.minor);
        const int keyHeight = std::max(m_cbKey->sizeHint().height(), m_cbMode->sizeHint().height());
        m_cbKey->setMinimumHeight(keyHeight);
        m_cbMode->setMinimumHeight(keyHeight);

        m_sbBarShiftNum->setValue(sett.barShiftNum);
        showDenominator(m_cbBarShiftDen, sett.barShiftDen);
    }
    if (!initial)
        applyVisibility();
}

void NoteControlWidget::fillKeyCombo(const CNoteSettings& sett)
{
    // The names depend on the mode only: a refill while the user picks a key of the same
    // mode would pull the list away under the combo's own signal.
    if (m_cbKey->count() != 15
        || m_cbKey->itemText(0) != CMusicKey::getKeyToneName(6, sett.key.minor)) {
        m_cbKey->clear();
        for (int fifths = 6; fifths >= -6; --fifths) {
            if (fifths == 0)
                addComboSeparator(m_cbKey);
            m_cbKey->addItem(CMusicKey::getIcon(fifths),
                             CMusicKey::getKeyToneName(fifths, sett.key.minor), fifths);
            if (fifths == 0)
                addComboSeparator(m_cbKey);
        }
    }
    setComboByData(m_cbKey, sett.key.fifths);
}

void NoteControlWidget::applyVisibility()
{
    const auto shown = [&](int i) { return isRowShown(i, m_expanded, m_compact); };
    // A control that folds away with the focus (the "Mehr..." button, also while its dialog
    // is open) lets Qt hand the focus on; the main window sends it to the practice plane.
    m_buBarShift->setVisible(m_expanded);
    for (int i = 0; i < kRowCount; ++i)
        m_rows[size_t(i)]->setVisible(shown(i));
}

void NoteControlWidget::setExpanded(bool expanded)
{
    m_expanded = expanded;
    applyVisibility();
}

void NoteControlWidget::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    applyVisibility();
}

bool NoteControlWidget::isRowShown(int i, bool expanded, bool compact) const
{
    if (i == rowTime && doc().getPractMode() == CSongDoc::modeFree)
        return false;
    if (!expanded)
        return i > rowTimeKeyLabel;
    return !(compact && (i == rowClefLabel || i == rowTimeKeyLabel));
}

int NoteControlWidget::stateHeight(bool expanded, bool compact) const
{
    int height = 0;
    for (int i = 0; i < kRowCount; ++i) {
        const QWidget* r = m_rows[size_t(i)];
        if (isRowShown(i, expanded, compact))
            height += r->sizeHint().expandedTo(r->minimumSize()).height();
    }
    return height;
}

bool NoteControlWidget::isPopupOpen() const
{
    for (const QComboBoxX* combo : {m_cbClefType, m_cbClefOct, m_cbTimeDen, m_cbKey, m_cbMode})
        if (combo->isPopupShown())
            return true;
    return m_menuOpen;
}

QSize NoteControlWidget::fullSize() const
{
    return QSize(std::max(m_fullWidth, sizeHint().width()), m_fullHeight);
}

void NoteControlWidget::apply(const CNoteSettings& sett)
{
    if (sett == doc().getNoteSett()) {
        updateControls(false);
        return;
    }
    g_pKernel->setNoteSett(sett);
}

void NoteControlWidget::on_more()
{
    CNoteSettings sett = doc().getNoteSett();
    NoteSettingsDlg dialog(this, &sett);
    if (dialog.exec() == QDialog::Accepted)
        apply(sett);
}

void NoteControlWidget::on_realtimeChanged()
{
    CNoteSettings sett = doc().getNoteSett();
    const bool wanted = m_chkRealtime->isChecked();
    if (wanted != sett.realTime && g_pKernel->getCourseSett().lockRealtime
        && !doc().isExercisePassed()) {
        // Nothing changes: the document is neither rebuilt nor marked modified.
        updateControls(false);
        QMessageBox::information(this, tr("Kursübung"),
                                 tr("Diese Option kann erst umgeschaltet werden, wenn Sie alle "
                                    "Töne richtig gesungen haben."),
                                 QMessageBox::Ok);
        return;
    }
    sett.realTime = wanted;
    apply(sett);
}

void NoteControlWidget::on_clefChanged()
{
    CNoteSettings sett = doc().getNoteSett();
    sett.clef.set(getComboData(m_cbClefType, 0).toInt(), getComboData(m_cbClefOct, 0).toInt());
    apply(sett);
}

void NoteControlWidget::on_timeChanged()
{
    CNoteSettings sett = doc().getNoteSett();
    sett.time.set(m_sbTimeNum->value(), getComboData(m_cbTimeDen, 0).toInt());
    apply(sett);
}

void NoteControlWidget::on_timeOffset()
{
    m_menuOpen = true;
    const QPointer<NoteControlWidget> self(this);
    showPopupMenu(m_buBarShift, m_menuBarShift, true, 1);
    if (self)
        m_menuOpen = false;
}

void NoteControlWidget::on_timeOffsetChanged()
{
    CNoteSettings sett = doc().getNoteSett();
    sett.barShiftNum = m_sbBarShiftNum->value();
    sett.barShiftDen = getComboData(m_cbBarShiftDen, 0).toInt();
    apply(sett);
}

void NoteControlWidget::on_keyChanged()
{
    CNoteSettings sett = doc().getNoteSett();
    const bool minor = getComboData(m_cbMode, false).toBool();
    if (minor != sett.key.minor) {
        // The spelling of the black keys follows the mode; a new key of the same mode
        // keeps the user's choice.
        if (minor)
            sett.alt.setDefaultMinor();
        else
            sett.alt.setDefaultMajor();
    }
    sett.key.set(getComboData(m_cbKey, 0).toInt(), minor);
    apply(sett);
}

void NoteControlWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    CPainterAntialiasGuard antialias(&painter, true);
    QLinearGradient gradient(0.0, 0.0, width(), 0.0);
    gradient.setColorAt(0.0, QColor(230, 230, 150, 220));
    gradient.setColorAt(1.0, QColor(200, 200, 160, 220));
    painter.fillRect(rect(), gradient);
}
