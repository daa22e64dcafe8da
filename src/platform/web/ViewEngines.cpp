#include "platform/web/ViewEngines.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

ViewEngines* LoadViewEngines(QString* error)
{
    static ViewEngines* engines = nullptr;
    static QString failure;
    if (!engines && failure.isEmpty()) {
        // Beside the executable, where the build and the installation put it.
        QPluginLoader loader(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TALMIRA_WEB_ENGINES_FILE)));
        engines = qobject_cast<ViewEngines*>(loader.instance());
        if (!engines)
            failure = QStringLiteral("No se pudo cargar el visor de páginas y archivos PDF (%1): %2")
                          .arg(QStringLiteral(TALMIRA_WEB_ENGINES_FILE), loader.errorString());
    }
    if (!engines && error)
        *error = failure;
    return engines;
}
