/*
 * Works out the rates and amounts of a captured fee or lease receipt and runs the checks that can
 * refuse it. A check returns an optional refusal and its caller returns the first one found, so
 * the order of the calls is the order in which the user meets the faults. ReceiptRatesOf supplies
 * the rates for both the amounts and the rate check, and ReceiptColumn lets a refusal about a line
 * point at its cell. ValidateReceiptValues doesn't recompute anything: the amounts and rates it is
 * given must belong to the same receipt.
 */
#include "receipts/ReceiptValidation.h"

#include "documents/CaptureChecks.h"
#include "documents/DocumentCodes.h"
#include "documents/EngineText.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/Paths.h"
#include "platform/kit/Picture.h"

#include <QFileInfo>

namespace {

// Used by the line checks and by the text of the document-total refusal. The total itself is
// tested with FitsTwoDecimalsShort, so the two have to change together.
constexpr AmountWidth kWidth = AmountWidth::Short;

CaptureRefusal Refuse(const QString& text, CaptureFocus focus)
{
    return CaptureRefusal{MsgKind::Stop, text, kCaptureErrorTitle, focus};
}

// The rates of the rate catalogue: the IVA and each withholding in use.
std::optional<CaptureRefusal> CheckRates(const CapturedFeeLease& receipt, const ReceiptRates& rates)
{
    // The IVA rate is checked whatever boxes are ticked. Only a lease can send the focus to a rate
    // field, since a fee receipt takes its rate from the parameters. With IVA withheld, code 002
    // is listed twice and the last flag tells the two apart.
    QList<TaxRate> used{
        {"002", "I.V.A.", rates.ivaPercent, false, receipt.lease() ? CaptureFocus::IvaRate : CaptureFocus::None}};
    if (rates.withholdIva)
        used.append({"002", "I.V.A.", rates.ivaWithheldPercent, true});
    if (rates.withholdIsr)
        used.append({"001", "I.S.R.", rates.isrWithheldPercent, true});
    return CheckTaxRates(used);
}

// The amount comes from the computed amounts, because the line carries only quantity and price.
// The numbers are checked before the texts, so a line with a zero price and a bad key is refused
// for its price first.
std::optional<CaptureRefusal> CheckLine(const CapturedFeeLease& receipt, const ReceiptLine& line, const Decimal& amount,
                                        int row)
{
    auto column = [&receipt](ReceiptLine::Field field) { return ReceiptColumn(receipt.kind, field); };
    if (std::optional<CaptureRefusal> refusal = CheckLineNumbers(
            row, {line.quantity, line.price, amount, column(ReceiptLine::kQuantity), column(ReceiptLine::kPrice)},
            kWidth))
        return refusal;
    QList<LineValue> values = {
        {column(ReceiptLine::kQuantity), "Concepto", "Cantidad", EngineText::TwoDecimalsShort(line.quantity)},
        {column(ReceiptLine::kProductKey), "Concepto", "ClaveProdServ", line.productKeyCode()},
        {column(ReceiptLine::kCode), "Concepto", "NoIdentificacion", line.code},
        {column(ReceiptLine::kUnitKey), "Concepto", "ClaveUnidad", line.unitKeyCode()},
        {column(ReceiptLine::kUnit), "Concepto", "Unidad", EngineText::RightTrimmed(line.unit)},
        {column(ReceiptLine::kDescription), "Concepto", "Descripcion", EngineText::RightTrimmed(line.description)},
    };
    if (receipt.lease()) {
        // The engine refuses a line without its account: it is asked for here, before any folio is spent.
        const QString account = line.account.trimmed();
        // Tested after trimming, so an account made only of blanks counts as empty.
        if (account.isEmpty())
            return LineRefusal(row, column(ReceiptLine::kAccount), QStringLiteral("La cuenta predial es obligatoria."));
        values.append({column(ReceiptLine::kAccount), "CuentaPredial", "Numero", account});
    }
    return CheckLineValues(row, values);
}

// Amounts typed over the computed ones pass only where the engine's arithmetic lets them: the
// sum and the taxes are those of the lines, the subtotal and the total follow from them.
std::optional<CaptureRefusal> CheckTypedAmounts(const TypedReceiptAmounts& t, const ReceiptAmounts& a)
{
    using F = TypedReceiptAmounts;
    auto money = [](const Decimal& d) { return FormatPicture(d, QStringLiteral("##,###,###.##")).trimmed(); };
    struct Rule {
        F::Field field;
        const char* caption;
        Decimal typed;
        Decimal expected;
        const char* because;
    };
    // The first four rows compare with the amounts of the lines, the last two with other typed
    // values. A typed sum of 1,000.00 and IVA of 160.00 require a subtotal of 1,160.00;
    // withholding 106.67 and 100.00 then requires a total of 953.33.
    const Rule rules[] = {
        {F::kSum, "Hon./Sub.", t.sum, a.subtotal, "la suma de los importes de las partidas"},
        {F::kIva, "I.V.A.", t.iva, a.iva, "la suma del I.V.A. de las partidas"},
        {F::kIvaWithheld, "Ret. I.V.A.", t.ivaWithheld, a.ivaWithheld,
         "la suma de la retención de I.V.A. de las partidas"},
        {F::kIsrWithheld, "Ret. I.S.R.", t.isrWithheld, a.isrWithheld,
         "la suma de la retención de I.S.R. de las partidas"},
        {F::kSubtotal, "Subtotal", t.subtotal, t.sum + t.iva, "Hon./Sub. más I.V.A."},
        {F::kTotal, "Total", t.total, t.subtotal - t.ivaWithheld - t.isrWithheld, "Subtotal menos las retenciones"},
    };
    for (const Rule& r : rules) {
        // Both sides are compared in cents: 1160.004 matches 1160.00, 1160.01 does not.
        if (r.typed.round(2) == r.expected.round(2))
            continue;
        CaptureRefusal refusal = Refuse(
            QStringLiteral("El importe «%1» (%2) no es %3 (%4): el SAT rechazaría el "
                           "comprobante.\r\nCorrija el importe o desmarque «Permitir "
                           "modificación manual».")
                .arg(QString::fromUtf8(r.caption), money(r.typed), QString::fromUtf8(r.because), money(r.expected)),
            CaptureFocus::Field);
        // The focus value alone doesn't say which of the six amounts failed; this number lets the
        // window find its field.
        refusal.field = r.field;
        return refusal;
    }
    return std::nullopt;
}

}  // namespace

