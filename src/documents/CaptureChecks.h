#pragma once
// The checks that every capture window's document passes before anything changes, each failure a
// refusal (box, text, title, focus): its identity and receiver, its currency, its SAT data and the
// engine's own limits on each typed value (VIRTUALXML_CHECKVALUE), so that a document the engine
// would refuse never spends a folio. Each window's validation puts them in its order.
#include "documents/CaptureRefusal.h"
#include "documents/CapturedParties.h"
#include "documents/EngineText.h"
#include "foundation/Monedas.h"

class DataSource;

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <optional>

using EngineText::AmountWidth;

inline const QString kCaptureErrorTitle = QStringLiteral("Error...");

// The first of: series, folio (a whole number from 1 to 999999999), template and date missing,
// the receiver's RFC missing (in a box of kind `emptyRfcBox`) or not of the RFC form.
std::optional<CaptureRefusal> CheckDocumentIdentity(const QString& series, const QString& folioText,
                                                    const QString& templateFile, const QDate& date, const QString& rfc,
                                                    MsgKind emptyRfcBox);

// The currency is one of `currencies` (code + " " + name) and, other than "MXN", has a positive
// exchange rate.
std::optional<CaptureRefusal> CheckCurrency(const QString& currencyItem, const QString& exchangeRateText,
                                            const CurrencyList& currencies);

// The values of the parties as the engine receives them: the series (only when it goes into the
// CFDI), the receiver's RFC and name, and the SAT data (payment form, method, conditions, use; a
// related UUID needs a relation type and is 36 characters of the UUID form), then the use against
// the kind of person the RFC names (VIRTUALXML_CHECKRECEIVER).
std::optional<CaptureRefusal> CheckPartyValues(const QString& series, bool seriesInCfdi,
                                               const CapturedCustomer& customer, const CapturedSatData& sat);

// One rate handed to the engine: its tax ("002" IVA, "003" IEPS, "001" ISR) and name, the
// percentage, whether it is withheld, and where it is corrected (a parameter, or an edit of the
// window that `focus` names).
struct TaxRate {
    const char* tax;
    const char* name;
    Decimal percent;
    bool withheld = false;
    CaptureFocus focus = CaptureFocus::None;  // None: a rate of the parameters
};
// The first rate that is not in the authority's catalogue of rates and quotas (as the engine
// checks it, VIRTUALXML_CHECKTAXRATE); nullopt when all are.
std::optional<CaptureRefusal> CheckTaxRates(const QList<TaxRate>& rates);

// The engine's rule a value breaks; empty when it passes.
QString EngineRule(const char* element, const char* attribute, const QString& value);

// A refusal of one line: "Partida N: " + text in a stop box, the focus on its cell.
CaptureRefusal LineRefusal(int row, int column, const QString& text);

// One typed value of a line as the engine receives it, and the grid column it comes from.
struct LineValue {
    int column;
    const char* element;
    const char* attribute;
    QString value;
};
// The first value of line `row` that breaks its rule: the engine's rule of the value, then, while
// a SatCatalogueScope is open, a product or unit key that the company's SAT catalogue does not hold.
std::optional<CaptureRefusal> CheckLineValues(int row, const QList<LineValue>& values);

// The company's SAT catalogues (catalogosat: 'F' product and service keys, 'G' unit keys), the
// lists the line grids offer, against which CheckLineValues compares the keys of the lines while
// the scope is open on this thread: the document pipeline opens one around a road's validation, so
// that a key the lists do not offer (typed, or stored on an article) is refused before a folio is
// spent. A catalogue without entries offers no list and is not compared.
class SatCatalogueScope {
public:
    explicit SatCatalogueScope(DataSource& db);
    ~SatCatalogueScope();
    SatCatalogueScope(const SatCatalogueScope&) = delete;
    SatCatalogueScope& operator=(const SatCatalogueScope&) = delete;

    // The scope open on this thread, or null.
    static SatCatalogueScope* Current();
    // Whether catalogue `code` holds `key`; true when it has no entries.
    bool Holds(const QString& code, const QString& key);

private:
    DataSource& m_db;
    QHash<QString, QSet<QString>> m_keys;  // by catalogue code, read when a key is not found by itself
    QSet<QString> m_held;                  // code + LF + key, found by itself
    SatCatalogueScope* m_outer;
};

// Quantity and unit price above 0, and price and amount within what an amount of `width` carries.
struct LineNumbers {
    Decimal quantity, price, amount;
    int quantityColumn, priceColumn;
};
std::optional<CaptureRefusal> CheckLineNumbers(int row, const LineNumbers& line, AmountWidth width);

// "<what> excede el máximo que admite el documento (<maximum>)."
QString AmountTooLarge(const QString& what, AmountWidth width = AmountWidth::Long);

// Why a line's unit price or amount (quantity x price) cannot be carried by the document; empty
// when both fit the engine's amounts.
QString LineAmountProblem(const Decimal& price, const Decimal& amount, AmountWidth width = AmountWidth::Long);

// Currency items as the capture windows list them: code + " " + name per row of the list.
QStringList CurrencyItems(const CurrencyList& currencies);
