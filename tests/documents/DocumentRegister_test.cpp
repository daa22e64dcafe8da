// The register's pages, years, changes and mail composition over a fresh company.
#include "documents/DocumentMail.h"
#include "documents/DocumentRegister.h"
#include "documents/DocumentsReportFunctions.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/SQLQuery.h"
#include "support/TestCompany.h"

#include <QDate>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Gives each test its own company: rows are prepared and checked through the company helper, while
// the code under test works on the same database through db.
class DocumentRegisterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
        company.EnterWorkDir();
        db = DataSource::Open(company.DatabasePath());
        ASSERT_TRUE(db);
    }
    // The defaults describe a stamped, valid document. The paid series and folio are fixed at A
    // and 15, which the payments test expects to read back as "A15".
    qint64 Insert(const char* type, const char* series, qint64 folio, QDate date, const char* status = "P",
                  const char* documentStatus = "VIGENTE")
    {
        // EXPECT is used because the function returns a value, and the ASSERT macros can only be
        // used in functions returning void.
        EXPECT_TRUE(company.Exec(
            "insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, ORIFECHA, ORIHORA, "
            "STATUS, STATUS_DOCUMENTO, PDRSERIE, PDRCONSEC) values (?, 'CD', ?, ?, ?, '10:00:00', ?, ?, 'A', 15)",
            {type, series, folio, date, status, documentStatus}));
        // The new row has the highest rowid, since SQLite normally numbers a row one above the
        // current maximum. The register's functions identify rows by this number.
        return company.Value("select max(rowid) from controlfacturas").toLongLong();
    }
    QStringList Listed(const RegisterPage& page, std::optional<int> year)
    {
        const DocumentRegister::Statement st = DocumentRegister::PageStatement(page, year);
        QStringList out;
        // Series and folio are read by position, as the third and fourth columns of the page's
        // statement. Reordering that select list would break this helper even if the rows were
        // right.
        for (const QVariantList& r : db->QueryArray(st.sql, st.params))
            out << r.value(2).toString() + r.value(3).toString();
        return out;
    }

    // Members are destroyed in reverse order, so db closes its connection before the company that
    // owns the database goes away.
    TestCompany company;
    std::unique_ptr<DataSource> db;
};

TEST_F(DocumentRegisterTest, PagesListTheirKindByYearInOriginSeriesAndFolioOrder)
{
    // Folio 10 goes in before 9 and has the earlier date, so neither insertion order nor date
    // order gives the expected A9, A10. Sorting folios as text would fail as well, because "10"
    // comes before "9".
    Insert("FAC", "A", 10, QDate(2019, 1, 1));
    Insert("FAC", "A", 9, QDate(2019, 12, 31));
    Insert("FAC", "A", 11, QDate(2020, 1, 1));
    Insert("NCD", "NC", 1, QDate(2019, 6, 1));
    const RegisterPage& invoices = DocumentRegister::Pages().at(0);
    EXPECT_EQ(Listed(invoices, 2019), (QStringList{"A9", "A10"}));
    EXPECT_EQ(Listed(invoices, std::nullopt), (QStringList{"A9", "A10", "A11"}));
    EXPECT_EQ(Listed(DocumentRegister::Pages().at(1), 2019), QStringList{"NC1"});

    struct Case {
        const char* setting;
        std::optional<int> year;
    };
    for (const Case& c :
         {Case{"Todos", std::nullopt}, Case{"Todos los años", std::nullopt}, Case{"2019", 2019}, Case{"", 2026}})
        EXPECT_EQ(DocumentRegister::ListedYear(QString::fromUtf8(c.setting), QDate(2026, 12, 26)), c.year) << c.setting;

    // The setting is read from the database, not from a row kept open elsewhere.
    ASSERT_TRUE(company.Exec("update parametrosconfiguracion set VER_EJERCICIO = '2019'"));
    EXPECT_EQ(DocumentRegister::YearSetting(*db), "2019");
}

TEST_F(DocumentRegisterTest, PaymentsPageJoinsThePaidSeriesAndFolio)
{
    // The page is listed without a year filter, so today's date has no bearing on the result.
    Insert("PAG", "P", 1, QDate::currentDate());
    const DocumentRegister::Statement st =
        DocumentRegister::PageStatement(DocumentRegister::Pages().at(5), std::nullopt);
    TSQLQuery query(db.get(), st.sql, st.params);
    ASSERT_TRUE(query.Open());
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.FieldGet(QStringLiteral("PDR")).toString(), "A15");
    // The page must stay updatable although PDR is put together from two columns, PDRSERIE and
    // PDRCONSEC.
    EXPECT_TRUE(query.IsUpdatable());
}

