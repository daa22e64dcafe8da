/*
 * Checks the captured data of a document before it is built, so that a wrong value is refused
 * while the user can still correct it. Each check stops at its first problem and returns a refusal
 * carrying the message, its box and the field to focus, or nothing when all is well. Format and
 * tax rules are asked of the CFDI library, while presence, size and positive numbers are tested
 * here. CheckLineValues() also looks keys up in the company's catalogues, but only while a
 * SatCatalogueScope is alive on the calling thread.
 */
#include "documents/CaptureChecks.h"

#include "catalogs/Folio.h"
#include "cfdi_library/VirtualXmlBindings.h"
#include "documents/LineAmount.h"
#include "foundation/TextHelpers.h"
#include "platform/kit/DataSource.h"
#include "shell/Parametros.h"

#include <algorithm>

namespace {

CaptureRefusal Refuse(MsgKind box, const QString& text, const QString& title, CaptureFocus focus)
{
    return CaptureRefusal{box, text, title, focus};
}

std::optional<CaptureRefusal> CheckSatData(const CapturedSatData& sat)
{
    auto refuse = [](const QString& text) {
        return Refuse(MsgKind::Stop, QStringLiteral("Datos del SAT: ") + text, kCaptureErrorTitle,
                      CaptureFocus::SatData);
    };
    // The order of the rows decides which message the user sees first when several values are
    // wrong.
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
        if (const QString rule = EngineRule(v.element, v.attribute, v.value); !rule.isEmpty())
            return refuse(rule);
    // A blank UUID means no related document: a relation type chosen without one is neither
    // checked nor refused.
    const QString uuid = sat.relatedUuid.trimmed();
    if (uuid.isEmpty())
        return std::nullopt;
    if (sat.relationType.trimmed().isEmpty())
        return refuse(QStringLiteral("Indique el tipo de relación del UUID relacionado."));
    // Tested ahead of the library's rule so that the message can give the length found: a UUID
    // missing its last character is answered with "tiene 35".
    if (uuid.size() != 36)
        return refuse(QStringLiteral("El UUID relacionado debe tener 36 caracteres; tiene %1.").arg(uuid.size()));
    if (const QString rule = EngineRule("CfdiRelacionados", "TipoRelacion", sat.relationTypeKey()); !rule.isEmpty())
        return refuse(rule);
    if (const QString rule = EngineRule("CfdiRelacionado", "UUID", uuid); !rule.isEmpty())
        return refuse(rule);
    return std::nullopt;
}

}  // namespace

QString EngineRule(const char* element, const char* attribute, const QString& value)
{
    // The answer is also empty when the library or its function is missing, so an empty text means
    // "no rule broken that could be checked". Callers let the value through in both cases.
    return VIRTUALXML_CHECKVALUE(element, attribute, value);
}

std::optional<CaptureRefusal> CheckTaxRates(const QList<TaxRate>& rates)
{
    for (const TaxRate& r : rates) {
        // The library takes the rate as a fraction with six decimals: 16 percent goes as
        // "0.160000". The last argument picks the list of rates, 1 for a withholding and 0 for a
        // transfer.
        const QString rule = VIRTUALXML_CHECKTAXRATE(
            r.tax, "Tasa", EngineText::SixDecimals(PercentToFraction(r.percent)), r.withheld ? 1 : 0);
        if (rule.isEmpty())
            continue;
        QString text = QStringLiteral("El porcentaje de ") +
                       (r.withheld ? QStringLiteral("retención de ") : QString()) + QString::fromLatin1(r.name) +
                       QStringLiteral(" (") + r.percent.toString(2) + QStringLiteral(" %) no es válido: ") + rule +
                       QLatin1Char('.');
        // Such a rate has no field in the window to return to, so the text itself says where to
        // correct it.
        if (r.focus == CaptureFocus::None)
            text += QStringLiteral("\r\nCorríjalo en los Parámetros.");
        return Refuse(MsgKind::Stop, text, kCaptureErrorTitle, r.focus);
    }
    return std::nullopt;
}

CaptureRefusal LineRefusal(int row, int column, const QString& text)
{
    // Rows count from 0 and the message from 1: row 0 reads "Partida 1", while refusal.row keeps
    // the 0 for finding the line again.
    CaptureRefusal refusal{MsgKind::Stop, QStringLiteral("Partida %1: ").arg(row + 1) + text, kCaptureErrorTitle,
                           CaptureFocus::Line};
    refusal.row = row;
    refusal.column = column;
    return refusal;
}

