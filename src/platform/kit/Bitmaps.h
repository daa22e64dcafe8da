#pragma once
// The images that windows name ("salir", "aceptar16", "guardar", "view", "visor", ...), as icons
// of the desktop theme. Names compare without case; an unknown name gives a null icon.
#include <QIcon>
#include <QString>

QIcon Bitmap(const QString& name);
