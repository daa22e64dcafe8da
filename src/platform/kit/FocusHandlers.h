#pragma once
// Focus behaviour shared by every window:
//  - the Enter key moves the focus to the next control of the window (an application switch),
//    unless the window has an enabled, visible default button, which Enter then presses;
//  - a control's leave handler validates it when the focus moves to another control of the same
//    window; a handler that refuses (returns false) sends the focus back to its control;
//  - a control's enter handler runs whenever the focus reaches it from another control of the
//    same window (not when the window itself becomes active again);
//  - a leave handler never holds the user back on the way out: the focus moving to an exit
//    control ("&Salir", "&Cancelar"), Escape and closing the window run no leave handler;
//  - Tab and Shift+Tab visit the controls of a window in reading order (ReadingOrder), groups
//    and panels included, wherever the window created them; a grid is one stop (its cell
//    editors keep Tab for moving between cells) and a memo passes Tab on;
//  - the mouse wheel changes a drop-down, spin box or date field only while it has the focus;
//    otherwise the wheel scrolls whatever holds the control.
// "The window" of a control is its MDI child when it lives in one, else its top-level window.
#include <QList>
#include <functional>

class QPushButton;
class QWidget;

void SetEnterMovesFocus(bool on);
bool EnterMovesFocus();

// Installs the key and focus watcher (idempotent). Every TForm does it when it is built.
void InstallFocusHandling();

// The window a control belongs to for focus purposes (its MDI sub-window or its top-level window).
QWidget* FocusScope(QWidget* control);
// The window of a control for focus purposes as a widget: the form inside an MDI sub-window,
// else the top-level window.
QWidget* FocusForm(QWidget* control);
// The controls of `form` that take the focus by Tab, in reading order: the window's layouts top
// to bottom and left to right (a grid row by row, a form layout label then field), each group
// box or panel where it stands, widgets placed without a layout by their position, and last
// any control no layout holds. Hidden and disabled controls are listed too.
QList<QWidget*> ReadingOrder(QWidget* form);
// The next control after `from` in reading order that can take the focus now (visible and
// enabled), wrapping round at the end; `backwards` goes the other way. nullptr when none.
QWidget* NextFocusControl(QWidget* from, bool backwards = false);
// An exit control: a button captioned "&Salir", "&Cancelar" or "&Cerrar", or one marked so.
// The focus moving to it runs no leave handler.
bool IsExitControl(const QWidget* control);
void MarkAsExitControl(QWidget* control, bool exit = true);
// The enabled, visible default button of the window of `control`, nullptr when none.
QPushButton* DefaultButtonOf(QWidget* control);

// Handlers are kept until the control is destroyed; an empty function removes one.
void SetLeaveHandler(QWidget* control, std::function<bool()> validate);
// A grid with this property true keeps Tab and Backtab for moving between its cells, as a cell
// editor does; other grids are one control in the window's Tab order.
inline constexpr char kTabMovesBetweenCells[] = "tabMovesBetweenCells";
void SetEnterHandler(QWidget* control, std::function<void()> handler);

// While an object of this class lives no leave handler runs (tests that walk a window's
// controls without filling them in).
class LeaveChecksPaused {
public:
    LeaveChecksPaused();
    ~LeaveChecksPaused();
    LeaveChecksPaused(const LeaveChecksPaused&) = delete;
    LeaveChecksPaused& operator=(const LeaveChecksPaused&) = delete;
};
