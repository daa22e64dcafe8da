/*
 * Gets the engines from the plugin through LoadProgramPlugin and, on failure, wraps the reason in
 * a Spanish message.
 */
#include "platform/web/ViewEngines.h"

#include "platform/kit/ProgramPlugins.h"

ViewEngines* LoadViewEngines(QString* error)
{
    QString why;
    ViewEngines* engines = LoadProgramPlugin<ViewEngines>(QStringLiteral(TALMIRA_WEB_ENGINES_FILE), &why);
    if (!engines && error)
        *error = QStringLiteral("No se pudo cargar el visor de páginas y archivos PDF: %1").arg(why);
    return engines;
}
