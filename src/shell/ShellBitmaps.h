#pragma once
// Images of the shell's windows by the names the windows give them: desktop-theme standard icons
// and a few images drawn here (no image file is shipped).
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The icon of a named bitmap ("salir", "aceptar16", "doc_1", ...); a null icon for other names.
QIcon ShellBitmap(const QString& name);
// The application's icon.
QIcon ApplicationIcon();
// Background of the login window ("Acceso_CFDI") and of the main window's client area
// ("Imagen_Principal_VEK"), drawn at the given size.
QPixmap LoginBackground(const QSize& size);
QPixmap MainBackground(const QSize& size);
