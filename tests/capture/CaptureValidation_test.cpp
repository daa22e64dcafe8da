// The checks before a document is generated: their order, each box's text, title and the control
// that takes the focus. Case k breaks check k and every later one, so it also proves the order.
#include "capture/CaptureValidation.h"
#include "documents/EngineText.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A currency item in a captured document is the third field, a space and the second field, as in
// "MXN Peso Mexicano". The tests build their items by hand, so a name changed here must be changed
// there too.
const CurrencyList kCurrencies{
    {"MPX", "Peso Mexicano", "MXN"}, {"DOL", "Dólar americano", "USD"}, {"EUR", "Euro", "EUR"}};

// The starting point of the tests: a document that passes each check, from which a case spoils
// just what it is about. It has one line of quantity 1 at price 100 and is in the national
// currency, so it needs no exchange rate.
CapturedDocument ValidDocument()
{
    CapturedDocument doc;
    doc.typeName = QStringLiteral("Facturas");
    doc.series = QStringLiteral("A");
    doc.folioText = QStringLiteral("7");
    doc.date = QDate(2026, 12, 1);
    doc.templateFile = QStringLiteral("Factura.fr3");
    doc.currencyItem = QStringLiteral("MXN Peso Mexicano");
    doc.customer.rfc = QStringLiteral("XAXX010101000");
    CapturedLine line;
    line.quantityText = QStringLiteral("1");
    line.price = Decimal(100);
    doc.lines = {line};
    return doc;
}

// Computes the amounts from the document as it stands, so it must be called after the document has
// been altered. Without lines the list of amounts is empty, and a price of 0 gives a single amount
// of 0.
InvoiceAmounts AmountsOf(const CapturedDocument& doc)
{
    QList<Decimal> amounts;
    for (const CapturedLine& line : doc.lines)
        amounts << LineAmount(line.quantity(), line.price);
    AmountRates rates;
    rates.ivaPercent = Decimal(16);
    return ComputeInvoiceAmounts(amounts, rates);
}

// One row of the expected order: how to make the check fail, and the box, text, title and focus
// its refusal must carry.
struct Check {
    const char* name;
    std::function<void(CapturedDocument&)> breakIt;
    MsgKind box;
    QString text;
    QString title;
    CaptureFocus focus;
};

// The position in this list is the order being tested, so a new check goes in at the place where
// the validation makes it. The list is built on the first call and the returned reference stays
// valid afterwards.
const QList<Check>& Checks()
{
    static const QList<Check> checks{
        {"series", [](CapturedDocument& d) { d.series = QStringLiteral("  "); }, MsgKind::Stop,
         QStringLiteral("Seleccione la Serie"), QStringLiteral("Error..."), CaptureFocus::Series},
        {"folio", [](CapturedDocument& d) { d.folioText.clear(); }, MsgKind::Stop, QStringLiteral("Ingrese el Folio"),
         QStringLiteral("Error..."), CaptureFocus::Folio},
        {"template", [](CapturedDocument& d) { d.templateFile.clear(); }, MsgKind::Stop,
         QStringLiteral("Seleccione la Plantilla"), QStringLiteral("Error..."), CaptureFocus::Template},
        {"date", [](CapturedDocument& d) { d.date = QDate(); }, MsgKind::Stop,
         QStringLiteral("Proporcione una fecha para el documento"), QStringLiteral("Error..."), CaptureFocus::Date},
        {"rfc present", [](CapturedDocument& d) { d.customer.rfc.clear(); }, MsgKind::Info,
         QStringLiteral("Proporcione el R.F.C. del cliente"), QStringLiteral("Error..."), CaptureFocus::Rfc},
        {"rfc form",
         [](CapturedDocument& d) {
             // When the case before this one clears the R.F.C., this later break runs as well, and
             // filling the field would hide the missing value. The malformed value has 13
             // characters, an accepted length, so it is the hyphen that gets it refused.
             if (!d.customer.rfc.isEmpty())
                 d.customer.rfc = QStringLiteral("XAXX-10101000");
         },
         MsgKind::Info, QStringLiteral("Únicamente de 12 a 13 caracteres sin espacios y sin el carácter '-' "),
         QStringLiteral("Revise su R.F.C..."), CaptureFocus::Rfc},
        {"lines", [](CapturedDocument& d) { d.lines.clear(); }, MsgKind::Stop, QStringLiteral("Registre Partidas"),
         QStringLiteral("Error..."), CaptureFocus::AddLine},
        {"currency", [](CapturedDocument& d) { d.currencyItem = QStringLiteral("MXN"); }, MsgKind::Stop,
         QStringLiteral("Seleccione la Moneda de la lista"), QStringLiteral("Error..."), CaptureFocus::Currency},
    };
    return checks;
}

