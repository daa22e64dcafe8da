#pragma once
// The single non-modal wait window shown around long work.
//
// WAITON switches the busy flag on and shows the wait window with the title at its top and the
// text centred below it, or, when it is already open, only replaces title and text, takes the new
// width and centres it again (its height stays). WAITOFF closes and forgets it and switches the
// busy flag off; without a wait window it only switches the flag off.
//
// Width: the widest of the text's lines (split at line breaks and wrapped at 79 characters) and
// the title in the application's font, plus 60 (the main window's client width minus 60 when that
// reaches the screen's width); the window is 30 wider and 4.5 line heights high, a line being 1.2
// times the height of the title.
#include <QString>

class QWidget;

void WAITON(const QString& text = QString(), const QString& title = QStringLiteral("Espere un momento por favor..."));
void WAITOFF();

// As WAITON; a wait window that this call creates is 40 pixels taller, with a smooth progress
// bar from 0 to `maximum` below the text (WaitOnMeter(), advanced by WaitOnMeterStep()). Every
// call forgets the bar it had before; WAITOFF closes it with the window.
void WAITONMETER(const QString& text = QString(),
                 const QString& title = QStringLiteral("Espere un momento por favor..."), int maximum = 100);
class QProgressBar;
QProgressBar* WaitOnMeter();  // nullptr when the last call did not create one
void WaitOnMeterStep();       // advances the bar by a hundredth of its maximum

// The open wait window, nullptr when there is none; its labels are named "title" and "text".
QWidget* WaitWindow();

// The text's lines as the width rule measures them: split at line breaks, each wrapped at 79
// characters.
QStringList WaitTextLines(const QString& text);

// WAITON for the lifetime of a scope: WAITOFF runs however the scope is left.
class WaitGuard {
public:
    explicit WaitGuard(const QString& text = QString(),
                       const QString& title = QStringLiteral("Espere un momento por favor..."))
    {
        WAITON(text, title);
    }
    ~WaitGuard() { WAITOFF(); }
    WaitGuard(const WaitGuard&) = delete;
    WaitGuard& operator=(const WaitGuard&) = delete;
};