TEST_F(DocumentRegisterTest, CancelMarkAndDeleteChangeOnlyWhatTheirRulesAllow)
{
    using DocumentRegister::Change;
    const QDateTime now(QDate(2026, 12, 26), QTime(9, 5, 7));
    const DocumentRegister::IdentityFolders folders{QStringLiteral(".\\TMP"), QStringLiteral(".\\XML")};
    struct Case {
        const char *name, *status, *documentStatus;
        Change cancel, remove;
    };
    // The two rules read different columns. Deleting depends on STATUS alone: "P" is refused as
    // Stamped, "C" goes through. Cancelling looks at STATUS_DOCUMENTO first, ignoring case and
    // outer blanks, so a cancelled row that was never stamped reports AlreadyCancelled and not
    // NotStamped.
    const Case cases[] = {
        {"valid stamped", "P", "VIGENTE", Change::Done, Change::Stamped},
        {"stamped, no document status", "P", "", Change::Done, Change::Stamped},
        {"stamped, another document status", "P", "PENDIENTE", Change::Done, Change::Stamped},
        {"cancelled", "P", "CANCELADO", Change::AlreadyCancelled, Change::Stamped},
        {"cancelled, blanks around", "P", " CANCELADO ", Change::AlreadyCancelled, Change::Stamped},
        {"cancelled, lower case", "P", "cancelado", Change::AlreadyCancelled, Change::Stamped},
        {"cancelled, not stamped", "C", "CANCELADO", Change::AlreadyCancelled, Change::Done},
        {"never stamped", "C", "", Change::NotStamped, Change::Done},
    };
    // The folio grows with each case, and cancelling and deleting use separate rows in series A
    // and B, so no case sees a row changed by another. The first case keeps A 1, which is read
    // back after the loop.
    qint64 folio = 1;
    for (const Case& c : cases) {
        const qint64 cancelRow = Insert("FAC", "A", folio, now.date(), c.status, c.documentStatus);
        EXPECT_EQ(DocumentRegister::MarkCancelled(*db, cancelRow, now), c.cancel) << c.name;
        const QString after =
            company.Value("select STATUS_DOCUMENTO from controlfacturas where rowid = ?", {cancelRow}).toString();
        // A refused change must leave the column exactly as it was, including blanks and lower
        // case.
        if (c.cancel == Change::Done)
            EXPECT_EQ(after, "CANCELADO") << c.name;
        else
            EXPECT_EQ(after, QString::fromUtf8(c.documentStatus)) << c.name;
        const qint64 deleteRow = Insert("FAC", "B", folio, now.date(), c.status, c.documentStatus);
        EXPECT_EQ(DocumentRegister::DeleteUnstamped(*db, deleteRow, folders), c.remove) << c.name;
        EXPECT_EQ(company.Value("select count(*) from controlfacturas where rowid = ?", {deleteRow}).toInt(),
                  c.remove == Change::Done ? 0 : 1)
            << c.name;
        ++folio;
    }
    // A 1 is the "valid stamped" case. Its cancellation date and time come from the moment passed
    // in, with the time stored zero-padded: 9:05:07 becomes "09:05:07".
    const QVariantList marked = db->QueryRow(
        "select STATUS_DOCUMENTO, CANFECHA, CANHORA from controlfacturas where ORISERIE = 'A' and ORICONSEC = 1");
    EXPECT_EQ(marked.value(0).toString(), "CANCELADO");
    EXPECT_EQ(marked.value(1).toDate(), now.date());
    EXPECT_EQ(marked.value(2).toString(), "09:05:07");

    // A row stamped after it was read is never deleted; a row gone is said so.
    const qint64 row = Insert("FAC", "C", 1, now.date(), "C", "");
    // DeleteUnstamped receives only the row number, so it has to take the status from the database
    // at the time of the call, not from what a window showed earlier.
    ASSERT_TRUE(company.Exec("update controlfacturas set STATUS = 'P' where rowid = ?", {row}));
    EXPECT_EQ(DocumentRegister::DeleteUnstamped(*db, row, folders), Change::Stamped);
    EXPECT_EQ(DocumentRegister::MarkCancelled(*db, 999999, now), Change::Gone);
}

