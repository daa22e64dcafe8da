// The re-seal of a row captured but never sealed, from its temporary file (an unsealed CFDI 3.3),
// on a fresh company with the published test certificate: the row stamped and its files written,
// the files refused without a change, and the diagnostic listing.
#include "documents/DocumentReseal.h"
#include "documents/StampingCompanyTest.h"
#include "platform/kit/InstallationSettings.h"
#include "platform/kit/MessageService.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

// Each test starts from one captured row and a request that names it. A test drops a temporary
// file, calls ResealRow, and then compares the row through State().
class DocumentResealTest : public StampingCompanyTest<> {
protected:
    void SetUp() override
    {
        StampingCompanyTest<>::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it is
        // checked here before the company is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The row starts with status C, an empty document status and no UUID, which State() reads
        // as "C||". The amount of 116 equals the total of the XML built by Unsealed().
        ASSERT_TRUE(
            company.Company().Exec("insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, ORIFECHA, "
                                   "ORIHORA, CLIENTE_NOMBRE, "
                                   "CLIENTE_RFC, STATUS, STATUS_DOCUMENTO, FORMATO_PDF, MONEDA, TIPO_CAMBIO, IMPORTE) "
                                   "values ('FAC', 'CD', 'A', 7, ?, '10:00:00', 'PUBLICO EN GENERAL', 'XAXX010101000', "
                                   "'C', '', 'Factura.fr3', "
                                   "'MXN', 1, 116)",
                                   {QDate::currentDate()}));
        // The row just inserted has the highest rowid, and State() and the column checks find it
        // by that number.
        rowid = company.Company().Value("select max(rowid) from controlfacturas").toLongLong();
        request.rowid = rowid;
        request.origin = "CD";
        request.series = "A";
        request.folio = "7";
        // The same file that Drop() writes as TMP/A7_CD.tmp, given here relative to the company's
        // folder and with Windows separators. The name is made of series A, folio 7 and origin CD.
        request.tmpPath = ".\\TMP\\A7_CD.tmp";
    }

