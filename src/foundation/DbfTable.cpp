#include "foundation/DbfTable.h"

#include "platform/kit/Decimal.h"
#include "platform/kit/TextCodec.h"
#include "platform/kit/WholeFile.h"
#include <QBuffer>

#include <QFile>
#include <QtEndian>

namespace {

constexpr char kEndOfHeader = 0x0D;
constexpr char kEndOfFile = 0x1A;

QByteArray encodeField(const DbfField& f, const QVariant& value)
{
    QByteArray bytes;
    switch (f.type) {
    case 'D': {
        const QDate d = value.toDate();
        bytes = d.isValid() && d.year() >= 1 && d.year() <= 9999 ? d.toString(QStringLiteral("yyyyMMdd")).toLatin1()
                                                                 : QByteArray();
        break;
    }
    case 'N': {
        const QString text = value.isValid() ? Decimal::fromVariant(value).toString(f.decimals) : QString();
        bytes = text.toLatin1().rightJustified(f.length, ' ');
        if (bytes.size() > f.length)
            bytes = QByteArray(f.length, '*');  // the classic mark of a number that does not fit
        break;
    }
    default:
        bytes = EncodeWindows1252(value.toString());
    }
    // Exactly the field's width, whatever its declared type holds.
    return bytes.leftJustified(f.length, ' ', true);
}

// The reverse of encodeField. Blank dates come back as an invalid QDate, and texts lose the
// trailing blanks that padded them, including any the original text ended with.
QVariant decodeField(const DbfField& f, const QByteArray& bytes)
{
    switch (f.type) {
    case 'D':
        return QDate::fromString(QString::fromLatin1(bytes), QStringLiteral("yyyyMMdd"));
    case 'N':
        return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(bytes).trimmed()));
    default: {
        qsizetype n = bytes.size();
        while (n > 0 && bytes.at(n - 1) == ' ')
            --n;
        return DecodeWindows1252(bytes.left(n));
    }
    }
}

}  // namespace

bool DbfTable::Create(const QString& path, const QList<DbfField>& fields)
{
    DbfTable table;
    table.m_fields = fields;
    table.m_headerLength = 32 + 32 * int(fields.size()) + 1;
    table.m_recordLength = 1;
    for (const DbfField& f : fields)
        table.m_recordLength += f.length;
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    return table.writeHeader(file) && file.write(&kEndOfFile, 1) == 1 && WriteFileWhole(path, file.data());
}

bool DbfTable::writeHeader(QIODevice& file) const
{
    QByteArray header(32, '\0');
    const QDate today = QDate::currentDate();
    header[0] = 0x03;
    header[1] = char(today.year() - 1900);
    header[2] = char(today.month());
    header[3] = char(today.day());
    qToLittleEndian<quint32>(quint32(m_records.size()), header.data() + 4);
    qToLittleEndian<quint16>(quint16(m_headerLength), header.data() + 8);
    qToLittleEndian<quint16>(quint16(m_recordLength), header.data() + 10);
    for (const DbfField& f : m_fields) {
        QByteArray d(32, '\0');
        // Ten characters at most, which leaves the eleventh byte as the zero that ends the name
        // when load() reads it.
        const QByteArray name = f.name.toLatin1().left(10);
        d.replace(0, name.size(), name);
        d[11] = f.type;
        // Text fields use the decimals byte as the high part of their length: 300 is stored as 44
        // and 1, and load() gets back 44 + 256 * 1.
        if (f.type == 'C') {
            d[16] = char(f.length & 0xFF);
            d[17] = char(f.length >> 8);
        } else {
            d[16] = char(f.length);
            d[17] = char(f.decimals);
        }
        header += d;
    }
    header += kEndOfHeader;
    return file.seek(0) && file.write(header) == header.size();
}

bool DbfTable::Open(const QString& path)
{
    // A lock still held belongs to the table opened before; if kept, it would pass for a lock on
    // the new one.
    Unlock();
    return load(path);
}

// Clears the table first and sets m_path last, so a failed load leaves the path empty. Lock() also
// calls it to refresh the contents.
bool DbfTable::load(const QString& path)
{
    m_path.clear();
    m_fields.clear();
    m_records.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    // At least the fixed header and its end mark must be there. Only the low three bits of the
    // first byte are compared, so 0x83 is accepted like 0x03.
    if (data.size() < 33 || (data.at(0) & 0x07) != 0x03)
        return false;
    const quint32 count = qFromLittleEndian<quint32>(data.constData() + 4);
    m_headerLength = qFromLittleEndian<quint16>(data.constData() + 8);
    m_recordLength = qFromLittleEndian<quint16>(data.constData() + 10);
    if (m_headerLength > data.size() || m_recordLength < 1)
        return false;
    int fieldsLength = 1;
    for (int at = 32; at + 32 <= m_headerLength && data.at(at) != kEndOfHeader; at += 32) {
        DbfField f;
        f.name = QString::fromLatin1(data.mid(at, 11).constData());
        f.type = data.at(at + 11);
        const int low = quint8(data.at(at + 16)), high = quint8(data.at(at + 17));
        if (f.type == 'C') {
            f.length = low + 256 * high;
        } else {
            f.length = low;
            f.decimals = high;
        }
        if (f.length < 1)
            return false;
        fieldsLength += f.length;
        m_fields << f;
    }
    // A record that is not exactly its fields could not be written back without moving them.
    if (fieldsLength != m_recordLength)
        return false;
    for (quint32 r = 0; r < count; ++r) {
        const qsizetype at = m_headerLength + qsizetype(r) * m_recordLength;
        // A count larger than the file's contents is tolerated: reading stops at the last complete
        // record.
        if (at + m_recordLength > data.size())
            break;
        m_records << data.mid(at, m_recordLength);
    }
    m_path = path;
    return true;
}

