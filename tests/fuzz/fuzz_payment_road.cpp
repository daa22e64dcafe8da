// The payment road's checks over captured values read from the input, against a company with one
// stamped invoice A-1 of 1,000.00 payable in parts: whatever the values, the checks answer without
// a crash, and a payment they accept is one the engine can take: a UUID whole, an amount above
// zero and no more than the balance, a form of the catalogue other than 99, a clock time, and
// every value sent one the engine's own value check accepts.
#include "FuzzSupport.h"

#include "cfdi_library/VirtualXmlBindings.h"
#include "documents/PipelineEnvironment.h"
#include "payments/PaymentSteps.h"
#include "platform/kit/DataSource.h"

#include <QDir>
#include <QFile>

namespace {

const QString kInvoiceUuid = QStringLiteral("11111111-2222-3333-4444-555555555555");

QString Company()
{
    return QDir(fuzz::ScratchFolder()).filePath(QStringLiteral("empresa"));
}

DataSource& Database()
{
    static std::unique_ptr<DataSource> db = [] {
        std::unique_ptr<DataSource> opened = fuzz::CompanyDatabase(Company());
        CHECK(opened->Execute(
            QStringLiteral("insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, CLIENTE_NOMBRE, "
                           "CLIENTE_RFC, STATUS, STATUS_DOCUMENTO, UUID, METPAG, MONEDA, TIPO_CAMBIO, IMPORTE) values "
                           "('FAC', 'CD', 'A', 1, 'PUBLICO EN GENERAL', 'XAXX010101000', 'P', 'VIGENTE', ?, "
                           "'PPD Pago en parcialidades o diferido', 'MXN', 1, 1000)"),
            {kInvoiceUuid}));
        opened->SetShowErrors(false);
        return opened;
    }();
    return *db;
}

bool EngineTakes(const char* element, const char* attribute, const QString& value)
{
    return value.isEmpty() ||
           VIRTUALXML_CHECKVALUE(QString::fromLatin1(element), QString::fromLatin1(attribute), value).isEmpty();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartQt(argc, argv);
    QDir::setCurrent(Company());
    Database();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Stream in(data, size);
    CapturedPayment p;
    p.date = QDate::currentDate();
    p.series = in.text();
    p.folioText = in.text();
    p.templateFile = QStringLiteral("Pago.fr3");
    p.paidKind = in.byte() % 2 ? QStringLiteral("Facturas") : in.text();
    p.paidSeries = in.byte() % 2 ? QStringLiteral("A") : in.text();
    p.paidFolioText = in.byte() % 2 ? QStringLiteral("1") : in.text();
    p.shownUuid = in.byte() % 2 ? kInvoiceUuid : in.text();
    p.shownBalance = in.byte() % 2 ? Decimal(1000) : Decimal::fromString(in.text());
    p.shownPart = in.byte() % 2 ? 1 : int(in.byte());
    p.amount = Decimal::fromString(in.text());
    CapturedPaymentData& pay = p.payment;
    pay.date = in.byte() % 2 ? QDate::currentDate() : QDate::fromString(in.text(), QStringLiteral("yyyy-MM-dd"));
    pay.time = in.text();
    pay.form = in.text();
    pay.operationNumber = in.text();
    pay.bank = {in.text(), in.text(), in.text(), in.text(), in.text()};
    pay.chainType = in.text();
    pay.spei = {QString(), in.text(), in.text(), in.text()};
    p.related.relationType = in.text();
    p.related.uuid = in.text();

    PipelineEnvironment env;
    env.db = &Database();
    PaymentSteps steps(p);
    if (steps.Validate(env))
        return 0;  // refused before the folio, with its reason

    // Accepted: what goes to the engine is what the engine takes.
    CHECK(p.amount > Decimal(0) && p.amount.round(2) <= Decimal(1000));
    CHECK(!p.amount.isOverflow());
    const QString form = pay.form.left(2).trimmed();
    CHECK(!form.isEmpty() && form != QLatin1String("99"));
    CHECK(EngineTakes("Pago", "FormaDePagoP", form));
    CHECK(EngineTakes("Pago", "NumOperacion", pay.operationNumber.trimmed()));
    const PaymentBank bank = steps.SentBank();
    CHECK(EngineTakes("Pago", "NomBancoOrdExt", bank.payerBank));
    CHECK(EngineTakes("Pago", "CtaOrdenante", bank.payerAccount));
    CHECK(EngineTakes("Pago", "RfcEmisorCtaOrd", bank.payerRfc));
    CHECK(EngineTakes("Pago", "CtaBeneficiario", bank.beneficiaryAccount));
    CHECK(EngineTakes("Pago", "RfcEmisorCtaBen", bank.beneficiaryRfc));
    CHECK(EngineTakes("Pago", "FechaPago", steps.PaymentDateTime()));
    return 0;
}
