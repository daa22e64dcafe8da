#pragma once
// A dBase III table file (".Dbf") as the classic xBase drivers write it, for the small tables the
// workstations of one folder share (the message board, the incident log):
//   header of 32 bytes (version 3, date of the last update, record count, header and record
//   lengths), one 32-byte descriptor per field, 0x0D, then the records (a deletion flag, ' ' or
//   '*', followed by the fields) and 0x1A at the end.
// Field types: C (text, blank-padded, Windows-1252; widths above 255 keep their high byte in the
// decimals byte, as Clipper does), D (date, "YYYYMMDD" or eight blanks), N (number, right-aligned
// with its decimals). Deleting a record marks it; deleted records stay in the file.
//
// Several workstations share one table, so a write never trusts what this object read before:
// each one runs under the table's write lock (a lock file beside the table; taken for the write
// when the caller does not hold it), re-reads the file, and writes only the bytes it changes (a
// field, a deletion flag, or a new record after the last one with the header's count). The file
// never shrinks and no record is ever overwritten by a stale copy.
#include <QDate>
#include <QFile>
#include <QList>
#include <QLockFile>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

struct DbfField {
    QString name;     // at most 10 characters
    char type = 'C';  // 'C', 'D' or 'N'
    int length = 1;
    int decimals = 0;
};

class DbfTable {
public:
    // Creates an empty table (replacing any file of that name).
    static bool Create(const QString& path, const QList<DbfField>& fields);

    // Reads the table; false when the file is missing or not a table.
    bool Open(const QString& path);
    bool IsOpen() const { return !m_path.isEmpty(); }
    QString Path() const { return m_path; }
    const QList<DbfField>& Fields() const { return m_fields; }

    int RecordCount() const { return int(m_records.size()); }
    bool IsDeleted(int record) const;
    // C -> QString without trailing blanks; D -> QDate (invalid when blank); N -> Decimal.
    QVariant Value(int record, const QString& field) const;

    // Appends a record with the given values (fields not named are blank) after the last record
    // of the file as it is now; false when writing fails.
    bool Append(const QVariantMap& values);
    bool SetValue(int record, const QString& field, const QVariant& value);
    // Sets a field to `change` of its value as the file holds it now (read under the lock).
    bool Update(int record, const QString& field, const std::function<QVariant(const QVariant&)>& change);
    bool Delete(int record);

    // Takes the table's write lock, waiting at most `waitMs` (-1: until granted), and re-reads the
    // table, so that what is read while it is held is what the file holds.
    bool Lock(int waitMs = -1);
    void Unlock();

private:
    bool load(const QString& path);
    int fieldIndex(const QString& name) const;
    int fieldOffset(int field) const;
    // Runs `write` on the file under the lock (taken for it unless held), after a re-read.
    bool locked(const std::function<bool(QFile&)>& write);
    bool writeHeader(QIODevice& file) const;

    QString m_path;
    QList<DbfField> m_fields;
    QList<QByteArray> m_records;  // each with its deletion flag
    int m_headerLength = 0;
    int m_recordLength = 0;
    std::unique_ptr<QLockFile> m_lock;
};
