/*
 * Keeps stamped documents as JSON files, one per document, and reads them back. Writing builds the
 * bytes by hand through JsonText, while reading goes through Qt's JSON parser, so the key names
 * and type tags on both sides must change together. A document's file is found again from its
 * series, folio and origin alone: Name joins them and PathOf turns the result into a path.
 * WriteBeside runs the same Write on a side task and hands its outcome over through a shared
 * state. SetAside moves a file to a sub-folder that Entries does not list but Holds still looks
 * in, so its folio stays taken.
 */
#include "documents/StampJournal.h"

#include "catalogs/Folio.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/SideTask.h"
#include "platform/kit/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QUrl>

#include <cmath>

namespace {

const QString kSuffix = QStringLiteral(".json");

// The JSON text of an entry, written straight into bytes: the stamped XML it carries (tens of
// kilobytes, full of quotes) is escaped in one pass, with no document built first. Texts keep
// every UTF-16 unit: a lone surrogate is written escaped, as the JSON reader takes it back.
class JsonText {
public:
    explicit JsonText(qsizetype reserve) { m_bytes.reserve(reserve); }

    // Appends without escaping, so it is meant for literals of the code; text from a document goes
    // through string().
    JsonText& raw(const char* text)
    {
        m_bytes.append(text);
        return *this;
    }
    JsonText& string(QStringView text);
    JsonText& boolean(bool value) { return raw(value ? "true" : "false"); }
    JsonText& number(double value)
    {
        // JSON has no form for infinity or NaN.
        if (!std::isfinite(value))
            return raw("null");
        m_bytes.append(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
        return *this;
    }
    // `"name": `
    JsonText& key(const char* name) { return raw("\"").raw(name).raw("\": "); }
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

// Writes through a bare pointer with no bounds test per unit, which holds only because the buffer
// is first grown to the worst case. For the three units a"é it makes room for 2 + 18 = 20 bytes,
// writes 7 (quote, a, backslash, quote, C3, A9, quote) and cuts the rest. A branch that wrote more
// than six bytes for one unit would overrun the buffer.
JsonText& JsonText::string(QStringView text)
{
    // Room for the longest form of every unit (six bytes, "\\uXXXX"), cut to what was written.
    const qsizetype start = m_bytes.size();
    m_bytes.resize(start + 2 + 6 * text.size());
    // Taken after the resize, which may move the buffer.
    char* out = m_bytes.data() + start;
    const auto escaped = [&out](char16_t unit) {
        static const char hex[] = "0123456789abcdef";
        *out++ = '\\';
        *out++ = 'u';
        *out++ = hex[(unit >> 12) & 0xF];
        *out++ = hex[(unit >> 8) & 0xF];
        *out++ = hex[(unit >> 4) & 0xF];
        *out++ = hex[unit & 0xF];
    };
    *out++ = '"';
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p < end) {
        const char16_t unit = *p++;
        if (unit < 0x80) {
            const char plain = char(unit);
            if (plain == '"' || plain == '\\') {
                *out++ = '\\';
                *out++ = plain;
            } else if (plain == '\n' || plain == '\r' || plain == '\t') {
                *out++ = '\\';
                *out++ = plain == '\n' ? 'n' : plain == '\r' ? 'r' : 't';
            } else if (unit < 0x20) {
                escaped(unit);
            } else {
                *out++ = plain;
            }
        } else if (unit < 0x800) {
            *out++ = char(0xC0 | (unit >> 6));
            *out++ = char(0x80 | (unit & 0x3F));
        } else if (QChar::isHighSurrogate(unit) && p < end && QChar::isLowSurrogate(*p)) {
            // Takes the low half too, so the loop does not meet it again as a lone unit. D83D DE00
            // gives U+1F600, written as F0 9F 98 80: four bytes, within the twelve reserved for
            // two units.
            const char32_t code = QChar::surrogateToUcs4(unit, *p++);
            *out++ = char(0xF0 | (code >> 18));
            *out++ = char(0x80 | ((code >> 12) & 0x3F));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        } else if (QChar::isSurrogate(unit)) {
            escaped(unit);  // a lone unit, which UTF-8 cannot carry
        } else {
            *out++ = char(0xE0 | (unit >> 12));
            *out++ = char(0x80 | ((unit >> 6) & 0x3F));
            *out++ = char(0x80 | (unit & 0x3F));
        }
    }
    *out++ = '"';
    m_bytes.truncate(out - m_bytes.constData());
    return *this;
}

// A column value with its type, so that the row stored later binds as the row built now.
void ValueToJson(JsonText& json, const QString& column, const QVariant& value)
{
    json.raw("{").key("c").string(column).raw(", ").key("t");
    const QMetaType type = value.metaType();
    // Tested before the type, because a variant can carry a type and still be null. Such a value
    // is written with no "v" and comes back as an untyped null.
    if (value.isNull() || !value.isValid()) {
        json.string(u"null");
    } else if (type == QMetaType::fromType<Decimal>()) {
        // Kept as text so that the amount never passes through a double, which cannot hold most
        // decimal fractions exactly.
        json.string(u"decimal").raw(", ").key("v").string(value.value<Decimal>().toString());
    } else if (type.id() == QMetaType::QDate) {
        json.string(u"date").raw(", ").key("v").string(value.toDate().toString(Qt::ISODate));
    } else if (type.id() == QMetaType::Bool) {
        json.string(u"bool").raw(", ").key("v").boolean(value.toBool());
    } else if (type.id() == QMetaType::Int || type.id() == QMetaType::LongLong || type.id() == QMetaType::UInt ||
               type.id() == QMetaType::ULongLong) {
        // Also text: a double holds every whole number only up to 2^53, so 9007199254740993
        // written as a JSON number could come back changed in a reader that uses doubles.
        json.string(u"integer").raw(", ").key("v").string(QString::number(value.toLongLong()));
    } else if (type.id() == QMetaType::Double) {
        json.string(u"real").raw(", ").key("v").number(value.toDouble());
    } else {
        // Types without a tag of their own are kept by their text and come back as a QString.
        json.string(u"text").raw(", ").key("v").string(value.toString());
    }
    json.raw("}");
}

// An array of small objects, not one object keyed by column, so that the order of the columns
// survives the trip.
void ColumnsToJson(JsonText& json, const QList<QPair<QString, QVariant>>& columns, const char* indent)
{
    json.raw("[");
    for (qsizetype i = 0; i < columns.size(); ++i) {
        json.raw(i ? ",\n" : "\n").raw(indent);
        ValueToJson(json, columns.at(i).first, columns.at(i).second);
    }
    json.raw("]");
}

// The reverse of ValueToJson. Fails on an empty column name, an unknown tag, or a decimal, date or
// integer that does not parse; `out` is written only on success.
bool ValueFromJson(const QJsonObject& o, QPair<QString, QVariant>* out)
{
    const QString column = o.value(QStringLiteral("c")).toString();
    const QString type = o.value(QStringLiteral("t")).toString();
    const QJsonValue v = o.value(QStringLiteral("v"));
    if (column.isEmpty())
        return false;
    QVariant value;
    if (type == QLatin1String("null")) {
        value = QVariant();
    } else if (type == QLatin1String("decimal")) {
        bool ok = false;
        const Decimal d = Decimal::fromString(v.toString(), &ok);
        if (!ok)
            return false;
        value = QVariant::fromValue(d);
    } else if (type == QLatin1String("date")) {
        const QDate date = QDate::fromString(v.toString(), Qt::ISODate);
        if (!date.isValid())
            return false;
        value = date;
    } else if (type == QLatin1String("bool")) {
        value = v.toBool();
    } else if (type == QLatin1String("integer")) {
        bool ok = false;
        const qint64 n = v.toString().toLongLong(&ok);
        if (!ok)
            return false;
        // Every integer type comes back as a qint64, whatever width it was written from.
        value = QVariant::fromValue<qint64>(n);
    } else if (type == QLatin1String("real")) {
        value = v.toDouble();
    } else if (type == QLatin1String("text")) {
        value = v.toString();
    } else {
        // A tag not known here fails the whole entry, so Entries reports the file as unreadable
        // rather than return a row with a column lost.
        return false;
    }
    *out = {column, value};
    return true;
}

}  // namespace

QString JournalEntry::Name() const
{
    // Decides the file name through PathOf. If its form changed, files already on disk would no
    // longer match their entries: Entries would list them as unreadable, and Holds would look
    // elsewhere.
    return series + FolioText(folio) + QLatin1Char('_') + origin;
}

QString JournalEntry::SerieFolio() const
{
    return series + QLatin1Char('-') + FolioText(folio);
}

QByteArray JournalEntryToJson(const JournalEntry& e)
{
    // Only a reservation: the buffer still grows if the columns and rows need more than the 8192
    // bytes.
    JsonText json(e.xmlText.size() * 6 + 8192);  // the XML at its longest, and the rest
    json.raw("{\n    ").key("kind").string(e.kindName);
    json.raw(",\n    ").key("origin").string(e.origin);
    json.raw(",\n    ").key("series").string(e.series);
    json.raw(",\n    ").key("folio").string(QString::number(e.folio));
    json.raw(",\n    ").key("uuid").string(e.uuid);
    json.raw(",\n    ").key("xmlPath").string(e.xmlPath);
    json.raw(",\n    ").key("xml").string(e.xmlText);
    json.raw(",\n    ").key("columns");
    ColumnsToJson(json, e.columns, "        ");
    json.raw(",\n    ").key("additionalKey").string(e.additionalKey);
    json.raw(",\n    ").key("additional").raw("[");
    // The separator goes before each item but the first, so an empty list comes out as [].
    for (qsizetype i = 0; i < e.additional.size(); ++i)
        json.raw(i ? ",\n        [" : "\n        [")
            .string(e.additional.at(i).first)
            .raw(", ")
            .string(e.additional.at(i).second)
            .raw("]");
    json.raw("]");
    json.raw(",\n    ").key("rows").raw("[");
    for (qsizetype i = 0; i < e.rows.size(); ++i) {
        json.raw(i ? ",\n        {" : "\n        {").key("table").string(e.rows.at(i).table).raw(", ").key("columns");
        ColumnsToJson(json, e.rows.at(i).columns, "            ");
        json.raw("}");
    }
    json.raw("]");
    json.raw(",\n    ").key("stamp").raw("{");
    bool first = true;
    for (auto it = e.stamp.cbegin(); it != e.stamp.cend(); ++it, first = false)
        json.raw(first ? "\n        " : ",\n        ").string(it.key()).raw(": ").string(it.value());
    json.raw("}");
    json.raw(",\n    ").key("stored").boolean(e.stored);
    json.raw("\n}\n");
    return json.take();
}

// Fills a local entry and copies it out at the very end, so the caller's entry stays untouched on
// failure.
bool JournalEntryFromJson(const QByteArray& json, JournalEntry* entry)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    JournalEntry e;
    e.kindName = o.value(QStringLiteral("kind")).toString();
    e.origin = o.value(QStringLiteral("origin")).toString();
    e.series = o.value(QStringLiteral("series")).toString();
    const std::optional<qint64> folio = FolioFromText(o.value(QStringLiteral("folio")).toString());
    e.uuid = o.value(QStringLiteral("uuid")).toString();
    e.xmlPath = o.value(QStringLiteral("xmlPath")).toString();
    e.xmlText = o.value(QStringLiteral("xml")).toString();
    e.additionalKey = o.value(QStringLiteral("additionalKey")).toString();
    e.stored = o.value(QStringLiteral("stored")).toBool();
    // What an entry cannot do without: its folio, origin and UUID, and the XML with the path it
    // belongs at. The series may be empty.
    if (!folio || e.origin.isEmpty() || e.uuid.isEmpty() || e.xmlPath.isEmpty() || e.xmlText.isEmpty())
        return false;
    e.folio = *folio;
    // A missing list reads as an empty one, but a single bad column refuses the whole entry.
    for (const QJsonValue& v : o.value(QStringLiteral("columns")).toArray()) {
        QPair<QString, QVariant> column;
        if (!ValueFromJson(v.toObject(), &column))
            return false;
        e.columns.append(column);
    }
    for (const QJsonValue& v : o.value(QStringLiteral("additional")).toArray()) {
        const QJsonArray pair = v.toArray();
        if (pair.size() != 2)
            return false;
        e.additional.append({pair.at(0).toString(), pair.at(1).toString()});
    }
    for (const QJsonValue& v : o.value(QStringLiteral("rows")).toArray()) {
        JournalRow row;
        row.table = v.toObject().value(QStringLiteral("table")).toString();
        for (const QJsonValue& c : v.toObject().value(QStringLiteral("columns")).toArray()) {
            QPair<QString, QVariant> column;
            if (!ValueFromJson(c.toObject(), &column))
                return false;
            row.columns.append(column);
        }
        if (row.table.isEmpty() || row.columns.isEmpty())
            return false;
        e.rows.append(row);
    }
    const QJsonObject stamp = o.value(QStringLiteral("stamp")).toObject();
    for (auto it = stamp.constBegin(); it != stamp.constEnd(); ++it)
        e.stamp.insert(it.key(), it.value().toString());
    *entry = e;
    return true;
}

