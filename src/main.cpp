// TALMIRA: start-up. Registers what each option of the main window opens, then runs MAIN.
//
// This is the one place where windows are registered with the main window: a window that can
// be opened from an option list or the menu adds one line below, with its header above.
//   ShellWindows::Register<TFWindow>();   // option lists, at the option TFWindow::kOption names
//   ShellWindows::RegisterMenu(ShellWindows::MenuAcercaDe, ShellWindows::OpenModal<TFAcercaDe>());
// An option without an opener stays disabled. The window tests build this file without main()
// (TALMIRA_WINDOWS_ONLY) and open every window registered here.
#include "shell/MAIN.h"
#include "addenda/TFConfigAdendas.h"
#include "capture/TFCapturaDirecta.h"
#include "catalogs/TFCatalogos.h"
#include "catalogs/TFDiccionarioDatos.h"
#include "catalogs/TFSeriesFolios.h"
#include "documents/DocumentPipeline.h"
#include "documents/DocumentsReportFunctions.h"
#include "documents/TFGestionDocumentos.h"
#include "documents/TFValidadorCFD.h"
#include "issuer/TFDatosFiscales.h"
#include "issuer/TFPACs.h"
#include "issuer/TFVerCertificados.h"
#include "payments/TFCapturaPago.h"
#include "payments/TFCapturaPagoM.h"
#include "receipts/TFCapturaArre.h"
#include "receipts/TFCapturaHono.h"
#include "reports/TFDisenaDocu.h"
#include "reports/TFReporteDocumentos.h"
#include "shell/ShellApplication.h"
#include "shell/ShellWindows.h"
#include "shell/TFAcercaDe.h"
#include "shell/TFGestionEmpresas.h"
#include "shell/TFParametros.h"
#include "shell/TFSeguridad.h"

void RegisterApplicationWindows()
{
    using namespace ShellWindows;
    Register<TFCapturaDirecta>();
    Register<TFCapturaHono>();
    Register<TFCapturaArre>();
    Register<TFCapturaPago>();
    RegisterPaymentSubItem(OpenNew<TFCapturaPagoM>());
    Register<TFGestionDocumentos>();
    Register<TFReporteDocumentos>();
    Register<TFVerCertificados>();
    Register<TFSeriesFolios>();
    Register<TFDatosFiscales>();
    Register<TFDisenaDocu>();
    Register<TFCatalogos>();
    Register<TFSeguridad>();
    Register<TFParametros>();
    Register<TFDiccionarioDatos>();
    Register<TFPACs>();
    Register<TFGestionEmpresas>();
    Register<TFConfigAdendas>();
    RegisterMenu(MenuValidador, OpenNew<TFValidadorCFD>());
    RegisterMenu(MenuAcercaDe, OpenModal<TFAcercaDe>());
}

#ifndef TALMIRA_WINDOWS_ONLY
int main(int argc, char** argv)
{
    // The embedded web views share the application's graphics context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ShellApplication application(argc, argv);
    RegisterApplicationWindows();
    // Stamped documents that an earlier run could not store are stored, or named, at start.
    ShellWindows::RegisterStartTask([] { DocumentPipeline(PipelineEnvironment::FromAppData()).StoreWaiting(); });
    RegisterDocumentsReportFunctions();
    return MAIN();
}
#endif
