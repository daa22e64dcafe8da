#include "platform/kit/FocusHandlers.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace {

struct Handlers {
    std::function<bool()> leave;
    std::function<void()> enter;
};

class FocusWatcher : public QObject {
public:
    static FocusWatcher& Instance()
    {
        static FocusWatcher* watcher = new FocusWatcher;  // lives as long as the application
        return *watcher;
    }

    bool enterMovesFocus = false;
    int leaveChecksPaused = 0;

    Handlers& handlersOf(QWidget* control)
    {
        if (!m_handlers.contains(control))
            connect(control, &QObject::destroyed, this, [this, control] { m_handlers.remove(control); });
        return m_handlers[control];
    }

    void dropIfEmpty(QWidget* control)
    {
        auto it = m_handlers.find(control);
        if (it != m_handlers.end() && !it->leave && !it->enter)
            m_handlers.erase(it);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            // A drop-down or spin box takes the focus by click or Tab, never by the wheel alone.
            if (auto* w = qobject_cast<QWidget*>(watched);
                w && TakesWheelOnlyWithFocus(w) && w->focusPolicy() == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
            return false;
        case QEvent::Wheel:
            if (auto* w = qobject_cast<QWidget*>(watched); w && TakesWheelOnlyWithFocus(w) && !w->hasFocus()) {
                // Ignored, so that it goes on to the scroll area that holds the control.
                event->ignore();
                return true;
            }
            return false;
        case QEvent::FocusIn:
            // Sent to the widget just before the focus change is announced: how the focus moved.
            if (auto* w = qobject_cast<QWidget*>(watched)) {
                m_lastFocusIn = w;
                m_lastReason = static_cast<QFocusEvent*>(event)->reason();
            }
            return false;
        case QEvent::KeyPress:
            break;
        default:
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        QWidget* focus = QApplication::focusWidget();
        if (!focus || watched != focus)
            return false;
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
            if (mods != Qt::NoModifier)
                return false;
            return handleTab(focus, key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
        }
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        return handleEnter(focus);
    }

private:
    FocusWatcher()
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &FocusWatcher::focusChanged);
    }

    static bool takesEnterItself(QWidget* focus)
    {
        if (focus->window()->windowType() == Qt::Popup)
            return true;
        if (auto* text = qobject_cast<QPlainTextEdit*>(focus); text && !text->isReadOnly())
            return true;
        if (auto* text = qobject_cast<QTextEdit*>(focus); text && !text->isReadOnly())
            return true;
        // Grids, their cell editors and their filter bars use Enter for editing.
        for (QWidget* w = focus; w; w = w->parentWidget()) {
            if (qobject_cast<QAbstractItemView*>(w))
                return true;
            if (w->isWindow())
                break;
        }
        return false;
    }

    static bool TakesWheelOnlyWithFocus(QWidget* w)
    {
        return qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w);
    }

    // Tab in the windows of the application (not in Qt's own dialogs, nor in a grid's cell
    // editor or filter bar, nor in a pop-up).
    bool handleTab(QWidget* focus, bool backwards)
    {
        if (focus->window()->windowType() == Qt::Popup)
            return false;
        QWidget* form = FocusForm(focus);
        if (!form || !form->inherits("TForm"))
            return false;
        for (QWidget* w = focus->parentWidget(); w && w != form; w = w->parentWidget()) {
            if (qobject_cast<QAbstractItemView*>(w))
                return false;
        }
        // A grid of lines moves from cell to cell itself (past its last cell, on to the next control).
        if (qobject_cast<QAbstractItemView*>(focus) && focus->property(kTabMovesBetweenCells).toBool())
            return false;
        QWidget* next = NextFocusControl(focus, backwards);
        if (!next)
            return false;
        next->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }

    bool handleEnter(QWidget* focus)
    {
        if (takesEnterItself(focus))
            return false;
        if (auto* button = qobject_cast<QPushButton*>(focus)) {
            button->click();
            return true;
        }
        if (auto* button = qobject_cast<QToolButton*>(focus)) {
            button->click();
            return true;
        }
        if (QPushButton* def = DefaultButtonOf(focus)) {
            if (qobject_cast<QDialog*>(focus->window()))
                return false;  // dialogs press their default button themselves
            def->click();
            return true;
        }
        if (!enterMovesFocus)
            return false;
        if (QWidget* next = NextFocusControl(focus))
            next->setFocus(Qt::TabFocusReason);
        return true;
    }

    // The registered control that `w` is part of (itself, or a compound control around it).
    QWidget* controlOf(QWidget* w) const
    {
        for (; w; w = w->parentWidget()) {
            if (m_handlers.contains(w))
                return w;
            if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w))
                break;
        }
        return nullptr;
    }

    void focusChanged(QWidget* old, QWidget* now)
    {
        if (m_returning || !old || !now || FocusScope(old) != FocusScope(now))
            return;
        QPointer<QWidget> from = controlOf(old);
        QPointer<QWidget> to = controlOf(now);
        if (from && from == to)
            return;  // moving inside one compound control
        // On the way out (a click on "&Salir", its shortcut) no check holds the user back; reached
        // by Tab or Enter, an exit control is the next control like any other, yet a refusing
        // check does not send the focus back from it.
        const bool toExit = IsExitControl(now);
        const Qt::FocusReason reason = m_lastFocusIn == now ? m_lastReason : Qt::OtherFocusReason;
        const bool wayOut = toExit && (reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason);
        if (from && !leaveChecksPaused && !wayOut) {
            const auto leave = m_handlers.value(from).leave;
            if (leave && !leave() && !toExit) {
                if (from && from->isVisible() && from->isEnabled()) {
                    m_returning = true;
                    from->setFocus(Qt::OtherFocusReason);
                    m_returning = false;
                }
                return;
            }
        }
        if (to && now == QApplication::focusWidget()) {
            if (const auto enter = m_handlers.value(to).enter)
                enter();
        }
    }

    QHash<QWidget*, Handlers> m_handlers;
    bool m_returning = false;
    QPointer<QWidget> m_lastFocusIn;
    Qt::FocusReason m_lastReason = Qt::OtherFocusReason;
};

}  // namespace

