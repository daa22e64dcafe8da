// The company database template: every table with its columns in order, rowid tables only, and
// declared types that make the data source read dates, logicals, numbers and folios right.
#include "platform/kit/DataSource.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/MessageService.h"
#include "support/TestCompany.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

namespace {

// Holds the company database template to a written list of tables and columns, and checks that
// values come back from it with the types the program expects. kTables drives two parameterized
// tests, one on column order and one on row ids, and a third test compares the whole set of table
// names with it. The remaining tests write rows through DataSource and read them back, because the
// declared column types decide what a value turns into. Every test makes a TestCompany of its own,
// so rows written in one are not seen by another. A change to the template's tables or columns has
// to be made in kTables too.
struct TableColumns {
    const char* table;
    QStringList columns;
};

// Readers take several of these by position; the order is part of the contract.
const TableColumns kTables[] = {
    {"controlfacturas",
     {"TIPODOCUMENTO",
      "ORIGEN",
      "ORISERIE",
      "ORICONSEC",
      "ORIFECHA",
      "ORIHORA",
      "CLIENTE_NOMBRE",
      "CLIENTE_RFC",
      "STATUS",
      "PROFECHA",
      "PROHORA",
      "XML_TIMBRADO_CFDI",
      "UUID",
      "SELLO_CFDI",
      "SELLO_SAT",
      "CADENA_ORI_TIMBRADO",
      "ARCHIVO_XML_FULL",
      "CBB",
      "STATUS_DOCUMENTO",
      "FORMATO_PDF",
      "MONEDA",
      "TIPO_CAMBIO",
      "PAC",
      "RFCPAC",
      "TIMBRES",
      "FORPAG",
      "METPAG",
      "USOCFDI",
      "TIPREL",
      "UUIDREL",
      "SUMA",
      "DESCUENTO",
      "SUBTOTAL",
      "IMPORTE",
      "IM_IVATR",
      "TA_IVATR",
      "IM_IEPSTR",
      "TA_IEPSTR",
      "IM_LOCALTR",
      "TA_LOCALTR",
      "IM_LOCALRE",
      "TA_LOCALRE",
      "IM_IVARE",
      "TA_IVARE",
      "IM_ISRRE",
      "TA_ISRRE",
      "NUMPAG",
      "PDRSERIE",
      "PDRCONSEC",
      "DRSERIE",
      "DRCONSEC",
      "CANFECHA",
      "CANHORA",
      "XML_SELLADO_CFD",
      "CADENA_ORI",
      "ENVIO_MENSAJE",
      "FOLIO_RECEP",
      "ASISERIE",
      "ASICONSEC",
      "ORIFECHA_HORA",
      "PROFECHA_HORA"}},
    {"datosadicionales", {"ID_DOCUMENTO", "ETIQUETA", "VALOR"}},
    {"pagosdocumentos",
     {"UUID", "ORIGEN", "ORISERIE", "ORICONSEC", "PDRUUID", "PDRSERIE", "PDRCONSEC", "MONEDADR", "TIPOCAMBIODR",
      "METPAGDR", "NUMPAG", "IMPSALDOANT", "IMPPAGADO", "IMPSALDOINSOLUTO"}},
    {"parametrosconfiguracion",
     {"RUTA_SAT",          "RUTA_TMP",        "RUTA_XML",        "RUTA_PDF",     "RUTA_FR3",       "RUTA_TXT",
      "CAP_DIR_IVA",       "CAP_DIR_IEPS",    "CAP_RET_IVA",     "CAP_RET_ISR",  "INC_IMP_LOCAL",  "SIG_IL_TRASLADADO",
      "POR_IL_TRASLADADO", "SIG_IL_RETENIDO", "POR_IL_RETENIDO", "METODOPAGO",   "FOPASAT",        "USOCFDI",
      "DATOS_ADICIONALES", "INC_SERFOL_FE",   "MODO_IMP_CFD",    "AUTORIZA",     "CLAVE",          "SERVIDOR_MAIL",
      "PUERTO_MAIL",       "USUARIO_MAIL",    "CLAVE_MAIL",      "DE_MAIL",      "ASUNTO_MAIL",    "VER_EJERCICIO",
      "PAC_ACTIVO",        "BRV_USUARIO",     "NUM_TIMBRES",     "NUM_REGISTRO", "CLIENTES_TODOS", "TIM_FIS_CLV"}},
    {"usuarios", {"ID", "NOMBRE", "USUARIO", "CLAVE"}},
    {"permisos", {"ID_USUARIO", "NUM_MODULO", "NUM_OPCION", "NOM_MODULO", "NOM_OPCION", "ACCESO", "TIPO"}},
    {"plantillamodulos", {"NUM_MODULO", "NUM_OPCION", "NOM_MODULO", "NOM_OPCION"}},
    {"datosfiscales",
     {"VERSION", "EMISORNOMBRE", "EMISORRFC", "EMISORCALLE", "EMISORNOEXTERIOR", "EMISORNOINTERIOR", "EMISORCOLONIA",
      "EMISORCODIGOPOSTAL", "EMISORLOCALIDAD", "EMISORMUNICIPIO", "EMISORESTADO", "EMISORPAIS", "LUGAREXPEDICION",
      "BANCO", "CLABE", "CTABANCO", "RFCBANCO"}},
    {"regimen", {"REGIMEN", "TIPODOCUMENTO"}},
    {"certificados", {"CERTIFICADO_FULL", "PRIVADA_FULL", "FEC_INI_CERT", "FEC_FIN_CERT", "ACTIVO", "NO_CERTIFICADO"}},
    {"seriesfolios", {"SERIE", "FOLIOSIGUIENTE", "DOCUMENTO", "DEFECTO"}},
    {"clientes",
     {"EQUIVALENCIA", "RFC",          "NOMBRE",   "CALLE", "NUM_EXTERIOR", "NUM_INTERIOR", "COLONIA",  "CODIGO_POSTAL",
      "LOCALIDAD",    "MCPIO_DELEGA", "ESTADO",   "PAIS",  "TELEFONO1",    "TELEFONO2",    "CORREO",   "FOPASAT",
      "MET_PAGO",     "USOCFDI",      "CTABANCO", "BANCO", "RFCBANCO",     "PAISEXT",      "IDTRIEXT", "NUM_CUENTA"}},
    {"articulos", {"EQUIVALENCIA", "DESCRIPCION", "UNIDAD", "PRECIO", "CLPRSAT", "CLUNSAT"}},
    {"bancos", {"CLAVE", "NOMCORTO", "RAZONSOC", "CUENTA1", "RFC1", "CUENTA2", "RFC2", "CUENTA3", "RFC3"}},
    {"catalogosat", {"CVETAB", "CLAVE", "DESCRIPCION"}},
    {"cuentasprediales", {"RFC", "REFERENCIA", "CUENTA_PREDIAL"}},
    {"diccionariodatos",
     {"NOM_VARIABLE", "NOM_CAMPO", "DESCRIPCION", "PORDEFECTO", "DOCUMENTO", "DATOS", "CONSULTA_EXTRACCION", "TIPO"}},
    {"plantillas", {"DOCUMENTO", "NOMBREDOCUMENTO", "PLANTILLA", "PLANTILLA_PED", "DESCRIPCION", "DEFECTO", "SERIE"}},
    // NOM_VARIABLE..DESCRIPCION must be 4th-6th and PORDEFECTO..LISTA_VALORES 8th-15th.
    {"configuradenda",
     {"ID", "ADENDA", "SECCION", "NOM_VARIABLE", "NOM_CAMPO", "DESCRIPCION", "DATOS", "PORDEFECTO", "TIPODATO",
      "MASCARA", "MASCARA_ADENDA", "ALINEACION", "ANCHOCOLUMNA", "TIPOEDICION", "LISTA_VALORES", "TIPO",
      "CONSULTA_EXTRACCION"}},
    {"seccionadendas", {"ADENDA", "SECCION", "MULTILINEA", "ARTICULOS"}},
    {"rfcadendas", {"ADENDA", "RFC", "RAZON"}},
    {"controlreportemensual",
     {"NO_ANO", "NO_MES", "NOM_MES", "NO_DOCUMENTOS", "DOC_CANC", "TRASLADADO", "RETENIDO", "TOTAL", "FECHA_GENERACION",
      "ARCHIVO_TXT_FULL"}},
};

// Runs each of its tests once for every entry of kTables, with a new company and an open database
// each time.
class TemplateSchema : public ::testing::TestWithParam<TableColumns> {
protected:
    void SetUp() override
    {
        // Checked first, because the database path means something only for a company that was set
        // up properly; the message gives the reason for a failure.
        ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
        QString error;
        db = DataSource::Open(company.DatabasePath(), &error);
        ASSERT_TRUE(db) << error.toStdString();
    }
    TestCompany company;
    // Declared after company on purpose: members are destroyed in reverse order, so the database
    // is closed before the company it belongs to goes away.
    std::unique_ptr<DataSource> db;
};

TEST_P(TemplateSchema, ColumnsInOrder)
{
    const TableColumns& table = GetParam();
    QStringList actual;
    for (const QVariantList& row : db->QueryArray(QStringLiteral("select name from pragma_table_info(?) order by cid"),
                                                  {QString::fromLatin1(table.table)}))
        actual << row.value(0).toString();
    // Joined into one string, a missing, extra, renamed or moved column shows up in a single
    // message. The comparison is exact, upper and lower case included.
    EXPECT_EQ(actual.join(u',').toStdString(), table.columns.join(u',').toStdString()) << table.table;
}

TEST_P(TemplateSchema, KeepsItsRowId)
{
    // Rows are written back by row id: a WITHOUT ROWID table would refuse this statement.
    const QString table = QString::fromLatin1(GetParam().table);
    // The statement may fail here, and the test reports that itself through LastFailed and
    // LastError, so the data source is told not to show the error.
    db->SetShowErrors(false);
    // A table name cannot be bound as a parameter, so it is put into the text; it comes from
    // kTables and not from input. An empty table passes as well, since what counts is whether the
    // statement is accepted, not whether it finds a row.
    db->QueryArray(QStringLiteral("select rowid from ") + table + QStringLiteral(" limit 1"));
    EXPECT_FALSE(db->LastFailed()) << table.toStdString() << ": " << db->LastError().toStdString();
}

// The table name becomes the last part of the test name, as in
// Tables/TemplateSchema.ColumnsInOrder/clientes, so a failure names its table. gtest accepts only
// letters, digits and underscores there and wants each name once, which a new entry in kTables has
// to respect.
INSTANTIATE_TEST_SUITE_P(Tables, TemplateSchema, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.table); });

