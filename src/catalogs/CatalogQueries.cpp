/*
 * Keeps the SQL of the master data together with the small functions that run it. The list openers
 * hand back an open query owned by the caller, while the look-ups read their rows at once and
 * return plain values. The SAT functions work as a chain: a displayed name gives a code through
 * SatCatalogueCode, and that code selects the rows that become entry texts.
 */
#include "catalogs/CatalogQueries.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/SQLQuery.h"
#include "shell/Parametros.h"

const char* const kClientesSql = "select * from clientes order by equivalencia";
const char* const kArticulosSql = "select * from articulos order by equivalencia";
// The name is an expression (ifnull), never a column of clientes, so the rows stay updatable.
const char* const kCuentasPredialesSql =
    "select RFC, REFERENCIA, CUENTA_PREDIAL, "
    "ifnull((select cli.NOMBRE from clientes cli where cli.RFC = cuentasprediales.RFC order by cli.rowid limit 1), '') "
    "as NOMBRE from cuentasprediales order by rfc";
const char* const kBancosSql = "select * from bancos order by clave";
const char* const kCatalogoSatSql = kSatCatalogueSql;
// The name comes from a subquery limited to one row because a join would repeat accounts: with two
// customers sharing an RFC, a join prints the account twice and this prints it once. The exists
// test drops accounts without a customer.
const char* const kCuentasPredialesListaSql =
    "select cta.RFC, "
    "(select cli.NOMBRE from clientes cli where cli.RFC = cta.RFC order by cli.rowid limit 1) as NOMBRE, "
    "cta.REFERENCIA, cta.CUENTA_PREDIAL from cuentasprediales cta "
    "where exists (select 1 from clientes cli where cli.RFC = cta.RFC) order by cta.RFC";
const char* const kPorAsignar = "(Por asignar)";

namespace {
std::unique_ptr<TSQLQuery> Opened(DataSource* db, const QString& sql)
{
    auto query = std::make_unique<TSQLQuery>(db, sql);
    query->Open();
    return query;
}
}  // namespace

std::unique_ptr<TSQLQuery> OpenDictionaryList(DataSource* db)
{
    return Opened(db,
                  QStringLiteral("select nom_variable, nom_campo, descripcion, pordefecto, Documento from "
                                 "diccionariodatos  where documento = 'DAD' order by documento, datos, nom_variable"));
}

std::unique_ptr<TSQLQuery> OpenCustomerRfcs(DataSource* db)
{
    return Opened(db, QStringLiteral("select rfc,nombre from clientes order by rfc"));
}

const QList<SatCatalogue>& SatCatalogues()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<SatCatalogue> catalogues = {
        {QStringLiteral("Aduanas"), QStringLiteral("C")},
        {QStringLiteral("Claves producto servicio"), QStringLiteral("F")},
        {QStringLiteral("Claves unidad"), QStringLiteral("G")},
        {QStringLiteral("Formas de pago"), QStringLiteral("J")},
        {QStringLiteral("Métodos de pago"), QStringLiteral("D")},
        {QStringLiteral("Monedas"), QStringLiteral("K")},
        {QStringLiteral("Países"), QStringLiteral("P")},
        {QStringLiteral("Patentes aduanales"), QStringLiteral("N")},
        {QStringLiteral("Régimenes fiscales"), QStringLiteral("R")},
        {QStringLiteral("Tipos relación"), QStringLiteral("S")},
        {QStringLiteral("Usos del CFDI"), QStringLiteral("U")},
    };
    return catalogues;
}

QStringList SatCatalogueNames()
{
    QStringList names;
    for (const SatCatalogue& c : SatCatalogues())
        names << c.name;
    return names;
}

QString SatCatalogueCode(const QString& text)
{
    // Text may continue after the name: "Monedas (SAT)" gives "K". No name here begins with
    // another; if one is added that does, the longer must be listed first or the shorter will win.
    for (const SatCatalogue& c : SatCatalogues())
        if (text.startsWith(c.name))
            return c.code;
    return {};
}

QStringList SatCatalogueTexts(DataSource& db, const QString& code)
{
    return SatCatalogItems(db, code);
}

QStringList ArticleSatEntries(DataSource& db, const QString& code, int keyLength)
{
    // The placeholder is there even when the catalogue has no rows, so the list is never empty.
    QStringList entries{QString::fromLatin1(kPorAsignar)};
    for (const QVariantList& row : db.QueryArray(QString::fromLatin1(kCatalogoSatSql), {code})) {
        // Key and description are taken by position, columns 1 and 2, so the statement's column
        // order matters. With keyLength 3, key "H87" and description " Pieza " give "H87 Pieza".
        const QString key = row.value(1).toString().left(keyLength);
        entries << key + QLatin1Char(' ') + row.value(2).toString().trimmed();
    }
    return entries;
}

std::optional<QString> CustomerNameByRfc(DataSource& db, const QString& rfc)
{
    const QVariantList row =
        db.QueryRow(QStringLiteral("select NOMBRE from clientes where RFC = ? order by rowid limit 1"), {rfc});
    // No row gives no value, whereas a customer with a blank name gives an empty string, so
    // callers can tell the two apart.
    if (row.isEmpty())
        return std::nullopt;
    return row.at(0).toString();
}
