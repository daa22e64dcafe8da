#include "capture/CaptureValidation.h"

#include "documents/EngineText.h"
#include "catalogs/Folio.h"
#include "foundation/TextHelpers.h"

namespace {

const QString kError = QStringLiteral("Error...");

CaptureRefusal Refuse(MsgKind box, const QString& text, const QString& title, CaptureFocus focus)
{
    return CaptureRefusal{box, text, title, focus};
}

}  // namespace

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
