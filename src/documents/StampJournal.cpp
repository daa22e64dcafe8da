#include "documents/StampJournal.h"

#include "catalogs/Folio.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

const QString kSuffix = QStringLiteral(".json");

// A column value with its type, so that the row stored later binds as the row built now.
QJsonObject ValueToJson(const QString& column, const QVariant& value)
{
    QJsonObject o{{QStringLiteral("c"), column}};
    const QMetaType type = value.metaType();
    if (value.isNull() || !value.isValid()) {
        o.insert(QStringLiteral("t"), QStringLiteral("null"));
    } else if (type == QMetaType::fromType<Decimal>()) {
        o.insert(QStringLiteral("t"), QStringLiteral("decimal"));
        o.insert(QStringLiteral("v"), value.value<Decimal>().toString());
    } else if (type.id() == QMetaType::QDate) {
        o.insert(QStringLiteral("t"), QStringLiteral("date"));
        o.insert(QStringLiteral("v"), value.toDate().toString(Qt::ISODate));
    } else if (type.id() == QMetaType::Bool) {
        o.insert(QStringLiteral("t"), QStringLiteral("bool"));
        o.insert(QStringLiteral("v"), value.toBool());
    } else if (type.id() == QMetaType::Int || type.id() == QMetaType::LongLong || type.id() == QMetaType::UInt ||
               type.id() == QMetaType::ULongLong) {
        o.insert(QStringLiteral("t"), QStringLiteral("integer"));
        o.insert(QStringLiteral("v"), QString::number(value.toLongLong()));
    } else if (type.id() == QMetaType::Double) {
        o.insert(QStringLiteral("t"), QStringLiteral("real"));
        o.insert(QStringLiteral("v"), value.toDouble());
    } else {
        o.insert(QStringLiteral("t"), QStringLiteral("text"));
        o.insert(QStringLiteral("v"), value.toString());
    }
    return o;
}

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
        value = QVariant::fromValue<qint64>(n);
    } else if (type == QLatin1String("real")) {
        value = v.toDouble();
    } else if (type == QLatin1String("text")) {
        value = v.toString();
    } else {
        return false;
    }
    *out = {column, value};
    return true;
}

}  // namespace

QString JournalEntry::Name() const
{
    return series + FolioText(folio) + QLatin1Char('_') + origin;
}

QString JournalEntry::SerieFolio() const
{
    return series + QLatin1Char('-') + FolioText(folio);
}

QByteArray JournalEntryToJson(const JournalEntry& e)
{
    QJsonArray columns;
    for (const auto& [column, value] : e.columns)
        columns.append(ValueToJson(column, value));
    QJsonArray additional;
    for (const auto& [label, value] : e.additional)
        additional.append(QJsonArray{label, value});
    QJsonObject stamp;
    for (auto it = e.stamp.cbegin(); it != e.stamp.cend(); ++it)
        stamp.insert(it.key(), it.value());
    QJsonArray rows;
    for (const JournalRow& row : e.rows) {
        QJsonArray values;
        for (const auto& [column, value] : row.columns)
            values.append(ValueToJson(column, value));
        rows.append(QJsonObject{{QStringLiteral("table"), row.table}, {QStringLiteral("columns"), values}});
    }
    const QJsonObject o{
        {QStringLiteral("kind"), e.kindName},
        {QStringLiteral("origin"), e.origin},
        {QStringLiteral("series"), e.series},
        {QStringLiteral("folio"), QString::number(e.folio)},
        {QStringLiteral("uuid"), e.uuid},
        {QStringLiteral("xmlPath"), e.xmlPath},
        {QStringLiteral("xml"), e.xmlText},
        {QStringLiteral("columns"), columns},
        {QStringLiteral("additionalKey"), e.additionalKey},
        {QStringLiteral("additional"), additional},
        {QStringLiteral("rows"), rows},
        {QStringLiteral("stamp"), stamp},
        {QStringLiteral("stored"), e.stored},
    };
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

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
    if (!folio || e.origin.isEmpty() || e.uuid.isEmpty() || e.xmlPath.isEmpty() || e.xmlText.isEmpty())
        return false;
    e.folio = *folio;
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

StampJournal StampJournal::ForDatabase(const QString& databasePath)
{
    if (databasePath.isEmpty())
        return StampJournal();
    return StampJournal(QFileInfo(databasePath).absoluteFilePath() + QStringLiteral(".timbrados"));
}

QString StampJournal::PathOf(const QString& name) const
{
    // A series is typed text: encoded, no name can leave the folder.
    return QDir(m_folder).filePath(QString::fromLatin1(QUrl::toPercentEncoding(name, "_-", ".")) + kSuffix);
}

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
    JournalEntry probe;
    probe.origin = origin;
    probe.series = series.trimmed();
    probe.folio = folio;
    const QString path = PathOf(probe.Name());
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
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = aside.filePath(name + QLatin1Char('.') + QString::number(n));
    if (!QFile::rename(path, target)) {
        *error = QStringLiteral("no se pudo mover a ") + QDir::toNativeSeparators(aside.path());
        return false;
    }
    *movedTo = target;
    return true;
}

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
