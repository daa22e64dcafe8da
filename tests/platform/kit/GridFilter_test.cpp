// The data grid's filter bar and header sort as SQL, run against a small documents table.
#include <QDate>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/kit/DataSource.h"
#include "platform/kit/GridFilter.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "support/QtPrinters.h"
#include "support/ScratchDatabase.h"

namespace {

// Documents of two types; folios tell the rows apart.
class GridFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ds);
        // The values are picked for the cases below: a_b and axb differ only where an underscore
        // could act as a wildcard, 99.5 sits on a comparison limit, and folio 10 would sort before
        // 2 as text. The NCD row is also an Acme, so it appears in a result if the page's own
        // condition is lost.
        const QVariantList rows[] = {
            {"FAC", "A", 1, QDate(2019, 12, 31), "10:00:00", "Acme SA", 1160.0},
            {"FAC", "A", 2, QDate(2020, 1, 1), "11:00:00", "ACME de Mexico", 100.0},
            {"FAC", "A", 10, QDate(2020, 2, 3), "12:00:00", "La acme", 99.5},
            {"FAC", "B", 3, QDate(2020, 3, 4), "13:00:00", "O'Brien", 1160.0},
            {"FAC", "B", 4, QDate(2020, 3, 5), "14:00:00", "a_b", 5.0},
            {"FAC", "B", 5, QDate(2020, 3, 6), "15:00:00", "axb", 6.0},
            {"NCD", "N", 6, QDate(2020, 1, 1), "16:00:00", "Acme SA", 50.0},
        };
        // The values are bound by position, so their order in each row must match the columns of
        // the CREATE TABLE statement below.
        for (const QVariantList& row : rows)
            ASSERT_TRUE(ds->Execute(QStringLiteral("INSERT INTO docs VALUES (?, ?, ?, ?, ?, ?, ?)"), row));
    }

    // Folios (first column) of `base` with the filter cells and the sort laid over it.
    QList<int> folios(const SqlStatement& base, const QList<ColumnFilter>& filters, const QString& sortField = {},
                      bool descending = false)
    {
        TSQLQuery query(ds.get(), base.sql, base.params);
        const SqlStatement condition = GridFilterCondition(filters);
        query.SetFilter(condition.sql, condition.params);
        query.SetOrder(sortField, descending);
        EXPECT_TRUE(query.Open()) << condition.sql.toStdString();
        QList<int> out;
        for (int row = 0; row < query.RecordCount(); ++row)
            out << query.Value(row, 0).toInt();
        EXPECT_TRUE(answerer.records.isEmpty()) << answerer.texts().join(u'|').toStdString();
        return out;
    }

    // Folios of the unfiltered rows of `base` whose values pass every cell in memory.
    QList<int> foliosInMemory(const SqlStatement& base, const QList<ColumnFilter>& filters)
    {
        // Opened without a filter or sort, so the rows come in the statement's own order and can
        // be held against the same expected list as the SQL result.
        TSQLQuery query(ds.get(), base.sql, base.params);
        EXPECT_TRUE(query.Open());
        QList<int> out;
        for (int row = 0; row < query.RecordCount(); ++row) {
            // With no filters at all, all_of is true and every row passes, as in the SQL path.
            const bool passes = std::all_of(filters.begin(), filters.end(), [&](const ColumnFilter& f) {
                return FilterAccepts(f, query.Value(row, query.FieldIndex(f.field)));
            });
            if (passes)
                out << query.Value(row, 0).toInt();
        }
        return out;
    }

    ScriptedAnswerer answerer;  // a failing statement would otherwise open a box
    ScratchDatabase ds{"CREATE TABLE docs (TIPODOCUMENTO TEXT, ORISERIE TEXT, ORICONSEC INTEGER, ORIFECHA DATE,"
                       " ORIHORA TEXT, CLIENTE_NOMBRE TEXT, IMPORTE NUMERIC)"};
};

const SqlStatement kPage{QStringLiteral("select ORICONSEC, ORISERIE, dtoc(ORIFECHA) || ' ' || ORIHORA as FECHAHORA1,"
                                        " CLIENTE_NOMBRE, IMPORTE, ORIFECHA from docs where TIPODOCUMENTO = ?"
                                        " order by ORISERIE, ORICONSEC"),
                         {QStringLiteral("FAC")}};

// The folios are compared as a list, so their order counts as well as which ones are there.
struct FilterCase {
    const char* what;
    QList<ColumnFilter> filters;
    QList<int> folios;
};

