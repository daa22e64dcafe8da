// Seed rows of the company database template: the SAT catalogues under their one-letter codes,
// the parameters row, the issuer and regime rows, the permission options and the print
// templates.
#include "platform/kit/DataSource.h"
#include "support/TestCompany.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// GoogleTest builds a new fixture object for each test, so each one works on its own TestCompany
// and its own connection and can't see another test's changes.
class TemplateSeed : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use db
        // without checking it for null.
        ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
        db = DataSource::Open(company.DatabasePath());
        ASSERT_TRUE(db);
    }
    // Returns the first column of the result as text, in the order the query gives. A null turns
    // into an empty string, so callers can't tell the two apart.
    QStringList Column(const QString& sql, const QVariantList& params = {})
    {
        QStringList values;
        for (const QVariantList& row : db->QueryArray(sql, params))
            values << row.value(0).toString();
        return values;
    }
    // The sort order matters to the comparison with the schema file, which joins this list and
    // sets it beside one sorted by QStringList::sort.
    QStringList Keys(const char* code)
    {
        return Column(QStringLiteral("select clave from catalogosat where cvetab = ? order by clave"),
                      {QString::fromLatin1(code)});
    }
    TestCompany company;
    // Declared after company, so it is destroyed first: the connection closes before TestCompany
    // clears its folder away.
    std::unique_ptr<DataSource> db;
};

// The keys that documents, defaults and the catalogue window rely on, per catalogue code.
struct CatalogueCase {
    const char* code;
    const char* name;
    // Keys that must be present, not the full list; extra rows in the catalogue pass. An empty
    // list, as for N, still demands at least one row and no repeated key.
    QStringList keys;
};

const CatalogueCase kCatalogues[] = {
    {"C", "Aduanas", {"01", "16", "24", "43", "47", "48", "52"}},
    {"F", "Claves producto servicio", {"01010101", "84111506", "80131500", "43211507"}},
    {"G", "Claves unidad", {"ACT", "H87", "E48", "KGM", "LTR", "MTR", "XBX"}},
    {"J", "Formas de pago", {"01", "02", "03", "04", "28", "99"}},
    {"D", "Métodos de pago", {"PUE", "PPD"}},
    {"K", "Monedas", {"MXN", "USD", "EUR", "XXX"}},
    {"P", "Países", {"MEX", "USA", "CAN", "ESP", "ZZZ"}},
    {"N", "Patentes aduanales", {}},
    {"R", "Régimenes fiscales", {"601", "603", "606", "612", "621", "626"}},
    {"S", "Tipos relación", {"01", "02", "03", "04", "05", "06", "07"}},
    {"U", "Usos del CFDI", {"G01", "G02", "G03", "I01", "D01", "P01"}},
};

TEST_F(TemplateSeed, EveryCatalogueHoldsTheKeysInUse)
{
    // The checks inside are EXPECTs, so one run reports the gaps of all catalogues instead of
    // stopping at the first.
    for (const CatalogueCase& c : kCatalogues) {
        const QStringList keys = Keys(c.code);
        EXPECT_FALSE(keys.isEmpty()) << c.name << " is empty";
        for (const QString& key : c.keys)
            EXPECT_TRUE(keys.contains(key)) << c.name << " lacks " << key.toStdString();
        // The set drops repeats, so the sizes differ as soon as a key occurs twice: 01, 01, 02
        // gives 2 against 3.
        EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size()) << c.name << " repeats a key";
    }
    // The loop can't notice a catalogue whose code is absent from kCatalogues; this line does. A
    // new code has to be added to both the table and this literal.
    EXPECT_EQ(
        Column(QStringLiteral("select distinct cvetab from catalogosat order by cvetab")).join(u',').toStdString(),
        "C,D,F,G,J,K,N,P,R,S,U");
}

TEST_F(TemplateSeed, CatalogueEntriesAreKeyAndDescriptionWithoutStrayBlanks)
{
    // Readers join key and description with one blank and take the key back from the front.
    const QRegularExpression shapes[] = {QRegularExpression(QStringLiteral("^[0-9A-Z]{2,8}$"))};
    for (const QVariantList& row :
         db->QueryArray(QStringLiteral("select cvetab, clave, descripcion from catalogosat"))) {
        const QString code = row[0].toString(), key = row[1].toString(), description = row[2].toString();
        // The pattern admits no blank inside a key, so the first blank of a joined entry ends the
        // key. "01" and "43211507" match; "1" is too short and "g01" has a small letter.
        EXPECT_TRUE(shapes[0].match(key).hasMatch()) << code.toStdString() << " key '" << key.toStdString() << "'";
        // A leading blank here would put two blanks between key and description in the joined
        // entry, and a lookup by the whole text would then miss it.
        EXPECT_EQ(description.trimmed(), description) << code.toStdString() << " " << key.toStdString();
        if (code != QLatin1String("N")) {  // the patents catalogue has no descriptions
            EXPECT_FALSE(description.isEmpty()) << code.toStdString() << " " << key.toStdString();
        }
    }
    // Gives one "code:shortest-longest" item per catalogue, so F:8-8 says that all its keys have
    // eight characters. C, G and N are left out and are held only to the two to eight characters
    // of the pattern above.
    const QStringList lengths = Column(
        QStringLiteral("select cvetab || ':' || min(length(clave)) || '-' || max(length(clave)) from catalogosat "
                       "where cvetab in ('F', 'J', 'D', 'K', 'P', 'R', 'U', 'S') group by cvetab order by cvetab"));
    EXPECT_EQ(lengths.join(u' ').toStdString(), "D:3-3 F:8-8 J:2-2 K:3-3 P:3-3 R:3-3 S:2-2 U:3-3");
}

