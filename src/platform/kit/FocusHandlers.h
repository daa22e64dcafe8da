#pragma once
// Focus behaviour shared by every window:
//  - the Enter key moves the focus to the next control of the window (an application switch),
//    unless the window has an enabled, visible default button, which Enter then presses;
//  - a control's leave handler validates it when the focus moves to another control of the same
//    window; a handler that refuses (returns false) sends the focus back to its control;
//  - a control's enter handler runs whenever the focus reaches it from another control of the
//    same window (not when the window itself becomes active again).
// "The window" of a control is its MDI child when it lives in one, else its top-level window.
#include <functional>

class QPushButton;
class QWidget;

void SetEnterMovesFocus(bool on);
bool EnterMovesFocus();

// Installs the key and focus watcher (idempotent). Every TForm does it when it is built.
void InstallFocusHandling();

// The window a control belongs to for focus purposes (its MDI sub-window or its top-level window).
QWidget* FocusScope(QWidget* control);
// The next control after `from` in the tab order of its window that can take the focus,
// wrapping round at the end; nullptr when there is none.
QWidget* NextFocusControl(QWidget* from);
// The enabled, visible default button of the window of `control`, nullptr when none.
QPushButton* DefaultButtonOf(QWidget* control);

// Handlers are kept until the control is destroyed; an empty function removes one.
void SetLeaveHandler(QWidget* control, std::function<bool()> validate);
void SetEnterHandler(QWidget* control, std::function<void()> handler);
