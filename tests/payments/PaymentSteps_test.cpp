// The payment receipt on the document road, without the window: every value the provider would
// refuse is refused before the folio is reserved (one table, each case leaving the counter and
// the stored documents as they were, with its message and the control that takes the focus),
// and what is sent follows the form of payment and the paid document's currency.
#include "support/RoadCompany.h"

#include "documents/StampingCompanyTest.h"
#include "payments/MultiPaymentSteps.h"
#include "payments/PaymentSteps.h"
#include "platform/kit/MessageService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

// Each test starts with a company whose invoice A-1 is stamped for 1000.00 pesos and with no
// payment made, so the first receipt of series P takes folio 1.
class PaymentStepsTest : public StampingCompanyTest<RoadCompany> {
protected:
    void SetUp() override
    {
        StampingCompanyTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's own function, so it
        // has to be asked for here before the company is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // 862.07 plus 16 % IVA (137.93) gives the total of 1000.00 that the balances below start
        // from.
        const GenerationResult invoice = company.StampInvoice(1, QStringLiteral("862.07"));
        ASSERT_TRUE(invoice.stored()) << invoice.engineError.toStdString();
        // Kept because a payment must show the UUID of the document it pays; Valid() hands it over
        // for every payment built from it.
        invoiceUuid = invoice.stamp.value(QStringLiteral("UUID"));
    }

    // A payment the road accepts: 400.00 of invoice A-1 by transfer, as the window shows it.
    CapturedPayment Valid() const { return company.Payment(invoiceUuid); }

    // A stored document to pay (or not), without stamping it.
    void StoreDocument(int folio, const QString& uuid, const QString& method, const char* status,
                       const char* documentStatus, int total = 1000, const char* currency = "MXN", int rate = 1)
    {
        // The bound values follow the order of the columns, not that of the parameters: the two
        // statuses go before the UUID and the method, and the rate before the total.
        ASSERT_TRUE(company.Company().Exec(
            QStringLiteral("insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, CLIENTE_NOMBRE, "
                           "CLIENTE_RFC, STATUS, STATUS_DOCUMENTO, UUID, METPAG, MONEDA, TIPO_CAMBIO, IMPORTE) values "
                           "('FAC', 'CD', 'A', ?, 'PUBLICO EN GENERAL', 'XAXX010101000', ?, ?, ?, ?, ?, ?, ?)"),
            {folio, QString::fromLatin1(status), QString::fromLatin1(documentStatus), uuid, method,
             QString::fromLatin1(currency), rate, total}))
            << company.Company().LastSqlError().toStdString();
    }

    GenerationResult Generate(const CapturedPayment& payment)
    {
        // The steps are made anew for each payment while the pipeline is shared, so a test can
        // send several payments one after another and see the counter carry over.
        PaymentSteps steps(payment);
        return pipeline.Generate(steps);
    }