    // The unsealed document of the row, as the engine would write it before sealing.
    QByteArray Unsealed(const QString& series = "A", const QString& folio = "7", const QString& extra = QString())
    {
        // The issuer is read from the company's own fiscal data, so the document agrees with the
        // database it is sealed for.
        const QString issuerRfc = company.Company().Value("select EMISORRFC from datosfiscales").toString().trimmed();
        const QString issuerName =
            company.Company().Value("select EMISORNOMBRE from datosfiscales").toString().trimmed();
        const QString place = company.Company().Value("select LUGAREXPEDICION from datosfiscales").toString().trimmed();
        // Two minutes back, so the document does not carry a time ahead of the moment it is
        // stamped.
        const QString date = QDateTime::currentDateTime().addSecs(-120).toString("yyyy-MM-ddTHH:mm:ss");
        // The amounts agree with each other: 100.00 at a rate of 0.16 gives 16.00 of tax and a
        // total of 116.00. The arguments go in with a single call to arg(), which replaces all the
        // markers in one pass, so a percent sign inside a name is not taken for a later marker.
        // The extra text goes inside the Concepto, after its taxes.
        return QStringLiteral(
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" "
                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                   "xsi:schemaLocation=\"http://www.sat.gob.mx/cfd/3 "
                   "http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv33.xsd\" "
                   "Version=\"3.3\" Serie=\"%1\" Folio=\"%2\" Fecha=\"%3\" FormaPago=\"01\" SubTotal=\"100.00\" "
                   "Moneda=\"MXN\" Total=\"116.00\" TipoDeComprobante=\"I\" MetodoPago=\"PUE\" LugarExpedicion=\"%4\">"
                   "<cfdi:Emisor Rfc=\"%5\" Nombre=\"%6\" RegimenFiscal=\"601\"/>"
                   "<cfdi:Receptor Rfc=\"XAXX010101000\" Nombre=\"PUBLICO &amp; GENERAL\" UsoCFDI=\"G03\"/>"
                   "<cfdi:Conceptos><cfdi:Concepto ClaveProdServ=\"80101500\" NoIdentificacion=\"CONS\" Cantidad=\"1\" "
                   "ClaveUnidad=\"E48\" Unidad=\"SERVICIO\" Descripcion=\"CONSULTORIA\" ValorUnitario=\"100.00\" "
                   "Importe=\"100.00\"><cfdi:Impuestos><cfdi:Traslados><cfdi:Traslado Base=\"100.00\" Impuesto=\"002\" "
                   "TipoFactor=\"Tasa\" TasaOCuota=\"0.160000\" Importe=\"16.00\"/></cfdi:Traslados></cfdi:Impuestos>"
                   "%7</cfdi:Concepto></cfdi:Conceptos>"
                   "<cfdi:Impuestos TotalImpuestosTrasladados=\"16.00\"><cfdi:Traslados><cfdi:Traslado "
                   "Impuesto=\"002\" "
                   "TipoFactor=\"Tasa\" TasaOCuota=\"0.160000\" Importe=\"16.00\"/></cfdi:Traslados></cfdi:Impuestos>"
                   "</cfdi:Comprobante>\n")
            .arg(series, folio, date, place, issuerRfc, issuerName, extra)
            .toUtf8();
    }
    // Opening for writing truncates, so nothing of an earlier case's file remains. The file closes
    // when the function returns, which puts the bytes on disk before ResealRow reads them.
    void Drop(const QByteArray& bytes)
    {
        QFile f(company.Company().Path("TMP/A7_CD.tmp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Joins three columns into one string that a test can compare at once: "C||" for the untouched
    // row, "P|VIGENTE|" and the UUID after a stamp. The ifnull calls are needed because in SQL a
    // null joined to text makes the whole result null.
    QString State()
    {
        return company.Company()
            .Value(
                "select STATUS || '|' || ifnull(STATUS_DOCUMENTO, '') || '|' || ifnull(UUID, '') from controlfacturas "
                "where rowid = ?",
                {rowid})
            .toString();
    }

    qint64 rowid = 0;
    ResealRequest request;
    // Both callbacks do nothing by default; the diagnostic test passes its own to see what would
    // be shown.
    ResealViews views{[](const QStringList&) {}, [](const QString&, const QString&) {}};
};

TEST_F(DocumentResealTest, AnUnsealedTemporaryFileIsSealedStampedStoredAndPrinted)
{
    Drop(Unsealed());
    const ResealOutcome outcome = ResealRow(company.Env(), request, views);
    ASSERT_TRUE(outcome.stamped) << company.Answers().texts().join(" | ").toStdString();
    EXPECT_TRUE(company.Answers().records.isEmpty()) << company.Answers().texts().join(" | ").toStdString();
    EXPECT_EQ(State(), "P|VIGENTE|" + outcome.uuid);
    // A UUID in text form has 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(outcome.uuid.size(), 36);
    // Six facts come back as one string split at the bars. If one column were null the whole
    // string would be null and the split would give a single part, so the size is asserted before
    // any part is read.
    const QStringList columns =
        company.Company()
            .Value("select ARCHIVO_XML_FULL || '|' || CBB || '|' || length(PROHORA) || '|' || "
                   "(instr(XML_TIMBRADO_CFDI, 'TimbreFiscalDigital') > 0) || '|' || (length(SELLO_CFDI) > 0) || '|' || "
                   "(length(CADENA_ORI_TIMBRADO) > 0) from controlfacturas where rowid = ?",
                   {rowid})
            .toString()
            .split('|');
    ASSERT_EQ(columns.size(), 6);
    EXPECT_EQ(columns.at(0), outcome.xmlPath);
    EXPECT_TRUE(columns.at(1).startsWith(outcome.xmlPath)) << "the QR image beside the XML";
    // PROHORA has eight characters, as in 10:00:00, and the three comparisons give 1 when the
    // stamp is in the stored XML and the seal and the stamp's original string are not empty.
    EXPECT_EQ(columns.mid(2), (QStringList{"8", "1", "1", "1"}));
    EXPECT_TRUE(QFileInfo::exists(outcome.xmlPath));
    EXPECT_TRUE(QFileInfo::exists(outcome.pdfPath)) << outcome.pdfPath.toStdString();
    ExpectPublishedChecksPass(outcome.xmlPath);
}

TEST_F(DocumentResealTest, ADamagedOrForeignFileIsRefusedAndChangesNothing)
{
    struct Case {
        const char* name;
        QByteArray file;
        const char* said;
    };
    // The replacement is case-sensitive and matches the root's Version attribute, not the version
    // in the XML declaration, so the only change is an added Sello.
    QByteArray sealed = Unsealed();
    sealed.replace("Version=\"3.3\"", "Version=\"3.3\" Sello=\"ABC\"");
    // Each file breaks one condition, and the last field is the part of the message that shows
    // which one was noticed. The first 400 bytes, for instance, cannot close the root element,
    // while folio 8 is well formed but does not match the request for folio 7.
    const Case cases[] = {
        {"cut short", Unsealed().left(400), "no es un XML legible"},
        {"not a CFDI", "<factura/>", "no es un comprobante CFDI 3.3"},
        {"another folio", Unsealed("A", "8"), "es de otro documento"},
        {"sealed already", sealed, "ya está sellado"},
        {"a part the engine is not given", Unsealed("A", "7", "<cfdi:Parte ClaveProdServ=\"1\"/>"), "Concepto/Parte"},
    };
    for (const Case& c : cases) {
        // The messages of the case before are cleared so that the count of one below belongs to
        // this case.
        company.Answers().clear();
        Drop(c.file);
        const ResealOutcome outcome = ResealRow(company.Env(), request, views);
        EXPECT_FALSE(outcome.stamped) << c.name;
        ASSERT_EQ(company.Answers().records.size(), 1) << c.name;
        const QString said = company.Answers().texts().at(0);
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << c.name << ": " << said.toStdString();
        EXPECT_TRUE(said.contains("no cambió")) << c.name;
        EXPECT_EQ(State(), "C||") << c.name;
        // This is the name the XML would have for A7, so a refused file must not leave even a
        // partial one there.
        EXPECT_FALSE(QFileInfo::exists(company.Company().Path("XML/A7_CD.xml"))) << c.name;
    }
    // No file at all: the message of the register.
    QFile::remove(company.Company().Path("TMP/A7_CD.tmp"));
    company.Answers().clear();
    EXPECT_FALSE(ResealRow(company.Env(), request, views).stamped);
    EXPECT_EQ(company.Answers().texts(),
              QStringList{"No se encuentra el archivo TMP\r\n.\\TMP\\A7_CD.tmp\r\nImposible sellar su documento."});
    EXPECT_EQ(State(), "C||");
}

TEST_F(DocumentResealTest, DiagnosticModeListsPathsAndNumbersButNeverTheKeyPassword)
{
    // The spaces around the number are deliberate: the listing is expected to show "12345" without
    // them.
    ASSERT_TRUE(company.Company().Exec("update parametrosconfiguracion set NUM_REGISTRO = ' 12345 '"));
    company.Reload();
    QFile ini(company.Company().IniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray settings = ini.readAll();
    ini.close();
    ASSERT_TRUE(settings.contains("Testeo="));
    // Puts a 1 directly after the equals sign in the settings text. The file is then reopened with
    // truncation, and the settings are reloaded below, since a change on disk alone does not reach
    // values already read.
    settings.replace("Testeo=", "Testeo=1");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(settings);
    ini.close();
    company.Company().WriteSettings({{"diagnostic_test_rfc_1", "XIA190128J61"}});
    InstallationSettings::Reload();
    // The file is not readable XML, so the row is refused, yet the paths and the raw text must
    // still be shown.
    Drop("<roto");
    company.Env().monitor = true;
    QStringList listed;
    QString memo, memoTitle;
    const ResealViews seen{[&](const QStringList& rows) { listed = rows; },
                           [&](const QString& text, const QString& title) { memo = text, memoTitle = title; }};
    EXPECT_FALSE(ResealRow(company.Env(), request, seen).stamped);
    ASSERT_EQ(listed.size(), 6);
    EXPECT_EQ(listed.at(0), request.tmpPath);
    EXPECT_EQ(listed.at(1), company.Env().certificatePath);
    EXPECT_EQ(listed.at(2), company.Env().keyPath);
    EXPECT_EQ(listed.at(3), "12345");
    EXPECT_TRUE(listed.at(4).endsWith("A7_CD.xml")) << listed.at(4).toStdString();
    EXPECT_EQ(listed.at(5), "XIA190128J61");
    // The next check means something only if there is a password to look for, since every string
    // contains the empty one.
    EXPECT_FALSE(company.Env().keyPassword.isEmpty());
    EXPECT_FALSE(listed.join(' ').contains(company.Env().keyPassword));
    EXPECT_EQ(memoTitle, "Testo");
    EXPECT_EQ(memo, "<roto");
}

}  // namespace
