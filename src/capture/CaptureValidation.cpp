#include "capture/CaptureValidation.h"

#include "documents/EngineText.h"
#include "catalogs/Folio.h"
#include "cfdi_library/VirtualXmlBindings.h"
#include "capture/InvoiceAmounts.h"
#include "foundation/TextHelpers.h"

namespace {

const QString kError = QStringLiteral("Error...");

CaptureRefusal Refuse(MsgKind box, const QString& text, const QString& title, CaptureFocus focus)
{
    return CaptureRefusal{box, text, title, focus};
}

CaptureRefusal RefuseLine(int row, CapturedLine::Field field, const QString& text)
{
    CaptureRefusal refusal{MsgKind::Stop, QStringLiteral("Partida %1: ").arg(row + 1) + text, kError, CaptureFocus::Line};
    refusal.row = row;
    refusal.column = field;
    return refusal;
}

// The engine's rule a value breaks; empty when it passes.
QString Rule(const char* element, const char* attribute, const QString& value)
{
    return VIRTUALXML_CHECKVALUE(element, attribute, value);
}

QString AmountTooLarge(const QString& what)
{
    return what + QStringLiteral(" excede el máximo que admite el documento (") + EngineText::TwoDecimalsMaximum()
        + QStringLiteral(").");
}

std::optional<CaptureRefusal> CheckSatData(const CapturedSatData& sat)
{
    auto refuse = [](const QString& text) {
        return Refuse(MsgKind::Stop, QStringLiteral("Datos del SAT: ") + text, kError, CaptureFocus::SatData);
    };
    const struct {
        const char* element;
        const char* attribute;
        QString value;
    } values[] = {
        {"Comprobante", "FormaPago", sat.paymentFormKey()},
        {"Comprobante", "MetodoPago", sat.paymentMethodKey()},
        {"Comprobante", "CondicionesDePago", sat.paymentConditions.trimmed()},
        {"Receptor", "UsoCFDI", sat.useKey()},
    };
    for (const auto& v : values)
        if (const QString rule = Rule(v.element, v.attribute, v.value); !rule.isEmpty())
            return refuse(rule);
    const QString uuid = sat.relatedUuid.trimmed();
    if (uuid.isEmpty())
        return std::nullopt;
    if (sat.relationType.trimmed().isEmpty())
        return refuse(QStringLiteral("Indique el tipo de relación del UUID relacionado."));
    if (uuid.size() != 36)
        return refuse(QStringLiteral("El UUID relacionado debe tener 36 caracteres; tiene %1.").arg(uuid.size()));
    if (const QString rule = Rule("CfdiRelacionados", "TipoRelacion", sat.relationTypeKey()); !rule.isEmpty())
        return refuse(rule);
    if (const QString rule = Rule("CfdiRelacionado", "UUID", uuid); !rule.isEmpty())
        return refuse(rule);
    return std::nullopt;
}

std::optional<CaptureRefusal> CheckLine(const CapturedLine& line, const LineAmounts& amounts, int row)
{
    if (!(line.quantity() > Decimal()))
        return RefuseLine(row, CapturedLine::kQuantity, QStringLiteral("La cantidad debe ser mayor que 0."));
    if (!(line.price > Decimal()))
        return RefuseLine(row, CapturedLine::kPrice, QStringLiteral("El precio unitario debe ser mayor que 0."));
    if (const QString problem = LineAmountProblem(line.price, amounts.amount); !problem.isEmpty())
        return RefuseLine(row, EngineText::FitsTwoDecimals(line.price) ? CapturedLine::kQuantity : CapturedLine::kPrice,
                          problem);
    const struct {
        CapturedLine::Field field;
        const char* element;
        const char* attribute;
        QString value;
    } values[] = {
        {CapturedLine::kQuantity, "Concepto", "Cantidad", EngineText::TypedPrecision(line.quantityText)},
        {CapturedLine::kProductKey, "Concepto", "ClaveProdServ", line.productKeyCode()},
        {CapturedLine::kCode, "Concepto", "NoIdentificacion", line.code},
        {CapturedLine::kUnitKey, "Concepto", "ClaveUnidad", line.unitKeyCode()},
        {CapturedLine::kUnit, "Concepto", "Unidad", EngineText::RightTrimmed(line.unit)},
        {CapturedLine::kDescription, "Concepto", "Descripcion", EngineText::RightTrimmed(line.description)},
        {CapturedLine::kCustomsNumber, "InformacionAduanera", "NumeroPedimento", line.customsNumber},
    };
    for (const auto& v : values) {
        // A line without customs number carries no customs element at all.
        if (v.field == CapturedLine::kCustomsNumber && v.value.isEmpty())
            continue;
        if (const QString rule = Rule(v.element, v.attribute, v.value); !rule.isEmpty())
            return RefuseLine(row, v.field, rule);
    }
    return std::nullopt;
}

}  // namespace

QString LineAmountProblem(const Decimal& price, const Decimal& amount)
{
    if (!EngineText::FitsTwoDecimals(price))
        return AmountTooLarge(QStringLiteral("El precio unitario"));
    if (!EngineText::FitsTwoDecimals(amount))
        return AmountTooLarge(QStringLiteral("El importe (cantidad por precio unitario)"));
    return QString();
}

QStringList CurrencyItems(const CurrencyList& currencies)
{
    QStringList items;
    for (const QStringList& row : currencies)
        items << row.value(2) + QLatin1Char(' ') + row.value(1);
    return items;
}