    // A change to the valid payment that the road refuses before the folio is reserved.
    struct RefusedCase {
        const char* name;
        // Works on a fresh copy of the valid payment, so a case sets just what makes it wrong,
        // plus whatever would otherwise be refused first.
        std::function<void(CapturedPayment&)> change;
        const char* message;  // the beginning of the box's text, or a part of it
        int field;            // where the focus goes (CaptureFocus::Field), kNone for another focus
        // Most cases point at a field of the payment and leave this default; those about the
        // series, folio, template or date of the receipt name their own focus and give {} (zero)
        // as the field.
        CaptureFocus focus = CaptureFocus::Field;
    };
    // Each case refused with its message in one box and its focus, the counter and the stored
    // documents left as they were.
    template <std::size_t N>
    void ExpectRefusedBeforeTheFolio(const RefusedCase (&cases)[N])
    {
        // Counted after the test has inserted its own documents, so they belong to the baseline
        // and only a row added by a refused payment would change it.
        const qint64 stored = StoredCount();
        for (const RefusedCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Emptied for each case, since the check below wants exactly one box and earlier cases
            // have left theirs.
            company.Answers().clear();
            CapturedPayment payment = Valid();
            c.change(payment);
            const GenerationResult r = Generate(payment);
            EXPECT_EQ(r.outcome, GenerationResult::Outcome::Refused);
            // Fatal, because the lines below read through the refusal. A failure here ends the
            // whole table, not just this case.
            ASSERT_TRUE(r.refusal);
            EXPECT_TRUE(r.refusal->text.contains(QString::fromUtf8(c.message))) << r.refusal->text.toStdString();
            EXPECT_EQ(r.refusal->focus, c.focus);
            EXPECT_EQ(r.refusal->field, c.field);
            ASSERT_EQ(company.Answers().records.size(), 1) << company.Answers().texts().join("|").toStdString();
            // The user must see the very text the refusal carries, so the box and the result
            // cannot drift apart.
            EXPECT_EQ(company.Answers().records.first().text, r.refusal->text);
            // Expects the counter still at its start, so this helper has to run before the test
            // stores any payment.
            EXPECT_EQ(NextFolio("P"), 1);
            EXPECT_EQ(StoredCount(), stored);
        }
    }

    QString invoiceUuid;
    // Takes the environment when the fixture is built, before SetUp runs. A test that changes the
    // company's parameters later makes a pipeline of its own.
    DocumentPipeline pipeline{company.Env()};
};

