#pragma once
// Makes the shared helpers callable by name from print templates, through the report layer's
// function registry (ReportFunctions): IMPORTECONLETRA, ESCAPA, REMPLAZACARAESP, VALIDARFC,
// ASERIECONSEC, LEEXML, SUMXML, DATOSEMPRESA, DEVUELVECADENA, OBTIENEMDP, CHECKINTERNET,
// CARGAMONEDASFE_INI, CARGAMONEDASERP_INI, OBTIENENOMBREMONEDA, OBTIENESIGLASMONEDA,
// OBTIENESIGLASMONEDAFE, PLAYSOUND, MSGSOUND and EXTRAEGUARDADA (on the open company database). Missing arguments take
// the functions' defaults; lists come back as QVariantList (a currency list as a list of rows).
// Start-up calls it once; calling it again is harmless.
void RegisterFoundationReportFunctions();
