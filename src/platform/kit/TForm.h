#pragma once
// TForm: the window class every window of the application derives from.
//
// A window class sets its kind in its constructor, takes its input in data members set by the
// caller, and builds its controls in CreateForm(), which runs once, the first time the window is
// shown, followed by OnInitialize(). The three kinds:
//   MdiChild  lives in the MDI frame of its opener; opens maximised with no system menu and no
//             close box (SetMdiStyle changes that); closes through its own buttons (Close()).
//   Modal     ShowModal(): centred over its opener, no minimise or maximise box; returns when it
//             closes, with ModalResult(); Escape closes it as its close box does. The caller owns
//             the object and reads its members after.
//   Plain     Show(): non-modal, centred, with its close box.
// A window that has not been given a size takes the one its layout asks for; no window opens
// larger than the screen's available area, and it is centred once its size is known.
// MDI children and plain windows delete themselves once closed; modal windows do not.
#include <QPointer>
#include <QWidget>
#include <functional>

class QEventLoop;
class QMdiSubWindow;
class QPushButton;
class TMdiFrame;

enum class FormKind { MdiChild, Modal, Plain };

class TForm : public QWidget {
    Q_OBJECT
public:
    // `opener` is the window (or a control of the window) that opens this one; without one the
    // active window is taken.
    explicit TForm(QWidget* opener = nullptr, FormKind kind = FormKind::Modal);
    ~TForm() override;

    FormKind Kind() const { return m_kind; }
    void SetKind(FormKind kind) { m_kind = kind; }
    // MDI children only: maximised or at their own size, with or without their close box.
    void SetMdiStyle(bool maximized, bool closeBox);
    bool MdiMaximized() const { return m_mdiMaximized; }
    bool MdiCloseBox() const { return m_mdiCloseBox; }

    // A window without border or title bar (so without system menu or close box), shown as its
    // kind says; set before the window is shown.
    void SetBorderless(bool borderless) { m_borderless = borderless; }
    bool Borderless() const { return m_borderless; }

    QWidget* Opener() const { return m_opener; }
    // The MDI frame this window belongs to: its opener's, else the application's main frame.
    TMdiFrame* Frame() const;
    QMdiSubWindow* SubWindow() const;

    void Show();  // returns at once (a modal-kind window is then shown without waiting)
    int ShowModal();
    void Close();
    // Closes a modal window with the given result.
    void CloseWith(int modalResult);
    void SetModalResult(int result) { m_modalResult = result; }
    int ModalResult() const { return m_modalResult; }

    bool IsCreated() const { return m_created; }
    bool IsClosed() const { return m_closed; }
    // Runs CreateForm() and OnInitialize() unless they have run.
    void EnsureCreated();

    // Flashes the caption and the task-bar button nCount times, 200 ms apart.
    void FlashForm(int nCount = 10);

    // Focus helpers of the window's controls (see FocusHandlers.h).
    void SetLeaveHandler(QWidget* control, std::function<bool()> validate);
    void SetEnterHandler(QWidget* control, std::function<void()> handler);
    // The button that Enter presses; while it is enabled and visible Enter does not move the focus.
    void SetDefaultButton(QPushButton* button);

signals:
    void closed();  // once, when the window has closed

protected:
    virtual void CreateForm();
    virtual void OnInitialize();
    // The window is closing (before `closed`).
    virtual void OnDestroy();
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyTopLevelKind();
    void centreOverOpener();

    FormKind m_kind;
    QPointer<QWidget> m_opener;
    QPointer<QMdiSubWindow> m_subWindow;
    QEventLoop* m_modalLoop = nullptr;
    int m_modalResult = 0;
    bool m_mdiMaximized = true;
    bool m_mdiCloseBox = false;
    bool m_created = false;
    bool m_closed = false;
    bool m_borderless = false;
};