std::optional<CaptureRefusal> CheckLineValues(int row, const QList<LineValue>& values)
{
    // All values pass the library's rules before any catalogue is read, so a malformed key is
    // reported as such and costs no query.
    for (const LineValue& v : values)
        if (const QString rule = EngineRule(v.element, v.attribute, v.value); !rule.isEmpty())
            return LineRefusal(row, v.column, rule);
    // Without a scope on this thread the catalogue check is skipped and the library's rules alone
    // decide.
    SatCatalogueScope* catalogues = SatCatalogueScope::Current();
    if (!catalogues)
        return std::nullopt;
    const struct {
        const char* attribute;
        const char* code;
        const char* what;
    } keys[] = {{"ClaveProdServ", "F", "producto servicio"}, {"ClaveUnidad", "G", "unidad"}};
    // Values are matched by attribute name alone; those with other attributes are not looked up.
    for (const LineValue& v : values)
        for (const auto& k : keys)
            if (qstrcmp(v.attribute, k.attribute) == 0 && !catalogues->Holds(QLatin1String(k.code), v.value.trimmed()))
                return LineRefusal(row, v.column,
                                   QStringLiteral("La clave %1 del SAT \"%2\" no está en el catálogo "
                                                  "de la empresa: elija una clave de la lista.")
                                       .arg(QLatin1String(k.what), v.value.trimmed()));
    return std::nullopt;
}

namespace {
// One pointer per thread: a scope opened on one thread is not seen by checks running on another.
thread_local SatCatalogueScope* tCurrentCatalogues = nullptr;
}

// Scopes nest: the new one becomes current and keeps the one before it, which the destructor puts
// back. They must therefore end in the reverse order of their creation, as local variables do.
SatCatalogueScope::SatCatalogueScope(DataSource& db) : m_db(db), m_outer(tCurrentCatalogues)
{
    tCurrentCatalogues = this;
}

SatCatalogueScope::~SatCatalogueScope()
{
    tCurrentCatalogues = m_outer;
}

SatCatalogueScope* SatCatalogueScope::Current()
{
    return tCurrentCatalogues;
}

