/*
 * Checks a captured document in stages and reports the first failure as a CaptureRefusal, leaving
 * it to the caller to show it. ValidateCapturedDocument looks at identity, lines and currency,
 * ValidateCapturedValues at the values and amounts line by line, and ValidateTaxRates at the
 * rates. The functions keep no state of their own, and the order of the checks decides which
 * message the user gets.
 */
#include "capture/CaptureValidation.h"

#include "documents/EngineText.h"

namespace {

std::optional<CaptureRefusal> CheckLine(const CapturedLine& line, const LineAmounts& amounts, int row)
{
    // Numbers are checked before texts, so a line with a bad quantity and a bad code is refused
    // for the quantity.
    if (std::optional<CaptureRefusal> refusal = CheckLineNumbers(
            row, {line.quantity(), line.price, amounts.amount, CapturedLine::kQuantity, CapturedLine::kPrice},
            AmountWidth::Long))
        return refusal;
    // The quantity is checked as text made from what was typed, not from the number quantity()
    // returns, so its typed precision counts.
    QList<LineValue> values = {
        {CapturedLine::kQuantity, "Concepto", "Cantidad", EngineText::TypedPrecision(line.quantityText)},
        {CapturedLine::kProductKey, "Concepto", "ClaveProdServ", line.productKeyCode()},
        {CapturedLine::kCode, "Concepto", "NoIdentificacion", line.code},
        {CapturedLine::kUnitKey, "Concepto", "ClaveUnidad", line.unitKeyCode()},
        {CapturedLine::kUnit, "Concepto", "Unidad", EngineText::RightTrimmed(line.unit)},
        {CapturedLine::kDescription, "Concepto", "Descripcion", EngineText::RightTrimmed(line.description)},
    };
    // A line without customs number carries no customs element at all.
    if (!line.customsNumber.isEmpty())
        values.append({CapturedLine::kCustomsNumber, "InformacionAduanera", "NumeroPedimento", line.customsNumber});
    return CheckLineValues(row, values);
}

}  // namespace

std::optional<CaptureRefusal> ValidateCapturedDocument(const CapturedDocument& document, const InvoiceAmounts& amounts,
                                                       const CurrencyList& currencies)
{
    if (std::optional<CaptureRefusal> refusal =
            CheckDocumentIdentity(document.series, document.folioText, document.templateFile, document.date,
                                  document.customer.rfc, MsgKind::Info))
        return refusal;
    // The total is rounded before the test: 0.004 becomes 0.00 and is refused like a document
    // without lines, while 0.01 passes.
    if (document.lines.isEmpty() || amounts.total.round(2).isZero())
        return CaptureRefusal{MsgKind::Stop, QStringLiteral("Registre Partidas"), kCaptureErrorTitle,
                              CaptureFocus::AddLine};
    return CheckCurrency(document.currencyItem, document.exchangeRateText, currencies);
}

std::optional<CaptureRefusal> ValidateCapturedValues(const CapturedDocument& document, const InvoiceAmounts& amounts,
                                                     bool seriesInCfdi)
{
    if (std::optional<CaptureRefusal> refusal =
            CheckPartyValues(document.series, seriesInCfdi, document.customer, document.sat))
        return refusal;
    // Both ends are allowed: 0 and 100 pass, -0.01 and 100.01 are refused.
    if (document.discountPercent < Decimal() || document.discountPercent > Decimal(100))
        return CaptureRefusal{MsgKind::Stop, QStringLiteral("El porcentaje de descuento debe estar entre 0 y 100."),
                              kCaptureErrorTitle, CaptureFocus::Discount};
    // value(i) gives default amounts when amounts.lines is shorter than the document's lines,
    // where at(i) would be out of range. Rows are passed on counted from 0.
    for (qsizetype i = 0; i < document.lines.size(); ++i)
        if (std::optional<CaptureRefusal> refusal = CheckLine(document.lines.at(i), amounts.lines.value(i), int(i)))
            return refusal;
    // The sum of IVA and IEPS is tested as well, because two amounts that each fit can add up to
    // one that does not. Whichever amount fails, the message speaks of the document's total.
    for (const Decimal& amount :
         {amounts.subtotal, amounts.discount, amounts.iva, amounts.ieps, amounts.localTransferred,
          amounts.localWithheld, amounts.iva + amounts.ieps, amounts.total})
        if (!EngineText::FitsTwoDecimals(amount))
            return CaptureRefusal{MsgKind::Stop, AmountTooLarge(QStringLiteral("El total del documento")),
                                  kCaptureErrorTitle, CaptureFocus::Line};
    return std::nullopt;
}

std::optional<CaptureRefusal> ValidateTaxRates(const Decimal& ivaPercent, std::optional<Decimal> iepsPercent)
{
    // The IVA rate is the window's own field; the IEPS rate is a parameter.
    QList<TaxRate> rates{{"002", "I.V.A.", ivaPercent, false, CaptureFocus::IvaRate}};
    // Only nullopt leaves the IEPS out; a rate of 0 is still added and checked.
    if (iepsPercent)
        rates.append({"003", "I.E.P.S.", *iepsPercent});
    return CheckTaxRates(rates);
}