// The small catalogues are seeded whole: the keys the published catalogue schema enumerates.
TEST_F(TemplateSeed, SmallCataloguesMatchThePublishedEnumerations)
{
    QFile xsd(QStringLiteral(TALMIRA_SHARED_DIR "/sat/xml/catalogos/catCFDI.xsd"));
    // Without the schema file there is nothing to compare with, so the test counts as skipped
    // rather than failed. GTEST_SKIP returns at once and nothing below runs.
    if (!xsd.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the tax authority's catalogue schema is not in " TALMIRA_SHARED_DIR;
    const QString text = QString::fromUtf8(xsd.readAll());
    const struct {
        const char* type;
        const char* code;
    } published[] = {{"c_FormaPago", "J"},
                     {"c_MetodoPago", "D"},
                     {"c_RegimenFiscal", "R"},
                     {"c_TipoRelacion", "S"},
                     {"c_UsoCFDI", "U"}};
    for (const auto& p : published) {
        // The closing quote is part of the search text, so a type whose name merely begins with
        // this one doesn't match.
        const qsizetype start = text.indexOf(QStringLiteral("name=\"%1\"").arg(QLatin1String(p.type)));
        ASSERT_GE(start, 0) << p.type;
        // The search for the end tag starts at the type's name, which keeps the slice to this one
        // type. Without that limit the enumerations of the types after it would be collected too.
        const qsizetype end = text.indexOf(QStringLiteral("</xs:simpleType>"), start);
        QStringList keys;
        const QRegularExpression enumeration(QStringLiteral("<xs:enumeration value=\"([^\"]+)\""));
        for (auto it = enumeration.globalMatch(text.mid(start, end - start)); it.hasNext();)
            keys << it.next().captured(1);
        // The schema may list its values in another order than the query, so both sides are sorted
        // before they are joined.
        keys.sort();
        // Comparing the joined lists checks both directions: a key lacking in the seed and a key
        // unknown to the schema each fail, and the message shows the two lists in full.
        EXPECT_EQ(Keys(p.code).join(u',').toStdString(), keys.join(u',').toStdString()) << p.type;
    }
}

TEST_F(TemplateSeed, ParametersRowLetsAFirstInvoiceThrough)
{
    // The query below has no where clause, so it is clear which row it reads only while the table
    // holds exactly one.
    ASSERT_EQ(db->QueryValue(QStringLiteral("select count(*) from parametrosconfiguracion")).toLongLong(), 1);
    // The checks below address these columns by position: 0 to 5 are the folders, 6 to 8 the
    // catalogue defaults, 9 to 11 single settings and 12 to 14 the secrets. A column put in the
    // middle shifts all the indexes after it.
    const QVariantList row = db->QueryRow(QStringLiteral(
        "select RUTA_SAT, RUTA_TMP, RUTA_XML, RUTA_PDF, RUTA_FR3, RUTA_TXT, METODOPAGO, FOPASAT, USOCFDI, "
        "CAP_DIR_IVA, MODO_IMP_CFD, VER_EJERCICIO, AUTORIZA, CLAVE, CLAVE_MAIL from parametrosconfiguracion"));
    ASSERT_EQ(row.size(), 15);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(row[i].toString().startsWith(QLatin1String(".\\")))
            << "folder " << i << " relative to the working folder";
    EXPECT_EQ(row[4].toString().toStdString(), ".\\Plantillas");

    // The defaults are whole entries of their catalogues, as the drop-down lists store them.
    const struct {
        // Index into the row read above, so 6 is METODOPAGO, 7 is FOPASAT and 8 is USOCFDI.
        int column;
        const char* code;
    } defaults[] = {{6, "D"}, {7, "J"}, {8, "U"}};
    for (const auto& d : defaults) {
        // The count must be exactly 1. It is 0 when the default is spelled differently from its
        // catalogue entry, even by one blank, and 2 when the catalogue holds that entry twice.
        EXPECT_EQ(db->QueryValue(QStringLiteral("select count(*) from catalogosat where cvetab = ? and "
                                                "trim(clave) || ' ' || trim(descripcion) = ?"),
                                 {QString::fromLatin1(d.code), row[d.column]})
                      .toLongLong(),
                  1)
            << row[d.column].toString().toStdString();
    }
    // A null reads as 0.0 and fails here as well.
    EXPECT_GT(row[9].toDouble(), 0.0);
    EXPECT_EQ(row[10].toLongLong(), 3) << "after a new document the print question and the viewer follow";
    EXPECT_EQ(row[11].toString().toStdString(), "Todos");
    // Null and empty text both pass. On failure the message names the column's position and leaves
    // out its contents.
    for (int i = 12; i < 15; ++i)
        EXPECT_TRUE(row[i].toString().isEmpty()) << "secret column " << i << " carries a value";
}

TEST_F(TemplateSeed, OneEmptyIssuerAndARegimeRowPerDocumentKind)
{
    EXPECT_EQ(db->QueryValue(QStringLiteral("select count(*) from datosfiscales")).toLongLong(), 1);
    // The row has to exist while its RFC is blank; the count above tells this apart from an empty
    // table, which would also read as an empty string.
    EXPECT_TRUE(db->QueryValue(QStringLiteral("select EMISORRFC from datosfiscales")).toString().isEmpty());
    // The names the capture windows look up, exactly.
    for (const char* kind : {"Facturas", "Notas de Crédito", "Notas de Cargo", "Honorarios", "Arrendamiento", "Pagos"})
        EXPECT_EQ(db->QueryValue(QStringLiteral("select count(*) from regimen where tipodocumento = ?"),
                                 {QString::fromUtf8(kind)})
                      .toLongLong(),
                  1)
            << kind;
    EXPECT_EQ(db->QueryValue(QStringLiteral("select count(*) from usuarios")).toLongLong(), 0);
    // A table name can't be bound as a parameter, so the names from this fixed list are joined to
    // the statement.
    for (const char* empty : {"controlfacturas", "datosadicionales", "permisos", "certificados", "seriesfolios",
                              "clientes", "articulos", "bancos", "cuentasprediales", "diccionariodatos"})
        EXPECT_EQ(db->QueryValue(QStringLiteral("select count(*) from ") + QLatin1String(empty)).toLongLong(), 0)
            << empty;
}

// Every option of the main window's lists, by list and position with separators counted.
TEST_F(TemplateSeed, PermissionOptionsFollowTheMainWindowLists)
{
    // The jumps from 1.4 to 1.6 and from 5.3 to 5.5 are positions taken by separators, so the
    // numbers must not be closed up. List 3 has no option here.
    const QStringList expected = {"1.1 Documentos/Facturas y Notas",
                                  "1.2 Documentos/Honorarios",
                                  "1.3 Documentos/Arrendamiento",
                                  "1.4 Documentos/Pago",
                                  "1.6 Documentos/Gestión de Documentos",
                                  "2.1 Reportes/Reporte de Documentos",
                                  "4.1 Datos SAT/Certificados",
                                  "4.2 Datos SAT/Series y Folios",
                                  "5.1 Configuración/Datos Fiscales",
                                  "5.2 Configuración/Diseño de Documentos",
                                  "5.3 Configuración/Catálogos",
                                  "5.5 Configuración/Seguridad",
                                  "5.6 Configuración/Parámetros",
                                  "5.7 Configuración/Datos Adicionales",
                                  "5.8 Configuración/PACs",
                                  "5.9 Configuración/Empresas",
                                  "6.1 Adendas/Configuración"};
    const QStringList actual =
        Column(QStringLiteral("select num_modulo || '.' || num_opcion || ' ' || nom_modulo || '/' || nom_opcion "
                              "from plantillamodulos order by num_modulo, num_opcion"));
    EXPECT_EQ(actual.join(u'|').toStdString(), expected.join(u'|').toStdString());
}

TEST_F(TemplateSeed, ADefaultTemplateRowPerDocumentType)
{
    // Two default rows for one document type would list that type twice and fail the comparison.
    // The test on plantilla drops nulls too, since a comparison with null is not true in SQL.
    const QStringList rows = Column(QStringLiteral(
        "select documento || '=' || nombredocumento from plantillas where defecto = 'S' and plantilla <> '' "
        "order by documento"));
    EXPECT_EQ(rows.join(u',').toStdString(),
              "FAC=Facturas,NCD=Notas de Crédito,NCG=Notas de Cargo,PAG=Pago,RAR=Arrendamiento,RHO=Honorarios");

    // The named templates are the ones the project ships.
    const QDir shipped(QStringLiteral(TALMIRA_SOURCE_DIR "/resources/plantillas"));
    // The union removes repeats, so a template used by several rows is looked up once. Its first
    // half takes all rows, default or not; only plantilla_ped may be blank.
    for (const QString& name :
         Column(QStringLiteral("select plantilla from plantillas union select plantilla_ped from plantillas "
                               "where plantilla_ped <> ''")))
        EXPECT_TRUE(shipped.exists(name)) << name.toStdString() << " is not under resources/plantillas";
}

}  // namespace
