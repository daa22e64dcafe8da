/*
 * Moves a stamped document from the journal into the database and onto the disk, in that order, so
 * that a stop at any point leaves the journal entry behind for another try. StoreWaitingDocuments
 * drives the work: EntryDisagreement vets an entry, StoreStampedRow inserts its rows,
 * WriteStampedXml puts its file in place, and only then is the entry removed. The two storing
 * steps can be repeated without harm, because each looks first for what an earlier run left.
 * TellWaitingDocuments turns the resulting lists into messages. Failures travel as Spanish text
 * through the error parameters and end up in those messages.
 */
#include "documents/StampedStore.h"

#include "catalogs/Folio.h"
#include "documents/DocumentCodes.h"
#include "documents/DocumentMail.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/Paths.h"
#include "platform/kit/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <pugixml.hpp>

#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Paths go through here for message text alone; file operations use the path as the entry holds
// it. On Windows "C:/a/b.xml" is shown as "C:\a\b.xml".
QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The element's name without its prefix ("cfdi:Comprobante" is "Comprobante").
std::string LocalName(const pugi::xml_node& node)
{
    // A null node has an empty name in pugixml, so it yields an empty string and matches none of
    // the names compared below.
    const std::string name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

QString Describe(const JournalEntry& e)
{
    return QStringLiteral("Documento ") + e.SerieFolio() + QStringLiteral(", UUID ") + e.uuid +
           QStringLiteral(", XML ") + Native(e.xmlPath);
}

}  // namespace

namespace {

// The tables a document's further rows may go in, besides its own row and additional data.
const QStringList kFurtherTables = {QStringLiteral("pagosdocumentos")};

// Doubling the inner quotes keeps a name inside its SQL identifier: a"b becomes "a""b".
QString Quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The stored table's own column for each name (matched as SQLite matches names, without case);
// false with the reason when a name is not one of its columns. Names read back from a journal
// file never become SQL: only the table's own names do, quoted.
bool TableColumns(DataSource& db, const QString& table, const QStringList& names, QStringList* columns, QString* error)
{
    // Keyed by the lower-case name, with the table's own spelling as the value: "uuid" finds
    // "UUID", and "UUID" is what goes into the SQL.
    QMap<QString, QString> own;
    for (const QVariantList& row : db.QueryArray(QStringLiteral("select name from pragma_table_info(?)"), {table}))
        own.insert(row.value(0).toString().toLower(), row.value(0).toString());
    if (own.isEmpty()) {
        *error = QStringLiteral("la tabla ") + table + QStringLiteral(" no existe");
        return false;
    }
    columns->clear();
    QStringList used;
    for (const QString& name : names) {
        const QString column = own.value(name.toLower());
        // A name given twice is refused as well, even in another case: with "UUID" and "uuid", the
        // second resolves to a column already in used.
        if (column.isEmpty() || used.contains(column)) {
            *error = QStringLiteral("el registro del documento nombra una columna que la tabla ") + table +
                     QStringLiteral(" no tiene: ") + name.left(64);
            return false;
        }
        used << column;
        *columns << Quoted(column);
    }
    return true;
}

// Builds one parameterised insert from name and value pairs. Names, marks and values are filled in
// the same order, so the n-th mark binds the value of the n-th column: UUID and ORISERIE give
// insert into "controlfacturas" ("UUID","ORISERIE") values (?,?). On failure *error holds either
// the reason from TableColumns or the database's own. It opens no transaction; the caller must
// have one open when several rows belong together.
bool InsertRow(DataSource& db, const QString& table, const QList<QPair<QString, QVariant>>& row,
               const QString& errorText, QString* error)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto& [name, value] : row) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    QStringList columns;
    if (!TableColumns(db, table, names, &columns, error))
        return false;
    if (db.Execute(QStringLiteral("insert into ") + Quoted(table) + QStringLiteral(" (") +
                       columns.join(QLatin1Char(',')) + QStringLiteral(") values (") + marks.join(QLatin1Char(',')) +
                       QLatin1Char(')'),
                   values, errorText))
        return true;
    *error = db.LastError();
    return false;
}

}  // namespace

