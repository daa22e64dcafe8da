#include "documents/StampedStore.h"

#include "documents/DocumentCodes.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString Describe(const JournalEntry& e)
{
    return QStringLiteral("Documento ") + e.SerieFolio() + QStringLiteral(", UUID ") + e.uuid + QStringLiteral(", XML ")
        + Native(e.xmlPath);
}

}  // namespace

bool StoreStampedRow(DataSource& db, const JournalEntry& entry, QString* error)
{
    if (!db.Begin(true)) {
        *error = db.LastError();
        return false;
    }
    const QVariant already =
        db.QueryValue(QStringLiteral("select count(*) from controlfacturas where UUID = ?"), {entry.uuid});
    bool ok = !db.LastFailed();
    if (ok && already.toLongLong() > 0) {
        ok = db.Commit();
        if (!ok) {
            *error = db.LastError();
            db.RollbackKeepingFailure();
        }
        return ok;
    }
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (const auto& [column, value] : entry.columns) {
        if (column.compare(QLatin1String("XML_TIMBRADO_CFDI"), Qt::CaseInsensitive) == 0)
            continue;
        columns << column;
        marks << QStringLiteral("?");
        values << value;
    }
    columns << QStringLiteral("XML_TIMBRADO_CFDI");
    marks << QStringLiteral("?");
    values << entry.xmlText;
    // Column names come from this code only; every value is bound.
    if (ok)
        ok = db.Execute(QStringLiteral("insert into controlfacturas (") + columns.join(QLatin1Char(','))
                            + QStringLiteral(") values (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                        values, QStringLiteral("Error al insertar el documento: "));
    const QString insertData =
        QStringLiteral("insert into datosadicionales (ID_DOCUMENTO, ETIQUETA, VALOR) values (?, ?, ?)");
    for (qsizetype i = 0; ok && i < entry.additional.size(); ++i) {
        const auto& [label, value] = entry.additional.at(i);
        const bool comments = label == DocumentCodes::kCommentsLabel && i == entry.additional.size() - 1;
        ok = db.Execute(insertData, {entry.additionalKey, label, value},
                        comments ? QStringLiteral("Error al insertar Observaciones: ")
                                 : QStringLiteral("Error al insertar Datos Adicionales: "));
    }
    // Names are this system's own; a journal file that names anything else stores nothing.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (qsizetype i = 0; ok && i < entry.rows.size(); ++i) {
        const JournalRow& row = entry.rows.at(i);
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (const auto& [column, value] : row.columns) {
            names << column;
            marks << QStringLiteral("?");
            values << value;
        }
        if (!name.match(row.table).hasMatch() || !std::all_of(names.cbegin(), names.cend(), [](const QString& n) {
                return name.match(n).hasMatch();
            })) {
            *error = QStringLiteral("el registro del documento nombra una tabla o columna desconocida: ") + row.table;
            db.Rollback();
            return false;
        }
        ok = db.Execute(QStringLiteral("insert into ") + row.table + QStringLiteral(" (") + names.join(QLatin1Char(','))
                            + QStringLiteral(") values (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                        values, QStringLiteral("Error al insertar en ") + row.table + QStringLiteral(": "));
    }
    if (ok)
        ok = db.Commit();
    if (!ok) {
        *error = db.LastError();
        db.RollbackKeepingFailure();
    }
    return ok;
}

bool WriteStampedXml(const JournalEntry& entry, QString* error)
{
    const QFileInfo info(entry.xmlPath);
    if (info.exists()) {
        QFile existing(entry.xmlPath);
        if (existing.open(QIODevice::ReadOnly) && existing.readAll().contains(entry.uuid.toUtf8()))
            return true;
        *error = QStringLiteral("ya existe otro archivo en ") + Native(entry.xmlPath) + QStringLiteral(" y no se reemplaza");
        return false;
    }
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("no se pudo crear la carpeta ") + Native(info.absolutePath());
        return false;
    }
    QSaveFile file(entry.xmlPath);
    const QByteArray bytes = entry.xmlText.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("no se pudo escribir ") + Native(entry.xmlPath) + QStringLiteral(": ") + file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

WaitingDocuments StoreWaitingDocuments(DataSource& db, const StampJournal& journal, const QStringList& skip)
{
    WaitingDocuments found;
    for (JournalEntry entry : journal.Entries(&found.unreadable)) {
        if (skip.contains(entry.uuid))
            continue;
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
            found.waiting.append({entry, QStringLiteral("está guardado con su XML en la base de datos, pero el archivo XML ")
                                             + error});
            continue;
        }
        QString removeError;
        if (!journal.Remove(entry, &removeError)) {
            found.waiting.append({entry, QStringLiteral("está guardado, pero no se pudo quitar del diario ")
                                             + Native(journal.PathOf(entry.Name())) + QStringLiteral(": ") + removeError});
            continue;
        }
        (wasStored ? found.filesWritten : found.stored).append(entry);
    }
    return found;
}

void TellWaitingDocuments(const WaitingDocuments& found, const StampJournal& journal,
                          const std::function<bool(const MsgRecord&)>& tell)
{
    const auto say = [&tell](MsgKind kind, const QString& text, const QString& title) {
        if (tell)
            tell({kind, text, title});
        else if (kind == MsgKind::Info)
            MsgInfo(text, title);
        else
            MsgStop(text, title);
    };
    if (!found.stored.isEmpty() || !found.filesWritten.isEmpty()) {
        QStringList lines;
        for (const JournalEntry& e : found.stored)
            lines << Describe(e) + QStringLiteral(": guardado ahora en la base de datos (su PDF no se generó).");
        for (const JournalEntry& e : found.filesWritten)
            lines << Describe(e) + QStringLiteral(": su archivo XML se escribió ahora.");
        say(MsgKind::Info, QStringLiteral("Documentos timbrados que no se habían guardado:") + kCrLf + lines.join(kCrLf),
                QStringLiteral("Documentos timbrados recuperados"));
    }
    if (!found.waiting.isEmpty() || !found.unreadable.isEmpty()) {
        QStringList lines;
        for (const WaitingDocuments::Waiting& w : found.waiting)
            lines << Describe(w.entry) + QStringLiteral(": ") + w.reason + QLatin1Char('.');
        for (const QString& path : found.unreadable)
            lines << QStringLiteral("El registro ") + Native(path) + QStringLiteral(" no se puede leer; revíselo.");
        say(MsgKind::Stop, QStringLiteral("Hay documentos timbrados pendientes de guardar:") + kCrLf + lines.join(kCrLf) + kCrLf
                    + kCrLf + QStringLiteral("Se conservan en ") + Native(journal.Folder())
                    + QStringLiteral(" y se intentará de nuevo al abrir la captura o al iniciar el programa."),
                QStringLiteral("Documentos timbrados pendientes"));
    }
}
