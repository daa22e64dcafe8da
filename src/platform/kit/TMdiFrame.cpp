/*
 * Hosts child forms in an MDI area and keeps the enabled state of the launchers that open them.
 * Show() runs CreateForm() and OnInitialize() once, then shows the window unless it was closed
 * meanwhile. AddMdiChild() wraps a form in a subwindow and tracks it until the form emits closed.
 * A file-wide list of frames, in the order they were built, lets MainFrame() and FrameOf() find
 * one from anywhere.
 */
#include "platform/kit/TMdiFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

#include "platform/kit/TForm.h"

namespace {

QList<QPointer<TMdiFrame>>& Frames()
{
    static QList<QPointer<TMdiFrame>> frames;
    return frames;
}

}  // namespace

// The list number fills the upper 32 bits and the item the lower: list 2, item 5 gives
// 0x200000005. The uint casts keep a negative item from spreading its sign over the list half.
size_t qHash(const OptionRef& ref, size_t seed)
{
    return ::qHash((size_t(uint(ref.list)) << 32) | uint(ref.item), seed);
}

TMdiFrame::TMdiFrame(QWidget* parent) : QMainWindow(parent), m_area(new QMdiArea(this))
{
    setCentralWidget(m_area);
    m_area->viewport()->installEventFilter(this);  // the label stays centred as the area resizes
    Frames().append(this);
}

TMdiFrame::~TMdiFrame()
{
    // Children still open go now, while this frame can answer their guards; the launchers
    // belong to the derived window, which is gone already, so nobody calls them any more.
    m_setters.clear();
    // The area's own destruction sends events to its viewport: none may reach this frame's filter
    // while the area is half destroyed.
    m_area->viewport()->removeEventFilter(this);
    // Deleted here, not left to QObject's parent clean-up, because closing children still use
    // members of this class.
    delete m_area;
    m_area = nullptr;
    Frames().removeAll(this);
    Frames().removeAll(nullptr);
}

TMdiFrame* TMdiFrame::MainFrame()
{
    for (const auto& frame : Frames())
        if (frame)
            return frame;
    return nullptr;
}

TMdiFrame* TMdiFrame::FrameOf(QWidget* opener)
{
    // Climbs from window to opener. The limit of 32 ends a ring of forms that opened each other; a
    // null opener skips the loop and gets the main frame.
    for (int depth = 0; opener && depth < 32; ++depth) {
        QWidget* window = opener->window();
        if (auto* frame = qobject_cast<TMdiFrame*>(window))
            return frame;
        auto* form = qobject_cast<TForm*>(window);
        if (!form || form->Opener() == opener)
            break;
        opener = form->Opener();
    }
    return MainFrame();
}

// The list is a snapshot, so closeEvent() can close children while going through it although each
// closing changes m_children.
QList<TForm*> TMdiFrame::MdiChildren() const
{
    QList<TForm*> open;
    for (const auto& child : m_children) {
        // qobject_cast, not a plain cast: a child being destroyed (a guard asking while its form
        // goes) is no TForm any more and is skipped.
        auto* form = qobject_cast<TForm*>(child.data());
        if (form && !form->IsClosed())
            open.append(form);
    }
    return open;
}

QMdiSubWindow* TMdiFrame::AddMdiChild(TForm* form, bool maximized, bool closeBox)
{
    Qt::WindowFlags flags = Qt::SubWindow;
    if (!closeBox)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    QMdiSubWindow* sub = m_area->addSubWindow(form, flags);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(form->windowTitle());
    // The system menu goes too, as it would offer Close again.
    if (!closeBox)
        sub->setSystemMenu(nullptr);
    m_children.append(form);
    // The form leaves the list before mdiChildClosed is emitted, so a slot that counts the
    // children no longer finds it.
    connect(form, &TForm::closed, this, [this, form] {
        m_children.removeAll(form);
        m_children.removeAll(nullptr);
        emit mdiChildClosed(form);
    });
    if (maximized)
        sub->showMaximized();
    else
        sub->show();
    form->show();
    m_area->setActiveSubWindow(sub);
    emit mdiChildOpened(form);
    return sub;
}

void TMdiFrame::SetNoticePanel(QLabel* panel)
{
    m_noticePanel = panel;
}

void TMdiFrame::ShowNotice(const QString& text)
{
    m_notice = text;
    if (m_noticePanel)
        m_noticePanel->setText(text);
    else
        statusBar()->showMessage(text);
}

void TMdiFrame::SetProductLabel(QWidget* label)
{
    m_productLabel = label;
    placeProductLabel();
}

void TMdiFrame::SetProductLabelVisible(bool visible)
{
    if (m_productLabel)
        m_productLabel->setVisible(visible);
}

void TMdiFrame::placeProductLabel()
{
    // The position below is in viewport coordinates, so a label with another parent is left alone.
    if (!m_productLabel || m_productLabel->parentWidget() != m_area->viewport())
        return;
    m_productLabel->adjustSize();
    const QSize room = m_area->viewport()->size() - m_productLabel->size();
    // In an 800x600 area a 200x100 label goes to (300, 250); one larger than the area starts at 0.
    m_productLabel->move(qMax(0, room.width() / 2), qMax(0, room.height() / 2));
    m_productLabel->lower();
}

bool TMdiFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (m_area && watched == m_area->viewport() && event->type() == QEvent::Resize)
        placeProductLabel();
    return QMainWindow::eventFilter(watched, event);
}

void TMdiFrame::RegisterOption(OptionRef ref, std::function<void(bool)> setEnabled)
{
    // A second registration of the same launcher replaces the first. The state already recorded is
    // not passed to the new setter.
    m_setters.insert(ref, std::move(setEnabled));
}

void TMdiFrame::RegisterOption(OptionRef ref, QAction* action)
{
    // The action may be destroyed before the frame; the setter then does nothing.
    QPointer<QAction> guarded(action);
    RegisterOption(ref, [guarded](bool enabled) {
        if (guarded)
            guarded->setEnabled(enabled);
    });
}

void TMdiFrame::SetOptionEnabled(OptionRef ref, bool enabled)
{
    // Recorded before the setter runs, so a setter that asks IsOptionEnabled() gets the new state.
    m_enabled.insert(ref, enabled);
    if (const auto setter = m_setters.value(ref))
        setter(enabled);
}

bool TMdiFrame::IsOptionEnabled(OptionRef ref) const
{
    return m_enabled.value(ref, true);
}

void TMdiFrame::CreateForm() {}
void TMdiFrame::OnInitialize() {}

void TMdiFrame::Show()
{
    if (!m_created) {
        // Set before building, so a nested Show() from either hook does not build again.
        m_created = true;
        CreateForm();
        OnInitialize();
    }
    if (!m_closed)
        show();
}

void TMdiFrame::closeEvent(QCloseEvent* event)
{
    for (TForm* child : MdiChildren())
        child->Close();
    m_area->closeAllSubWindows();
    m_closed = true;
    event->accept();
}
