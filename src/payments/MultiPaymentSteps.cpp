/*
 * Turns one captured payment over several documents of a customer into a receipt: it checks the
 * capture, fills the CFDI, and supplies the rows to store and the PDF. Validate looks up each
 * captured row again and gathers the accepted ones in m_paid, with balance, part number and rate.
 * The later steps take the paid documents from m_paid and not from the capture, so Validate must
 * have succeeded before them. Amounts in m_paid are in the document's own currency, and Amount
 * converts them to the payment's.
 */
#include "payments/MultiPaymentSteps.h"

#include "cfdi_library/VirtualXmlBindings.h"
#include "documents/CaptureChecks.h"
#include "documents/EngineText.h"
#include "foundation/TextHelpers.h"
#include "payments/PaymentReportData.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"

using EngineText::TwoDecimals;

namespace {

// Key of the payment method a document must have to be paid in parts; ValidateRow refuses the
// others.
const QString kPayable = QStringLiteral("PPD");

// A paid document's rate as sent (TipoCambioDR): none when zero.
QString SentDocumentRate(const Decimal& rate)
{
    return rate.isZero() ? QString() : EngineText::NumberText(rate);
}

// Builds a refusal that points at one cell of the grid, so the window can put the focus on the row
// and column at fault.
CaptureRefusal RowRefusal(const QString& text, int row, int column)
{
    CaptureRefusal refusal{MsgKind::Stop, text, QStringLiteral("Error..."), CaptureFocus::Line};
    refusal.row = row;
    refusal.column = column;
    return refusal;
}

}  // namespace

MultiPaymentSteps::MultiPaymentSteps(const CapturedMultiPayment& payment)
    : PaymentReceiptSteps(payment), m_payment(payment)
{}

// Divides by the rate, because the rate says how many units of the document's currency one unit of
// the payment's is worth.
Decimal MultiPaymentSteps::InPaymentCurrency(const Decimal& amount, const Decimal& rate)
{
    // A zero rate marks a document in the payment's own currency: there is nothing to convert, and
    // dividing by it would fail.
    if (rate <= Decimal(0))
        return amount.round(2);
    // Exact quotient in micro-units, rounded up to the cent.
    const __int128 micros = (__int128(amount.micros()) * Decimal::kScale + rate.micros() - 1) / rate.micros();
    // With a scale of one million, 100.00 at a rate of 3 gives 33333334 micro-units after the
    // first rounding up. A cent is 10000 of them, so the second one gives 3334 cents, or 33.34.
    // The 128-bit type is needed because amount times scale passes 64 bits from about 9.2 million
    // units of currency.
    const __int128 cent = Decimal::kScale / 100;
    return Decimal::fromMicros(qint64((micros + cent - 1) / cent * cent));
}

// Converts and rounds each document before adding, so the total is the sum of the converted parts.
// Two documents of 100.00 at a rate of 3 give 33.34 + 33.34 = 66.68, where rounding up the joint
// quotient would give 66.67.
Decimal MultiPaymentSteps::Amount() const
{
    Decimal total;
    for (const Paid& p : m_paid)
        total += InPaymentCurrency(p.amount, p.rate);
    return total;
}