TEST(CaptureValidation, ValidDocumentPasses)
{
    const CapturedDocument doc = ValidDocument();
    EXPECT_FALSE(ValidateCapturedDocument(doc, AmountsOf(doc), kCurrencies).has_value());
}

// With k = 0 all the breaks are applied and the series must still be the one reported; with the
// last k only the currency is wrong. A check made too late lets a later refusal come out first,
// and the case fails under its name.
TEST(CaptureValidation, ChecksRunInOrderWithTheirBoxes)
{
    const QList<Check>& checks = Checks();
    for (qsizetype k = 0; k < checks.size(); ++k) {
        CapturedDocument doc = ValidDocument();
        // The breaks run in list order on the same document, so a later one must not repair what
        // an earlier one spoiled.
        for (qsizetype later = k; later < checks.size(); ++later)
            checks[later].breakIt(doc);
        const std::optional<CaptureRefusal> refusal = ValidateCapturedDocument(doc, AmountsOf(doc), kCurrencies);
        // An assertion, because the lines below dereference the refusal.
        ASSERT_TRUE(refusal.has_value()) << checks[k].name;
        EXPECT_EQ(refusal->box, checks[k].box) << checks[k].name;
        EXPECT_EQ(refusal->text, checks[k].text) << checks[k].name;
        EXPECT_EQ(refusal->title, checks[k].title) << checks[k].name;
        EXPECT_EQ(refusal->focus, checks[k].focus) << checks[k].name;
    }
}

TEST(CaptureValidation, RfcShapesAndZeroTotal)
{
    struct Case {
        const char* rfc;
        bool accepted;
    };
    // The accepted values have 13 and 12 characters. The refused ones have 11, then 13 with a
    // space among them, then 14, so both ends of the range and the ban on spaces are covered.
    for (const Case& c : {Case{"XAXX010101000", true}, Case{"EKU9003173C9", true}, Case{"EKU9003173C", false},
                          Case{"EKU 9003173C9", false}, Case{"XAXX0101010001", false}}) {
        CapturedDocument doc = ValidDocument();
        doc.customer.rfc = QString::fromLatin1(c.rfc);
        const auto refusal = ValidateCapturedDocument(doc, AmountsOf(doc), kCurrencies);
        EXPECT_EQ(!refusal.has_value(), c.accepted) << c.rfc;
    }
    // Lines whose total is zero count as no lines.
    CapturedDocument doc = ValidDocument();
    // A default Decimal is 0, so the line amounts to 1 x 0 = 0. The line itself is still there,
    // yet the focus goes to the control for adding lines, as it does for an empty list.
    doc.lines[0].price = Decimal();
    const auto refusal = ValidateCapturedDocument(doc, AmountsOf(doc), kCurrencies);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->focus, CaptureFocus::AddLine);
}

TEST(CaptureValidation, FolioMustBeAFolio)
{
    struct Case {
        const char* folio;
        bool accepted;
    };
    // Surrounding blanks and leading zeros are allowed, so " 007 " passes. Nine digits are the
    // longest accepted here and 1000000000, with ten, is refused, as are zero, a sign, a letter
    // and a decimal point.
    for (const Case& c : {Case{"125", true}, Case{" 007 ", true}, Case{"999999999", true}, Case{"0", false},
                          Case{"-3", false}, Case{"12A", false}, Case{"1000000000", false}, Case{"1.5", false}}) {
        CapturedDocument doc = ValidDocument();
        doc.folioText = QString::fromLatin1(c.folio);
        const auto refusal = ValidateCapturedDocument(doc, AmountsOf(doc), kCurrencies);
        EXPECT_EQ(!refusal.has_value(), c.accepted) << c.folio;
        if (refusal) {
            EXPECT_EQ(refusal->focus, CaptureFocus::Folio) << c.folio;
        }
    }
}

