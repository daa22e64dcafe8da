/*
 * Produces the monthly text file from the XML of the stamped documents and records it in a control
 * table. Documents reads the month's rows, Build turns each into a line through Line and adds up
 * the counts and amounts, and Write puts the result on disk and then inserts the control row.
 * UnstampedCount is a separate query, so a caller can learn which documents the file will not
 * include. Line and Build each parse the stored XML and share the helpers that read elements and
 * attributes.
 */
#include "reports/MonthlyReport.h"

#include "documents/DocumentCodes.h"
#include "documents/DocumentStatus.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/WholeFile.h"

#include <QDate>
#include <QDateTime>
#include <cstring>
#include <pugixml.hpp>

namespace MonthlyReport {

namespace {

// Compares names without their namespace prefix, so "cfdi:Receptor" is found as "Receptor". When
// nothing matches, the result is a null node, whose children and attributes are empty in pugixml;
// that is why calls can be nested without checks.
pugi::xml_node Child(const pugi::xml_node& node, const char* localName)
{
    for (pugi::xml_node c : node.children()) {
        const char* n = c.name();
        const char* colon = std::strchr(n, ':');
        if (std::strcmp(colon ? colon + 1 : n, localName) == 0)
            return c;
    }
    return {};
}

// A stored attribute as a field of its line: a "|" or a line break inside it (or any other
// control character) would split the line, so each is written as a blank.
QString Attr(const pugi::xml_node& node, const char* name)
{
    QString value = QString::fromUtf8(node.attribute(name).value());
    for (QChar& c : value)
        if (c == u'|' || c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    return value;
}

// "2018-11-05T10:20:30" becomes "05/11/2018 10:20:30"; a text that is no ISO date leaves the field
// empty.
QString DateText(const QString& isoDateTime)
{
    const QDateTime when = QDateTime::fromString(isoDateTime, Qt::ISODate);
    return when.isValid() ? when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

// The IVA transferred of the document: the first document-level Traslado of tax 002.
QString TransferredIva(const pugi::xml_node& voucher)
{
    for (pugi::xml_node t : Child(Child(voucher, "Impuestos"), "Traslados").children())
        if (Attr(t, "Impuesto") == QLatin1String("002")) {
            const QString amount = Attr(t, "Importe");
            if (amount.isEmpty())
                return {};
            // Any spelling of zero, such as "0" or "0.000000", is written as "0.00"; other amounts
            // keep their stored digits.
            return Decimal::fromString(amount).isZero() ? QStringLiteral("0.00") : amount;
        }
    // A document without this tax gets an empty field, which stays distinct from a transfer of
    // zero.
    return {};
}

}  // namespace

const QStringList& MonthNames()
{
    static const QStringList names = {
        QStringLiteral("Enero"),   QStringLiteral("Febrero"),   QStringLiteral("Marzo"),
        QStringLiteral("Abril"),   QStringLiteral("Mayo"),      QStringLiteral("Junio"),
        QStringLiteral("Julio"),   QStringLiteral("Agosto"),    QStringLiteral("Septiembre"),
        QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};
    return names;
}

QStringList Years(int currentYear)
{
    QStringList years;
    // A current year before 2009 gives an empty list.
    for (int y = 2009; y <= currentYear; ++y)
        years << QString::number(y);
    return years;
}

std::optional<int> UnstampedCount(DataSource& db, int year, int month)
{
    const QDate first(year, month, 1);
    // A null STATUS becomes an empty text so that it counts as unstamped; compared directly, null
    // <> 'P' would not be true and the row would be missed. The date range excludes the first day
    // of the next month: for December 2018 it runs from 2018-12-01 to before 2019-01-01.
    const QVariant count =
        db.QueryValue(QStringLiteral("select count(*) from controlfacturas where ifnull(trim(STATUS), '') <> 'P' "
                                     "and ORIFECHA >= ? and ORIFECHA < ?"),
                      {first, first.addMonths(1)});
    if (db.LastFailed())
        return std::nullopt;
    return count.toInt();
}

QList<Document> Documents(DataSource& db, int year, int month, bool* ok)
{
    const QDate first(year, month, 1);
    const QList<QVariantList> rows =
        db.QueryArray(QStringLiteral("select TIPODOCUMENTO, STATUS_DOCUMENTO, XML_TIMBRADO_CFDI from controlfacturas "
                                     "where trim(STATUS) = 'P' and (trim(STATUS_DOCUMENTO) like 'VIGENTE%' or %1) "
                                     "and ORIFECHA >= ? and ORIFECHA < ? order by TIPODOCUMENTO, ORISERIE, ORICONSEC")
                          .arg(DocumentStatus::CancelledSql()),
                      {first, first.addMonths(1)});
    if (ok)
        *ok = !db.LastFailed();
    QList<Document> documents;
    for (const QVariantList& r : rows)
        documents.append({r.value(0).toString().trimmed(), r.value(1).toString(), r.value(2).toString()});
    return documents;
}

QString Line(const Document& document)
{
    pugi::xml_document xml;
    xml.load_string(document.xml.toUtf8().constData());
    const pugi::xml_node voucher = Child(xml, "Comprobante");
    QStringList f;
    // The order of these values is the layout of the line. A missing element or attribute gives an
    // empty field, never a shorter line.
    f << Attr(Child(voucher, "Receptor"), "Rfc") << Attr(voucher, "Serie") << Attr(voucher, "Folio")
      << QString()  // approval year and number: CFDI 3.3 has none
      << DateText(Attr(voucher, "Fecha")) << Attr(voucher, "Total") << TransferredIva(voucher)
      << (DocumentStatus::IsCancelled(document.documentStatus) ? QStringLiteral("0") : QStringLiteral("1"))
      << Attr(voucher, "TipoDeComprobante").left(1).toUpper();
    QStringList numbers;
    bool anyCustoms = false;
    // Lease receipts skip the search for customs numbers and take the three empty fields below.
    if (document.type != QLatin1String("RAR"))
        for (pugi::xml_node line : Child(voucher, "Conceptos").children()) {
            const QString number = Attr(Child(line, "InformacionAduanera"), "NumeroPedimento");
            anyCustoms = anyCustoms || !number.isEmpty();
            // Concepts without a number add an empty entry, so positions still follow the
            // concepts: numbers on the first and third of three give "A,,B", and the date and
            // office fields are then ",," each.
            numbers << number;
        }
    if (anyCustoms) {
        // CFDI 3.3 carries the customs number only: the dates and offices stay empty.
        f << numbers.join(QLatin1Char(',')) << QStringList(numbers.size(), QString()).join(QLatin1Char(','))
          << QStringList(numbers.size(), QString()).join(QLatin1Char(','));
    } else {
        // Three fields in both branches keep every line at twelve fields, each closed by a "|".
        f << QString() << QString() << QString();
    }
    return QLatin1Char('|') + f.join(QLatin1Char('|')) + QLatin1Char('|');
}

File Build(const QList<Document>& documents)
{
    File file;
    for (const Document& d : documents) {
        file.lines << Line(d);
        ++file.documents;
        // Cancelled documents are counted here as well as in the document count, and their amounts
        // are part of both sums below.
        if (DocumentStatus::IsCancelled(d.documentStatus))
            ++file.cancelled;
        pugi::xml_document xml;
        xml.load_string(d.xml.toUtf8().constData());
        const pugi::xml_node voucher = Child(xml, "Comprobante");
        file.total += Decimal::fromString(Attr(voucher, "Total"));
        file.transferred += Decimal::fromString(TransferredIva(voucher));
    }
    return file;
}

QString FileName(const QString& issuerRfc, int month, int year)
{
    // RFC "AAA010101AAA", month 3 and year 2018 give "1AAA010101AAA032018.txt"; the zero padding
    // keeps the month at two digits.
    return QLatin1Char('1') + DocumentCodes::FileNamePart(issuerRfc.trimmed()) +
           QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) + QString::number(year) + QStringLiteral(".txt");
}

// The month must be 1 to 12, since it indexes MonthNames, and error must not be null, since both
// failure paths write to it.
bool Write(DataSource& db, const QString& path, int year, int month, const File& file, const QDateTime& now,
           QString* error)
{
    QByteArray bytes;
    for (const QString& line : file.lines)
        bytes += line.toUtf8() + "\r\n";
    // Its row says it was made: the file is on the disk before the row is stored.
    QString failure;
    // A failed write returns before the insert, so no row names a file that was not completed.
    if (!WriteFileWhole(path, bytes, &failure, FileSync::Durable)) {
        *error = failure;
        return false;
    }
    // RETENIDO is the literal 0 in the statement, so nine values fill ten columns. If the insert
    // fails, the file already written stays on disk and the caller gets false.
    const bool ok = db.Execute(
        QStringLiteral(
            "insert into controlreportemensual (NO_ANO, NO_MES, NOM_MES, NO_DOCUMENTOS, DOC_CANC, TRASLADADO, "
            "RETENIDO, TOTAL, FECHA_GENERACION, ARCHIVO_TXT_FULL) values (?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
        {QString::number(year), QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')), MonthNames().at(month - 1),
         file.documents, file.cancelled, QVariant::fromValue(file.transferred), QVariant::fromValue(file.total),
         now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), path});
    if (!ok)
        *error = db.LastError();
    return ok;
}

}  // namespace MonthlyReport