void InstallFocusHandling()
{
    FocusWatcher::Instance();
}

void SetEnterMovesFocus(bool on)
{
    FocusWatcher::Instance().enterMovesFocus = on;
}

bool EnterMovesFocus()
{
    return FocusWatcher::Instance().enterMovesFocus;
}

QWidget* FocusScope(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(w) || w->isWindow())
            return w;
    }
    return nullptr;
}

QWidget* FocusForm(QWidget* control)
{
    QWidget* scope = FocusScope(control);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(scope))
        return sub->widget();
    return scope;
}

namespace {

// A control that is one stop of the reading order (its own parts are not stops of their own).
bool IsStop(const QWidget* w)
{
    if (qobject_cast<const QScrollArea*>(w))
        return false;  // a page that scrolls: its controls are the stops
    if (auto* group = qobject_cast<const QGroupBox*>(w))
        return group->isCheckable();
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

class OrderWalk {
public:
    explicit OrderWalk(QWidget* form) : m_form(form) {}

    QList<QWidget*> run()
    {
        children(m_form);
        // Whatever no layout reached, in the order the window created it; never a part of a stop.
        const auto all = m_form->findChildren<QWidget*>();
        for (QWidget* w : all) {
            if (!m_seen.contains(w) && IsStop(w) && !w->focusProxy() && reachable(w))
                m_order.append(w);
        }
        return m_order;
    }

private:
    // `w` belongs to this form, inside no other window and no other stop.
    bool reachable(QWidget* w) const
    {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (p == m_form)
                return true;
            if (p->isWindow() || qobject_cast<QMdiSubWindow*>(p) || (IsStop(p) && !qobject_cast<QGroupBox*>(p)))
                return false;
        }
        return false;
    }

    void widget(QWidget* w)
    {
        if (!w || m_seen.contains(w) || w->isWindow())
            return;
        m_seen.insert(w);
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            widget(scroll->widget());
            return;
        }
        if (IsStop(w)) {
            // A part that hands its focus to a control around it is no stop of its own.
            QWidget* proxy = w->focusProxy();
            if (!proxy || w->isAncestorOf(proxy))
                m_order.append(w);
            if (!qobject_cast<QGroupBox*>(w))
                return;  // a checkable group: its check, then its controls
        }
        children(w);
    }

    // The children of `w`: through its layout, then those the layout does not hold, by place.
    void children(QWidget* w)
    {
        if (QLayout* layout = w->layout())
            this->layout(layout);
        QList<QWidget*> loose;
        for (QObject* o : w->children()) {
            auto* child = qobject_cast<QWidget*>(o);
            if (child && !m_seen.contains(child) && !child->isWindow())
                loose.append(child);
        }
        std::stable_sort(loose.begin(), loose.end(), [](QWidget* a, QWidget* b) {
            const int ay = a->geometry().center().y(), by = b->geometry().center().y();
            if (std::abs(ay - by) > std::min(a->height(), b->height()) / 2)
                return ay < by;
            return a->geometry().left() < b->geometry().left();
        });
        for (QWidget* child : loose)
            widget(child);
    }

