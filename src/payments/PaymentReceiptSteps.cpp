/*
 * Checks a captured payment receipt and hands its common parts to the CFDI engine, the stored row
 * and the report. The checks stop at the first refusal and change nothing in the receipt.
 * ValidatePayment, SetPayment and AddBankGroups all read the bank and SPEI data through SentBank,
 * SentSpei and SentChainType, so what is checked, sent and printed is the same. SentBank drops
 * without a word what the form of payment does not allow, so ValidatePayment has to run before
 * anything is sent. Values are mostly judged by the engine as text, where an empty answer means
 * the value passes.
 */
#include "payments/PaymentReceiptSteps.h"

#include "cfdi_library/VirtualXmlBindings.h"
#include "documents/CaptureChecks.h"
#include "documents/EngineText.h"
#include "documents/SerieFolioRegistrado.h"
#include "payments/PaymentReportData.h"
#include "platform/kit/Paths.h"

#include <QFileInfo>
#include <tuple>

using EngineText::RightTrimmed;
using EngineText::TwoDecimals;

namespace {

// This word goes to the working record and the report; the CFDI's own type comes from the build
// context in SetHeader.
const QString kVoucher = QStringLiteral("PAGO");

}  // namespace

CaptureRefusal PaymentRefusal(const QString& text, int field, MsgKind box, const QString& title)
{
    // A refusal without a field only shows its message; with one, the focus kind sends the window
    // to that field, which is set below.
    CaptureRefusal refusal{box, text, title, field == PaymentField::kNone ? CaptureFocus::None : CaptureFocus::Field};
    refusal.field = field;
    return refusal;
}

// The steps keep their own copy of the receipt, so edits made in the window afterwards do not
// reach a receipt already on its way.
PaymentReceiptSteps::PaymentReceiptSteps(const CapturedReceipt& receipt) : m_receipt(receipt) {}

QString PaymentReceiptSteps::Folder()
{
    return QStringLiteral(".\\Pagos");
}

QString PaymentReceiptSteps::MarkerPath(const RowValues& parameters, const QString& series, qint64 folio)
{
    return ResolvePath(JoinPath(ResolvePath(parameters.text(QStringLiteral("RUTA_XML"))),
                                DocumentCodes::DocumentBaseName(series, folio) + QStringLiteral(".xnl")));
}

QString PaymentReceiptSteps::RateText(const Decimal& rate)
{
    // Counts the digits after the point to decide whether to pad. 19.5 has one, so it is written
    // again with two as 19.50; 19.1234 has four and stays as it is. A text without a point counts
    // as no decimals and is padded as well.
    QString text = EngineText::NumberText(rate);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qsizetype decimals = point < 0 ? 0 : text.size() - point - 1;
    return decimals >= 2 ? text : rate.toString(2);
}

FirstFreeFolio PaymentReceiptSteps::FolioGuard(const PipelineEnvironment& env, const QString& series) const
{
    // The instance method adds nothing to the static guard, so the folio a window proposes and the
    // folio checked on issue follow one rule.
    return ReceiptFolioGuard(env, series);
}

FirstFreeFolio PaymentReceiptSteps::ReceiptFolioGuard(const PipelineEnvironment& env, const QString& series)
{
    // The temporary folder's marker of the other windows does not concern payment receipts.
    const QString origin = DocumentCodes::kOriginDirect;
    // Any one of the three signs takes the folio, and the first one found spares the rest. The
    // origin and the trimmed series are copied into the lambda while the environment is only
    // referenced.
    auto taken = [&env, origin, series = series.trimmed()](qint64 folio) {
        return QFileInfo::exists(MarkerPath(env.parameters, series, folio)) ||
               env.journal.Holds(origin, series, folio) ||
               StampedXmlExists(DocumentCodes::FilesOf(Folder(), Folder(), series, folio, origin).xml);
    };
    return CaptureFolioGuard(*env.db, series, QString(), taken);
}

DocumentCodes::DocumentFiles PaymentReceiptSteps::Files(const PipelineEnvironment&, const QString& series,
                                                        qint64 folio) const
{
    // The guard above looks for the stamped XML at this same path. If the folder changed here
    // alone, a folio with a stamped file would look free and could be used again.
    return DocumentCodes::FilesOf(Folder(), Folder(), series, folio, Origin());
}

