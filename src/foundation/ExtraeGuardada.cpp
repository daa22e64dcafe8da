#include "foundation/ExtraeGuardada.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/Picture.h"

#include <QDate>
#include <sqlite3.h>

namespace {

// False when `sql` holds a statement that writes to the database or more than one statement.
// Text that does not compile passes, so that running it reports the error as usual.
bool mayRun(DataSource* dataSource, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    const DataSource::Use use(*dataSource);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(dataSource->Handle(), text.constData(), int(text.size()), &stmt, &tail) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return true;
    }
    const bool readOnly = !stmt || sqlite3_stmt_readonly(stmt) != 0;
    sqlite3_finalize(stmt);
    const QByteArray rest = QByteArray(tail).trimmed();
    return readOnly && (rest.isEmpty() || rest == ";");
}

}  // namespace

QString ExtractionValue(DataSource* dataSource, const QString& query, const QString& condition)
{
    // Joined before the check, so the condition is examined too. Trimming drops the query's
    // trailing blanks, so the condition brings its own leading blank.
    const QString sql = query.trimmed() + condition;
    if (!dataSource || !mayRun(dataSource, sql))
        return {};
    const QVariant value = dataSource->QueryValue(sql);
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return FormatPicture(Decimal::fromVariant(value), QStringLiteral("########.######")).trimmed();
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default:
        return value.toString().trimmed();
    }
}

void EXTRAEGUARDADA(const QString& documentKey, DataSource* dataSource, const QString& condition)
{
    if (!dataSource)
        return;
    // Columns are read by position below: 1 is NOM_CAMPO, 2 is CONSULTA_EXTRACCION. Keep the order
    // of the SELECT in step with them.
    const QList<QVariantList> rows = dataSource->QueryArray(
        QStringLiteral("SELECT NOM_VARIABLE, NOM_CAMPO, CONSULTA_EXTRACCION, PORDEFECTO FROM diccionariodatos "
                       "WHERE datos = 'Unico' AND documento = 'DAD'"));
    for (const QVariantList& row : rows) {
        const QString query = row.value(2).toString();
        if (query.trimmed().isEmpty())
            continue;
        const QString value = ExtractionValue(dataSource, query, condition);
        dataSource->Execute(
            QStringLiteral("INSERT INTO datosadicionales (ID_DOCUMENTO, ETIQUETA, VALOR) VALUES (?, ?, ?)"),
            {documentKey.trimmed(), row.value(1).toString().trimmed(), value},
            QStringLiteral("Error al insertar Datos Adicionales: "));
    }
}