// Returns the first refusal found, or nothing when the payment can go on. The order matters: the
// customer and currency are settled before the rows, which are compared with them, and the total
// is checked after the rows, which supply it.
std::optional<CaptureRefusal> MultiPaymentSteps::Validate(const PipelineEnvironment& env)
{
    using namespace PaymentField;
    // Starts afresh on every call. Rows left from an earlier attempt would be added to the total
    // again and make the same documents look repeated.
    m_paid.clear();
    if (std::optional<CaptureRefusal> refusal = ValidateIdentity())
        return refusal;
    if (m_payment.customerName.trimmed().isEmpty() || m_payment.customerRfc.trimmed().isEmpty())
        return PaymentRefusal(QStringLiteral("Seleccione el Cliente que paga"), kCustomer);
    if (!VALIDARFC(m_payment.customerRfc))
        return PaymentRefusal(QStringLiteral("Únicamente de 12 a 13 caracteres sin espacios y sin el carácter '-' "),
                              kCustomer, MsgKind::Info, QStringLiteral("Revise su R.F.C..."));
    // Both rule checks answer with an empty text when the value is acceptable, and the currency
    // must pass the two of them.
    if (!PagoRule("MonedaP", m_payment.currency).isEmpty() ||
        !ProviderRule("Pago", "MonedaP", m_payment.currency).isEmpty())
        return PaymentRefusal(QStringLiteral("Seleccione la Moneda del pago"), kCurrency);
    if (!RateCarried(m_payment.currency, m_payment.exchangeRate))
        return PaymentRefusal(QStringLiteral("Proporcione el Tipo de Cambio del pago en ") + m_payment.currency,
                              kExchangeRate);
    if (m_payment.rows.isEmpty())
        return CaptureRefusal{MsgKind::Stop, QStringLiteral("Registre Partidas"), QStringLiteral("Error..."),
                              CaptureFocus::AddLine};
    const PaidDocumentLookup lookup(*env.db);
    // Rows are taken in order, since each is compared with those already accepted; the first
    // refusal ends the loop.
    for (int i = 0; i < m_payment.rows.size(); ++i)
        if (std::optional<CaptureRefusal> refusal = ValidateRow(i, lookup, *env.db))
            return refusal;
    // Amounts that are acceptable one by one can still add up to a total that overflows or breaks
    // a rule. The focus goes to the amount cell of the first row, as no single row is to blame.
    if (Amount().isOverflow() || !PagoRule("Monto", TwoDecimals(Amount())).isEmpty() ||
        !ProviderRule("Pago", "Monto", TwoDecimals(Amount())).isEmpty())
        return CaptureRefusal{MsgKind::Stop,
                              QStringLiteral("El total del pago (la suma de sus importes) no es un importe que el pago "
                                             "pueda llevar."),
                              QStringLiteral("Error..."),
                              CaptureFocus::Line,
                              0,
                              kImportePago};
    if (std::optional<CaptureRefusal> refusal = ValidatePayment())
        return refusal;
    // The table of the documents paid; an older company database gets it now.
    if (!PaidDocumentLookup::EnsurePaidDocumentsTable(*env.db))
        return PaymentRefusal(QStringLiteral("No se pudo preparar la tabla de documentos pagados de la empresa; "
                                             "el pago no se generó."),
                              kNone);
    return std::nullopt;
}