void PaymentReceiptSteps::SetHeader(int handle, const BuildContext& c)
{
    // With the flag off, the CFDI goes out with blank series and folio, although the receipt keeps
    // both for its files and its row. The header has no money of its own: "XXX" is the CFDI code
    // for no currency, and the subtotal and total are 0. The real currency, rate and amount go in
    // SetPayment.
    const bool serieFolio = c.env->parameters.flag(QStringLiteral("INC_SERFOL_FE"));
    VIRTUALXML_SETCOMPROBANTEINFO_CFDI33(handle, serieFolio ? c.series : QString(""),
                                         serieFolio ? FolioText(c.folio) : QString(""), c.cfdiDate, QString(""),
                                         QString(""), QStringLiteral("0"), QString(""), QStringLiteral("XXX"),
                                         QString(""), QStringLiteral("0"), c.kind.cfdiType, QString(""),
                                         c.env->issuer.trimmed(QStringLiteral("LUGAREXPEDICION")), QString(""));
}

void PaymentReceiptSteps::SetRelated(int handle, const BuildContext&)
{
    // The UUID alone decides whether there is a relation; a relation type held without one is not
    // sent.
    if (m_receipt.related.uuid.trimmed().isEmpty())
        return;
    VIRTUALXML_SETCFDIRELACIONADOS_CFDI33(handle, RelationTypeKey());
    VIRTUALXML_ADDCFDIRELACIONADO_CFDI33(handle, m_receipt.related.uuid.trimmed());
}

QString PaymentReceiptSteps::RelationTypeKey() const
{
    // Takes the key from the head of the stored text, so "04 Sustitución" gives "04", and falls
    // back on the payment relation when the text is blank. ValidatePayment asks about this same
    // result, so the key checked is the key sent.
    const QString key = m_receipt.related.relationType.left(2).trimmed();
    return key.isEmpty() ? kPaymentRelationType.left(2) : key;
}

QString PaymentReceiptSteps::PaymentDateTime() const
{
    // The hour is joined as typed, for example "2024-03-05" and "12:00:00" give
    // "2024-03-05T12:00:00". Nothing is verified here: an invalid date would leave only the "T"
    // and the hour, so ValidatePayment must have passed first.
    return m_receipt.payment.date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') + m_receipt.payment.time;
}

QMap<QString, QString> PaymentReceiptSteps::WorkingRecord() const
{
    // SetReceiverOf and AddConcept take their values from this map instead of repeating them, so a
    // change here also changes the CFDI that is sent.
    return {
        {QStringLiteral("FECHAPAG"), PaymentDateTime()},
        {QStringLiteral("MONEDAPAGO"), QStringLiteral("XXX")},
        {QStringLiteral("TIPCAMPAGO"), QString()},
        {QStringLiteral("USO"), kPaymentUse},
        {QStringLiteral("TIPCOM"), kVoucher},
        // The one concept of every payment receipt.
        {QStringLiteral("CLVSAT"), QStringLiteral("84111506")},
        {QStringLiteral("CLAVE"), QString()},
        {QStringLiteral("CANT"), QStringLiteral("1")},
        {QStringLiteral("UNISAT"), QStringLiteral("ACT")},
        {QStringLiteral("DESCR"), QStringLiteral("Pago")},
        {QStringLiteral("PREUNI"), QStringLiteral("0")},
        {QStringLiteral("IMPPAR"), QStringLiteral("0")},
    };
}

void PaymentReceiptSteps::SetReceiverOf(int handle, const QString& rfc, const QString& name) const
{
    // Only the first three characters of the use go out, the length of a use key in CFDI 3.3.
    VIRTUALXML_SETRECEPTORINFO_CFDI33(handle, RightTrimmed(rfc), RightTrimmed(name), QString(""), QString(""),
                                      WorkingRecord().value(QStringLiteral("USO")).left(3));
}