// Deleting an unstamped row keeps its additional data while something still holds its series
// and folio (the reservation marker, a stamped XML, another row); when nothing does, the capture
// windows may issue that series and folio again, and the new document would show the deleted
// one's data as its own: then they go with the row.
TEST_F(DocumentRegisterTest, DeleteDropsAdditionalDataOnlyWhenALaterDocumentCouldReuseTheIdentity)
{
    const DocumentRegister::IdentityFolders folders{QStringLiteral(".\\TMP"), QStringLiteral(".\\XML")};
    // Files are created under the company's own folder, while the register gets the relative
    // folders .\TMP and .\XML; both must lead to the same place. The QFile closes when the lambda
    // ends, so the file is on disk before the delete runs.
    auto touch = [this](const QString& relative) {
        QFile f(company.Path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << relative.toStdString();
        f.write("x");
    };
    struct Case {
        const char* name;
        qint64 folio;
        std::function<void()> hold;
        bool dataKept;
    };
    // Each case has its own folio, so what holds one identity can't keep the data of another. The
    // file names follow series, folio and origin (B2_CD), while the data key puts the origin first
    // (CDB2).
    const Case cases[] = {
        {"nothing holds the identity", 1, [] {}, false},
        {"its reservation marker stays", 2, [&] { touch("TMP/B2_CD.tmp"); }, true},
        {"a stamped XML of it is on disk", 3, [&] { touch("XML/B3_CD.xml"); }, true},
        {"another row carries it", 4, [&] { Insert("FAC", "B", 4, QDate::currentDate(), "C", ""); }, true},
    };
    for (const Case& c : cases) {
        const qint64 row = Insert("FAC", "B", c.folio, QDate::currentDate(), "C", "");
        const QString key = QStringLiteral("CDB") + QString::number(c.folio);
        ASSERT_TRUE(company.Exec(
            "insert into datosadicionales (ID_DOCUMENTO, ETIQUETA, VALOR) values (?, 'Pedido', '77')", {key}));
        // The hold is put in place after the row and its data exist and before the delete, which
        // is when the register must notice it.
        c.hold();
        // The row itself is deleted in all four cases; only the fate of its additional data
        // differs.
        EXPECT_EQ(DocumentRegister::DeleteUnstamped(*db, row, folders), DocumentRegister::Change::Done) << c.name;
        EXPECT_EQ(company.Value("select count(*) from datosadicionales where ID_DOCUMENTO = ?", {key}).toInt(),
                  c.dataKept ? 1 : 0)
            << c.name;
    }
}

// The status decides first: VIGENTE sends the XML and PDF, CANCELADO switches to the cancellation
// body without attachments, and another status gives an error naming it. The payment flag then
// decides which folder the files come from.
TEST(DocumentMail, ChoosesBodyAndAttachmentsByKindAndStatus)
{
    struct Case {
        const char* name;
        bool payment;
        const char* status;
        bool ok;
        const char* body;
        QStringList endings;
    };
    const Case cases[] = {
        {"valid invoice", false, "VIGENTE", true, "Machote_email.txt", {"/XMLS/A15_CD.xml", "/PDFS/A15_CD.pdf"}},
        {"cancelled invoice", false, "CANCELADO", true, "Machote_email_canc.txt", {}},
        {"valid payment", true, "VIGENTE", true, "Machote_email.txt", {"/Pagos/A15_CD.xml", "/Pagos/A15_CD.pdf"}},
        {"cancelled payment", true, "CANCELADO", true, "Machote_email_canc.txt", {}},
        {"another status", false, "PENDIENTE", false, "", {}},
    };
    for (const Case& c : cases) {
        // All cases pass the same folders, the first with blanks around it. An invoice uses them
        // trimmed and with slashes, while a payment takes both files from Pagos instead.
        const DocumentMail::Plan plan =
            DocumentMail::PlanFor(c.payment, QString::fromLatin1(c.status), " .\\XMLS ", ".\\PDFS", "A", 15, "CD");
        EXPECT_EQ(plan.ok, c.ok) << c.name;
        if (c.ok)
            EXPECT_TRUE(plan.bodyTemplate.endsWith(QString::fromLatin1(c.body))) << c.name;
        else
            EXPECT_TRUE(plan.error.contains("PENDIENTE")) << c.name;
        // Stops the test on a size mismatch, because the loop below indexes both lists with the
        // same i and at() must not go past the end.
        ASSERT_EQ(plan.attachments.size(), c.endings.size()) << c.name;
        for (qsizetype i = 0; i < c.endings.size(); ++i)
            EXPECT_TRUE(plan.attachments.at(i).endsWith(c.endings.at(i)))
                << c.name << plan.attachments.at(i).toStdString();
    }
}

// The shipped cancellation body carries nothing and says so, and its "cancelled" agrees with
// the kind of every page.
TEST(DocumentMail, CancellationBodyPromisesNoAttachmentAndAgreesWithTheDocument)
{
    // Reads the template from the source tree, so a change to its wording is checked here
    // directly. The macro must expand to a string literal, as it is joined to the path at compile
    // time.
    QFile file(QStringLiteral(TALMIRA_SOURCE_DIR "/resources/mail/Machote_email_canc.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString body = QString::fromUtf8(file.readAll());
    struct Case {
        const char *kind, *said;
    };
    // The ending follows the grammatical gender of the kind: Factura and Nota take CANCELADA,
    // Recibo and Comprobante take CANCELADO.
    for (const Case& c :
         {Case{"Factura", "su Factura con serie A y folio 15, folio fiscal (UUID) U-1, ha sido CANCELADA"},
          Case{"Nota de Crédito",
               "su Nota de Crédito con serie A y folio 15, folio fiscal (UUID) U-1, ha sido CANCELADA"},
          Case{"Nota de Cargo", "ha sido CANCELADA"},
          Case{"Recibo de Honorario",
               "su Recibo de Honorario con serie A y folio 15, folio fiscal (UUID) U-1, ha sido CANCELADO"},
          Case{"Recibo de Arrendamiento", "ha sido CANCELADO"}, Case{"Comprobante de Pago", "ha sido CANCELADO"}}) {
        const QString kind = QString::fromUtf8(c.kind);
        const QString mail =
            DocumentMail::ComposeBody(body, DocumentMail::BodyValues("EMISOR", "CLIENTE", "A", 15, "U-1", kind));
        EXPECT_TRUE(mail.contains(QString::fromUtf8(c.said))) << c.kind << "\n" << mail.toStdString();
        EXPECT_TRUE(mail.contains("no lleva archivos adjuntos")) << c.kind;
        EXPECT_FALSE(mail.contains("Adjuntamos")) << c.kind;
        // Searches for any opening bracket, so a placeholder added to the template without a
        // matching value fails for every kind.
        EXPECT_FALSE(mail.contains('[')) << "every placeholder replaced: " << mail.toStdString();
    }
}

TEST(DocumentMail, BodyPlaceholdersAreReplacedOnceAndPortsReadTheirLeadingDigits)
{
    // The client's name is itself written like a placeholder. Replaced text must not be scanned
    // again, so "[Serie] & Co" stays as it is and does not become "A & Co". The issuer's name is
    // trimmed, and an unknown mark such as [Otro] is left in the text.
    const DocumentMail::Values values =
        DocumentMail::BodyValues(" EMISOR SA ", "[Serie] & Co", "A", 15, "UUID-1", "Factura");
    EXPECT_EQ(DocumentMail::ComposeBody("Hola [Cliente], [Nombre del Receptor o Cliente]: [Documento] [Serie]-[Folio] "
                                        "([UUID]) de [Nombre de Emisor] [Otro]",
                                        values),
              "Hola [Serie] & Co, [Serie] & Co: Factura A-15 (UUID-1) de EMISOR SA [Otro]");
    EXPECT_EQ(DocumentMail::ComposeBody("Sin marcas", values), "Sin marcas");
    struct Case {
        const char* text;
        int port;
    };
    // Leading blanks are skipped and reading stops at the first non-digit, so " 465 (SSL)" gives
    // 465. The result is 0 when there are no digits or the number exceeds the port range, as
    // 999999 does.
    for (const Case& c : {Case{"587", 587}, Case{"", 0}, Case{" 465 (SSL)", 465}, Case{"smtp", 0}, Case{"999999", 0}})
        EXPECT_EQ(DocumentMail::Port(QString::fromLatin1(c.text)), c.port) << c.text;
}

TEST(DocumentsReportFunctions, MonthAndFirstConceptAmount)
{
    // The date is read as yyyymmdd: "20180315" has month 03, hence "marzo 2018". Text without a
    // month gives an empty result.
    EXPECT_EQ(MESFAC("20180315"), "marzo 2018");
    EXPECT_TRUE(MESFAC("2018").isEmpty());
    // Takes the amount of the first concept and does not add them up: 125.50, not 126.50.
    EXPECT_EQ(
        EXTRAETOTAL(
            R"(<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/3"><cfdi:Conceptos>)"
            R"(<cfdi:Concepto Importe="125.50"/><cfdi:Concepto Importe="1"/></cfdi:Conceptos></cfdi:Comprobante>)"),
        Decimal::fromString(u"125.50"));
    // The attribute is also accepted in lower case, as importe.
    EXPECT_EQ(EXTRAETOTAL(R"(<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/3"><cfdi:Conceptos>)"
                          R"(<cfdi:Concepto importe="7.25"/></cfdi:Conceptos></cfdi:Comprobante>)"),
              Decimal::fromString(u"7.25"));
    // XML without a concept yields a default Decimal instead of an error.
    EXPECT_EQ(EXTRAETOTAL("<x/>"), Decimal());
    EXPECT_TRUE(DATOSCLIENTESTOMAR(6).isEmpty());
}

}  // namespace