// Checks one row against the document as it is stored now, and adds it to m_paid if nothing is
// wrong. The stored values, not those the window showed, are what the receipt later carries.
std::optional<CaptureRefusal> MultiPaymentSteps::ValidateRow(int i, const PaidDocumentLookup& lookup, DataSource& db)
{
    const CapturedPaidRow& row = m_payment.rows.at(i);
    const QString name = SerieFolio(row.series, row.folioText);
    // When both are blank the focus goes to the series, the first one to fill in.
    if (row.series.trimmed().isEmpty() || row.folioText.trimmed().isEmpty())
        return RowRefusal(QStringLiteral("Proporcione la Serie y el Folio del documento pagado"), i,
                          row.series.trimmed().isEmpty() ? kSerie : kFolio);
    const PaidDocumentLookup::Result found = lookup.Find(QString(), row.series, row.folioText);
    // A failed look-up is kept apart from a document that was not found, so a database problem is
    // not reported as a wrong folio. If the database itself proves unreadable, that refusal takes
    // precedence over the row's.
    if (found.failed) {
        if (std::optional<CaptureRefusal> unreadable =
                UnreadableDatabaseRefusal(db, SerieFolio(Series(), m_payment.folioText)))
            return unreadable;
        return RowRefusal(found.FailureText(name), i, kFolio);
    }
    if (!found.state)
        return RowRefusal(QStringLiteral("Documento NO localizado o cancelado: ") + name, i, kFolio);
    const PaidDocumentState& state = *found.state;
    const PaidDocument& d = state.document;
    // Two rows of one document would each be checked against the same stored balance and get the
    // same part number. With 100.00 owed, two rows of 80.00 would both pass and pay 160.00. The
    // UUID is compared, not the series and folio as typed.
    for (const Paid& earlier : std::as_const(m_paid))
        if (earlier.state.document.uuid == d.uuid)
            return RowRefusal(
                QStringLiteral("El documento ") + name + QStringLiteral(" está más de una vez en el pago"), i, kFolio);
    if (!d.Stamped() || !UuidCarried(d.uuid))
        return RowRefusal(QStringLiteral("El documento ") + name +
                              QStringLiteral(" no está timbrado: no se le puede aplicar un pago."),
                          i, kFolio);
    if (d.MethodKey() != kPayable)
        return RowRefusal(QStringLiteral("El documento ") + name +
                              QStringLiteral(" no se paga en parcialidades (PPD): su "
                                             "método de pago es \"") +
                              d.method + QStringLiteral("\"."),
                          i, kMetodo);
    // The receipt names one receiver, so a document of another customer cannot be paid in it.
    // Spaces around either R.F.C. are ignored.
    if (d.customerRfc.trimmed() != m_payment.customerRfc.trimmed())
        return RowRefusal(QStringLiteral("El documento ") + name + QStringLiteral(" es de otro cliente (") +
                              d.customerRfc.trimmed() + QStringLiteral("): un pago es de un solo cliente."),
                          i, kFolio);
    const Decimal balance = state.Balance().round(2);
    // The user decided on what the window showed. If 500.00 was shown and another payment has
    // since left 300.00, the row is refused instead of being paid on old figures. Both balances
    // are compared at two decimals, and the UUID without regard to case.
    if (d.uuid.compare(row.shownUuid.trimmed(), Qt::CaseInsensitive) != 0 || balance != row.shownBalance.round(2) ||
        state.NextPart() != row.shownPart)
        return RowRefusal(QStringLiteral("Los datos del documento ") + name +
                              QStringLiteral(" cambiaron desde que se consultaron (UUID, saldo o parcialidad).\r\n"
                                             "Capture de nuevo su Serie y Folio para consultarlo."),
                          i, kFolio);
    const QString badBalance =
        QStringLiteral("El saldo del documento ") + name +
        QStringLiteral(" no es un importe que el pago pueda llevar: revise su importe y sus pagos registrados.");
    // The balance is judged before the amount, so a document that owes nothing is reported as such
    // and not as an amount that is too high.
    switch (BalanceCheck(balance)) {
    case AmountCheck::Unsendable:
        return RowRefusal(badBalance, i, kSaldoAnterior);
    case AmountCheck::NotAboveZero:
        return RowRefusal(QStringLiteral("El documento ") + name + QStringLiteral(" no tiene saldo por pagar."), i,
                          kFolio);
    default:
        break;
    }
    if (!EngineRule("DoctoRelacionado", "NumParcialidad", QString::number(state.NextPart())).isEmpty())
        return RowRefusal(QStringLiteral("El documento ") + name + QStringLiteral(" ya tiene 999 parcialidades."), i,
                          kFolio);
    if (!EngineRule("DoctoRelacionado", "MonedaDR", d.currency).isEmpty() ||
        !ProviderRule("DoctoRelacionado", "MonedaDR", d.currency).isEmpty())
        return RowRefusal(QStringLiteral("El documento ") + name + QStringLiteral(" no tiene una moneda válida."), i,
                          kMoneda);
    // Rounded before the comparison, so both sides are in whole cents: 100.004 against a balance
    // of 100.00 counts as 100.00 and not as an excess. The rounded amount is also the one kept.
    const Decimal amount = row.amount.round(2);
    const QString badAmount = QStringLiteral("El Importe Pago del documento ") + name +
                              QStringLiteral(" no es un importe que el pago pueda llevar.");
    switch (PaidAmountCheck(amount, balance)) {
    case AmountCheck::Unsendable:
        return RowRefusal(badAmount, i, kImportePago);
    case AmountCheck::NotAboveZero:
        return RowRefusal(QStringLiteral("El Importe Pago del documento ") + name +
                              QStringLiteral(" debe ser mayor que cero"),
                          i, kImportePago);
    case AmountCheck::AboveBalance:
        return RowRefusal(
            QStringLiteral("El Importe Pago (") + MessageAmount(amount) + QStringLiteral(") del documento ") + name +
                QStringLiteral(" es mayor que su Saldo Anterior (") + MessageAmount(balance) + QStringLiteral(")."),
            i, kImportePago);
    case AmountCheck::Carried:
        break;
    }
    // The rate starts at zero and stays so when the currencies match, even if the row carries one.
    // The later steps rely on this: zero means no conversion, no rate sent and none stored.
    Paid paid{state, amount, Decimal()};
    if (d.currency != m_payment.currency) {
        // A document in pesos is paid in pesos: the complement would count its pesos as units of
        // the payment's currency.
        if (d.currency == QLatin1String("MXN"))
            return RowRefusal(QStringLiteral("El documento ") + name +
                                  QStringLiteral(" es en MXN: páguelo en un pago en MXN."),
                              i, kMoneda);
        const QString rate = SentDocumentRate(row.exchangeRate);
        // The text tested is the one AddBody will send, which is empty for a zero rate. Overflow
        // is tested on the number itself, and the provider's rule also gets both currencies
        // because the rate depends on the pair.
        if (row.exchangeRate.isOverflow() || !EngineRule("DoctoRelacionado", "TipoCambioDR", rate).isEmpty() ||
            !ProviderRule("DoctoRelacionado", "TipoCambioDR", rate, d.currency, m_payment.currency).isEmpty())
            return RowRefusal(QStringLiteral("Proporcione el tipo de cambio del documento ") + name +
                                  QStringLiteral(": ") + d.currency + QStringLiteral(" por cada ") + m_payment.currency,
                              i, kTipoCambio);
        paid.rate = row.exchangeRate;
    }
    // Reached after all the checks, so m_paid holds no row that was refused.
    m_paid.append(paid);
    return std::nullopt;
}