StampJournal::StampJournal(QString folder) : m_folder(std::move(folder)) {}

// An empty path gives a journal that is not set: Write refuses with a reason, Entries is empty and
// Holds answers false. Otherwise the path is made absolute, so a later change of working directory
// does not move the journal.
StampJournal StampJournal::ForDatabase(const QString& databasePath)
{
    if (databasePath.isEmpty())
        return StampJournal();
    return StampJournal(QFileInfo(databasePath).absoluteFilePath() + QStringLiteral(".timbrados"));
}

// Series "A/B", folio 125, origin CD becomes "A%2FB125_CD.json". Dots are encoded as well, though
// percent encoding would normally leave them, so ".." cannot appear in the name part.
QString StampJournal::PathOf(const QString& name) const
{
    // A series is typed text: encoded, no name can leave the folder.
    return QDir(m_folder).filePath(QString::fromLatin1(QUrl::toPercentEncoding(name, "_-", ".")) + kSuffix);
}

// `error` must not be null here, unlike in Remove and Wait.
bool StampJournal::Write(const JournalEntry& entry, QString* error) const
{
    if (!IsSet()) {
        *error = QStringLiteral("no hay una carpeta para el diario de documentos timbrados");
        return false;
    }
    if (!QDir().mkpath(m_folder)) {
        *error = QStringLiteral("no se pudo crear la carpeta ") + QDir::toNativeSeparators(m_folder);
        return false;
    }
    // The only whole copy of a stamp until its row is stored: forced to the disk before the road goes on.
    return WriteFileWhole(PathOf(entry.Name()), JournalEntryToJson(entry), error, FileSync::Durable);
}

