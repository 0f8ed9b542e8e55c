#include "course/CourseZeltaCellWidget.h"

#include "course/CCourse.h"
#include "course/CCourseList.h"
#include "course/CourseZeltaDlg.h"
#include "foundation/CUniScale.h"
#include "foundation/appconsts.h"
#include "foundation/numtools.h"
#include "foundation/painttools.h"
#include "foundation/stardrawer.h"
#include "kernel/CKernel.h"
#include "shell/CGuiConfig.h"

#include <QAction>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kStarCount = 5;
constexpr int kStarSize = 12;
const QColor kOpenFrame(255, 200, 0);
const QColor kUnworkedTop(200, 200, 255);
const QColor kUnworkedBottom(220, 220, 255);
const QColor kWorkedTop(140, 200, 255);

// A text centred on a point and never clipped.
void drawCentredText(QPainter& painter, double x, double y, const QString& text)
{
    painter.drawText(QRectF(x, y, 0.0, 0.0),
                     Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
}

QFont arial(int pixelSize, int weight = QFont::Normal)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

} // namespace

CourseZeltaCellWidget::CourseZeltaCellWidget(CCourse* course, CourseZeltaDlg* dlg, int exNumber,
                                             const QString& exName, const QString& exId)
    : m_course(course), m_dlg(dlg), m_exNumber(exNumber), m_exName(exName), m_exId(exId)
{
    setSizePolicy(
        QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum, QSizePolicy::DefaultType));

    m_resetAction = new QAction(tr("&Übung zurücksetzen"), this);
    m_resetAction->setIcon(QIcon(QStringLiteral(":/gui/icons/reset.png")));
    m_resetAction->setStatusTip(tr("Setzt Inhalt und Bewertung dieser Übung zurück"));
    connect(m_resetAction, &QAction::triggered, this, &CourseZeltaCellWidget::on_reset);
    addAction(m_resetAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

CourseZeltaCellWidget::~CourseZeltaCellWidget() = default;

QSize CourseZeltaCellWidget::getCellSize()
{
    return getCellSize(g_pKernel ? g_pKernel->getLanguage() : QString());
}

QSize CourseZeltaCellWidget::getCellSize(const QString& language)
{
    return QSize(language == QLatin1String("nl") ? 80 : 70, 40);
}

QSize CourseZeltaCellWidget::sizeHint() const
{
    return getCellSize();
}

void CourseZeltaCellWidget::fetchState(CCourseExState& state, double& value, bool& open) const
{
    const QString user = m_dlg->getCurrUser();
    m_course->getExState(user, m_exId, state);
    value = CourseZeltaDlg::getGradeValue(*m_course, state.rating, CourseZeltaDlg::getGradeMode());
    const CCourseList* owner = m_course->getOwner();
    const CCourseExRef curr = owner ? owner->getCurrExercise() : CCourseExRef();
    open = owner && !curr.courseId.isEmpty() && curr.courseId == owner->getCourseId(m_course)
           && curr.user == user && curr.exId == m_exId;
}

void CourseZeltaCellWidget::updateState()
{
    CCourseExState state;
    double value = -1.0;
    bool open = false;
    fetchState(state, value, open);

    setCursor(Qt::PointingHandCursor);
    QString tip = QStringLiteral("<p style='white-space:pre'><font size=4><b>")
                  + m_exName.toHtmlEscaped() + QStringLiteral("</b></font><br>");
    if (state.worked)
        tip += CRecordRating::getText(CourseZeltaDlg::getGradeMode(), value, true);
    else
        tip += tr("unbearbeitet");
    if (open)
        tip += tr("<br>(Übung ist gerade geöffnet)");
    tip += QStringLiteral("</p>");
    setToolTip(tip);
    m_resetAction->setEnabled(state.worked);
    update();
}

void CourseZeltaCellWidget::on_reset()
{
    CCourseExState state;
    double value = -1.0;
    bool open = false;
    fetchState(state, value, open);
    emit si_exReset(m_exId, open);
}

void CourseZeltaCellWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    CCourseExState state;
    double value = -1.0;
    bool open = false;
    fetchState(state, value, open);
    emit si_exClicked(m_exId, open);
}

void CourseZeltaCellWidget::paintEvent(QPaintEvent*)
{
    CCourseExState state;
    double value = -1.0;
    bool open = false;
    fetchState(state, value, open);
    const int mode = CourseZeltaDlg::getGradeMode();
    const int w = width();
    const int h = height();

    QPainter painter(this);
    CPainterAntialiasGuard antialias(&painter, true);
    if (open)
        painter.fillRect(0, 0, w, h, kOpenFrame);

    QBrush brush;
    if (mode == gradeModeStars) {
        QLinearGradient gradient(0.0, 0.0, 0.0, h);
        gradient.setColorAt(0.0, state.worked ? kWorkedTop : kUnworkedTop);
        gradient.setColorAt(1.0, state.worked ? QColor(255, 255, 255) : kUnworkedBottom);
        brush = QBrush(gradient);
    } else if (!state.worked) {
        brush = QBrush(kUnworkedTop, Qt::SolidPattern);
    } else {
        CUniScale scale;
        scale.init(1.0, 5.0, 0.0, 1.0);
        const QColor c1 = blendCol(scale.getY(value), g_colRatingGood, g_colRatingBad, 255);
        brush = QBrush(blendCol(0.3, QColor(255, 255, 255), c1, 255), Qt::SolidPattern);
    }
    {
        CPainterPenGuard pen(&painter, g_colGrey, 2.0);
        CPainterBrushGuard brushGuard(&painter, brush);
        painter.drawRoundedRect(QRectF(3.0, 3.0, w - 6.0, h - 6.0), 3.0, 3.0, Qt::AbsoluteSize);
    }

    CPainterPenGuard pen(&painter, g_colBlack, 1.0);
    if (!state.worked) {
        CPainterFontGuard font(&painter, arial(12));
        drawCentredText(painter, w / 2.0, h / 2.0, tr("Übung %1").arg(m_exNumber));
        return;
    }

    {
        CPainterFontGuard font(&painter, arial(10));
        QString text;
        if (open) {
            text = tr("(geöffnet)");
        } else {
            const QLocale locale(g_pKernel ? g_pKernel->getLanguage() : QString());
            text = locale.toString(state.date.toLocalTime().date(), tr("dd-MMM-yy"));
        }
        drawCentredText(painter, w / 2.0, 0.3 * h, text);
    }
    if (mode == gradeModeStars) {
        CStarDrawer* stars = m_dlg->getStarDrawer();
        stars->setSize(kStarSize);
        stars->drawStars(&painter, (w - kStarCount * kStarSize) / 2, roundToInt(0.65 * h - 6.0),
                         kStarCount, value);
    } else {
        CPainterFontGuard font(&painter, arial(14, QFont::Bold));
        drawCentredText(painter, w / 2.0, 0.65 * h, CRecordRating::getText(mode, value, false));
    }
}