// Everything between Begin and Commit succeeds or fails as one. After the first failure ok stays
// false, the later loops are passed over, and the single exit at the end reports and rolls back.
// An early return added in between would leave the transaction open.
bool StoreStampedRow(DataSource& db, const JournalEntry& entry, QString* error)
{
    if (!db.Begin(true)) {
        *error = db.LastError();
        return false;
    }
    // Counted inside the transaction, so the answer and the inserts that depend on it belong to
    // the same unit of work.
    const QVariant already =
        db.QueryValue(QStringLiteral("select count(*) from controlfacturas where UUID = ?"), {entry.uuid});
    // Tells a query that failed from a true count of zero; without it a failed look would go on to
    // the inserts.
    bool ok = !db.LastFailed();
    if (ok && already.toLongLong() > 0) {
        // Nothing was inserted, but the transaction opened above still has to be ended before
        // returning.
        ok = db.Commit();
        if (!ok) {
            *error = db.LastError();
            db.RollbackKeepingFailure();
        }
        return ok;
    }
    QList<QPair<QString, QVariant>> row;
    // A copy of the XML column among the entry's columns is dropped and the entry's xmlText
    // appended in its place. The column therefore appears once, which TableColumns requires, and
    // holds the same text that WriteStampedXml puts in the file.
    for (const auto& column : entry.columns)
        if (column.first.compare(QLatin1String("XML_TIMBRADO_CFDI"), Qt::CaseInsensitive) != 0)
            row.append(column);
    row.append({QStringLiteral("XML_TIMBRADO_CFDI"), entry.xmlText});
    // Filled when InsertRow or the table check refuses something. It stays empty when an
    // additional-data insert or the commit fails, and then the reason is taken from the database
    // at the end.
    QString failure;
    if (ok)
        ok = InsertRow(db, QStringLiteral("controlfacturas"), row, QStringLiteral("Error al insertar el documento: "),
                       &failure);
    const QString insertData =
        QStringLiteral("insert into datosadicionales (ID_DOCUMENTO, ETIQUETA, VALOR) values (?, ?, ?)");
    for (qsizetype i = 0; ok && i < entry.additional.size(); ++i) {
        const auto& [label, value] = entry.additional.at(i);
        // Only the wording of the error depends on this: the comments label counts as
        // Observaciones when it is on the last additional row.
        const bool comments = label == DocumentCodes::kCommentsLabel && i == entry.additional.size() - 1;
        ok = db.Execute(insertData, {entry.additionalKey, label, value},
                        comments ? QStringLiteral("Error al insertar Observaciones: ")
                                 : QStringLiteral("Error al insertar Datos Adicionales: "));
    }
    for (qsizetype i = 0; ok && i < entry.rows.size(); ++i) {
        const JournalRow& further = entry.rows.at(i);
        // The table name comes from the journal entry, so it must be on the fixed list before it
        // reaches InsertRow. The comparison is in lower case: "PagosDocumentos" is accepted and
        // used as "pagosdocumentos".
        if (!kFurtherTables.contains(further.table.toLower())) {
            failure =
                QStringLiteral("el registro del documento nombra una tabla desconocida: ") + further.table.left(64);
            ok = false;
            break;
        }
        ok = InsertRow(db, further.table.toLower(), further.columns,
                       QStringLiteral("Error al insertar en ") + further.table.toLower() + QStringLiteral(": "),
                       &failure);
    }
    if (ok)
        ok = db.Commit();
    if (!ok) {
        *error = failure.isEmpty() ? db.LastError() : failure;
        db.RollbackKeepingFailure();
    }
    return ok;
}