std::optional<CaptureRefusal> ValidateCapturedDocument(const CapturedDocument& document, const InvoiceAmounts& amounts,
                                                       const CurrencyList& currencies)
{
    if (document.series.trimmed().isEmpty())
        return Refuse(MsgKind::Stop, QStringLiteral("Seleccione la Serie"), kError, CaptureFocus::Series);
    // A folio is a whole number from 1 to 999999999; anything else counts as no folio.
    if (!FolioFromText(document.folioText))
        return Refuse(MsgKind::Stop, QStringLiteral("Ingrese el Folio"), kError, CaptureFocus::Folio);
    if (document.templateFile.trimmed().isEmpty())
        return Refuse(MsgKind::Stop, QStringLiteral("Seleccione la Plantilla"), kError, CaptureFocus::Template);
    if (!document.date.isValid())
        return Refuse(MsgKind::Stop, QStringLiteral("Proporciene una fecha para el documento"), kError, CaptureFocus::Date);
    if (document.customer.rfc.isEmpty())
        return Refuse(MsgKind::Info, QStringLiteral("Proporcione el R.F.C. del cliente"), kError, CaptureFocus::Rfc);
    if (!VALIDARFC(document.customer.rfc))
        return Refuse(MsgKind::Info,
                      QStringLiteral("Unicamente de 12 a 13 caracteres sin espacios y sin el caracter '-' "),
                      QStringLiteral("Revise su R.F.C..."), CaptureFocus::Rfc);
    if (document.lines.isEmpty() || amounts.total.round(2).isZero())
        return Refuse(MsgKind::Stop, QStringLiteral("Registre Partidas"), kError, CaptureFocus::AddLine);
    // The currency and the exchange rate go into the CFDI as given: a currency that is not one of
    // the list, or a foreign currency without a rate, would only be refused after stamping began.
    if (!CurrencyItems(currencies).contains(document.currencyItem))
        return Refuse(MsgKind::Stop, QStringLiteral("Seleccione la Moneda de la lista"), kError, CaptureFocus::Currency);
    if (document.currencyCode() != QLatin1String("MXN")) {
        const QString rate = EngineText::TypedPrecision(document.exchangeRateText);
        if (rate.isEmpty() || Decimal::fromString(rate) <= Decimal())
            return Refuse(MsgKind::Stop, QStringLiteral("Proporcione el Tipo de Cambio de la Moneda"), kError,
                          CaptureFocus::ExchangeRate);
    }
    return std::nullopt;
}

std::optional<CaptureRefusal> ValidateCapturedValues(const CapturedDocument& document, const InvoiceAmounts& amounts,
                                                     bool seriesInCfdi)
{
    if (seriesInCfdi)
        if (const QString rule = Rule("Comprobante", "Serie", document.series.trimmed()); !rule.isEmpty())
            return Refuse(MsgKind::Stop, rule, kError, CaptureFocus::Series);
    const CapturedCustomer& customer = document.customer;
    if (const QString rule = Rule("Receptor", "Rfc", EngineText::RightTrimmed(customer.rfc)); !rule.isEmpty())
        return Refuse(MsgKind::Stop, QStringLiteral("Cliente: ") + rule, kError, CaptureFocus::Rfc);
    if (const QString rule = Rule("Receptor", "Nombre", EngineText::RightTrimmed(customer.name)); !rule.isEmpty())
        return Refuse(MsgKind::Stop, QStringLiteral("Cliente: ") + rule, kError, CaptureFocus::Name);
    if (std::optional<CaptureRefusal> refusal = CheckSatData(document.sat))
        return refusal;
    // The use must suit the kind of person the customer's RFC names.
    if (const QString rule = VIRTUALXML_CHECKRECEIVER(EngineText::RightTrimmed(customer.rfc), QString(), QString(),
                                                      document.sat.useKey());
        !rule.isEmpty())
        return Refuse(MsgKind::Stop, QStringLiteral("Datos del SAT: ") + rule, kError, CaptureFocus::SatData);
    if (document.discountPercent < Decimal() || document.discountPercent > Decimal(100))
        return Refuse(MsgKind::Stop, QStringLiteral("El porcentaje de descuento debe estar entre 0 y 100."), kError,
                      CaptureFocus::Discount);
    for (qsizetype i = 0; i < document.lines.size(); ++i)
        if (std::optional<CaptureRefusal> refusal =
                CheckLine(document.lines.at(i), amounts.lines.value(i), int(i)))
            return refusal;
    for (const Decimal& amount : {amounts.subtotal, amounts.discount, amounts.iva, amounts.ieps, amounts.localTransferred,
                                  amounts.localWithheld, amounts.iva + amounts.ieps, amounts.total})
        if (!EngineText::FitsTwoDecimals(amount))
            return Refuse(MsgKind::Stop, AmountTooLarge(QStringLiteral("El total del documento")), kError, CaptureFocus::Line);
    return std::nullopt;
}

std::optional<CaptureRefusal> ValidateTaxRates(const Decimal& ivaPercent, std::optional<Decimal> iepsPercent)
{
    const struct {
        const char* tax;
        const char* name;
        std::optional<Decimal> percent;
    } rates[] = {{"002", "I.V.A.", ivaPercent}, {"003", "I.E.P.S.", iepsPercent}};
    for (const auto& r : rates) {
        if (!r.percent)
            continue;
        const QString rule = VIRTUALXML_CHECKTAXRATE(r.tax, "Tasa", EngineText::SixDecimals(PercentToFraction(*r.percent)), 0);
        if (!rule.isEmpty())
            return Refuse(MsgKind::Stop,
                          QStringLiteral("El porcentaje de ") + QString::fromLatin1(r.name) + QStringLiteral(" (")
                              + r.percent->toString(2) + QStringLiteral(" %) no es válido: ") + rule
                              + QStringLiteral(".\r\nCorríjalo en los Parámetros."),
                          kError, CaptureFocus::None);
    }
    return std::nullopt;
}
