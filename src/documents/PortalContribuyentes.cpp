/*
 * Sets up a one-page SatPagesWindow whose address comes from the setting "sat_help_url"; the base
 * class does all the work.
 */
#include "documents/PortalContribuyentes.h"

#include "shell/ShellWindows.h"

PortalContribuyentes::PortalContribuyentes(QWidget* opener)
    : SatPagesWindow(opener, QStringLiteral("Portal de Contribuyentes"), QStringLiteral("Portal Contribuyentes"),
                     {{QStringLiteral("Portal"), QString(), QStringLiteral("sat_help_url")}},
                     {OptionRef::kMenuBar, ShellWindows::MenuPortal})
{}
