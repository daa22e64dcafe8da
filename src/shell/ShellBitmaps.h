#pragma once
// Images the shell draws itself (no image file is shipped); named bitmaps of buttons and menus
// come from platform/kit/Bitmaps.h.
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The application's icon (the icon resource "avek"), drawn at the usual sizes.
QIcon ApplicationIcon();
// Background of the login window ("Acceso_CFDI") and of the main window's client area
// ("Imagen_Principal_VEK"), drawn at the given size.
QPixmap LoginBackground(const QSize& size);
QPixmap MainBackground(const QSize& size);