void PaymentReceiptSteps::AddConcept(int handle) const
{
    const QMap<QString, QString> r = WorkingRecord();
    // An entry missing from the record reads as an empty string, so a misspelt name would send a
    // blank without any error.
    const auto at = [&r](const char* entry) { return r.value(QString::fromLatin1(entry)); };
    VIRTUALXML_ADDCONCEPTO_CFDI33(handle, at("CLVSAT"), at("CLAVE"), at("CANT"), at("UNISAT"), QString(""), at("DESCR"),
                                  at("PREUNI"), at("IMPPAR"), QString(""));
}

PaymentBank PaymentReceiptSteps::SentBank() const
{
    const PaymentBank& typed = m_receipt.payment.bank;
    // The form is cut to its key, so "03 Transferencia" asks for "03". Each group then goes
    // complete or not at all: one the form does not take stays empty even if the user typed
    // something in it.
    const PaymentFormRules rules = PaymentFormRules::Of(m_receipt.payment.form.left(2));
    PaymentBank sent;
    if (rules.payerAccount) {
        sent.payerBank = typed.payerBank.trimmed();
        sent.payerAccount = typed.payerAccount.trimmed();
        sent.payerRfc = typed.payerRfc.trimmed();
    }
    if (rules.beneficiaryAccount) {
        sent.beneficiaryAccount = typed.beneficiaryAccount.trimmed();
        sent.beneficiaryRfc = typed.beneficiaryRfc.trimmed();
    }
    return sent;
}

QString PaymentReceiptSteps::SentChainType() const
{
    // "01 SPEI" becomes "01". An empty result means a payment without a SPEI chain, which is what
    // the other methods test for.
    return m_receipt.payment.chainType.left(2).trimmed();
}

SpeiValues PaymentReceiptSteps::SentSpei() const
{
    // SPEI values may still be held after the chain was set back to none; without a chain type
    // they are left out.
    if (SentChainType().isEmpty())
        return {};
    // Trimming is done on a copy, so the receipt keeps the values as they were captured.
    SpeiValues spei = m_receipt.payment.spei;
    spei.certificate = spei.certificate.trimmed();
    spei.chain = spei.chain.trimmed();
    spei.seal = spei.seal.trimmed();
    return spei;
}

void PaymentReceiptSteps::SetPayment(int handle, const QString& currency, const QString& rateText,
                                     const Decimal& amount) const
{
    const CapturedPaymentData& p = m_receipt.payment;
    // These are the same trimmed values ValidatePayment judged. A change in how they are cut or
    // trimmed belongs in the Sent methods; made here, it would send something that was not
    // checked.
    const PaymentBank bank = SentBank();
    const SpeiValues spei = SentSpei();
    VIRTUALXML_PAGOS10SETPAGO(handle, PaymentDateTime(), p.form.left(2), currency, rateText, TwoDecimals(amount),
                              p.operationNumber.trimmed(), bank.payerRfc, bank.payerBank, bank.payerAccount,
                              bank.beneficiaryRfc, bank.beneficiaryAccount, SentChainType(), spei.certificate,
                              spei.chain, spei.seal);
}

QList<QPair<QString, QString>> PaymentReceiptSteps::AdditionalRows(const BuildContext&) const
{
    return {};
}

void PaymentReceiptSteps::Reset()
{
    // The callback is optional, and calling an empty std::function would throw.
    if (onReset)
        onReset();
}

std::optional<CaptureRefusal> PaymentReceiptSteps::ValidateIdentity() const
{
    // These checks need only the captured data, not the engine. Each refusal carries the focus of
    // the control that has to be filled in, and a later gap is told only once the earlier ones are
    // closed.
    const QString error = QStringLiteral("Error...");
    if (m_receipt.Series().isEmpty())
        return CaptureRefusal{MsgKind::Stop, QStringLiteral("Seleccione la Serie"), error, CaptureFocus::Series};
    if (!Folio())
        return CaptureRefusal{MsgKind::Stop, QStringLiteral("Ingrese el Folio"), error, CaptureFocus::Folio};
    if (m_receipt.templateFile.trimmed().isEmpty())
        return CaptureRefusal{MsgKind::Stop, QStringLiteral("Seleccione la Plantilla"), error, CaptureFocus::Template};
    if (!m_receipt.date.isValid())
        return CaptureRefusal{MsgKind::Stop, QStringLiteral("Proporcione una fecha para el documento"), error,
                              CaptureFocus::Date};
    return std::nullopt;
}

