#pragma once
// MSGMEMO: a modal text viewer (800 by 600, centred over the active window) with the text in a
// memo, read-only unless `editable`, and an accept button. Accept gives the memo's text; closing
// the window any other way gives the text it was given.
#include "foundation/DialogSupport.h"

#include <QString>

QString MSGMEMO(const QString& text, const QString& title = kKitTitle, bool editable = false);
