#pragma once

// Scope guards for one piece of QPainter state each. The constructor saves the
// current state and applies a new value; the destructor (or restore()) puts the
// saved state back. change() alters the painter without touching what will be
// restored; set() on an active guard saves the state that is current then.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>

template<class Access>
class CPainterGuardBase
{
public:
    using Value = typename Access::Value;

    CPainterGuardBase(QPainter* painter, const Value& value) : m_painter(painter) { set(value); }
    ~CPainterGuardBase() { restore(); }
    CPainterGuardBase(const CPainterGuardBase&) = delete;
    CPainterGuardBase& operator=(const CPainterGuardBase&) = delete;

    void set(const Value& value)
    {
        m_saved = Access::get(m_painter);
        Access::apply(m_painter, value);
        m_active = true;
    }
    void change(const Value& value) { Access::apply(m_painter, value); }
    void restore()
    {
        if (!m_active)
            return;
        Access::apply(m_painter, m_saved);
        m_active = false;
    }
    bool isActive() const { return m_active; }

protected:
    QPainter* m_painter;
    Value m_saved{};
    bool m_active = false;
};

namespace painterguard {

struct PenAccess
{
    using Value = QPen;
    static QPen get(QPainter* p) { return p->pen(); }
    static void apply(QPainter* p, const QPen& v) { p->setPen(v); }
};
struct BrushAccess
{
    using Value = QBrush;
    static QBrush get(QPainter* p) { return p->brush(); }
    static void apply(QPainter* p, const QBrush& v) { p->setBrush(v); }
};
struct FontAccess
{
    using Value = QFont;
    static QFont get(QPainter* p) { return p->font(); }
    static void apply(QPainter* p, const QFont& v) { p->setFont(v); }
};
template<QPainter::RenderHint Hint>
struct HintAccess
{
    using Value = bool;
    static bool get(QPainter* p) { return p->renderHints().testFlag(Hint); }
    static void apply(QPainter* p, bool on) { p->setRenderHint(Hint, on); }
};
struct OpacityAccess
{
    using Value = double;
    static double get(QPainter* p) { return p->opacity(); }
    static void apply(QPainter* p, double v) { p->setOpacity(v); }
};
struct BgModeAccess
{
    using Value = Qt::BGMode;
    static Qt::BGMode get(QPainter* p) { return p->backgroundMode(); }
    static void apply(QPainter* p, Qt::BGMode v) { p->setBackgroundMode(v); }
};
struct BackgroundAccess
{
    using Value = QBrush;
    static QBrush get(QPainter* p) { return p->background(); }
    static void apply(QPainter* p, const QBrush& v) { p->setBackground(v); }
};

} // namespace painterguard

class CPainterPenGuard : public CPainterGuardBase<painterguard::PenAccess>
{
public:
    using CPainterGuardBase::CPainterGuardBase;
    // Solid pen of the colour and width, square caps and bevel joins.
    CPainterPenGuard(QPainter* painter, const QColor& col, double width)
        : CPainterGuardBase(painter, makePen(col, width))
    {}
    void setCol(const QColor& col, double width) { set(makePen(col, width)); }
    void changeCol(const QColor& col, double width) { change(makePen(col, width)); }

    static QPen makePen(const QColor& col, double width)
    {
        return QPen(QBrush(col, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap,
                    Qt::BevelJoin);
    }
};

class CPainterBrushGuard : public CPainterGuardBase<painterguard::BrushAccess>
{
public:
    using CPainterGuardBase::CPainterGuardBase;
};

class CPainterFontGuard : public CPainterGuardBase<painterguard::FontAccess>
{
public:
    using CPainterGuardBase::CPainterGuardBase;
};

class CPainterAntialiasGuard
    : public CPainterGuardBase<painterguard::HintAccess<QPainter::Antialiasing>>
{
public:
    using CPainterGuardBase::CPainterGuardBase;
};

class CPainterSmoothPixmapGuard
    : public CPainterGuardBase<painterguard::HintAccess<QPainter::SmoothPixmapTransform>>
{
public:
    using CPainterGuardBase::CPainterGuardBase;
};

class CPainterOpacityGuard : public CPainterGuardBase<painterguard::OpacityAccess>
{
public:
    using CPainterGuardBase::CPainterGuardBase;
};

class CPainterBgModeGuard : public CPainterGuardBase<painterguard::BgModeAccess>
{
public:
    using CPainterGuardBase::CPainterGuardBase;
};

class CPainterBackgroundGuard : public CPainterGuardBase<painterguard::BackgroundAccess>
{
public:
    using CPainterGuardBase::CPainterGuardBase;
};