// The withheld rates are filled in even when their boxes are clear, so a reader of the result must
// look at the flags before using them.
ReceiptRates ReceiptRatesOf(const CapturedFeeLease& receipt, const RowValues& parameters)
{
    ReceiptRates rates;
    rates.ivaPercent = receipt.lease() ? receipt.ivaPercent : parameters.number(QStringLiteral("CAP_DIR_IVA"));
    rates.withholdIva = receipt.withholdIva;
    rates.ivaWithheldPercent = parameters.number(QStringLiteral("CAP_RET_IVA"));
    rates.withholdIsr = receipt.withholdIsr;
    rates.isrWithheldPercent = parameters.number(QStringLiteral("CAP_RET_ISR"));
    return rates;
}

ReceiptAmounts ReceiptAmountsOf(const CapturedFeeLease& receipt, const RowValues& parameters)
{
    QList<ReceiptLineInput> lines;
    // The order of the lines is kept because ValidateReceiptValues pairs line and amount by index.
    // An exempt mark counts only on a fee receipt, as the lease grid has no column for it.
    for (const ReceiptLine& line : receipt.lines)
        lines.append({LineAmount(line.quantity, line.price), line.exempt && !receipt.lease()});
    return ComputeReceiptAmounts(lines, ReceiptRatesOf(receipt, parameters));
}

int ReceiptColumn(ReceiptKind kind, ReceiptLine::Field field)
{
    if (kind == ReceiptKind::Lease)
        return field == ReceiptLine::kExempt ? -1 : int(field);
    if (field == ReceiptLine::kAccount)
        return -1;
    // Field numbers are the lease grid's columns. The fee grid lacks the account column, so if
    // kAccount is n, field n + 1 sits in fee column n.
    return field < ReceiptLine::kAccount ? int(field) : int(field) - 1;
}

std::optional<CaptureRefusal> ValidateCapturedReceipt(const CapturedFeeLease& receipt, const ReceiptAmounts& amounts,
                                                      const CurrencyList& currencies)
{
    if (std::optional<CaptureRefusal> refusal = CheckDocumentIdentity(
            receipt.series, receipt.folioText, receipt.templateFile, receipt.date, receipt.customer.rfc, MsgKind::Stop))
        return refusal;
    // The total is judged in cents, so a line added but never priced gives 0.00 and the same
    // refusal as an empty grid.
    if (receipt.lines.isEmpty() || amounts.total.round(2).isZero())
        return Refuse(QStringLiteral("Registre Partidas"), CaptureFocus::AddLine);
    return CheckCurrency(receipt.currencyItem, receipt.exchangeRateText, currencies);
}

std::optional<CaptureRefusal> ValidateReceiptValues(const CapturedFeeLease& receipt, const ReceiptAmounts& amounts,
                                                    const ReceiptRates& rates, bool seriesInCfdi)
{
    if (std::optional<CaptureRefusal> refusal =
            CheckPartyValues(receipt.series, seriesInCfdi, receipt.customer, receipt.sat))
        return refusal;
    if (std::optional<CaptureRefusal> refusal = CheckRates(receipt, rates))
        return refusal;
    // value() gives a default entry past the end of the list instead of reading outside it.
    for (qsizetype i = 0; i < receipt.lines.size(); ++i)
        if (std::optional<CaptureRefusal> refusal =
                CheckLine(receipt, receipt.lines.at(i), amounts.lines.value(i).amount, int(i)))
            return refusal;
    // The combined amounts are tested as well as their parts, since parts that fit can add up to
    // one that doesn't: 90,000,000.00 plus IVA of 14,400,000.00 is 104,400,000.00, nine integer
    // digits.
    for (const Decimal& amount : {amounts.subtotal, amounts.iva, amounts.subtotalWithIva(), amounts.ivaWithheld,
                                  amounts.isrWithheld, amounts.withheld(), amounts.total})
        if (!EngineText::FitsTwoDecimalsShort(amount))
            return Refuse(AmountTooLarge(QStringLiteral("El total del documento"), kWidth), CaptureFocus::Line);
    if (receipt.typedAmounts)
        return CheckTypedAmounts(*receipt.typedAmounts, amounts);
    return std::nullopt;
}

bool KindTemplateMissing(DataSource& db, const QString& kindName, const RowValues& parameters)
{
    const std::optional<DocumentCodes::DocumentKind> kind = DocumentCodes::KindByName(kindName);
    // A name that matches no document kind counts as not missing, so the caller shows no message.
    if (!kind)
        return false;
    const QString plantilla =
        db.QueryValue(QStringLiteral("select PLANTILLA from plantillas where DOCUMENTO = ? order by rowid limit 1"),
                      {kind->typeCode})
            .toString()
            .trimmed();
    const QString path = ResolvePath(JoinPath(ResolvePath(parameters.trimmed(QStringLiteral("RUTA_FR3"))), plantilla));
    // The empty name is tested on its own because the path could then be the folder itself, and
    // QFileInfo::exists is also true for a folder.
    return plantilla.isEmpty() || !QFileInfo::exists(path);
}