TEST_F(GridFilterTest, FilterCellsKeepTheRowsTheirRulesSay)
{
    using K = FilterKind;
    auto f = [](const char* field, K kind, const char* text) {
        return ColumnFilter{QString::fromLatin1(field), kind, QString::fromUtf8(text)};
    };
    const FilterCase cases[] = {
        {"no filter", {}, {1, 2, 10, 3, 4, 5}},
        {"empty cell", {f("CLIENTE_NOMBRE", K::Text, "  ")}, {1, 2, 10, 3, 4, 5}},
        {"contains, any case", {f("CLIENTE_NOMBRE", K::Text, "acme")}, {1, 2, 10}},
        {"begins with", {f("CLIENTE_NOMBRE", K::Text, "acme%")}, {1, 2}},
        {"ends with", {f("CLIENTE_NOMBRE", K::Text, "%SA")}, {1}},
        {"both signs: contains", {f("CLIENTE_NOMBRE", K::Text, "%me%")}, {1, 2, 10}},
        {"underscore is a plain character", {f("CLIENTE_NOMBRE", K::Text, "a_b")}, {4}},
        {"quote is a plain character", {f("CLIENTE_NOMBRE", K::Text, "o'b")}, {3}},
        {"expression column", {f("FECHAHORA1", K::Text, "31/12/2019")}, {1}},
        {"number equal", {f("IMPORTE", K::Number, "1,160")}, {1, 3}},
        {"number greater", {f("IMPORTE", K::Number, ">99.5")}, {1, 2, 3}},
        {"number at most", {f("IMPORTE", K::Number, "<= 99.5")}, {10, 4, 5}},
        {"number other than", {f("IMPORTE", K::Number, "<>1160")}, {2, 10, 4, 5}},
        {"unreadable number", {f("IMPORTE", K::Number, "abc")}, {}},
        {"date equal", {f("ORIFECHA", K::Date, "01/01/2020")}, {2}},
        {"date from", {f("ORIFECHA", K::Date, ">=04/03/2020")}, {3, 4, 5}},
        {"unreadable date", {f("ORIFECHA", K::Date, "31/02/2020")}, {}},
        {"all cells must hold", {f("CLIENTE_NOMBRE", K::Text, "acme"), f("IMPORTE", K::Number, "<1000")}, {2, 10}},
    };
    for (const FilterCase& c : cases) {
        EXPECT_EQ(folios(kPage, c.filters), c.folios) << c.what;
        EXPECT_EQ(foliosInMemory(kPage, c.filters), c.folios) << "in memory: " << c.what;
    }
}

// Stored REALs an amount does not hold exactly: not six-decimal, denormal, beyond the amount's
// range, and texts in a number column. The database's condition and the in-memory rule keep the
// same rows.
TEST_F(GridFilterTest, DatabaseAndMemoryAgreeOnEveryStoredNumber)
{
    const QVariant values[] = {0.1234564,
                               0.1234565,
                               5e-324,
                               -5e-324,
                               1e19,
                               -1e300,
                               9223372036854.775807,
                               1e13,
                               QVariant::fromValue<qint64>(9223372036854775807LL),
                               QStringLiteral("12.5"),
                               QStringLiteral("doce"),
                               0.0};
    int folio = 100;
    for (const QVariant& value : values)
        ASSERT_TRUE(
            ds->Execute(QStringLiteral("INSERT INTO docs (TIPODOCUMENTO, ORICONSEC, IMPORTE) VALUES ('ODD', ?, ?)"),
                        {++folio, value}));
    const SqlStatement odd{QStringLiteral("select ORICONSEC, IMPORTE from docs where TIPODOCUMENTO = 'ODD'"), {}};
    for (const char* text :
         {"=0.123456", "0.123457", ">0", "<0", "=0", "<>0", ">5", "<=-1", ">=12.5", ">9223372036854"}) {
        SCOPED_TRACE(text);
        const QList<ColumnFilter> filters{{QStringLiteral("IMPORTE"), FilterKind::Number, QString::fromLatin1(text)}};
        EXPECT_EQ(folios(odd, filters), foliosInMemory(odd, filters));
    }
    // A value read as an amount is compared as the grid shows it, to six places.
    EXPECT_EQ(folios(odd, {{QStringLiteral("IMPORTE"), FilterKind::Number, QStringLiteral("=0.123456")}}),
              QList<int>{101});
}

TEST_F(GridFilterTest, StatementConditionsStillHoldAroundAnOr)
{
    // AND binds tighter than OR, so a condition merely appended would limit only series N and let
    // 1 and 2 through. Applied to the whole, below 100 leaves folio 10 (99.5) from A and 6 (50)
    // from N.
    const SqlStatement either{
        QStringLiteral("select ORICONSEC, IMPORTE from docs where ORISERIE = ? or ORISERIE = ? order by ORICONSEC"),
        {QStringLiteral("A"), QStringLiteral("N")}};
    EXPECT_EQ(folios(either, {{QStringLiteral("IMPORTE"), FilterKind::Number, QStringLiteral("<100")}}),
              (QList<int>{6, 10}));
}

TEST_F(GridFilterTest, HeaderSortReplacesTheStatementsOrder)
{
    // The statement alone would give 1, 2, 10, 3, 4, 5; sorted by folio as a number, 10 comes
    // last.
    EXPECT_EQ(folios(kPage, {}, QStringLiteral("ORICONSEC")), (QList<int>{1, 2, 3, 4, 5, 10}));
    EXPECT_EQ(folios(kPage, {}, QStringLiteral("ORICONSEC"), true), (QList<int>{10, 5, 4, 3, 2, 1}));
    // Filter and sort together: the amounts are 1160, 100 and 99.5 for folios 1, 2 and 10, so
    // rising amounts reverse them.
    EXPECT_EQ(folios(kPage, {{QStringLiteral("CLIENTE_NOMBRE"), FilterKind::Text, QStringLiteral("acme")}},
                     QStringLiteral("IMPORTE")),
              (QList<int>{10, 2, 1}));
}

TEST(GridFilterText, TypedTextNeverEntersTheStatement)
{
    const SqlStatement c =
        GridFilterCondition({{QStringLiteral("NOMBRE"), FilterKind::Text, QStringLiteral("x' OR 1=1 --")},
                             {QStringLiteral("IMPORTE"), FilterKind::Number, QStringLiteral(">5")}});
    EXPECT_EQ(c.sql, QStringLiteral("\"NOMBRE\" LIKE ? ESCAPE '\\' AND decimal_micros(\"IMPORTE\") > ?"));
    ASSERT_EQ(c.params.size(), 2);
    EXPECT_EQ(c.params[0].toString(), QStringLiteral("%x' OR 1=1 --%"));
    EXPECT_TRUE(GridFilterCondition({{QStringLiteral("A"), FilterKind::Text, QString()}}).sql.isEmpty());
}

}  // namespace