// What is already at the path decides the outcome. The same bytes, or a stamped XML of the same
// UUID, count as done; a non-empty beginning of this text is overwritten; anything else is
// refused. With no file there, the folder is made if needed and the text written.
bool WriteStampedXml(const JournalEntry& entry, QString* error)
{
    const QFileInfo info(entry.xmlPath);
    const QByteArray bytes = entry.xmlText.toUtf8();
    if (info.exists()) {
        QFile existing(entry.xmlPath);
        if (!existing.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("no se puede leer el archivo ") + Native(entry.xmlPath) +
                     QStringLiteral(" que ya existe");
            return false;
        }
        const QByteArray there = existing.readAll();
        // Closed at once, so this handle is not still open if the file is written again below.
        existing.close();
        // A cut file does not parse, so StampedXmlUuid gives an empty string for it and the
        // decision falls to the prefix test that follows.
        if (there == bytes || StampedXmlUuid(there).compare(entry.uuid, Qt::CaseInsensitive) == 0)
            return true;
        // A cut copy of this very document (a disk that filled while it was written) is written again.
        if (there.isEmpty() || !bytes.startsWith(there)) {
            *error = QStringLiteral("ya existe otro archivo en ") + Native(entry.xmlPath) +
                     QStringLiteral(" y no se reemplaza");
            return false;
        }
    }
    // mkpath also returns true when the folder is already there, so a false result means it could
    // not be made.
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("no se pudo crear la carpeta ") + Native(info.absolutePath());
        return false;
    }
    QString failure;
    if (!WriteFileWhole(entry.xmlPath, bytes, &failure, FileSync::Durable)) {
        *error = QStringLiteral("no se pudo escribir: ") + failure;
        return false;
    }
    // A successful write is not taken as proof: the file is compared with the bytes before the
    // entry may leave the journal.
    if (!FileHolds(entry.xmlPath, bytes)) {
        *error = QStringLiteral("no se pudo leer completo después de escribirlo: ") + Native(entry.xmlPath);
        return false;
    }
    return true;
}

// Element names are compared without their prefix, so "tfd:TimbreFiscalDigital" is found whatever
// prefix the document declares. Text that does not parse, another root element or a missing stamp
// all end in an empty string, which callers compare as a UUID that does not match.
QString StampedXmlUuid(const QByteArray& xml)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default, pugi::encoding_utf8))
        return QString();
    const pugi::xml_node root = doc.document_element();
    if (LocalName(root) != "Comprobante")
        return QString();
    // A voucher may have several Complemento elements, so the search goes on past those without a
    // stamp; the first stamp found gives the UUID.
    for (const pugi::xml_node complement : root.children()) {
        if (LocalName(complement) != "Complemento")
            continue;
        for (const pugi::xml_node stamp : complement.children())
            if (LocalName(stamp) == "TimbreFiscalDigital")
                return QString::fromUtf8(stamp.attribute("UUID").value());
    }
    return QString();
}