void MultiPaymentSteps::SetReceiver(int handle, const BuildContext&)
{
    SetReceiverOf(handle, m_payment.customerRfc, m_payment.customerName);
}

// Writes the concept, then the payment, then one related document per accepted row. The payment's
// total is in its own currency, while the amounts of each document stay in that document's.
void MultiPaymentSteps::AddBody(int handle, const BuildContext&)
{
    AddConcept(handle);
    SetPayment(handle, m_payment.currency, SentRate(m_payment.currency, m_payment.exchangeRate), Amount());
    for (const Paid& p : std::as_const(m_paid)) {
        const PaidDocument& d = p.state.document;
        VIRTUALXML_PAGOS10ADDPAGODOCTORELACIONADO(handle, d.uuid, d.series, FolioText(d.folio), d.currency,
                                                  SentDocumentRate(p.rate), d.MethodKey(),
                                                  QString::number(p.state.NextPart()), TwoDecimals(p.before()),
                                                  TwoDecimals(p.amount), TwoDecimals(p.after()));
    }
}

void MultiPaymentSteps::FillColumns(StoredColumns& row, const BuildContext&)
{
    FillReceiptColumns(row, m_payment.customerName, m_payment.customerRfc);
    row.set(QStringLiteral("MONEDA"), m_payment.currency);
    // A payment in pesos is stored with a rate of 1, whatever rate was captured.
    row.set(QStringLiteral("TIPO_CAMBIO"), QVariant::fromValue(PesosPayment() ? Decimal(1) : m_payment.exchangeRate));
    // The row has room for one method, and the first document's will do: ValidateRow let through
    // just those with the PPD key.
    row.set(QStringLiteral("METPAG"), m_paid.isEmpty() ? QString() : m_paid.first().state.document.method);
    // The receipt's amount is its Monto; what it says of each document is in "pagosdocumentos".
    row.set(QStringLiteral("SUMA"), QVariant::fromValue(Amount()));
    // Discount and subtotal are stored as zero, so the payment's total appears in SUMA and IMPORTE
    // alone.
    row.set(QStringLiteral("DESCUENTO"), QVariant::fromValue(Decimal()));
    row.set(QStringLiteral("SUBTOTAL"), QVariant::fromValue(Decimal()));
    row.set(QStringLiteral("IMPORTE"), QVariant::fromValue(Amount()));
}

// The captured pairs are included when the company's parameter asks for them. The comments row is
// added last in either case, even when the comments are empty.
QList<QPair<QString, QString>> MultiPaymentSteps::AdditionalRows(const BuildContext& c) const
{
    QList<QPair<QString, QString>> rows;
    if (c.env->parameters.flag(QStringLiteral("DATOS_ADICIONALES")))
        for (const auto& [label, value] : m_payment.additionalData)
            rows.append({label.trimmed(), value.trimmed()});
    rows.append({DocumentCodes::kCommentsLabel, m_payment.comments});
    return rows;
}