int DbfTable::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// With fields of 10 and 8 bytes, the third one starts at 1 + 10 + 8 = 19.
int DbfTable::fieldOffset(int field) const
{
    int offset = 1;
    for (int i = 0; i < field; ++i)
        offset += m_fields[i].length;
    return offset;
}

bool DbfTable::IsDeleted(int record) const
{
    return record >= 0 && record < m_records.size() && m_records[record].at(0) == '*';
}

// Reads the copy in memory without locking, so changes by others appear only after a reload.
// Deleted records are still readable; an unknown field or a record out of range gives an invalid
// QVariant.
QVariant DbfTable::Value(int record, const QString& field) const
{
    const int f = fieldIndex(field);
    if (f < 0 || record < 0 || record >= m_records.size())
        return {};
    return decodeField(m_fields[f], m_records[record].mid(fieldOffset(f), m_fields[f].length));
}

bool DbfTable::locked(const std::function<bool(QFile&)>& write)
{
    if (!IsOpen())
        return false;
    // While the caller holds the lock nobody else writes: the table is as this object knows it.
    const bool held = m_lock && m_lock->isLocked();
    if (!held && !Lock())
        return false;
    QFile file(m_path);
    const bool ok = file.open(QIODevice::ReadWrite) && write(file) && file.flush();
    if (!held)
        Unlock();
    return ok;
}

bool DbfTable::Append(const QVariantMap& values)
{
    return locked([&](QFile& file) {
        QByteArray record(1, ' ');
        for (const DbfField& f : m_fields) {
            QVariant value;
            // Names are compared without regard to case. Fields missing from values are written
            // blank, and names the table lacks are ignored.
            for (auto it = values.begin(); it != values.end(); ++it)
                if (it.key().compare(f.name, Qt::CaseInsensitive) == 0)
                    value = it.value();
            record += encodeField(f, value);
        }
        // This is where the old end-of-file mark stands; the new record overwrites it and is
        // followed by a new mark. The header's count comes last, so a failed record write leaves
        // the old count valid.
        const qint64 at = m_headerLength + qint64(m_records.size()) * m_recordLength;
        if (!file.seek(at) || file.write(record) != record.size() || file.write(&kEndOfFile, 1) != 1)
            return false;
        m_records << record;
        // Only the date of the last update and the record count change in the header.
        QByteArray stamp(7, '\0');
        const QDate today = QDate::currentDate();
        stamp[0] = char(today.year() - 1900);
        stamp[1] = char(today.month());
        stamp[2] = char(today.day());
        // The seven bytes go to offsets 1 to 7 of the file: three for the date, then four for the
        // count.
        qToLittleEndian<quint32>(quint32(m_records.size()), stamp.data() + 3);
        return file.seek(1) && file.write(stamp) == stamp.size();
    });
}

bool DbfTable::SetValue(int record, const QString& field, const QVariant& value)
{
    return Update(record, field, [&value](const QVariant&) { return value; });
}

// Reads, changes and writes the field under a single lock, so change receives the value just
// reloaded, or the one known under a lock already held. A counter can thus be raised without
// losing another program's increment.
bool DbfTable::Update(int record, const QString& field, const std::function<QVariant(const QVariant&)>& change)
{
    return locked([&](QFile& file) {
        const int f = fieldIndex(field);
        if (f < 0 || record < 0 || record >= m_records.size())
            return false;
        const DbfField& def = m_fields[f];
        const int offset = fieldOffset(f);
        const QByteArray bytes = encodeField(def, change(decodeField(def, m_records[record].mid(offset, def.length))));
        const qint64 at = m_headerLength + qint64(record) * m_recordLength + offset;
        if (!file.seek(at) || file.write(bytes) != bytes.size())
            return false;
        m_records[record].replace(offset, def.length, bytes);
        return true;
    });
}

// Only the mark in the record's first byte changes; the record stays in place, so the numbers of
// the others do not shift.
bool DbfTable::Delete(int record)
{
    return locked([&](QFile& file) {
        if (record < 0 || record >= m_records.size())
            return false;
        const qint64 at = m_headerLength + qint64(record) * m_recordLength;
        if (!file.seek(at) || file.write("*", 1) != 1)
            return false;
        m_records[record][0] = '*';
        return true;
    });
}

bool DbfTable::Lock(int waitMs)
{
    if (!IsOpen())
        return false;
    if (m_lock && m_lock->isLocked())
        return true;
    m_lock = std::make_unique<QLockFile>(m_path + QStringLiteral(".lck"));
    m_lock->setStaleLockTime(30000);
    if (!(waitMs < 0 ? m_lock->lock() : m_lock->tryLock(waitMs))) {
        m_lock.reset();
        return false;
    }
    // Others may have written since the table was read.
    const QString path = m_path;
    if (!load(path)) {
        Unlock();  // a table that can no longer be read is closed
        return false;
    }
    return true;
}

void DbfTable::Unlock()
{
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}