namespace {

// Bank data the form of payment cannot carry are refused with the form named, never left out of
// the receipt without a word.
std::optional<CaptureRefusal> RefuseBankDataOfForm(const QString& form, const PaymentBank& typed,
                                                   const PaymentFormRules& rules)
{
    using namespace PaymentField;
    // Gives the field of the first text that is not blank, in the order listed, so the focus lands
    // on the topmost entry to clear. The -1 can mean "nothing typed" because the tests below take
    // every number from 0 up as a field.
    const auto firstTyped = [](std::initializer_list<std::pair<const QString*, int>> fields) {
        for (const auto& [text, field] : fields)
            if (!text->trimmed().isEmpty())
                return field;
        return -1;
    };
    const int payer = firstTyped(
        {{&typed.payerBank, kPayerBank}, {&typed.payerAccount, kPayerAccount}, {&typed.payerRfc, kPayerRfc}});
    // Both conditions are needed: a form that takes no payer data is fine while nothing was typed.
    // If only the payer's account was typed under such a form, the refusal names the form and
    // points to the account.
    if (payer >= 0 && !rules.payerAccount)
        return PaymentRefusal(
            QStringLiteral("La forma de pago \"") + form +
                QStringLiteral("\" no lleva los datos del banco ordenante (banco, cuenta y R.F.C.).\r\n"
                               "Elija la forma de pago con la que se recibió el pago o borre esos datos."),
            payer);
    // Looked at after the payer's data, so when the form takes neither group the payer's is told
    // first.
    const int beneficiary =
        firstTyped({{&typed.beneficiaryAccount, kBeneficiaryAccount}, {&typed.beneficiaryRfc, kBeneficiaryRfc}});
    if (beneficiary >= 0 && !rules.beneficiaryAccount)
        return PaymentRefusal(
            QStringLiteral("La forma de pago \"") + form +
                QStringLiteral("\" no lleva los datos de la cuenta beneficiaria (cuenta y R.F.C.).\r\n"
                               "Elija la forma de pago con la que se recibió el pago o borre esos datos."),
            beneficiary);
    return std::nullopt;
}

}  // namespace

