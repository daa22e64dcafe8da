/*
 * Checks, sends, stores and prints a payment receipt that pays one document. Validate looks the
 * document up again and keeps it in m_paid once ValidatePaid accepts it. SetReceiver, AddBody,
 * FillColumns and RenderPdf dereference m_paid without testing it, so they need a successful
 * Validate first. The balances and the part number come from that one state through the same three
 * methods, so the XML, the stored row and the PDF show equal figures.
 */
#include "payments/PaymentSteps.h"

#include "cfdi_library/VirtualXmlBindings.h"
#include "documents/CaptureChecks.h"
#include "documents/EngineText.h"
#include "foundation/TextHelpers.h"
#include "payments/PaymentReportData.h"
#include "platform/kit/MessageService.h"

using EngineText::TwoDecimals;

PaymentSteps::PaymentSteps(const CapturedPayment& payment) : PaymentReceiptSteps(payment), m_payment(payment) {}

Decimal PaymentSteps::BalanceBefore() const
{
    // Without a paid document this gives zero instead of failing, so it can be called before
    // Validate.
    return m_paid ? m_paid->Balance().round(2) : Decimal();
}

Decimal PaymentSteps::BalanceAfter() const
{
    // Both sides are rounded to cents before the subtraction, so the three figures on the receipt
    // add up exactly. A balance of 1000.00 and an amount of 250.504 give 1000.00 - 250.50 =
    // 749.50, not 749.496.
    return BalanceBefore() - m_payment.amount.round(2);
}

int PaymentSteps::Part() const
{
    // Zero stands for "no paid document yet"; the window's empty part field is read as 0 as well.
    return m_paid ? m_paid->NextPart() : 0;
}

QString PaymentSteps::PaymentRateText() const
{
    return m_paid ? SentRate(m_paid->document.currency, m_paid->document.exchangeRate) : QString();
}

std::optional<CaptureRefusal> PaymentSteps::Validate(const PipelineEnvironment& env)
{
    // A state kept from an earlier run is dropped first, so a refusal in the next checks cannot
    // leave behind a document that was not checked this time.
    m_paid.reset();
    if (std::optional<CaptureRefusal> refusal = ValidateIdentity())
        return refusal;
    // The document is found by the captured kind, series and folio. The UUID, balance and part
    // shown in the window take no part in the search; they are compared with its result.
    const PaidDocumentLookup::Result found =
        PaidDocumentLookup(*env.db).Find(m_payment.paidKind, m_payment.paidSeries, m_payment.paidFolioText);
    // The result is passed as a parameter because m_paid is still empty here; ValidatePaid must
    // not use BalanceBefore, BalanceAfter or Part, which would all work from an empty state.
    if (std::optional<CaptureRefusal> refusal = ValidatePaid(found, *env.db))
        return refusal;
    // Kept just after the document is accepted. A refusal from ValidatePayment still leaves m_paid
    // set, so a filled m_paid alone does not mean that the whole capture passed.
    m_paid = found.state;
    return ValidatePayment();
}