// The checks run from the cheapest to the XML itself, and the first that fails gives the reason.
// The kind must come first, since the expected folder and type code are taken from it. Values from
// the entry are cut with left() before they go into a message, so a damaged entry cannot produce
// an endless one.
QString EntryDisagreement(const JournalEntry& e, const QString& xmlFolder)
{
    const std::optional<DocumentCodes::DocumentKind> kind = DocumentCodes::KindByName(e.kindName);
    if (!kind)
        return QStringLiteral("el tipo de documento «") + e.kindName.left(64) + QStringLiteral("» no se conoce");
    // The name the road gives the document, in the company's folder of its kind.
    const QString folder = kind->cfdiType == QLatin1String("P") ? DocumentMail::kPaymentsFolder : xmlFolder;
    const QString expected = DocumentCodes::FilesOf(folder, folder, e.series, e.folio, e.origin).xml;
    // The entry's path is resolved before comparing, so another spelling of the same path can
    // still match the expected one.
    if (ResolvePath(e.xmlPath) != expected)
        return QStringLiteral("su XML se escribiría en ") + Native(e.xmlPath.left(260)) +
               QStringLiteral(", que no es el archivo del documento (") + Native(expected) + QLatin1Char(')');
    if (e.additionalKey != DocumentCodes::AdditionalDataKey(e.series, e.folio, e.origin))
        return QStringLiteral("la clave de sus datos adicionales no es la del documento");
    bool hasUuid = false;
    const QString folio = FolioText(e.folio);
    // Used for the document's own row, with an empty where, and for each further row, where it
    // names the table in the message. Two rules hold for the own row alone: its UUID column sets
    // hasUuid, and its TIPODOCUMENTO must be the kind's code. An empty ARCHIVO_XML_FULL is
    // accepted; a filled one must resolve to the expected file.
    auto disagrees = [&](const QList<QPair<QString, QVariant>>& columns, const QString& where) -> QString {
        for (const auto& [name, value] : columns) {
            const QString column = name.toUpper();
            const QString text = value.toString().trimmed();
            const bool uuid = column == QLatin1String("UUID");
            hasUuid |= uuid && where.isEmpty();
            if ((uuid && text.compare(e.uuid, Qt::CaseInsensitive) != 0) ||
                (column == QLatin1String("ORISERIE") && text != e.series) ||
                (column == QLatin1String("ORICONSEC") && text != folio) ||
                (column == QLatin1String("ORIGEN") && text != e.origin) ||
                (column == QLatin1String("TIPODOCUMENTO") && where.isEmpty() && text != kind->typeCode) ||
                (column == QLatin1String("ARCHIVO_XML_FULL") && !text.isEmpty() && ResolvePath(text) != expected))
                return QStringLiteral("la columna ") + column.left(64) + where + QStringLiteral(" dice «") +
                       text.left(64) + QStringLiteral("», que no es el documento ") + e.SerieFolio() +
                       QStringLiteral(" de UUID ") + e.uuid;
        }
        return QString();
    };
    QString why = disagrees(e.columns, QString());
    for (const JournalRow& row : e.rows)
        if (why.isEmpty())
            why = disagrees(row.columns, QStringLiteral(" de ") + row.table.left(64));
    if (!why.isEmpty())
        return why;
    // The comparison above passes a row that has no UUID column at all. StoreStampedRow looks for
    // that column to know a stored document, so a row without it would be inserted again on a
    // retry.
    if (!hasUuid)
        return QStringLiteral("no tiene la columna UUID");
    if (StampedXmlUuid(e.xmlText.toUtf8()).compare(e.uuid, Qt::CaseInsensitive) != 0)
        return QStringLiteral("su texto no es el XML timbrado de UUID ") + e.uuid;
    pugi::xml_document doc;
    const QByteArray xml = e.xmlText.toUtf8();
    doc.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default, pugi::encoding_utf8);
    const pugi::xml_node root = doc.document_element();
    const pugi::xml_attribute serie = root.attribute("Serie");
    const pugi::xml_attribute folioAttribute = root.attribute("Folio");
    // Serie and Folio are compared only when the XML has them; a voucher without either attribute
    // passes here.
    if ((serie && QString::fromUtf8(serie.value()) != e.series) ||
        (folioAttribute && QString::fromUtf8(folioAttribute.value()) != folio))
        return QStringLiteral("su XML es el documento ") + QString::fromUtf8(serie.value()).left(64) +
               QLatin1Char('-') + QString::fromUtf8(folioAttribute.value()).left(64) + QStringLiteral(", no el ") +
               e.SerieFolio();
    return QString();
}

// Each entry that is not skipped ends in exactly one list: setAside, waiting, filesWritten or
// stored. One entry's failure does not stop the loop, so a locked row or an unwritable folder does
// not hold back the others.
WaitingDocuments StoreWaitingDocuments(DataSource& db, const StampJournal& journal, const QString& xmlFolder,
                                       const QStringList& skip)
{
    WaitingDocuments found;
    // Taken by value because entry.stored is changed below and the changed copy may be written
    // back to the journal.
    for (JournalEntry entry : journal.Entries(&found.unreadable)) {
        if (skip.contains(entry.uuid))
            continue;
        const QString disagreement = EntryDisagreement(entry, xmlFolder);
        if (!disagreement.isEmpty()) {
            WaitingDocuments::SetAside aside{journal.PathOf(entry.Name()), QString(), disagreement};
            QString error;
            // path keeps the place where the entry was found, while the call fills movedTo. If the
            // move fails, its error is added to the reason and the user hears of both.
            if (!journal.SetAside(aside.path, &aside.movedTo, &error))
                aside.reason += QStringLiteral(" (") + error + QLatin1Char(')');
            found.setAside.append(aside);
            continue;
        }
        // Remembers the state as read, before entry.stored changes. It decides whether the journal
        // needs rewriting and which list a finished entry joins.
        const bool wasStored = entry.stored;
        QString error;
        if (!entry.stored) {
            if (!StoreStampedRow(db, entry, &error)) {
                found.waiting.append({entry, QStringLiteral("no se pudo guardar en la base de datos: ") + error});
                continue;
            }
            entry.stored = true;
        }
        if (!WriteStampedXml(entry, &error)) {
            // Stored with its XML text; the file is written at a later look.
            QString ignored;
            if (!wasStored)
                journal.Write(entry, &ignored);
            found.waiting.append(
                {entry, QStringLiteral("está guardado con su XML en la base de datos, pero el archivo XML ") + error});
            continue;
        }
        QString removeError;
        // Removal comes last. If it fails, the next look finds the row and the file already there,
        // changes neither, and tries the removal again.
        if (!journal.Remove(entry, &removeError)) {
            found.waiting.append({entry, QStringLiteral("está guardado, pero no se pudo quitar del diario ") +
                                             Native(journal.PathOf(entry.Name())) + QStringLiteral(": ") +
                                             removeError});
            continue;
        }
        (wasStored ? found.filesWritten : found.stored).append(entry);
    }
    return found;
}

