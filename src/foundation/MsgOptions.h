#pragma once
// MSGOPTIONS: a dialog 155 high with the prompt centred and one button per option (captions
// trimmed, all as wide as the widest caption plus 7, 10 apart, centred as a row). The default
// option's button has the focus; with `seconds` above 0 a timer chooses the default option.
// The result is the 1-based position of the option chosen, 0 when the dialog was closed without
// a choice.
#include "foundation/DialogSupport.h"

#include <QString>
#include <QStringList>

int MSGOPTIONS(const QString& prompt = QStringLiteral("Seleccione una opción......"), const QString& title = kKitTitle,
               const QString& bitmap = QString(), const QStringList& options = {}, int defaultOption = 1,
               int seconds = 0);

// The widths of the dialog: each button, and the whole dialog.
struct OptionsGeometry {
    int buttonWidth = 0;
    int rowWidth = 0;
    int dialogWidth = 0;
    int rowStart = 0;
};
OptionsGeometry MsgOptionsGeometry(const QString& prompt, const QString& title, const QStringList& captions,
                                   bool withBitmap);