// The order of the checks matters: the state is dereferenced after the not-found return, and the
// amount is measured against a balance that has already passed its own check. The first refusal
// ends the method and names the field that the window should focus.
std::optional<CaptureRefusal> PaymentSteps::ValidatePaid(const PaidDocumentLookup::Result& found, DataSource& db) const
{
    using namespace PaymentField;
    const QString error = QStringLiteral("Error...");
    const QString paid = SerieFolio(m_payment.paidSeries, m_payment.paidFolioText);
    // An empty UUID in the window means that no document is shown there, so this is refused before
    // the result of the search is looked at.
    if (m_payment.shownUuid.trimmed().isEmpty())
        return PaymentRefusal(QStringLiteral("Proporcione un UUID Relacionado para el pago"), kPaidFolio);
    // A search that failed is kept apart from one that found nothing. If the database itself is
    // unreadable, that refusal, which names the receipt's own series and folio, goes before the
    // text of the failed search.
    if (found.failed) {
        if (std::optional<CaptureRefusal> unreadable =
                UnreadableDatabaseRefusal(db, SerieFolio(Series(), m_payment.folioText)))
            return unreadable;
        return PaymentRefusal(found.FailureText(paid), kPaidFolio);
    }
    if (!found.state)
        return PaymentRefusal(QStringLiteral("Documento NO localizado o cancelado..."), kPaidFolio, MsgKind::Stop,
                              QStringLiteral("Verifique"));
    const PaidDocumentState& state = *found.state;
    const PaidDocument& d = state.document;
    if (!d.Stamped())
        return PaymentRefusal(QStringLiteral("El documento ") + paid +
                                  QStringLiteral(" no está timbrado: no se le puede aplicar un pago."),
                              kPaidFolio);
    // The UUID is what ties the payment to its document in the XML, so an incomplete one is
    // stopped here, before anything is built.
    if (!UuidCarried(d.uuid))
        return PaymentRefusal(QStringLiteral("El UUID \"") + d.uuid + QStringLiteral("\" del documento ") + paid +
                                  QStringLiteral(" no es un UUID completo (8-4-4-4-12)."),
                              kPaidFolio);
    // The window shows what its last look-up found; a payment stored meanwhile (here or at
    // another workstation) changes the balance and the part number.
    if (d.uuid.compare(m_payment.shownUuid.trimmed(), Qt::CaseInsensitive) != 0 ||
        state.Balance().round(2) != m_payment.shownBalance.round(2) || state.NextPart() != m_payment.shownPart)
        return PaymentRefusal(QStringLiteral("Los datos del documento ") + paid +
                                  QStringLiteral(" cambiaron desde que se consultaron (UUID, saldo o parcialidad).\r\n"
                                                 "Capture de nuevo su Serie y Folio para consultarlo."),
                              kPaidFolio);
    if (d.customerRfc.isEmpty())
        return PaymentRefusal(QStringLiteral("Proporcione el R.F.C. del cliente"), kAmount, MsgKind::Info, error);
    if (!VALIDARFC(d.customerRfc))
        return PaymentRefusal(QStringLiteral("Únicamente de 12 a 13 caracteres sin espacios y sin el carácter '-' "),
                              kNone, MsgKind::Info, QStringLiteral("Revise su R.F.C..."));
    if (d.method.isEmpty())
        return PaymentRefusal(QStringLiteral("Documento sin Método de Pago,\r\nNO aplica para Comprobante de Pago"),
                              kPaidFolio, MsgKind::Stop, QStringLiteral("Verifique!"));
    // The paid document's currency is the payment's too.
    if (!EngineRule("DoctoRelacionado", "MonedaDR", d.currency).isEmpty() ||
        !ProviderRule("DoctoRelacionado", "MonedaDR", d.currency).isEmpty() ||
        !ProviderRule("Pago", "MonedaP", d.currency).isEmpty())
        return PaymentRefusal(QStringLiteral("El documento ") + paid +
                                  QStringLiteral(" no tiene una moneda válida (\"") + d.currency +
                                  QStringLiteral("\") para el pago."),
                              kPaidFolio);
    // The payment goes out in the document's currency and its rate is taken from the document, so
    // a missing rate cannot be filled in from the window.
    if (!RateCarried(d.currency, d.exchangeRate))
        return PaymentRefusal(QStringLiteral("El documento ") + paid + QStringLiteral(" es en ") + d.currency +
                                  QStringLiteral(" y no tiene tipo de cambio."),
                              kPaidFolio);
    // The same figure that BalanceBefore gives later, worked out from the state because m_paid is
    // not set yet. A change to the rounding has to be made in both places.
    const Decimal balance = state.Balance().round(2);
    const QString badBalance =
        QStringLiteral("El saldo del documento ") + paid +
        QStringLiteral(" no es un importe que el pago pueda llevar: revise su importe y sus pagos registrados.");
    // The balance is checked by itself before the amount, so a fully paid document is reported as
    // such, with the focus on its folio, and not as an amount that is too large.
    switch (BalanceCheck(balance)) {
    case AmountCheck::Unsendable:
        return PaymentRefusal(badBalance, kPaidFolio);
    case AmountCheck::NotAboveZero:
        return PaymentRefusal(QStringLiteral("El documento ") + paid +
                                  QStringLiteral(" no tiene saldo por pagar (saldo ") + MessageAmount(balance) +
                                  QStringLiteral(")."),
                              kPaidFolio);
    default:
        break;
    }
    // The rule is asked about the part that this payment would take, not about the last one
    // registered.
    if (!EngineRule("DoctoRelacionado", "NumParcialidad", QString::number(state.NextPart())).isEmpty())
        return PaymentRefusal(QStringLiteral("El documento ") + paid + QStringLiteral(" ya tiene 999 parcialidades."),
                              kPaidFolio);
    // The amount is compared as it will be sent. 100.004 against a balance of 100.00 becomes
    // 100.00 and passes as a full payment; 100.01 is above the balance and is refused.
    const Decimal amount = m_payment.amount.round(2);
    const QString badAmount = QStringLiteral("El Importe Pago no es un importe que el pago pueda llevar.");
    // The outcomes are listed without a default, so a compiler that warns about unhandled enum
    // values can point here when AmountCheck grows.
    switch (PaidAmountCheck(amount, balance)) {
    case AmountCheck::Unsendable:
        return PaymentRefusal(badAmount, kAmount);
    case AmountCheck::NotAboveZero:
        return PaymentRefusal(QStringLiteral("El Importe Pago debe ser mayor que cero"), kAmount);
    case AmountCheck::AboveBalance:
        return PaymentRefusal(QStringLiteral("El Importe Pago (") + MessageAmount(amount) +
                                  QStringLiteral(") es mayor que el Saldo Anterior (") + MessageAmount(balance) +
                                  QStringLiteral("): no se puede pagar más de lo que se debe."),
                              kAmount);
    case AmountCheck::Carried:
        break;
    }
    return std::nullopt;
}