std::optional<CaptureRefusal> PaymentReceiptSteps::ValidatePayment() const
{
    using namespace PaymentField;
    const CapturedPaymentData& p = m_receipt.payment;
    // The form comes first because its key decides which bank and SPEI data are allowed further
    // down.
    const QString formKey = p.form.left(2).trimmed();
    if (formKey.isEmpty())
        return PaymentRefusal(QStringLiteral("Seleccione la Forma de Pago"), kPaymentForm);
    // 99 is itself an entry of the SAT's catalog, so the catalog check below is not enough to turn
    // it away; it needs this rule and its own message.
    if (!ProviderRule("Pago", "FormaDePagoP", formKey).isEmpty())
        return PaymentRefusal(QStringLiteral("La forma de pago 99 (Por definir) no aplica a un pago: "
                                             "indique cómo se recibió el pago."),
                              kPaymentForm);
    if (const QString rule = PagoRule("FormaDePagoP", formKey); !rule.isEmpty())
        return PaymentRefusal(QStringLiteral("La forma de pago \"") + p.form.trimmed() +
                                  QStringLiteral("\" no es del catálogo del SAT (") + rule + QStringLiteral(")."),
                              kPaymentForm);
    // The engine takes the date and the hour as one value.
    if (!p.date.isValid() || !PagoRule("FechaPago", EngineText::CfdiDate(p.date, QTime(0, 0))).isEmpty())
        return PaymentRefusal(QStringLiteral("Proporcione la fecha del pago"), kPaymentDate);
    // The date has already passed with midnight as its hour, so a refusal now is blamed on the
    // hour. With "25:00:00" the check above passes on 00:00:00, this one fails, and the focus goes
    // to the hour instead of the date.
    if (!PagoRule("FechaPago", PaymentDateTime()).isEmpty())
        return PaymentRefusal(QStringLiteral("La hora del pago \"") + p.time +
                                  QStringLiteral("\" debe ser hh:mm:ss, de 00:00:00 a 23:59:59"),
                              kPaymentTime);
    const QString operation = p.operationNumber.trimmed();
    // The engine decides; the length only picks the message. Too long a number is explained in
    // plain words, and any other cause is told with the engine's own answer.
    if (const QString rule = PagoRule("NumOperacion", operation); !rule.isEmpty())
        return PaymentRefusal(operation.size() > 100
                                  ? QStringLiteral("El número de operación admite a lo más 100 caracteres")
                                  : QStringLiteral("El número de operación no se puede enviar: ") + rule,
                              kOperationNumber);

    // Bank data go only with the forms of payment that allow them; what goes must have the
    // shape the complement accepts.
    const PaymentFormRules rules = PaymentFormRules::Of(formKey);
    // This looks at the data as typed, not at SentBank. SentBank has already emptied what the form
    // does not take, so with its result there would be nothing left to refuse and the user's data
    // would vanish unnoticed.
    if (std::optional<CaptureRefusal> refusal = RefuseBankDataOfForm(p.form.trimmed(), p.bank, rules))
        return refusal;
    const PaymentBank bank = SentBank();
    // An account left empty is accepted. One that was given must pass twice: the shape this form
    // of payment takes, and the general rule of the attribute. The message shows the form's shapes
    // so the user can see what is expected.
    if (!bank.payerAccount.isEmpty() &&
        (!rules.PayerAccountFits(bank.payerAccount) || !PagoRule("CtaOrdenante", bank.payerAccount).isEmpty()))
        return PaymentRefusal(QStringLiteral("La cuenta ordenante \"") + bank.payerAccount +
                                  QStringLiteral("\" no tiene la forma que admite la forma de pago ") + formKey +
                                  QStringLiteral(": ") + rules.payerShape,
                              kPayerAccount);
    // Unlike the account, the RFC is put to the rule even when it is empty, so a payment without
    // bank data depends on the rule letting an empty one through.
    if (!PagoRule("RfcEmisorCtaOrd", bank.payerRfc).isEmpty())
        return PaymentRefusal(QStringLiteral("El R.F.C. del banco ordenante \"") + bank.payerRfc +
                                  QStringLiteral("\" debe ser el de una persona moral (12 caracteres) o XEXX010101000"),
                              kPayerRfc);
    // The name is weighed against the RFC here: blank is refused beside XEXX010101000. It comes
    // after the RFC's own check, so the RFC compared is one the engine accepts; the name's own
    // limits follow.
    if (!ProviderRule("Pago", "NomBancoOrdExt", bank.payerBank, bank.payerRfc).isEmpty())
        return PaymentRefusal(QStringLiteral("El banco ordenante es extranjero (XEXX010101000): proporcione su nombre"),
                              kPayerBank);
    if (const QString rule = PagoRule("NomBancoOrdExt", bank.payerBank); !rule.isEmpty())
        return PaymentRefusal(bank.payerBank.size() > 300
                                  ? QStringLiteral("El nombre del banco ordenante admite a lo más 300 caracteres")
                                  : QStringLiteral("El nombre del banco ordenante no se puede enviar: ") + rule,
                              kPayerBank);
    // Same two tests as the payer's account, but with the beneficiary's shapes, which may differ
    // for the same form.
    if (!bank.beneficiaryAccount.isEmpty() && (!rules.BeneficiaryAccountFits(bank.beneficiaryAccount) ||
                                               !PagoRule("CtaBeneficiario", bank.beneficiaryAccount).isEmpty()))
        return PaymentRefusal(QStringLiteral("La cuenta beneficiaria \"") + bank.beneficiaryAccount +
                                  QStringLiteral("\" no tiene la forma que admite la forma de pago ") + formKey +
                                  QStringLiteral(": ") + rules.beneficiaryShape,
                              kBeneficiaryAccount);
    if (!PagoRule("RfcEmisorCtaBen", bank.beneficiaryRfc).isEmpty())
        return PaymentRefusal(QStringLiteral("El R.F.C. del banco beneficiario \"") + bank.beneficiaryRfc +
                                  QStringLiteral("\" debe ser el de una persona moral (12 caracteres)"),
                              kBeneficiaryRfc);

    // The SPEI chain goes only with a transfer, and then with its three values.
    if (!SentChainType().isEmpty()) {
        // Checked before the three values, or the user would be asked to complete SPEI data that
        // the chosen form cannot carry at all.
        if (!rules.chain)
            return PaymentRefusal(QStringLiteral("El tipo de cadena de pago (SPEI) solo aplica con la forma de pago "
                                                 "03 Transferencia electrónica de fondos"),
                                  kChainType);
        const SpeiValues spei = SentSpei();
        // The order of the entries is the order in which missing values are told; the last text of
        // each is the wording put in the message.
        const std::tuple<const char*, QString, QString> required[] = {
            {"CertPago", spei.certificate, QStringLiteral("el número de certificado")},
            {"CadPago", spei.chain, QStringLiteral("la cadena original")},
            {"SelloPago", spei.seal, QStringLiteral("el sello digital")},
        };
        // Each value is weighed against the chain type. With type "01", a certificate and a chain
        // but no seal, the first two pass and the refusal names "el sello digital".
        for (const auto& [attribute, value, what] : required)
            if (!ProviderRule("Pago", attribute, value, SentChainType()).isEmpty())
                return PaymentRefusal(QStringLiteral("El pago por SPEI requiere ") + what +
                                          QStringLiteral(" del comprobante SPEI"),
                                      kSpeiButton);
        // The loop above has already dealt with missing values, so what fails here is the content.
        // The original chain is plain text, not base 64, and is therefore left to its own check
        // below.
        if (!rules.SpeiValueFits("CertPago", spei.certificate) || !rules.SpeiValueFits("SelloPago", spei.seal) ||
            !PagoRule("CertPago", spei.certificate).isEmpty() || !PagoRule("SelloPago", spei.seal).isEmpty())
            return PaymentRefusal(QStringLiteral("El certificado y el sello del comprobante SPEI deben ser texto en "
                                                 "base 64"),
                                  kSpeiButton);
        // As with the operation number, the rule decides and the length only chooses between the
        // two messages.
        if (const QString rule = PagoRule("CadPago", spei.chain); !rule.isEmpty())
            return PaymentRefusal(
                spei.chain.size() > 8192
                    ? QStringLiteral("La cadena original del comprobante SPEI admite a lo más 8192 caracteres")
                    : QStringLiteral("La cadena original del comprobante SPEI no se puede enviar: ") + rule,
                kSpeiButton);
    }

    const QString related = m_receipt.related.uuid.trimmed();
    // Trimmed as in SetRelated, so the text judged is the text sent. A blank UUID skips this check
    // and the one on the relation type.
    if (!related.isEmpty() && !EngineRule("CfdiRelacionado", "UUID", related).isEmpty())
        return PaymentRefusal(QStringLiteral("El UUID del documento relacionado \"") + related +
                                  QStringLiteral("\" no es un UUID completo (8-4-4-4-12)"),
                              kRelatedButton);
    // A payment receipt relates another CFDI only as its substitute (a relation type read back
    // from a stored row may be any other).
    if (!related.isEmpty() && !ProviderRule("CfdiRelacionados", "TipoRelacion", RelationTypeKey()).isEmpty())
        return PaymentRefusal(QStringLiteral("Un recibo de pago solo se relaciona con otro CFDI por sustitución (") +
                                  kPaymentRelationType + QStringLiteral("); el tipo de relación \"") +
                                  m_receipt.related.relationType.trimmed() +
                                  QStringLiteral("\" no aplica.\r\nElija de nuevo el documento relacionado."),
                              kRelatedButton);
    return std::nullopt;
}

