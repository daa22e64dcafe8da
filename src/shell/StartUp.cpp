#include "shell/StartUp.h"

#include "foundation/ActiveCertificate.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/IniFile.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "shell/AppData.h"
#include "shell/ParameterSecrets.h"

namespace {

// A dataset that stays open while the application runs; reopened when it is open already, and
// made anew over the company database that is open now when it was made over another one.
void OpenSharedRow(std::unique_ptr<TSQLQuery>& dataset, DataSource* db, const QString& sql)
{
    if (!dataset || dataset->Source() != db)
        dataset = std::make_unique<TSQLQuery>(db, sql);
    if (dataset->IsOpen())
        dataset->Close();
    dataset->Open();
}

}  // namespace

QString ReadMonitorSetting(const QString& iniPath)
{
    return IniFile(iniPath).ReadString(QStringLiteral("DISENO"), QStringLiteral("Monitor"));
}

void CreateSharedMembers(AppData& app)
{
    DataSource* db = app.oDataSourceDatos.get();
    if (!db)
        return;
    app.XMLSinSello.reset();
    app.cCadena.clear();
    app.cDocuSellado.clear();

    const ActiveCertificate active = ReadActiveCertificate(*db).value_or(ActiveCertificate{});
    app.cArcCer = active.certificate;
    app.cArcKey = active.key;

    OpenSharedRow(app.oDataSetParametros, db, QStringLiteral("select * from parametrosconfiguracion"));
    // Protected when this system wrote it; in clear when an older installation did.
    bool opened = true;
    app.cSuClave = RevealSecret(app.oDataSetParametros->FieldGet(QStringLiteral("CLAVE")).toString(),
                                QStringLiteral("CLAVE"), &opened);
    if (!opened)
        MsgAlert(QStringLiteral("La contraseña de la llave privada guardada no se puede leer con la clave de "
                                "cifrado de esta instalación; captúrela de nuevo en Parámetros."));
    OpenSharedRow(app.oDataSetDatosFiscales, db, QStringLiteral("select * from datosfiscales"));
}