void PaymentSteps::SetReceiver(int handle, const BuildContext&)
{
    SetReceiverOf(handle, m_paid->document.customerRfc, m_paid->document.customerName);
}

void PaymentSteps::AddBody(int handle, const BuildContext&)
{
    const PaidDocument& d = m_paid->document;
    // The calls follow the nesting of the XML: the concept, then the payment, then the
    // DoctoRelacionado that belongs to that payment.
    AddConcept(handle);
    SetPayment(handle, d.currency, PaymentRateText(), m_payment.amount.round(2));
    // Part and amounts travel as text. A third part that pays 500 of a balance of 1500 sends "3",
    // "1500.00", "500.00" and "1000.00".
    VIRTUALXML_PAGOS10ADDPAGODOCTORELACIONADO(handle, d.uuid, d.series, FolioText(d.folio), d.currency, QString(""),
                                              d.MethodKey(), QString::number(Part()), TwoDecimals(BalanceBefore()),
                                              TwoDecimals(m_payment.amount.round(2)), TwoDecimals(BalanceAfter()));
}

void PaymentSteps::FillColumns(StoredColumns& row, const BuildContext&)
{
    const PaidDocument& d = m_paid->document;
    FillReceiptColumns(row, d.customerName, d.customerRfc);
    row.set(QStringLiteral("MONEDA"), d.currency);
    // QVariant::fromValue stores the Decimal itself, with no detour through a binary floating
    // value that could change its last digits.
    row.set(QStringLiteral("TIPO_CAMBIO"), QVariant::fromValue(d.exchangeRate));
    row.set(QStringLiteral("METPAG"), d.method);
    // The amounts exactly as the receipt carries them.
    row.set(QStringLiteral("SUMA"), QVariant::fromValue(d.total.round(2)));
    // A payment uses the general document columns in its own way: SUMA is the paid document's
    // total, DESCUENTO the balance before, SUBTOTAL the balance after and IMPORTE the amount paid.
    // Code that reads these rows must not take DESCUENTO for a discount.
    row.set(QStringLiteral("DESCUENTO"), QVariant::fromValue(BalanceBefore()));
    row.set(QStringLiteral("SUBTOTAL"), QVariant::fromValue(BalanceAfter()));
    row.set(QStringLiteral("IMPORTE"), QVariant::fromValue(m_payment.amount.round(2)));
    row.set(QStringLiteral("NUMPAG"), Part());
    row.set(QStringLiteral("PDRSERIE"), d.series);
    row.set(QStringLiteral("PDRCONSEC"), d.folio);
}

PdfOutcome PaymentSteps::RenderPdf(const StoredColumns& row, const BuildContext& c, PipelineEnvironment& env)
{
    // The amount, currency and rate of the payment are read back from the stored row, so the PDF
    // prints what was saved; the paid document's figures come from m_paid.
    const RowValues stored = row.row();
    const PaidDocument& d = m_paid->document;
    DocumentReportData data = PaymentReportFrame(env.parameters, stored);
    ReportVariables v;
    AddSatGroup(v, StampValues::Stored(stored, c.stamp), c.folio);
    AddRelatedGroup(v);
    PaidDocumentVariables paid;
    paid.uuid = d.uuid;
    paid.method = d.method;
    paid.series = d.series;
    paid.folio = FolioText(d.folio);
    paid.total = d.total.round(2);
    paid.part = Part();
    paid.balanceBefore = BalanceBefore();
    paid.balanceAfter = BalanceAfter();
    AddPaymentGroup(v, paid, PaymentGroupValues::Stored(stored, m_payment.payment.form, PaymentDateTime()));
    AddBankGroups(v);
    AddPartyGroups(v, c, d.customerRfc, d.customerName);
    // The groups gather in v and reach the report data here, so a new group has to be added before
    // this line.
    data.variables = v.list;
    return RenderDocumentPdf(data, env, c.files.pdf);
}

std::unique_ptr<DocumentSteps> PaymentSteps::Clone() const
{
    // The copy takes m_paid along, so a clone made after Validate can build and print without
    // another look-up. Its onReset is emptied so that the copy does not run the callback set on
    // the original.
    auto copy = std::make_unique<PaymentSteps>(*this);
    copy->onReset = {};
    return copy;
}