namespace {

// Whether catalogue `code` has an entry whose key is exactly `key` (one look-up in its index).
bool CatalogueHasExactKey(DataSource& db, const QString& code, const QString& key)
{
    // A failed query is kept silent and counts as "not found", which sends Holds() on to the full
    // list. LastFailed() has to be read before ClearFailure() wipes it, and the caller's own error
    // setting is put back at the end.
    const bool shown = db.ShowErrors();
    db.SetShowErrors(false);
    const bool found =
        db.QueryValue(QStringLiteral("select 1 from catalogosat where cvetab = ? and clave = ? limit 1"), {code, key})
            .isValid() &&
        !db.LastFailed();
    db.ClearFailure();
    db.SetShowErrors(shown);
    return found;
}

bool HasBlank(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

}  // namespace

bool SatCatalogueScope::Holds(const QString& code, const QString& key)
{
    // A key stored as typed is found in the catalogue's index; the list as the grids offer it
    // (keys trimmed, the first word of each) is read only for a key not found so, which is then
    // most often refused.
    const QString id = code + QLatin1Char('\n') + key;
    // Only keys found by the direct look-up are remembered here. The line break in the id keeps
    // code and key apart, so "F" with "12" cannot be mistaken for "F1" with "2".
    if (m_held.contains(id))
        return true;
    auto found = m_keys.find(code);
    // A key with a blank inside skips the direct look-up, because the list holds only first words:
    // a stored "AB 1" is offered as "AB", and the query would accept what the list refuses. Once
    // the list has been read it answers alone.
    if (found == m_keys.end() && !key.isEmpty() && !HasBlank(key) && CatalogueHasExactKey(m_db, code, key)) {
        m_held.insert(id);
        return true;
    }
    if (found == m_keys.end()) {
        QSet<QString> keys;
        // An item such as "H87 Pieza" leaves the key "H87".
        for (const QString& item : SatCatalogItems(m_db, code))
            keys.insert(item.section(QLatin1Char(' '), 0, 0));
        found = m_keys.insert(code, keys);
    }
    // An empty list accepts any key, so a company whose catalogue has no entries can still capture
    // lines.
    return found->isEmpty() || found->contains(key);
}

std::optional<CaptureRefusal> CheckLineNumbers(int row, const LineNumbers& line, AmountWidth width)
{
    // Decimal() is zero, so zero and negative quantities are both refused, and likewise prices
    // below.
    if (!(line.quantity > Decimal()))
        return LineRefusal(row, line.quantityColumn, QStringLiteral("La cantidad debe ser mayor que 0."));
    if (!(line.price > Decimal()))
        return LineRefusal(row, line.priceColumn, QStringLiteral("El precio unitario debe ser mayor que 0."));
    if (const QString problem = LineAmountProblem(line.price, line.amount, width); !problem.isEmpty())
        return LineRefusal(row, EngineText::FitsAmount(line.price, width) ? line.quantityColumn : line.priceColumn,
                           problem);
    return std::nullopt;
}

QString AmountTooLarge(const QString& what, AmountWidth width)
{
    return what + QStringLiteral(" excede el máximo que admite el documento (") + EngineText::AmountMaximum(width) +
           QStringLiteral(").");
}

QString LineAmountProblem(const Decimal& price, const Decimal& amount, AmountWidth width)
{
    if (!EngineText::FitsAmount(price, width))
        return AmountTooLarge(QStringLiteral("El precio unitario"), width);
    if (!EngineText::FitsAmount(amount, width))
        return AmountTooLarge(QStringLiteral("El importe (cantidad por precio unitario)"), width);
    return QString();
}

QStringList CurrencyItems(const CurrencyList& currencies)
{
    QStringList items;
    // Key, blank, name. CheckCurrency() compares the whole text and reads the key from its first
    // three characters, so a change of this format must be made there too. A row that is too short
    // gives empty parts instead of failing.
    for (const QStringList& row : currencies)
        items << row.value(2) + QLatin1Char(' ') + row.value(1);
    return items;
}

std::optional<CaptureRefusal> CheckDocumentIdentity(const QString& series, const QString& folioText,
                                                    const QString& templateFile, const QDate& date, const QString& rfc,
                                                    MsgKind emptyRfcBox)
{
    if (series.trimmed().isEmpty())
        return Refuse(MsgKind::Stop, QStringLiteral("Seleccione la Serie"), kCaptureErrorTitle, CaptureFocus::Series);
    // A folio is a whole number from 1 to 999999999; anything else counts as no folio.
    if (!FolioFromText(folioText))
        return Refuse(MsgKind::Stop, QStringLiteral("Ingrese el Folio"), kCaptureErrorTitle, CaptureFocus::Folio);
    if (templateFile.trimmed().isEmpty())
        return Refuse(MsgKind::Stop, QStringLiteral("Seleccione la Plantilla"), kCaptureErrorTitle,
                      CaptureFocus::Template);
    if (!date.isValid())
        return Refuse(MsgKind::Stop, QStringLiteral("Proporcione una fecha para el documento"), kCaptureErrorTitle,
                      CaptureFocus::Date);
    // The text is not trimmed here: an RFC of blanks alone is not "empty" and goes on to
    // VALIDARFC().
    if (rfc.isEmpty())
        return Refuse(emptyRfcBox, QStringLiteral("Proporcione el R.F.C. del cliente"), kCaptureErrorTitle,
                      CaptureFocus::Rfc);
    if (!VALIDARFC(rfc))
        return Refuse(MsgKind::Info,
                      QStringLiteral("Únicamente de 12 a 13 caracteres sin espacios y sin el carácter '-' "),
                      QStringLiteral("Revise su R.F.C..."), CaptureFocus::Rfc);
    return std::nullopt;
}

std::optional<CaptureRefusal> CheckCurrency(const QString& currencyItem, const QString& exchangeRateText,
                                            const CurrencyList& currencies)
{
    // The currency and the exchange rate go into the CFDI as given: a currency that is not one of
    // the list, or a foreign currency without a rate, would only be refused after stamping began.
    if (!CurrencyItems(currencies).contains(currencyItem))
        return Refuse(MsgKind::Stop, QStringLiteral("Seleccione la Moneda de la lista"), kCaptureErrorTitle,
                      CaptureFocus::Currency);
    // For an item starting with "MXN" the rate is not looked at, whatever was typed; for any other
    // currency a blank, zero or negative rate is refused.
    if (currencyItem.left(3) != QLatin1String("MXN")) {
        const QString rate = EngineText::TypedPrecision(exchangeRateText);
        if (rate.isEmpty() || Decimal::fromString(rate) <= Decimal())
            return Refuse(MsgKind::Stop, QStringLiteral("Proporcione el Tipo de Cambio de la Moneda"),
                          kCaptureErrorTitle, CaptureFocus::ExchangeRate);
    }
    return std::nullopt;
}

std::optional<CaptureRefusal> CheckPartyValues(const QString& series, bool seriesInCfdi,
                                               const CapturedCustomer& customer, const CapturedSatData& sat)
{
    // A series that stays out of the CFDI need not meet the schema's rule for it.
    if (seriesInCfdi)
        if (const QString rule = EngineRule("Comprobante", "Serie", series.trimmed()); !rule.isEmpty())
            return Refuse(MsgKind::Stop, rule, kCaptureErrorTitle, CaptureFocus::Series);
    // Only trailing blanks are dropped, so leading ones still reach the rule.
    if (const QString rule = EngineRule("Receptor", "Rfc", EngineText::RightTrimmed(customer.rfc)); !rule.isEmpty())
        return Refuse(MsgKind::Stop, QStringLiteral("Cliente: ") + rule, kCaptureErrorTitle, CaptureFocus::Rfc);
    if (const QString rule = EngineRule("Receptor", "Nombre", EngineText::RightTrimmed(customer.name)); !rule.isEmpty())
        return Refuse(MsgKind::Stop, QStringLiteral("Cliente: ") + rule, kCaptureErrorTitle, CaptureFocus::Name);
    // Runs before the receiver check, so the use key has already passed its own rule when it is
    // compared with the RFC.
    if (std::optional<CaptureRefusal> refusal = CheckSatData(sat))
        return refusal;
    // The use must suit the kind of person the customer's RFC names.
    if (const QString rule =
            VIRTUALXML_CHECKRECEIVER(EngineText::RightTrimmed(customer.rfc), QString(), QString(), sat.useKey());
        !rule.isEmpty())
        return Refuse(MsgKind::Stop, QStringLiteral("Datos del SAT: ") + rule, kCaptureErrorTitle,
                      CaptureFocus::SatData);
    return std::nullopt;
}
