#include "foundation/Sound.h"

#include "platform/kit/Paths.h"
#include "platform/web/ViewEngines.h"

#include <QCoreApplication>
#include <QFileInfo>

bool PLAYSOUND(const QString& soundFile)
{
    if (soundFile.trimmed().isEmpty() || !QCoreApplication::instance())
        return false;
    const QString path = ResolvePath(soundFile.trimmed());
    if (!QFileInfo(path).isFile())
        return false;
    // Qt Multimedia is loaded with the first sound, not at start.
    ViewEngines* engines = LoadViewEngines();
    return engines && engines->PlaySound(path);
}
