// The message board table (Messages.Dbf, a dBase file shared by workstations): any file opens or
// is refused without a failure; in one that opens, every value reads, a new record is appended
// after the last one and reads back, a changed field reads back, and the file never shrinks.
#include "FuzzSupport.h"

#include "foundation/DbfTable.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzz::WriteScratch(QStringLiteral("Messages.Dbf"),
                                            QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    DbfTable table;
    if (!table.Open(path))
        return 0;
    for (int r = 0; r < table.RecordCount(); ++r) {
        table.IsDeleted(r);
        for (const DbfField& f : table.Fields())
            table.Value(r, f.name);
    }
    // The first text field that its name finds (names compare without case) takes the writes.
    QString field;
    QStringList seen;
    for (const DbfField& f : table.Fields()) {
        const bool named = !seen.contains(f.name, Qt::CaseInsensitive);
        seen << f.name;
        if (f.type == 'C' && named && field.isEmpty())
            field = f.name;
    }
    if (field.isEmpty())
        return 0;
    const qint64 sizeBefore = QFileInfo(path).size();
    const int records = table.RecordCount();
    if (!table.Append({{field, QStringLiteral("X")}}))
        return 0;
    CHECK(QFileInfo(path).size() >= sizeBefore);
    DbfTable again;
    CHECK(again.Open(path));
    CHECK(again.RecordCount() == records + 1);
    CHECK(again.Value(records, field).toString() == QStringLiteral("X"));
    if (records > 0) {
        CHECK(table.SetValue(0, field, QStringLiteral("Y")));
        CHECK(QFileInfo(path).size() >= sizeBefore);
        CHECK(again.Open(path));
        CHECK(again.Value(0, field).toString() == QStringLiteral("Y"));
        CHECK(again.RecordCount() == records + 1);
    }
    return 0;
}
