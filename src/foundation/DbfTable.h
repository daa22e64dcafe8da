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
// Every write goes to the file at once; Lock() serialises writers of the folder through a lock
// file beside the table.
#include <QDate>
#include <QList>
#include <QLockFile>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

struct DbfField {
    QString name;       // at most 10 characters
    char type = 'C';    // 'C', 'D' or 'N'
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

    // Appends a record with the given values (fields not named are blank); false when writing fails.
    bool Append(const QVariantMap& values);
    bool SetValue(int record, const QString& field, const QVariant& value);
    bool Delete(int record);

    // Takes the table's write lock, waiting at most `waitMs` (-1: until granted).
    bool Lock(int waitMs = -1);
    void Unlock();

private:
    int fieldIndex(const QString& name) const;
    int fieldOffset(int field) const;
    bool writeRecord(int record);
    bool writeHeader(QIODevice& file) const;

    QString m_path;
    QList<DbfField> m_fields;
    QList<QByteArray> m_records;     // each with its deletion flag
    int m_headerLength = 0;
    int m_recordLength = 0;
    std::unique_ptr<QLockFile> m_lock;
};