// The documents stored first are each unfit to be paid for one reason, and the table then names
// them by folio. The test ends with the unchanged payment, which shows that the refusals came from
// the changes and not from the starting values.
TEST_F(PaymentStepsTest, WhatTheProviderWouldRefuseIsRefusedBeforeTheFolio)
{
    using namespace PaymentField;
    const QString ppd = QStringLiteral("PPD Pago en parcialidades o diferido");
    StoreDocument(5, QStringLiteral("11111111-2222-3333-4444-999999999999"), ppd, "", "VIGENTE");  // never stamped
    StoreDocument(6, QStringLiteral("ABCDEF12-3456-"), ppd, "P", "VIGENTE");                       // its UUID cut short
    StoreDocument(7, QStringLiteral("11111111-2222-3333-4444-555555555555"), QString(), "P", "VIGENTE");  // no method
    // Worth 100, and the payment row inserted below pays all 100 of it as part 1. The case
    // therefore shows balance 0 and part 2.
    StoreDocument(8, QStringLiteral("11111111-2222-3333-4444-666666666666"), ppd, "P", "VIGENTE",
                  100);  // paid off below
    StoreDocument(9, QStringLiteral("11111111-2222-3333-4444-777777777777"), ppd, "P", "CANCELADO");
    // Payment rows point at the document they pay through PDRSERIE and PDRCONSEC, here A-8, and
    // carry the amount paid and the number of the part.
    ASSERT_TRUE(company.Company().Exec(
        "insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, STATUS, STATUS_DOCUMENTO, UUID, "
        "IMPORTE, NUMPAG, PDRSERIE, PDRCONSEC) values ('PAG', 'CD', 'Q', 1, 'P', 'VIGENTE', "
        "'11111111-2222-3333-4444-888888888888', 100, 1, 'A', 8)"));
    StoreDocument(10, QStringLiteral("11111111-2222-3333-4444-aaaaaaaaaaaa"), ppd, "P", "VIGENTE", 1000,
                  "usd");  // a currency the complement cannot carry
    StoreDocument(11, QStringLiteral("11111111-2222-3333-4444-bbbbbbbbbbbb"), ppd, "P", "VIGENTE");
    // A payment of 1 numbered as part 999 leaves A-11 with 1000 - 1 = 999 to pay and 1000 as its
    // next part, which is what its case shows.
    ASSERT_TRUE(company.Company().Exec(
        "insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, STATUS, STATUS_DOCUMENTO, UUID, "
        "IMPORTE, NUMPAG, PDRSERIE, PDRCONSEC) values ('PAG', 'CD', 'Q', 2, 'P', 'VIGENTE', "
        "'11111111-2222-3333-4444-cccccccccccc', 1, 999, 'A', 11)"));  // its last part
    StoreDocument(12, QStringLiteral("11111111-2222-3333-4444-dddddddddddd"), ppd, "P", "VIGENTE", 1000,
                  "XXX");  // in no currency
    StoreDocument(13, QStringLiteral("11111111-2222-3333-4444-eeeeeeeeeeee"), ppd, "P", "VIGENTE", 1000, "USD",
                  0);  // in dollars without its rate
    // Builds a change that points the payment at another document and fills in the UUID, balance
    // and part as a lookup would have shown them. Without matching values the case could be
    // refused for stale data instead of for its own reason.
    auto paying = [this](int folio, int balance, int part) {
        // Captures by value because the function returned is called later, from the table, when
        // the arguments of this call are gone.
        return [=, this](CapturedPayment& p) {
            p.paidFolioText = QString::number(folio);
            // Read back from the table, so the shown UUID equals the stored one even for the
            // document whose UUID is cut short.
            p.shownUuid =
                company.Company()
                    .Value(QStringLiteral("select UUID from controlfacturas where ORISERIE = 'A' and ORICONSEC = ?"),
                           {folio})
                    .toString();
            p.shownBalance = Decimal(balance);
            p.shownPart = part;
        };
    };
    // Texts are matched as fragments, some of them with the offending value quoted in it, so a
    // change of wording or of number format (1,000.01) in a refusal shows up here.
    const RefusedCase cases[] = {
        {"no series", [](CapturedPayment& p) { p.series.clear(); }, "Seleccione la Serie", {}, CaptureFocus::Series},
        {"no folio", [](CapturedPayment& p) { p.folioText.clear(); }, "Ingrese el Folio", {}, CaptureFocus::Folio},
        {"folio 0",
         [](CapturedPayment& p) { p.folioText = QStringLiteral("0"); },
         "Ingrese el Folio",
         {},
         CaptureFocus::Folio},
        {"no template",
         [](CapturedPayment& p) { p.templateFile.clear(); },
         "Seleccione la Plantilla",
         {},
         CaptureFocus::Template},
        {"no date", [](CapturedPayment& p) { p.date = QDate(); }, "Proporcione una fecha", {}, CaptureFocus::Date},
        {"never looked up", [](CapturedPayment& p) { p.shownUuid.clear(); }, "Proporcione un UUID Relacionado",
         kPaidFolio},
        {"no such document", [](CapturedPayment& p) { p.paidFolioText = QStringLiteral("44"); },
         "Documento NO localizado", kPaidFolio},
        {"cancelled document", paying(9, 1000, 1), "Documento NO localizado", kPaidFolio},
        {"another kind", [](CapturedPayment& p) { p.paidKind = QStringLiteral("Honorarios"); },
         "Documento NO localizado", kPaidFolio},
        {"not stamped", paying(5, 1000, 1), "no está timbrado", kPaidFolio},
        {"UUID not whole", paying(6, 1000, 1), "no es un UUID completo", kPaidFolio},
        {"no payment method", paying(7, 1000, 1), "Documento sin Método de Pago", kPaidFolio},
        {"paid off", paying(8, 0, 2), "no tiene saldo por pagar", kPaidFolio},
        {"currency not of the complement", paying(10, 1000, 1), "no tiene una moneda válida (\"usd\")", kPaidFolio},
        {"currency XXX", paying(12, 1000, 1), "no tiene una moneda válida (\"XXX\")", kPaidFolio},
        {"dollars without a rate", paying(13, 1000, 1), "es en USD y no tiene tipo de cambio", kPaidFolio},
        {"a thousandth part", paying(11, 999, 1000), "ya tiene 999 parcialidades", kPaidFolio},
        {"balance shown is stale", [](CapturedPayment& p) { p.shownBalance = Decimal(900); }, "cambiaron", kPaidFolio},
        {"part shown is stale", [](CapturedPayment& p) { p.shownPart = 2; }, "cambiaron", kPaidFolio},
        {"another document shown",
         [](CapturedPayment& p) { p.shownUuid = QStringLiteral("11111111-2222-3333-4444-666666666666"); }, "cambiaron",
         kPaidFolio},
        {"nothing paid", [](CapturedPayment& p) { p.amount = Decimal(0); }, "El Importe Pago debe ser mayor que cero",
         kAmount},
        {"negative amount", [](CapturedPayment& p) { p.amount = Decimal(-5); },
         "El Importe Pago debe ser mayor que cero", kAmount},
        {"more than the balance", [](CapturedPayment& p) { p.amount = Decimal::fromString(u"1000.01"); },
         "El Importe Pago (1,000.01) es mayor que el Saldo Anterior (1,000.00)", kAmount},
        {"no form of payment", [](CapturedPayment& p) { p.payment.form.clear(); }, "Seleccione la Forma de Pago",
         kPaymentForm},
        {"form 99", [](CapturedPayment& p) { p.payment.form = QStringLiteral("99 Por definir"); },
         "La forma de pago 99", kPaymentForm},
        {"no payment date", [](CapturedPayment& p) { p.payment.date = QDate(); }, "Proporcione la fecha del pago",
         kPaymentDate},
        {"hour 25", [](CapturedPayment& p) { p.payment.time = QStringLiteral("25:00:00"); }, "La hora del pago",
         kPaymentTime},
        {"hour half typed", [](CapturedPayment& p) { p.payment.time = QStringLiteral("10:3:"); }, "La hora del pago",
         kPaymentTime},
        {"operation number too long",
         [](CapturedPayment& p) { p.payment.operationNumber = QString(101, QLatin1Char('9')); }, "100 caracteres",
         kOperationNumber},
        {"payer account of 12 digits",
         [](CapturedPayment& p) { p.payment.bank.payerAccount = QStringLiteral("012345678901"); },
         "La cuenta ordenante \"012345678901\" no tiene la forma", kPayerAccount},
        {"payer bank RFC of a person",
         [](CapturedPayment& p) { p.payment.bank.payerRfc = QStringLiteral("XAXX010101000"); },
         "El R.F.C. del banco ordenante", kPayerRfc},
        {"foreign bank without its name",
         [](CapturedPayment& p) {
             // With this RFC the bank counts as foreign and its name becomes compulsory; a name of
             // blanks must count as no name.
             p.payment.bank.payerRfc = QStringLiteral("XEXX010101000");
             p.payment.bank.payerBank = QStringLiteral("  ");
         },
         "El banco ordenante es extranjero", kPayerBank},
        {"beneficiary account of 11 digits",
         [](CapturedPayment& p) { p.payment.bank.beneficiaryAccount = QStringLiteral("12345678901"); },
         "La cuenta beneficiaria", kBeneficiaryAccount},
        {"beneficiary bank RFC", [](CapturedPayment& p) { p.payment.bank.beneficiaryRfc = QStringLiteral("BDE01010"); },
         "El R.F.C. del banco beneficiario", kBeneficiaryRfc},
        {"SPEI with a cheque",
         [](CapturedPayment& p) {
             p.payment.form = QStringLiteral("02 Cheque nominativo");
             // Eleven digits are a valid payer account for a cheque, which leaves the chain type
             // as the thing to refuse.
             p.payment.bank.payerAccount = QStringLiteral("12345678901");
             p.payment.chainType = QStringLiteral("01 SPEI");
         },
         "solo aplica con la forma de pago 03", kChainType},
        {"SPEI without its seal",
         [](CapturedPayment& p) {
             p.payment.chainType = QStringLiteral("01 SPEI");
             // The second value is the certificate, the third the chain and the fourth the seal.
             // The certificate's twenty digits are well-formed base 64, so the empty seal is what
             // gets refused.
             p.payment.spei = {QString(), QStringLiteral("00001000000504465028"), QStringLiteral("||1|2||"), QString()};
         },
         "El pago por SPEI requiere el sello digital", kSpeiButton},
        {"SPEI certificate not base 64",
         [](CapturedPayment& p) {
             p.payment.chainType = QStringLiteral("01 SPEI");
             // Here the seal is good and the certificate holds a blank and a degree sign, so the
             // complaint has to be about base 64 and not about a missing value.
             p.payment.spei = {QString(), QStringLiteral("N° 123"), QStringLiteral("||1|2||"), QStringLiteral("QUJD")};
         },
         "base 64", kSpeiButton},
        {"cash with the payer's bank data",
         [](CapturedPayment& p) {
             p.payment.form = QStringLiteral("01 Efectivo");
             // The account and the RFC of the payer's bank stay filled in, so with the name gone
             // the focus goes to the account.
             p.payment.bank.payerBank.clear();
         },
         "La forma de pago \"01 Efectivo\" no lleva los datos del banco ordenante", kPayerAccount},
        {"cash with the beneficiary's account",
         [](CapturedPayment& p) {
             p.payment.form = QStringLiteral("01 Efectivo");
             p.payment.bank.payerBank.clear();
             p.payment.bank.payerAccount.clear();
             // All the payer's data must go, or the refusal would stop there and never reach the
             // beneficiary's account. The blanks check in passing that an RFC of spaces counts as
             // none.
             p.payment.bank.payerRfc = QStringLiteral("  ");
         },
         "no lleva los datos de la cuenta beneficiaria", kBeneficiaryAccount},
        {"related by another type than 04",
         [](CapturedPayment& p) {
             // A whole UUID, so that the relation type is the one thing wrong; substitution, 04,
             // is the only type a payment accepts.
             p.related.uuid = QStringLiteral("11111111-2222-3333-4444-555555555555");
             p.related.relationType = QStringLiteral("01 Nota de crédito de los documentos relacionados");
         },
         "solo se relaciona con otro CFDI por sustitución", kRelatedButton},
        {"related UUID cut short", [](CapturedPayment& p) { p.related.uuid = QStringLiteral("ABCDEF12-3456-78"); },
         "El UUID del documento relacionado", kRelatedButton},
    };
    ExpectRefusedBeforeTheFolio(cases);
    // The valid payment itself goes through, under the wait window of payments.
    QStringList waitTitles;
    // Replaces the wait view to record the titles it is opened with; the calls that close it come
    // with false and are left out. Set after the table, so it sees the accepted payment alone.
    pipeline.Environment().views.wait = [&waitTitles](bool on, const QString& title) {
        if (on)
            waitTitles << title;
    };
    const GenerationResult accepted = Generate(Valid());
    // One title in the list means the wait window was opened once for the whole generation.
    EXPECT_EQ(waitTitles, QStringList{QStringLiteral("Procesando Pago")});
    EXPECT_EQ(accepted.outcome, GenerationResult::Outcome::Stored) << accepted.engineError.toStdString();
    // The counter went from 1 to 2, so the accepted payment took folio 1 and none of the refused
    // ones had used it up.
    EXPECT_EQ(NextFolio("P"), 2);
}

