/*
 * Builds the select statements behind the capture windows' pickers and returns each query already
 * open, owned by the caller. The public methods differ in statement and search column; Opened()
 * adds the filter, binds the text and opens the query.
 */
#include "documents/CaptureLookups.h"

#include "platform/kit/SQLQuery.h"

namespace {

// The filter is appended as a "where", so a statement passed with a search text must not already
// have a where or an order by. Only `contains` is bound; `column` becomes part of the SQL and has
// to be a fixed name.
std::unique_ptr<TSQLQuery> Opened(DataSource* db, QString sql, const QString& column, const QString& contains)
{
    QVariantList params;
    if (!contains.isEmpty()) {
        // instr compares literally, so "%" and "_" in the typed text are ordinary characters, as
        // they would not be with "like".
        sql += QStringLiteral(" where instr(") + column + QStringLiteral(", ?) > 0");
        params << contains;
    }
    auto query = std::make_unique<TSQLQuery>(db, sql, params);
    query->Open();
    return query;
}

}  // namespace

std::unique_ptr<TSQLQuery> CaptureLookups::Customers(DataSource* db, const QString& nameContains)
{
    return Opened(db,
                  QStringLiteral("select EQUIVALENCIA, NOMBRE, RFC, CALLE, NUM_EXTERIOR, NUM_INTERIOR, COLONIA, "
                                 "CODIGO_POSTAL, LOCALIDAD, MCPIO_DELEGA, ESTADO, PAIS, MET_PAGO, NUM_CUENTA, FOPASAT, "
                                 "USOCFDI, BANCO, CTABANCO, RFCBANCO from clientes"),
                  QStringLiteral("NOMBRE"), nameContains);
}

namespace {
const QString kArticles =
    QStringLiteral("select EQUIVALENCIA, DESCRIPCION as NOMBRE, UNIDAD, PRECIO, CLPRSAT, CLUNSAT from articulos");
}

std::unique_ptr<TSQLQuery> CaptureLookups::Articles(DataSource* db, const QString& codeContains)
{
    return Opened(db, kArticles, QStringLiteral("EQUIVALENCIA"), codeContains);
}

std::unique_ptr<TSQLQuery> CaptureLookups::ArticlesDescribed(DataSource* db, const QString& descriptionContains)
{
    // Filters on the real column, not on its alias NOMBRE.
    return Opened(db, kArticles, QStringLiteral("DESCRIPCION"), descriptionContains);
}

std::unique_ptr<TSQLQuery> CaptureLookups::StoredUuids(DataSource* db)
{
    // This statement ends in an order by, so the search text must stay empty.
    return Opened(db,
                  QStringLiteral("select ORISERIE as EQUIVALENCIA, ORICONSEC as NOMBRE, UUID as PRECIO "
                                 "from controlfacturas order by rowid"),
                  QString(), QString());
}
