#pragma once
// Start-up steps that need no window: the diagnostic switch of CFDI.ini and the shared members
// that the main window creates once the login has opened the company database.
#include <QString>

struct AppData;

// "DISENO"/"Monitor" of the given CFDI.ini; empty when the file, section or key is missing.
QString ReadMonitorSetting(const QString& iniPath);

// Creates the members read by every subsystem: the report manager, the active certificate's
// files, the open parameters row with its private-key password and the open issuer row.
// Needs app.oDataSourceDatos; a failing statement is reported by the data source and leaves its
// member empty.
void CreateSharedMembers(AppData& app);