TEST(CaptureValidation, ForeignCurrencyNeedsAPositiveRate)
{
    struct Case {
        const char* currency;
        const char* rate;
        bool accepted;
    };
    // The national currency passes with an empty rate, while the others need a number above 0;
    // text that is no number counts as a missing rate. The last case has a good rate and is
    // refused for its item, which is the key without the name.
    for (const Case& c : {Case{"MXN Peso Mexicano", "", true}, Case{"USD Dólar americano", "17.5", true},
                          Case{"USD Dólar americano", "0", false}, Case{"EUR Euro", "", false},
                          Case{"EUR Euro", "abc", false}, Case{"USD", "17.5", false}}) {
        CapturedDocument doc = ValidDocument();
        // The item is read as UTF-8 because of its accent; the rate holds plain ASCII, for which
        // Latin-1 is enough.
        doc.currencyItem = QString::fromUtf8(c.currency);
        doc.exchangeRateText = QString::fromLatin1(c.rate);
        const auto refusal = ValidateCapturedDocument(doc, AmountsOf(doc), kCurrencies);
        EXPECT_EQ(!refusal.has_value(), c.accepted) << c.currency << " " << c.rate;
    }
}

TEST(EngineText, FormsOfTheValuesHandedOver)
{
    using namespace EngineText;
    // Values are built from text so that 2.345 is exactly that. A binary floating-point literal
    // could lie just below it and spoil the rounding cases.
    const auto D = [](const char* t) { return Decimal::fromString(QString::fromLatin1(t)); };
    EXPECT_EQ(TwoDecimals(D("1234.5")), "1234.50");
    // A half is rounded away from zero on both sides: 2.345 becomes 2.35 and -2.345 becomes -2.35.
    EXPECT_EQ(TwoDecimals(D("2.345")), "2.35");
    EXPECT_EQ(TwoDecimals(D("-2.345")), "-2.35");
    EXPECT_EQ(TwoDecimals(D("0")), "0.00");
    EXPECT_EQ(SixDecimals(D("0.16")), "0.160000");
    struct Typed {
        const char *in, *out;
    };
    // The decimals stay as typed, so 17.50 is not shortened to 17.5, but six is the limit:
    // 1.1234567 is rounded to 1.123457. Blanks around the number are dropped, and text that is no
    // number gives an empty string.
    for (const Typed& t : {Typed{"17.5", "17.5"}, Typed{"1.333333", "1.333333"}, Typed{" 2 ", "2"},
                           Typed{"17.50", "17.50"}, Typed{"1.1234567", "1.123457"}, Typed{"x", ""}, Typed{"", ""}})
        EXPECT_EQ(TypedPrecision(QString::fromLatin1(t.in)), QString::fromLatin1(t.out)) << t.in;
    struct Plain {
        const char *in, *out;
    };
    // Here no decimals are added: 1 stays "1", and the final zero of 120 is kept because it
    // belongs to the whole part.
    for (const Plain& p : {Plain{"2.5", "2.5"}, Plain{"1", "1"}, Plain{"1.333333", "1.333333"}, Plain{"0", "0"},
                           Plain{"-0.25", "-0.25"}, Plain{"120", "120"}})
        EXPECT_EQ(NumberText(D(p.in)), QString::fromLatin1(p.out)) << p.in;
    // Month, day, hour, minute and second are padded to two digits, and no zone or fraction of a
    // second follows.
    EXPECT_EQ(CfdiDate(QDate(2026, 3, 4), QTime(9, 5, 7)), "2026-03-04T09:05:07");
}

}  // namespace

// Of the I.V.A. rates tried, 16, 8 and 0 pass and 15 does not; for I.E.P.S., 26.5 passes and 27
// does not. The refusal names the tax at fault and shows its rate with two decimals.
TEST(TaxRates, OnlyTheAuthorityCatalogueRatesPass)
{
    struct Case {
        const char* iva;
        const char* ieps;
        bool ok;
        const char* says;
    };
    for (const Case& c : {Case{"16", nullptr, true, ""}, Case{"8", nullptr, true, ""}, Case{"0", nullptr, true, ""},
                          Case{"16", "26.5", true, ""}, Case{"15", nullptr, false, "I.V.A. (15.00 %)"},
                          Case{"16", "27", false, "I.E.P.S. (27.00 %)"}}) {
        // A null pointer stands for a document without I.E.P.S., passed on as an empty optional
        // and not as a rate of 0.
        const std::optional<Decimal> ieps =
            c.ieps ? std::optional<Decimal>(Decimal::fromString(QString::fromLatin1(c.ieps))) : std::nullopt;
        const std::optional<CaptureRefusal> r = ValidateTaxRates(Decimal::fromString(QString::fromLatin1(c.iva)), ieps);
        EXPECT_EQ(!r.has_value(), c.ok) << c.iva << " " << (c.ieps ? c.ieps : "-");
        if (r) {
            EXPECT_TRUE(r->text.contains(QString::fromUtf8(c.says))) << r->text.toStdString();
        }
    }
}