// Gives one row per paid document for the table that Validate made sure exists. It reads the
// receipt's UUID from the stamp, so it must run after stamping. The balances, amount and part
// number come from the same m_paid entries as in AddBody, so what is stored agrees with what was
// sent.
QList<JournalRow> MultiPaymentSteps::FurtherRows(const BuildContext& c) const
{
    QList<JournalRow> rows;
    for (const Paid& p : m_paid) {
        const PaidDocument& d = p.state.document;
        JournalRow row{PaidDocumentLookup::kPaidDocumentsTable, {}};
        const QPair<QString, QVariant> columns[] = {
            {QStringLiteral("UUID"), c.stamp.value(QStringLiteral("UUID"))},
            {QStringLiteral("ORIGEN"), Origin()},
            {QStringLiteral("ORISERIE"), c.series},
            {QStringLiteral("ORICONSEC"), c.folio},
            {QStringLiteral("PDRUUID"), d.uuid},
            {QStringLiteral("PDRSERIE"), d.series},
            {QStringLiteral("PDRCONSEC"), d.folio},
            {QStringLiteral("MONEDADR"), d.currency},
            {QStringLiteral("TIPOCAMBIODR"), p.rate.isZero() ? QVariant() : QVariant::fromValue(p.rate)},
            {QStringLiteral("METPAGDR"), d.method},
            {QStringLiteral("NUMPAG"), p.state.NextPart()},
            {QStringLiteral("IMPSALDOANT"), QVariant::fromValue(p.before())},
            {QStringLiteral("IMPPAGADO"), QVariant::fromValue(p.amount)},
            {QStringLiteral("IMPSALDOINSOLUTO"), QVariant::fromValue(p.after())},
        };
        for (const auto& column : columns)
            row.columns.append(column);
        rows.append(row);
    }
    return rows;
}

// Draws the receipt from the stored row and the stamp, and takes the paid documents from m_paid.
// The report variables are collected in v and handed to the data at the end, after the last group
// has been added.
PdfOutcome MultiPaymentSteps::RenderPdf(const StoredColumns& row, const BuildContext& c, PipelineEnvironment& env)
{
    const RowValues stored = row.row();
    DocumentReportData data = PaymentReportFrame(env.parameters, stored);
    auto number = [](const Decimal& value) { return QVariant::fromValue(value); };
    for (const Paid& p : std::as_const(m_paid)) {
        const PaidDocument& d = p.state.document;
        // The values have no names here, so their order is what ties them to the report's columns;
        // moving one shifts the others. A document without a rate gets an empty text in place of a
        // zero.
        data.rows.append({d.series, FolioText(d.folio), d.uuid, d.MethodKey(), d.currency,
                          p.rate.isZero() ? QVariant(QString()) : number(p.rate), number(d.total.round(2)),
                          number(p.before()), number(Decimal(p.state.NextPart())), number(p.amount),
                          number(p.after())});
    }
    ReportVariables v;
    AddSatGroup(v, StampValues::Stored(stored, c.stamp), c.folio);
    AddRelatedGroup(v);
    // The variables for a single paid document are passed empty, because here the documents are
    // printed as rows.
    AddPaymentGroup(v, PaidDocumentVariables{},
                    PaymentGroupValues::Stored(stored, m_payment.payment.form, PaymentDateTime()));
    v.number(kPaymentCategory, QStringLiteral("Documentos Pagados"), Decimal(int(m_paid.size())));
    AddBankGroups(v);
    AddPartyGroups(v, c, m_payment.customerRfc, m_payment.customerName);
    AddTextVariables(v, m_payment.comments, false);
    if (env.parameters.flag(QStringLiteral("DATOS_ADICIONALES")))
        AddAdditionalVariables(v, m_payment.additionalData);
    data.variables = v.list;
    return RenderDocumentPdf(data, env, c.files.pdf);
}

// The copy takes along the rows accepted so far. Its onReset is emptied so that resetting the copy
// does not call back into whatever was attached to the original.
std::unique_ptr<DocumentSteps> MultiPaymentSteps::Clone() const
{
    auto copy = std::make_unique<MultiPaymentSteps>(*this);
    copy->onReset = {};
    return copy;
}
