#pragma once
// The images that windows name ("salir", "aceptar16", "guardar", "view", "visor", ...), as icons
// of the desktop theme. Names compare without case; an unknown name gives a null icon.
#include <QIcon>
#include <QString>

QIcon Bitmap(const QString& name);
// A short caption for a button whose image the desktop has no picture for ("agregar" ->
// "Agregar", "docfiscaldigital" -> "Generar"); empty for a name it does not know.
QString BitmapCaption(const QString& name);
