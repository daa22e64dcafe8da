#include "platform/kit/TForm.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>

#include "platform/kit/FlashWindow.h"
#include "platform/kit/FocusHandlers.h"
#include "platform/kit/TMdiFrame.h"
#include "platform/kit/WindowPlacement.h"

namespace {

QWidget* OpenerWindow(QWidget* opener)
{
    // The opener may be a control deep in a window, but the parent has to be its top-level window.
    // m_opener keeps the control itself.
    QWidget* w = opener ? opener : QApplication::activeWindow();
    return w ? w->window() : nullptr;
}

// A maximised child without system menu closes through its own buttons; once restored to a size of
// its own (tiled, cascaded, or by the user) it shows a title bar like any window, so it gets a
// close box and the button that maximises it again.
void GiveCloseBoxWhenRestored(QMdiSubWindow* sub)
{
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub, [sub](Qt::WindowStates, Qt::WindowStates now) {
        const Qt::WindowFlags bare = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        const Qt::WindowFlags wanted = now.testFlag(Qt::WindowMaximized) || now.testFlag(Qt::WindowMinimized)
                                           ? bare
                                           : bare | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint;
        if (sub->windowFlags() == wanted)
            return;
        const bool visible = sub->isVisible();
        sub->setWindowFlags(wanted);
        if (visible)
            sub->show();
    });
}

}  // namespace

TForm::TForm(QWidget* opener, FormKind kind)
    : QWidget(OpenerWindow(opener), Qt::Window), m_kind(kind), m_opener(opener ? opener : QApplication::activeWindow())
{
    InstallFocusHandling();
}

TForm::~TForm()
{
    // Destroying the form during ShowModal must end its loop too, or that call would keep waiting.
    if (m_modalLoop)
        m_modalLoop->quit();
}

void TForm::SetMdiStyle(bool maximized, bool closeBox)
{
    m_mdiMaximized = maximized;
    m_mdiCloseBox = closeBox;
}

TMdiFrame* TForm::Frame() const
{
    return TMdiFrame::FrameOf(m_opener);
}

void TForm::CreateForm() {}
void TForm::OnInitialize() {}
void TForm::OnDestroy() {}

void TForm::EnsureCreated()
{
    if (m_created)
        return;
    // Set before the virtual calls, so a handler that calls EnsureCreated or Show again does not
    // build the controls twice.
    m_created = true;
    CreateForm();
    OnInitialize();
}

void TForm::applyTopLevelKind()
{
    const Qt::WindowFlags type = m_kind == FormKind::Modal ? Qt::Dialog : Qt::Window;
    if (m_borderless)
        setWindowFlags(type | Qt::FramelessWindowHint);
    else if (m_kind == FormKind::Modal)
        setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
    else
        setWindowFlags(type);
    if (m_kind != FormKind::Modal)
        setAttribute(Qt::WA_DeleteOnClose);
}

void TForm::centreOverOpener()
{
    PlaceWindow(this, OpenerWindow(m_opener));
}

void TForm::Show()
{
    EnsureCreated();
    if (m_closed)
        return;  // OnInitialize closed the window
    if (m_kind == FormKind::MdiChild) {
        if (TMdiFrame* frame = Frame()) {
            m_subWindow = frame->AddMdiChild(this, m_mdiMaximized, m_mdiCloseBox);
            if (!m_mdiCloseBox)
                GiveCloseBoxWhenRestored(m_subWindow);
            return;
        }
        m_kind = FormKind::Plain;  // no frame to live in: a window of its own
    }
    applyTopLevelKind();
    centreOverOpener();
    show();
    activateWindow();
}

int TForm::ShowModal()
{
    m_kind = FormKind::Modal;
    EnsureCreated();
    if (m_closed)
        return m_modalResult;
    applyTopLevelKind();
    setWindowModality(Qt::ApplicationModal);
    centreOverOpener();
    show();
    activateWindow();
    // A handler may delete the form while the loop runs; self then becomes null and no member may
    // be touched.
    QPointer<TForm> self(this);
    // Showing can already close the window (an initialise handler, a scripted answer); a loop
    // started after that would never be told to quit.
    if (m_closed)
        return m_modalResult;
    QEventLoop loop;
    m_modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (!self)
        return 0;
    m_modalLoop = nullptr;
    return m_modalResult;
}

void TForm::Close()
{
    if (m_subWindow)
        m_subWindow->close();
    else
        close();
}

void TForm::CloseWith(int modalResult)
{
    m_modalResult = modalResult;
    Close();
}

void TForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (!m_closed) {
        m_closed = true;
        OnDestroy();
        emit closed();
    }
    if (m_subWindow)
        m_subWindow->close();  // a no-op when the sub-window started the close
    if (m_modalLoop)
        m_modalLoop->quit();
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    // Escape reached the window (no control took it): a dialog closes as by its close box.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_kind == FormKind::Modal) {
        event->accept();
        Close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm::FlashForm(int nCount)
{
    FlashWindow(this, nCount);
}

void TForm::SetLeaveHandler(QWidget* control, std::function<bool()> validate)
{
    ::SetLeaveHandler(control, std::move(validate));
}

void TForm::SetEnterHandler(QWidget* control, std::function<void()> handler)
{
    ::SetEnterHandler(control, std::move(handler));
}

void TForm::SetDefaultButton(QPushButton* button)
{
    // Clears the other defaults first, so one button at most stays default; null leaves none.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b != button && b->isDefault())
            b->setDefault(false);
    if (button)
        button->setDefault(true);
}

QMdiSubWindow* TForm::SubWindow() const
{
    return m_subWindow;
}