QString PaymentReceiptSteps::PagoRule(const char* attribute, const QString& value)
{
    return EngineRule("Pago", attribute, value);
}

// The amount is judged as two-decimal text, the form in which SetPayment writes an amount, and not
// by its full precision.
bool PaymentReceiptSteps::AmountCarried(const Decimal& amount, const char* attribute)
{
    // The overflow value compares unordered with every number: it is refused before any comparison.
    return !amount.isOverflow() && EngineRule("DoctoRelacionado", attribute, TwoDecimals(amount)).isEmpty();
}

bool PaymentReceiptSteps::UuidCarried(const QString& uuid)
{
    // The text is asked as given, without trimming, so the caller must pass it exactly as it will
    // be sent.
    return EngineRule("DoctoRelacionado", "IdDocumento", uuid).isEmpty();
}

QString PaymentReceiptSteps::ProviderRule(const char* element, const char* attribute, const QString& value,
                                          const QString& other, const QString& third)
{
    // What `other` means depends on the attribute: the payer's bank RFC for the bank name, the
    // chain type for the SPEI values, the currency for the rate and the balance for the amount
    // paid.
    return VIRTUALXML_CHECKPAYMENTRULE(element, attribute, value, other, third);
}

QString PaymentReceiptSteps::SentRate(const QString& currency, const Decimal& rate)
{
    // The comparison is exact, so the currency must be the bare key: "MXN" gives no rate, while
    // "USD" with 19.5 gives "19.50". A text such as "MXN " would be treated as foreign and get a
    // rate.
    return currency == QLatin1String("MXN") ? QString() : RateText(rate);
}