// A cash payment carries no bank data (the window sends none: the form greys them); a document in dollars is paid in
// dollars with its rate to six decimals; the receipt's CFDI carries no series and folio when the
// parameters say so, while its files and row still do.
// What the engine would refuse of the captured values never spends a folio, whatever the value:
// control characters in the operation number or the payer's bank name, a typed amount or a
// stored balance beyond what an amount can hold (such a value compares with no number, so no
// comparison may stand for the check), a form of payment outside the catalogue.
TEST_F(PaymentStepsTest, WhatTheEngineWouldRefuseOfTheCapturedValuesIsRefusedBeforeTheFolio)
{
    using namespace PaymentField;
    const QString hugeUuid = QStringLiteral("11111111-2222-3333-4444-aaaaaaaaaaaa");
    // The total of 1e16 is more than an amount can hold, so the balance worked out from this row
    // overflows too. Inserted directly because StoreDocument takes its total as an int.
    ASSERT_TRUE(company.Company().Exec(
        QStringLiteral("insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, CLIENTE_NOMBRE, "
                       "CLIENTE_RFC, STATUS, STATUS_DOCUMENTO, UUID, METPAG, MONEDA, TIPO_CAMBIO, IMPORTE) values "
                       "('FAC', 'CD', 'A', 10, 'PUBLICO EN GENERAL', 'XAXX010101000', 'P', 'VIGENTE', ?, "
                       "'PPD Pago en parcialidades o diferido', 'MXN', 1, 1e16)"),
        {hugeUuid}))
        << company.Company().LastSqlError().toStdString();
    const RefusedCase cases[] = {
        {"control character in the operation number",
         [](CapturedPayment& p) {
             // The literal is split because a hexadecimal escape takes every hexadecimal digit
             // that follows: written together, "\x017" would be a single character. The bank name
             // below needs no split, as a blank follows its escape.
             p.payment.operationNumber = QStringLiteral("OP\x01"
                                                        "7");
         },
         "número de operación", kOperationNumber},
        {"control character in the payer's bank name",
         [](CapturedPayment& p) { p.payment.bank.payerBank = QStringLiteral("BANCO\x07 ORDENANTE"); },
         "nombre del banco ordenante", kPayerBank},
        {"amount beyond any amount", [](CapturedPayment& p) { p.amount = Decimal::overflow(); },
         "El Importe Pago no es un importe", kAmount},
        {"stored balance beyond any amount",
         [&](CapturedPayment& p) {
             // The shown values agree with document A-10 and the amount is an ordinary 100, so the
             // stored balance is the one thing left to refuse.
             p.paidFolioText = QStringLiteral("10");
             p.shownUuid = hugeUuid;
             p.shownBalance = Decimal::overflow();
             p.shownPart = 1;
             p.amount = Decimal(100);
         },
         "El saldo del documento A-10", kPaidFolio},
        {"form outside the catalogue", [](CapturedPayment& p) { p.payment.form = QStringLiteral("77 Otra forma"); },
         "no es del catálogo", kPaymentForm},
    };
    ExpectRefusedBeforeTheFolio(cases);
}

