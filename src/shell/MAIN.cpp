/*
 * Runs the program from setup to teardown; shared state, report functions and language are
 * prepared first, because the main window created afterwards runs the login.
 */
#include "shell/MAIN.h"

#include "foundation/FoundationReportFunctions.h"
#include "platform/kit/FocusHandlers.h"
#include "platform/kit/SpanishLanguage.h"
#include "shell/AppData.h"
#include "shell/Login.h"
#include "shell/ShellBitmaps.h"
#include "shell/StartUp.h"
#include "shell/TFPrincipal.h"

#include <QApplication>

int MAIN()
{
    AppData& app = AppData::Get();  // also gives the shared helpers their view of it
    RegisterFoundationReportFunctions();
    app.cMonitor.clear();
    app.aMetodos.clear();
    app.cMonitor = ReadMonitorSetting(CfdiIniPath());

    SetEnterMovesFocus(true);
    UseSpanishLanguage();
    QApplication::setApplicationName(QStringLiteral("TALMIRA"));
    QApplication::setWindowIcon(ApplicationIcon());

    int exitCode = 0;
    {
        // The inner scope destroys the window before AppData is reset. A cancelled login skips the
        // message loop and leaves the exit code 0.
        TFPrincipal principal;
        principal.Show();
        if (!principal.LoginCancelled() && principal.isVisible())
            exitCode = QApplication::exec();
    }
    AppData::Reset();
    return exitCode;
}
