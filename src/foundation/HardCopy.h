#pragma once
#include <QString>

class QWidget;

// Prints a picture of `window` (nullptr: the whole screen) on one landscape page, the job named
// by the title, with a maximised preview when `preview` (else straight to the printer).
void HARDCOPY(QWidget* window = nullptr, bool preview = true,
              const QString& title = QStringLiteral("Impresión de pantalla"));