// A company database cut short or not a database at all: the payment road says the database
// cannot be read, as the invoice road does, and spends nothing.
TEST_F(PaymentStepsTest, ADatabaseThatCannotBeReadSaysSo)
{
    OnUnreadableDatabases([this](const PipelineEnvironment& env) {
        // Built on the environment passed in, which belongs to the unreadable database; the
        // fixture's own pipeline would work on the company's normal one.
        DocumentPipeline road(env);
        PaymentSteps single(Valid());
        // The same debt as the single payment, 400 of the 1000 of A-1 as part 1, given as the one
        // row of a payment of several documents.
        MultiPaymentSteps several(company.MultiPayment({CapturedPaidRow{
            QStringLiteral("A"), QStringLiteral("1"), Decimal(400), Decimal(), invoiceUuid, Decimal(1000), 1}}));
        // Both kinds of payment go through the same pipeline by way of their common base and must
        // give the same answer.
        for (DocumentSteps* steps : std::initializer_list<DocumentSteps*>{&single, &several}) {
            const GenerationResult r = road.Generate(*steps);
            // Asks just that nothing was stored; the text of the refusal below tells what kind of
            // failure it was.
            EXPECT_NE(r.outcome, GenerationResult::Outcome::Stored);
            ASSERT_TRUE(r.refusal.has_value());
            EXPECT_TRUE(r.refusal->text.startsWith(QStringLiteral("No se puede leer la base de datos de la empresa")))
                << r.refusal->text.toStdString();
            // No XML may be left behind under the name the result carries.
            EXPECT_FALSE(QFileInfo::exists(r.files.xml));
        }
    });
}

