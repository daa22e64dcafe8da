// The grids' filter: for any filter text and any stored value, the condition the database runs
// and the rule an array grid applies in memory keep the same rows (numbers of every kind: exact,
// not six-decimal, denormal, beyond an amount's range, whole; texts).
#include "FuzzSupport.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/GridFilter.h"

#include <QFile>

#include <cstring>

namespace {

DataSource& Database()
{
    // Built on the first call and kept for the whole run, so the table outlives each input and its
    // rows must be cleared before the next one.
    static std::unique_ptr<DataSource> db = [] {
        const QString path = fuzz::WriteScratch(QStringLiteral("grid.db"), {});
        std::unique_ptr<DataSource> opened = DataSource::Open(path);
        CHECK(opened && opened->Execute(QStringLiteral("pragma synchronous = off")));
        opened->Execute(QStringLiteral("pragma journal_mode = memory"));
        CHECK(opened->Execute(QStringLiteral("create table t (n REAL, s TEXT)")));
        opened->SetShowErrors(false);
        return opened;
    }();
    return *db;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartQt(argc, argv);
    Database();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Stream in(data, size);
    // One byte makes two independent choices: 5 gives 5 % 4 = 1, a whole number, and 5 / 4 = 1,
    // odd, the text column. A number can so land in s and a text in n.
    const std::uint8_t how = in.byte();
    QVariant value;
    switch (how % 4) {
    case 0: {
        double d = 0;
        // A short block is padded with zeros and a long one cut, so memcpy has its 8 bytes; any
        // bit pattern may come out, NaN and infinities included.
        const QByteArray raw = in.block().leftJustified(8, '\0').left(8);
        std::memcpy(&d, raw.constData(), 8);
        value = d;
        break;
    }
    case 1: {
        qint64 n = 0;
        const QByteArray raw = in.block().leftJustified(8, '\0').left(8);
        std::memcpy(&n, raw.constData(), 8);
        value = n;
        break;
    }
    default: {
        // Printable text: what a grid's cells show.
        QString text;
        for (const QChar c : in.text())
            if (c.isPrint())
                text += c;
        value = text;
    }
    }
    const bool number = (how / 4) % 2 == 0;
    QString filterText;
    for (const QChar c : in.text())
        if (c.isPrint())
            filterText += c;
    const ColumnFilter filter{number ? QStringLiteral("n") : QStringLiteral("s"),
                              number ? FilterKind::Number : FilterKind::Text, filterText};

    DataSource& db = Database();
    // With one row at most in the table, the count below can only be 1 (kept) or 0 (dropped).
    CHECK(db.Execute(QStringLiteral("delete from t")));
    CHECK(db.Execute(number ? QStringLiteral("insert into t (n) values (?)")
                            : QStringLiteral("insert into t (s) values (?)"),
                     {value}));
    // Read back because the column's type can change the value: 9007199254740993 in the REAL
    // column becomes 9007199254740992. Both sides must judge what is stored, not what was sent.
    const QVariant stored =
        db.QueryValue(number ? QStringLiteral("select n from t") : QStringLiteral("select s from t"));
    const std::optional<SqlStatement> condition = FilterCondition(filter);
    if (!condition)
        return 0;
    const QVariant kept =
        db.QueryValue(QStringLiteral("select count(*) from t where ") + condition->sql, condition->params);
    // Checked before the comparison, so that a failed query is not taken for a dropped row.
    CHECK(!db.LastFailed());
    const bool inMemory = FilterAccepts(filter, stored);
    // Both values are printed before the check stops the run, to show which side kept the row.
    if ((kept.toLongLong() == 1) != inMemory) {
        std::fprintf(stderr, "filter %s on %s: database %lld, memory %d\n", qPrintable(filterText),
                     qPrintable(stored.toString()), kept.toLongLong(), int(inMemory));
        CHECK(false);
    }
    return 0;
}
