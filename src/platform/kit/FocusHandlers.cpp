#include "platform/kit/FocusHandlers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

struct Handlers {
    std::function<bool()> leave;
    std::function<void()> enter;
};

class FocusWatcher : public QObject {
public:
    static FocusWatcher& Instance()
    {
        static FocusWatcher* watcher = new FocusWatcher;   // lives as long as the application
        return *watcher;
    }

    bool enterMovesFocus = false;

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
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        QWidget* focus = QApplication::focusWidget();
        if (!focus || watched != focus)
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
                return false;    // dialogs press their default button themselves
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
            return;    // moving inside one compound control
        if (from) {
            const auto leave = m_handlers.value(from).leave;
            if (leave && !leave()) {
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
};

bool IsAncestor(QWidget* ancestor, QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

} // namespace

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

QWidget* NextFocusControl(QWidget* from)
{
    if (!from)
        return nullptr;
    QWidget* scope = FocusScope(from);
    // The focus may sit in a part of a compound control (the edit of a combo box): skip the
    // compound control's own parts as well.
    QWidget* self = from;
    while (self->parentWidget() && self->parentWidget() != scope && self->parentWidget()->focusProxy() == self)
        self = self->parentWidget();
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (FocusScope(w) != scope || w == scope)
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy())
            continue;
        if (!w->isVisibleTo(scope) || !w->isEnabled() || !w->isVisible())
            continue;
        if (IsAncestor(w, from) || IsAncestor(self, w))
            continue;
        return w;
    }
    return nullptr;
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