// Works in both directions: a table missing from the template fails, and so does one added to the
// template but not to kTables. A column declared AUTOINCREMENT would fail as well, because SQLite
// then adds its own sqlite_sequence table, which this query lists.
TEST(TemplateTables, HoldsExactlyTheListedTables)
{
    TestCompany company;
    ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
    QStringList expected;
    for (const TableColumns& t : kTables)
        expected << QString::fromLatin1(t.table);
    // kTables is not in alphabetical order while the query is. For these plain lower-case names,
    // QStringList's sort and SQLite's default order agree.
    expected.sort();
    QStringList actual;
    for (const QVariantList& row :
         company.Rows(QStringLiteral("select name from sqlite_master where type = 'table' order by name")))
        actual << row.value(0).toString();
    EXPECT_EQ(actual.join(u',').toStdString(), expected.join(u',').toStdString());
}

// Values written the way the application writes them come back in the form its readers expect.
TEST(TemplateTypes, DatesLogicalsFoliosAndAmountsReadBackTyped)
{
    TestCompany company;
    ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
    auto db = DataSource::Open(company.DatabasePath());
    ASSERT_TRUE(db);

    // This day is number 43434 counted from 1899-12-30, the value the date comparison further down
    // binds as a plain integer.
    const QDate day(2018, 11, 30);
    // Folio, exchange rate and payment number are bound as text and the amount as a Decimal, so
    // any number read back is the work of the column types and the data source. The empty QVariant
    // for CANFECHA stands for a date not yet set.
    ASSERT_TRUE(db->Execute(QStringLiteral("insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, "
                                           "ORIFECHA, ORIHORA, TIPO_CAMBIO, IMPORTE, NUMPAG, CANFECHA) "
                                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {QStringLiteral("FAC"), QStringLiteral("CD"), QStringLiteral("A"), QStringLiteral("125"),
                             day, QStringLiteral("10:20:30"), QStringLiteral("19.50"),
                             QVariant::fromValue(Decimal::fromString(u"1160.00")), QStringLiteral("1"), QVariant()}));
    const QVariantList row = db->QueryRow(QStringLiteral(
        "select ORICONSEC, ORIFECHA, ORIHORA, TIPO_CAMBIO, IMPORTE, NUMPAG, CANFECHA from controlfacturas"));
    // The checks below go by position, so the row must have all seven columns before it is
    // indexed.
    ASSERT_EQ(row.size(), 7);
    EXPECT_EQ(row[0].typeId(), QMetaType::LongLong) << "a folio written as digit text is stored as a number";
    EXPECT_EQ(row[0].toLongLong(), 125);
    EXPECT_EQ(row[1].toDate(), day);
    EXPECT_EQ(row[2].toString().toStdString(), "10:20:30");
    // The text 19.50 comes back as the number 19.5: the trailing zero is not kept, so a reader has
    // to format the value again to show two decimals.
    EXPECT_DOUBLE_EQ(row[3].toDouble(), 19.5);
    EXPECT_DOUBLE_EQ(row[4].toDouble(), 1160.0);
    EXPECT_EQ(row[5].toLongLong(), 1);
    EXPECT_FALSE(row[6].isValid()) << "an unassigned column stays NULL";

    // Every reader compares the folio as a number, also against its text.
    EXPECT_EQ(db->QueryValue(QStringLiteral("select count(*) from controlfacturas where ORICONSEC = ?"),
                             {QStringLiteral("125")})
                  .toLongLong(),
              1);
    // The stored date is the day number (1899-12-30 = 0), so dates compare as numbers.
    EXPECT_EQ(
        db->QueryValue(QStringLiteral("select count(*) from controlfacturas where ORIFECHA = ?"), {43434}).toLongLong(),
        1);

    // Reads the parameters as the template ships them, before the update below; no row is inserted
    // here, so the template must bring one.
    const QVariantList parameters = db->QueryRow(
        QStringLiteral("select INC_IMP_LOCAL, DATOS_ADICIONALES, INC_SERFOL_FE, CLIENTES_TODOS, MODO_IMP_CFD, "
                       "CAP_DIR_IVA from parametrosconfiguracion"));
    ASSERT_EQ(parameters.size(), 6);
    // Only the first four columns are logicals. The type is checked and not the value, since a
    // plain 0 or 1 would pass as a number and still be the wrong type for the readers.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(parameters[i].typeId(), QMetaType::Bool) << "logical column " << i;
    EXPECT_EQ(parameters[4].toLongLong(), 3);
    // Goes through Decimal with two places, so the shipped rate has to come out as 16.00 whichever
    // numeric type the column returns.
    EXPECT_EQ(Decimal::fromVariant(parameters[5]).toString(2).toStdString(), "16.00");

    // A logical written as true must come back as a logical and not as the number 1, so both the
    // type and the value are read again.
    ASSERT_TRUE(db->Execute(QStringLiteral("update parametrosconfiguracion set INC_IMP_LOCAL = ?"), {true}));
    EXPECT_EQ(db->QueryValue(QStringLiteral("select INC_IMP_LOCAL from parametrosconfiguracion")).typeId(),
              QMetaType::Bool);
    EXPECT_TRUE(db->QueryValue(QStringLiteral("select INC_IMP_LOCAL from parametrosconfiguracion")).toBool());

    // The validity dates go in as QDate and have to come back as the same day, just like the
    // document date above but in another table.
    ASSERT_TRUE(db->Execute(QStringLiteral("insert into certificados (FEC_INI_CERT, FEC_FIN_CERT) values (?, ?)"),
                            {QDate(2023, 5, 18), QDate(2027, 5, 18)}));
    EXPECT_EQ(db->QueryValue(QStringLiteral("select FEC_FIN_CERT from certificados")).toDate(), QDate(2027, 5, 18));
}

// The stored-password form is compared byte for byte as text, zero bytes included.
TEST(TemplateTypes, UserPasswordKeepsItsExactBytes)
{
    TestCompany company;
    ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
    auto db = DataSource::Open(company.DatabasePath());
    ASSERT_TRUE(db);
    // The length is given because the second byte is zero: without it the array would end after
    // one byte. The quote and the bytes above 0x7f are there to catch quoting and character
    // conversion on the way to the database.
    const QByteArray cipher("\x01\x00'\xff\x80z", 6);
    // RawText marks the bytes as text to be stored as they are. The same wrapper is used in the
    // search below, so both sides of the comparison have the same form.
    ASSERT_TRUE(db->Execute(QStringLiteral("insert into usuarios (ID, NOMBRE, USUARIO, CLAVE) values (?, ?, ?, ?)"),
                            {1, QStringLiteral("Ana"), QStringLiteral("ana"), QVariant::fromValue(RawText{cipher})}));
    // Checks two things at once: the where clause finds the row only if the stored value equals
    // the bound one, and the returned bytes must match all six. A value cut at its zero byte would
    // come back with a length of 1 and fail.
    EXPECT_EQ(db->QueryBytes(QStringLiteral("select CLAVE from usuarios where USUARIO = ? and CLAVE = ?"),
                             {QStringLiteral("ana"), QVariant::fromValue(RawText{cipher})}),
              cipher)
        << "stored bytes differ";
}

}  // namespace