void TellWaitingDocuments(const WaitingDocuments& found, const StampJournal& journal,
                          const std::function<bool(const MsgRecord&)>& tell)
{
    // With tell given, each message goes to it and its result is not used; otherwise Info opens an
    // information box and any other kind a stop box.
    const auto say = [&tell](MsgKind kind, const QString& text, const QString& title) {
        if (tell)
            tell({kind, text, title});
        else if (kind == MsgKind::Info)
            MsgInfo(text, title);
        else
            MsgStop(text, title);
    };
    // The three blocks are independent, so one call can give up to three messages: what was
    // recovered, what was set aside, and what still waits or cannot be read.
    if (!found.stored.isEmpty() || !found.filesWritten.isEmpty()) {
        QStringList lines;
        for (const JournalEntry& e : found.stored)
            lines << Describe(e) + QStringLiteral(": guardado ahora en la base de datos (su PDF no se generó).");
        for (const JournalEntry& e : found.filesWritten)
            lines << Describe(e) + QStringLiteral(": su archivo XML se escribió ahora.");
        say(MsgKind::Info,
            QStringLiteral("Documentos timbrados que no se habían guardado:") + kCrLf + lines.join(kCrLf),
            QStringLiteral("Documentos timbrados recuperados"));
    }
    if (!found.setAside.isEmpty()) {
        QStringList lines;
        for (const WaitingDocuments::SetAside& a : found.setAside)
            lines << QStringLiteral("El registro ") + Native(a.path) + QStringLiteral(" no se guardó: ") + a.reason +
                         QLatin1Char('.') +
                         (a.movedTo.isEmpty()
                              ? QString()
                              : QStringLiteral(" Se apartó en ") + Native(a.movedTo) + QLatin1Char('.'));
        say(MsgKind::Stop,
            QStringLiteral("Registros de documentos timbrados que no concuerdan con su XML o con su documento:") +
                kCrLf + lines.join(kCrLf) + kCrLf + kCrLf +
                QStringLiteral("Revise esos archivos: su folio queda reservado mientras estén en ") +
                Native(journal.SetAsideFolder()) + QLatin1Char('.'),
            QStringLiteral("Documentos timbrados apartados"));
    }
    if (!found.waiting.isEmpty() || !found.unreadable.isEmpty()) {
        QStringList lines;
        for (const WaitingDocuments::Waiting& w : found.waiting)
            lines << Describe(w.entry) + QStringLiteral(": ") + w.reason + QLatin1Char('.');
        for (const QString& path : found.unreadable)
            lines << QStringLiteral("El registro ") + Native(path) + QStringLiteral(" no se puede leer; revíselo.");
        say(MsgKind::Stop,
            QStringLiteral("Hay documentos timbrados pendientes de guardar:") + kCrLf + lines.join(kCrLf) + kCrLf +
                kCrLf + QStringLiteral("Se conservan en ") + Native(journal.Folder()) +
                QStringLiteral(" y se intentará de nuevo al abrir la captura o al iniciar el programa."),
            QStringLiteral("Documentos timbrados pendientes"));
    }
}