bool PaymentReceiptSteps::RateCarried(const QString& currency, const Decimal& rate)
{
    // The overflow value is turned away before it is made into text. For pesos the rule is asked
    // with an empty rate, whatever rate is passed in.
    return !rate.isOverflow() && ProviderRule("Pago", "TipoCambioP", SentRate(currency, rate), currency).isEmpty();
}

PaymentReceiptSteps::AmountCheck PaymentReceiptSteps::BalanceCheck(const Decimal& balance)
{
    if (balance.isOverflow())
        return AmountCheck::Unsendable;
    // Asked before the facets, so a zero or negative balance is told as such even if the facets
    // would refuse it too. The two-decimal text is what counts: 0.004 is asked as 0.00 and is not
    // above zero.
    if (!ProviderRule("DoctoRelacionado", "ImpSaldoAnt", TwoDecimals(balance)).isEmpty())
        return AmountCheck::NotAboveZero;
    return AmountCarried(balance, "ImpSaldoAnt") ? AmountCheck::Carried : AmountCheck::Unsendable;
}

PaymentReceiptSteps::AmountCheck PaymentReceiptSteps::PaidAmountCheck(const Decimal& amount, const Decimal& balance)
{
    // Only the amount is tested for overflow, so the balance should have come through BalanceCheck
    // first.
    if (amount.isOverflow())
        return AmountCheck::Unsendable;
    // One rule answers both: not above zero (CRP223), then above the balance (CRP226), which the
    // roads tell after a value the facets refuse.
    const QString rule = ProviderRule("DoctoRelacionado", "ImpPagado", TwoDecimals(amount), TwoDecimals(balance));
    // The rule's answer is used in two steps, with the facets between them. An amount of 0 stops
    // here. 150.00 against a balance of 100.00 goes on, passes the facets and ends as above the
    // balance.
    if (rule == QLatin1String("CRP223"))
        return AmountCheck::NotAboveZero;
    if (!AmountCarried(amount, "ImpPagado"))
        return AmountCheck::Unsendable;
    // Any code other than CRP223 is read as above the balance, so a further code added to this
    // rule in the engine would be reported that way too.
    return rule.isEmpty() ? AmountCheck::Carried : AmountCheck::AboveBalance;
}

void PaymentReceiptSteps::FillReceiptColumns(StoredColumns& row, const QString& receiverName,
                                             const QString& receiverRfc) const
{
    const bool related = !m_receipt.related.uuid.trimmed().isEmpty();
    row.set(QStringLiteral("CLIENTE_NOMBRE"), receiverName);
    row.set(QStringLiteral("CLIENTE_RFC"), receiverRfc);
    row.set(QStringLiteral("FORMATO_PDF"), m_receipt.templateFile.trimmed());
    // The row keeps the form's full text as captured, and the relation type's below; the CFDI gets
    // only their two-character keys.
    row.set(QStringLiteral("FORPAG"), m_receipt.payment.form);
    row.set(QStringLiteral("USOCFDI"), kPaymentUse);
    row.set(QStringLiteral("TIPREL"), related ? m_receipt.related.relationType : QString(""));
    row.set(QStringLiteral("UUIDREL"), QString(""));
    // A payment receipt has no taxes of its own, but its row still gives these columns a value
    // instead of leaving them unset.
    for (const char* column : {"IM_IVATR", "TA_IVATR", "IM_IEPSTR", "TA_IEPSTR", "IM_LOCALTR", "TA_LOCALTR",
                               "IM_LOCALRE", "TA_LOCALRE", "IM_IVARE", "TA_IVARE", "IM_ISRRE", "TA_ISRRE"})
        row.set(QString::fromLatin1(column), QVariant::fromValue(Decimal()));
    if (related) {
        row.set(QStringLiteral("DRSERIE"), m_receipt.related.series);
        // A folio text that does not read as a number is stored as null, so the row does not point
        // to a wrong document. Without a related CFDI neither of these two columns is set.
        const std::optional<qint64> folio = FolioFromText(m_receipt.related.folio);
        row.set(QStringLiteral("DRCONSEC"), folio ? QVariant::fromValue(*folio) : QVariant());
    }
}

