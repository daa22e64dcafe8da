#include "shell/CompanySchema.h"

#include "platform/kit/DataSource.h"

#include <QStringList>

void UpgradeCompanyDatabase(DataSource& db)
{
    // Each as the template creates it, run alone, so that one an older table cannot take leaves
    // the others to run.
    static const QStringList kStatements = {
        // The register's index; it takes the place of the narrower one of older templates (its
        // first columns).
        QStringLiteral("create index if not exists controlfacturas_lista on controlfacturas (TIPODOCUMENTO, ORIGEN, "
                       "ORISERIE, ORICONSEC, ORIFECHA, ORIHORA, CLIENTE_NOMBRE, CLIENTE_RFC, STATUS, PROFECHA, "
                       "PROHORA, UUID, STATUS_DOCUMENTO, MONEDA, TIPO_CAMBIO, IMPORTE, PDRSERIE, PDRCONSEC); "
                       "drop index if exists controlfacturas_registro"),
        // The series-and-folio look-up's index (origin, trimmed series, folio as a number).
        QStringLiteral("create index if not exists controlfacturas_folio on controlfacturas (ORIGEN, "
                       "trim(ORISERIE, ' ' || char(9, 10, 11, 12, 13)), cast(ORICONSEC as integer), STATUS, "
                       "ORISERIE, ORICONSEC)"),
        // A stamped document's UUID, looked up before its row is stored.
        QStringLiteral("create index if not exists controlfacturas_uuid on controlfacturas (UUID)"),
    };
    const bool shown = db.ShowErrors();
    db.SetShowErrors(false);
    for (const QString& statement : kStatements) {
        db.Execute(statement);
        db.ClearFailure();
    }
    db.SetShowErrors(shown);
}