TEST_F(PaymentStepsTest, WhatIsSentFollowsTheFormAndTheCurrency)
{
    // At 0 % IVA the total equals the price, so the debt is exactly 100.00 dollars and the balance
    // after the payment is easy to follow.
    const GenerationResult dollars =
        company.StampInvoice(2, QStringLiteral("100.00"), 0, QStringLiteral("PPD Pago en parcialidades o diferido"),
                             company.Dollars(), QStringLiteral("17.123456"));
    ASSERT_TRUE(dollars.stored()) << dollars.engineError.toStdString();
    // Turns off the series and folio inside the CFDI; the loop below expects both attributes to be
    // absent while the file name still has them.
    ASSERT_TRUE(company.Company().Exec("update parametrosconfiguracion set INC_SERFOL_FE = 0"));
    // The change was made directly in the database, so the company is reloaded before the new
    // pipeline takes its environment.
    company.Reload();
    DocumentPipeline road(company.Env());

    CapturedPayment cash = Valid();
    cash.payment.form = QStringLiteral("01 Efectivo");
    // Has to be emptied, since cash with any bank data is refused before the folio, as the table
    // of the first test shows.
    cash.payment.bank = {};
    // SPEI values left from an earlier choice go only with a payment chain.
    cash.payment.spei = {QString(), QStringLiteral("MTIz"), QStringLiteral("||x||"), QStringLiteral("QUJD")};
    CapturedPayment usd = Valid();
    // The cash payment runs first and takes folio 1. The order of the cases matters for this
    // number and for the rows read at the end.
    usd.folioText = QStringLiteral("2");
    usd.paidFolioText = QStringLiteral("2");
    usd.shownUuid = dollars.stamp.value(QStringLiteral("UUID"));
    // Balance and amount are both in dollars, the currency of the paid invoice: 25.50 of 100.00
    // leaves 74.50.
    usd.shownBalance = Decimal(100);
    usd.amount = Decimal::fromString(u"25.5");
    struct Case {
        const char* name;
        CapturedPayment payment;
        QList<QPair<const char*, QString>> pago;
        QString monedaDR;
    };
    const QString none = QStringLiteral("<none>");
    // Pesos carry no TipoCambioP while dollars carry it with all six decimals, and 25.5 is written
    // as 25.50.
    const Case cases[] = {
        {"cash",
         cash,
         {{"FormaDePagoP", "01"},
          {"MonedaP", "MXN"},
          {"TipoCambioP", none},
          {"Monto", "400.00"},
          {"CtaOrdenante", none},
          {"RfcEmisorCtaOrd", none},
          {"NomBancoOrdExt", none},
          {"CtaBeneficiario", none},
          {"RfcEmisorCtaBen", none},
          {"TipoCadPago", none},
          {"CertPago", none},
          {"SelloPago", none},
          {"NumOperacion", "OP-7"}},
         "MXN"},
        {"dollars",
         usd,
         {{"FormaDePagoP", "03"},
          {"MonedaP", "USD"},
          {"TipoCambioP", "17.123456"},
          {"Monto", "25.50"},
          {"CtaOrdenante", "012180001234567891"},
          {"NomBancoOrdExt", "BANCO ORDENANTE"}},
         "USD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaymentSteps steps(c.payment);
        const GenerationResult r = road.Generate(steps);
        // Fatal, because the file read next exists only if the receipt was stored.
        ASSERT_EQ(r.outcome, GenerationResult::Outcome::Stored)
            << r.engineStatus.toStdString() << r.engineError.toStdString()
            << company.Answers().texts().join("|").toStdString();
        const QString xml = ReadText(r.files.xml);
        ExpectPublishedChecksPass(r.files.xml);
        for (const auto& [attribute, value] : c.pago)
            EXPECT_EQ(XmlAttribute(xml, "pago10:Pago", attribute), value) << attribute;
        EXPECT_EQ(XmlAttribute(xml, "pago10:DoctoRelacionado", "MonedaDR"), c.monedaDR);
        // The payment is made in the currency of the document in both cases, so there is no rate
        // between the two to write.
        EXPECT_EQ(XmlAttribute(xml, "pago10:DoctoRelacionado", "TipoCambioDR"), none);
        EXPECT_EQ(XmlAttribute(xml, "cfdi:Comprobante", "Serie"), none);
        EXPECT_EQ(XmlAttribute(xml, "cfdi:Comprobante", "Folio"), none);
        EXPECT_TRUE(r.files.xml.endsWith(QStringLiteral("P") + c.payment.folioText + QStringLiteral("_CD.xml")));
    }
    const QList<QVariantList> rows =
        company.Company().Rows("select ORICONSEC, MONEDA, TIPO_CAMBIO, IMPORTE, DESCUENTO, SUBTOTAL from "
                               "controlfacturas where TIPODOCUMENTO = 'PAG' "
                               "order by ORICONSEC");
    // In folio order, the first row is the cash payment and the second the one in dollars; the
    // lines below read the second.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].value(1).toString(), "USD");
    EXPECT_EQ(Decimal::fromVariant(rows[1].value(2)), Decimal::fromString(u"17.123456"));
    EXPECT_EQ(Decimal::fromVariant(rows[1].value(3)), Decimal::fromString(u"25.50"));
    // Column 5 is SUBTOTAL, which in a payment row holds what is left to pay: 100.00 - 25.50 =
    // 74.50.
    EXPECT_EQ(Decimal::fromVariant(rows[1].value(5)), Decimal::fromString(u"74.50"));
}

// The receipt's own duplicate marker (".xnl" in the XML folder) refuses its folio; the
// temporary folder's marker of the other windows does not.
TEST_F(PaymentStepsTest, TheReceiptsMarkerRefusesItsFolio)
{
    const QString xmlFolder = company.Company().Path(company.Env().parameters.trimmed(QStringLiteral("RUTA_XML")));
    const QString tmpFolder = company.Company().Path(company.Env().parameters.trimmed(QStringLiteral("RUTA_TMP")));
    // Opening for writing is enough to create the empty marker, and the temporary QFile closes it
    // at the end of the statement. This one names folio 1, which must still go through.
    QFile(QDir(tmpFolder).filePath(QStringLiteral("P1_CD.tmp"))).open(QIODevice::WriteOnly);
    QFile(QDir(xmlFolder).filePath(QStringLiteral("P2_CD.xnl"))).open(QIODevice::WriteOnly);
    const GenerationResult first = Generate(Valid());
    EXPECT_EQ(first.outcome, GenerationResult::Outcome::Stored) << first.engineError.toStdString();
    CapturedPayment second = Valid();
    second.folioText = QStringLiteral("2");
    second.amount = Decimal(100);
    // After the first payment 600 of the 1000 are left and the next part is 2. The shown values
    // have to say so, or the payment would be refused as stale before its marker counts.
    second.shownBalance = Decimal(600);
    second.shownPart = 2;
    company.Answers().clear();
    const GenerationResult refused = Generate(second);
    EXPECT_EQ(refused.outcome, GenerationResult::Outcome::FolioTaken);
    // Folio 2 is taken by its marker, so the next one is proposed.
    EXPECT_EQ(refused.proposedFolio, 3);
    // The refusal leaves the counter where the first payment put it; proposing 3 does not move it.
    EXPECT_EQ(NextFolio("P"), 2);
    ASSERT_FALSE(company.Answers().records.isEmpty());
    EXPECT_TRUE(company.Answers().records.first().text.startsWith("Documento P-2 ya registrado,"));
}

}  // namespace