// Shared by the handle and the task. No lock guards `written` and `error`: waiting for the task
// before reading them is what keeps the two threads apart.
struct JournalWrite::State {
    SideTask task;
    bool written = false;  // set by the task, read once it is done
    QString error;
};

bool JournalWrite::Wait(QString* error) const
{
    // A handle that started nothing leaves `error` as it was.
    if (!m_state)
        return false;
    m_state->task.Wait();
    if (error)
        *error = m_state->error;
    return m_state->written;
}

JournalWrite StampJournal::WriteBeside(const JournalEntry& entry) const
{
    JournalWrite handle;
    handle.m_state = std::make_shared<JournalWrite::State>();
    // The journal and the entry are captured by value, so the caller may change or drop its own
    // while the write runs; the captured state outlives a dropped handle. The task may be running
    // before this assignment ends, so it must touch only `written` and `error`, never `task`.
    handle.m_state->task = SideTask::Start(
        [journal = *this, entry, state = handle.m_state] { state->written = journal.Write(entry, &state->error); });
    return handle;
}

// Only the series, folio and origin of the entry matter. A file already gone counts as removed, so
// the call can be repeated; a copy that was set aside is not touched.
bool StampJournal::Remove(const JournalEntry& entry, QString* error) const
{
    QFile file(PathOf(entry.Name()));
    if (!file.exists() || file.remove())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

QList<JournalEntry> StampJournal::Entries(QStringList* unreadable) const
{
    QList<JournalEntry> entries;
    if (!IsSet())
        return entries;
    const QDir dir(m_folder);
    for (const QString& name : dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        JournalEntry entry;
        // The name must also be the one its content leads to. A copy called "A125_CD - copia.json"
        // parses well but belongs at "A125_CD.json", so it is reported instead of listing the same
        // document twice.
        if (file.open(QIODevice::ReadOnly) && JournalEntryFromJson(file.readAll(), &entry) &&
            QFileInfo(PathOf(entry.Name())).fileName() == name)
            entries.append(entry);
        else if (unreadable)
            unreadable->append(dir.filePath(name));
    }
    return entries;
}

bool StampJournal::Holds(const QString& origin, const QString& series, qint64 folio) const
{
    if (!IsSet())
        return false;
    // Name uses just these three fields, so a probe holding nothing else finds the path.
    JournalEntry probe;
    probe.origin = origin;
    probe.series = series.trimmed();
    probe.folio = folio;
    const QString path = PathOf(probe.Name());
    // Existence is enough and the content is not read. Numbered names in the set-aside folder need
    // no test, since SetAside gives a number only when the plain name is there.
    return QFileInfo::exists(path) || QFileInfo::exists(QDir(SetAsideFolder()).filePath(QFileInfo(path).fileName()));
}

QString StampJournal::SetAsideFolder() const
{
    return QDir(m_folder).filePath(QStringLiteral("apartados"));
}

bool StampJournal::SetAside(const QString& path, QString* movedTo, QString* error) const
{
    const QDir aside(SetAsideFolder());
    if (!QDir().mkpath(aside.path())) {
        *error = QStringLiteral("no se pudo crear la carpeta ") + QDir::toNativeSeparators(aside.path());
        return false;
    }
    const QString name = QFileInfo(path).fileName();
    QString target = aside.filePath(name);
    // A second "A125_CD.json" becomes "A125_CD.json.2", the next "A125_CD.json.3".
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = aside.filePath(name + QLatin1Char('.') + QString::number(n));
    // QFile::rename does not overwrite, so a target that appears after the loop makes the move
    // fail and both files stay.
    if (!QFile::rename(path, target)) {
        *error = QStringLiteral("no se pudo mover a ") + QDir::toNativeSeparators(aside.path());
        return false;
    }
    *movedTo = target;
    return true;
}

// Looks for the stamp element's name anywhere in the bytes, without parsing. An XML not stamped
// yet answers false, while a path that exists but cannot be opened answers true.
bool StampedXmlExists(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    return file.readAll().contains("TimbreFiscalDigital");
}
