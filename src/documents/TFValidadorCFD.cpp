/*
 * Hands SatPagesWindow its titles, the menu option and two pages, CFDI first and CFD second; each
 * page is a label, a description and the name under which its address is known, so the behaviour
 * stays in the base class.
 */
#include "documents/TFValidadorCFD.h"

#include "shell/ShellWindows.h"

TFValidadorCFD::TFValidadorCFD(QWidget* opener)
    : SatPagesWindow(opener, QStringLiteral("Validador de Comprobantes Fiscales Digitales del SAT"),
                     QStringLiteral("Validador de CFDI del SAT"),
                     {{QStringLiteral("Validador CFDI"),
                       QStringLiteral("Abre el Validador  oficlal del SAT para CFDI Ver. 3.0 y 3.2"),
                       QStringLiteral("sat_validation_url")},
                      {QStringLiteral("Validador CFD"),
                       QStringLiteral("Abre el Validador oficial del SAT para CFD Ver. 2.0 y 2.2"),
                       QStringLiteral("sat_validation_url_alt")}},
                     {OptionRef::kMenuBar, ShellWindows::MenuValidador})
{}
