#include "shell/CompanySchema.h"

#include "platform/kit/DataSource.h"

void UpgradeCompanyDatabase(DataSource& db)
{
    // The register's index as the template creates it; it takes the place of the narrower one
    // of older templates (its first columns).
    static const QString kStatements = QStringLiteral(
        "create index if not exists controlfacturas_lista on controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, "
        "ORICONSEC, ORIFECHA, ORIHORA, CLIENTE_NOMBRE, CLIENTE_RFC, STATUS, PROFECHA, PROHORA, UUID, "
        "STATUS_DOCUMENTO, MONEDA, TIPO_CAMBIO, IMPORTE, PDRSERIE, PDRCONSEC); "
        "drop index if exists controlfacturas_registro");
    const bool shown = db.ShowErrors();
    db.SetShowErrors(false);
    db.Execute(kStatements);
    db.ClearFailure();
    db.SetShowErrors(shown);
}
