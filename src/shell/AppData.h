#pragma once
// AppData: the state that every window of the application shares while it runs: the open company
// database, the open parameters and issuer rows, the report manager and the state of the document
// being printed. The main window fills it at start-up; other subsystems read it through
// AppData::Get(). This header knows no window.
#include <QString>
#include <QStringList>
#include <memory>

class DataSource;
class TSQLQuery;
class frReportManager;
namespace pugi {
class xml_document;
}

struct AppData {
    // Outcomes of the login left in nId_Usuario besides a user's id.
    static constexpr qint64 FirstRunUserId = 8888888;    // first-run access, every option
    static constexpr qint64 CancelledLoginId = 9999999;  // the user left the login

    static AppData& Get();
    // Releases every member (the datasets before the database they read) and starts afresh.
    // Called when the application ends and by tests between runs.
    static void Reset();

    AppData();
    ~AppData();
    AppData(const AppData&) = delete;
    AppData& operator=(const AppData&) = delete;

    std::unique_ptr<DataSource> oDataSourceDatos;      // the company database of the login
    std::unique_ptr<TSQLQuery> oDataSetParametros;     // the row of parametrosconfiguracion
    std::unique_ptr<TSQLQuery> oDataSetDatosFiscales;  // the row of datosfiscales
    std::shared_ptr<frReportManager> oFR;              // the report manager
    std::shared_ptr<pugi::xml_document> XMLSinSello;   // stamped XML of the document printed

    qint64 nId_Usuario = 0;       // logged-in user's id, FirstRunUserId or CancelledLoginId
    QString cArcCer;              // certificate file of the active pair
    QString cArcKey;              // private-key file of the active pair
    QString cSuClave;             // private-key password (parameters column CLAVE, read at start)
    QString cMonitor;             // "DISENO"/"Monitor" of CFDI.ini; beginning with "M": diagnostics
    QString cCadena;              // stamp's original string of the last stamped document
    QString cDocuSellado;         // kept for templates; nothing sets it
    bool lSi = false;             // answer of the yes/no print question
    bool lEditarUsuario = false;  // the user dialog edits (true) or adds (false)
    QStringList aMetodos;         // searched by the payment-method look-up; stays empty

    // True when the diagnostic (monitor) mode is on.
    bool MonitorMode() const { return cMonitor.startsWith(QLatin1Char('M')); }
};
