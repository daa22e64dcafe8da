#pragma once
// Short notices: splash windows that close themselves, post-it notes, tool tips beside a
// control, a logo, a notice on the desktop, and sound. Colours are given as the classic colour
// values (0x00BBGGRR: 65535 is yellow).
#include "foundation/DialogSupport.h"

#include <QColor>
#include <QPixmap>
#include <QString>

class QWidget;

// Busy flag on; a splash window (320 by 100) with the title at the top and the text (beside the
// bitmap when one is given) vertically centred, for `seconds`; busy flag off. Returns after the
// window has closed.
void MSGWAIT(const QString& text = QString(), const QString& title = QStringLiteral("Espere un momento por favor..."),
             int seconds = 2, const QString& bitmap = QString(), const QString& soundFile = QString());

// A modal tool window (320 by 280) with black text on the colour and the bitmap; flashes 300 times
// when `flash`. Returns after the user has closed it.
void MSGPOSTIT(const QString& text = QString(), const QString& title = kKitTitle, const QString& bitmap = QString(),
               bool flash = true, int colour = 65535, const QString& soundFile = QString());

// Plays the file when its name is not empty.
void MSGSOUND(const QString& soundFile = QString());

// A splash window beside `control` (at its lower right corner for group boxes, frames, tab pages
// and grids, else at half its width and twice its height), moved up and left until it fits on the
// screen, with the title line (when given) and the text centred. A click on it, or the timer
// after `seconds`, closes it. Returns at once; the window is named "MsgToolTip".
void MSGTOOLTIP(QWidget* control, const QString& text = QString(), const QString& title = QString(), int colour = 65535,
                int seconds = 3);

// A splash window exactly the bitmap's size showing it; a left click or the timer closes it.
// Returns after it has closed.
void MSGLOGO(const QPixmap& bitmap, int seconds = 5);

// A non-modal notice (330 by 290) that belongs to the application rather than to a window, with
// the bitmap and the text; flashes 300 times when `flash`; it is shown without taking the focus.
// Returns at once; the window is named "MsgDesktop" and deletes itself when closed.
void MSGDESKTOP(const QString& text = QString(), const QString& title = kKitTitle, const QString& bitmap = QString(),
                bool flash = true);

// The colour of a classic colour value (0x00BBGGRR).
QColor ColorFromValue(int value);