    void item(QLayoutItem* item)
    {
        if (!item)
            return;
        if (QWidget* w = item->widget())
            widget(w);
        else if (QLayout* l = item->layout())
            layout(l);
    }

    void layout(QLayout* l)
    {
        if (auto* form = qobject_cast<QFormLayout*>(l)) {
            for (int row = 0; row < form->rowCount(); ++row) {
                for (auto role : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                    item(form->itemAt(row, role));
            }
        } else if (auto* grid = qobject_cast<QGridLayout*>(l)) {
            struct Cell {
                int row, column, index;
            };
            QList<Cell> cells;
            for (int i = 0; i < grid->count(); ++i) {
                int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                cells.append({row, column, i});
            }
            std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
                return a.row != b.row ? a.row < b.row : a.column < b.column;
            });
            for (const Cell& c : cells)
                item(grid->itemAt(c.index));
        } else {
            auto* box = qobject_cast<QBoxLayout*>(l);
            const bool reversed =
                box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop);
            for (int i = 0; i < l->count(); ++i)
                item(l->itemAt(reversed ? l->count() - 1 - i : i));
        }
    }

    QWidget* m_form;
    QList<QWidget*> m_order;
    QSet<QWidget*> m_seen;
};

bool CanTakeTabFocus(QWidget* w)
{
    return w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

}  // namespace

QList<QWidget*> ReadingOrder(QWidget* form)
{
    if (!form)
        return {};
    return OrderWalk(form).run();
}

QWidget* NextFocusControl(QWidget* from, bool backwards)
{
    if (!from)
        return nullptr;
    const QList<QWidget*> order = ReadingOrder(FocusForm(from));
    // The stop that holds `from` (itself, or a compound control around it).
    qsizetype at = -1;
    for (QWidget* w = from; w && at < 0; w = w->parentWidget()) {
        at = order.indexOf(w);
        if (w->isWindow())
            break;
    }
    if (at < 0) {
        // A part whose focus proxy is a stop (the edit of a drop-down hands its focus to it).
        for (QWidget* w = from; w && at < 0; w = w->focusProxy())
            at = order.indexOf(w);
    }
    const qsizetype n = order.size();
    for (qsizetype step = 1; step <= n; ++step) {
        const qsizetype i =
            at < 0 ? (backwards ? n - step : step - 1) : ((at + (backwards ? -step : step)) % n + n) % n;
        QWidget* w = order.at(i);
        if (i != at && CanTakeTabFocus(w))
            return w;
    }
    return nullptr;
}

bool IsExitControl(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const QVariant mark = w->property("talmiraExitControl");
        if (mark.isValid())
            return mark.toBool();
        if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
            const QString caption = QString(button->text()).remove(QLatin1Char('&')).trimmed();
            return caption.compare(QLatin1String("Salir"), Qt::CaseInsensitive) == 0 ||
                   caption.compare(QLatin1String("Cancelar"), Qt::CaseInsensitive) == 0 ||
                   caption.compare(QLatin1String("Cerrar"), Qt::CaseInsensitive) == 0;
        }
        if (w->isWindow())
            break;
    }
    return false;
}

void MarkAsExitControl(QWidget* control, bool exit)
{
    if (control)
        control->setProperty("talmiraExitControl", exit);
}

LeaveChecksPaused::LeaveChecksPaused()
{
    ++FocusWatcher::Instance().leaveChecksPaused;
}

LeaveChecksPaused::~LeaveChecksPaused()
{
    --FocusWatcher::Instance().leaveChecksPaused;
}

QPushButton* DefaultButtonOf(QWidget* control)
{
    QWidget* scope = FocusScope(control);
    if (!scope)
        return nullptr;
    const auto buttons = scope->findChildren<QPushButton*>();
    for (QPushButton* b : buttons) {
        if (b->isDefault() && b->isEnabled() && b->isVisible() && FocusScope(b) == scope)
            return b;
    }
    return nullptr;
}

void SetLeaveHandler(QWidget* control, std::function<bool()> validate)
{
    if (!control)
        return;
    auto& watcher = FocusWatcher::Instance();
    watcher.handlersOf(control).leave = std::move(validate);
    watcher.dropIfEmpty(control);
}

void SetEnterHandler(QWidget* control, std::function<void()> handler)
{
    if (!control)
        return;
    auto& watcher = FocusWatcher::Instance();
    watcher.handlersOf(control).enter = std::move(handler);
    watcher.dropIfEmpty(control);
}