void PaymentReceiptSteps::AddSatGroup(ReportVariables& v, const StampValues& stamp, qint64 folio) const
{
    // The series is read from the receipt but the folio comes from the caller, who must pass the
    // one the receipt was issued with.
    AddTexts(v, kReportSat,
             {
                 {"Serie", m_receipt.Series()},
                 {"Folio", FolioText(folio)},
                 {"UUID", stamp.uuid},
                 {"Certificado", stamp.certificate},
                 {"Certifiacado del SAT", stamp.satCertificate},
                 {"Sello Digital", stamp.seal},
                 {"Sello SAT", stamp.satSeal},
                 {"Cadena Complemento SAT", stamp.stampChain},
                 {"Fecha Timbrado", stamp.stampDate},
                 {"Uso CFDI", kPaymentUse},
                 {"RFC PAC", stamp.pacRfc},
                 {"T. Comprobante", kVoucher},
             });
}

void PaymentReceiptSteps::AddRelatedGroup(ReportVariables& v) const
{
    const RelatedCfdi& r = m_receipt.related;
    // All four variables are added in any case, but they are blank without a UUID, so a series or
    // relation type left in the receipt is not printed.
    const bool related = !r.uuid.trimmed().isEmpty();
    // The folio is read as a number and written again by FolioText; one that cannot be read prints
    // as blank.
    const std::optional<qint64> folio = FolioFromText(r.folio);
    AddTexts(v, kRelatedCategory,
             {
                 {"UUID DR", related ? r.uuid.trimmed() : QString()},
                 {"Tipo Relacion", related ? r.relationType : QString()},
                 {"Serie DR", related ? r.series : QString()},
                 {"Folio DR", related && folio ? FolioText(*folio) : QString()},
             });
}

void PaymentReceiptSteps::AddBankGroups(ReportVariables& v) const
{
    // The PDF prints what the receipt carries.
    const PaymentBank bank = SentBank();
    const SpeiValues spei = SentSpei();
    // The chain type prints with its full text, "01 SPEI", where the CFDI carries "01"; the other
    // values print just as they are sent.
    AddTexts(v, kPayerCategory,
             {
                 {"RFC Ret", bank.payerRfc},
                 {"Banco Ret", bank.payerBank},
                 {"Cuenta Ret", bank.payerAccount},
                 {"Operacion Ret", m_receipt.payment.operationNumber.trimmed()},
                 {"T/Cta. Pago", SentChainType().isEmpty() ? QString() : m_receipt.payment.chainType},
                 {"Certificado SPEI", spei.certificate},
                 {"Cadena SPEI", spei.chain},
                 {"Sello SPEI", spei.seal},
             });
    AddTexts(v, kBeneficiaryCategory, {{"RFC Dep", bank.beneficiaryRfc}, {"Cuenta Dep", bank.beneficiaryAccount}});
}

void PaymentReceiptSteps::AddPartyGroups(ReportVariables& v, const BuildContext& c, const QString& rfc,
                                         const QString& name) const
{
    // The receiver comes from the caller, as it does in SetReceiverOf and FillReceiptColumns. The
    // three need the same RFC and name, or the CFDI, the stored row and the PDF would disagree.
    AddIssuerVariables(v, c.env->issuer, c.regime.regimen);
    v.text(kReportReceiver, QStringLiteral("R. RFC"), rfc);
    v.text(kReportReceiver, QStringLiteral("R. Nombre"), name);
}
