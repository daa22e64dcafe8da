/*
 * Rebuilds the data for printing a stored document from three places: its row, the stamped XML
 * kept with it, and its datosadicionales rows. SetStoredReportFiles has to run first, because the
 * XML parsed afterwards is read from the data it was given. The lines come from the XML, the
 * captured values from the row, and the groups are added to one variable list in a fixed sequence.
 * A separate function works out the payment method from the XML alone.
 */
#include "documents/StoredDocumentReport.h"

#include "documents/DocumentCodes.h"
#include "documents/ReportGroups.h"
#include "foundation/AppDataReaders.h"
#include "issuer/RegimeLookup.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/Decimal.h"

#include <cstring>
#include <pugixml.hpp>

namespace {

// Trimmed, so padding in a stored value does not upset comparisons such as the one with "RAR".
QString Text(const RowValues& row, const char* column)
{
    return row.value(QString::fromLatin1(column)).toString().trimmed();
}

// A null node or a missing attribute gives an empty string in pugixml, so results of Child can be
// passed in without a test.
QString Attr(const pugi::xml_node& node, const char* name)
{
    return QString::fromUtf8(node.attribute(name).value());
}

// Returns the first direct child whose name matches after the prefix: "Conceptos" finds
// "cfdi:Conceptos". Without a match it returns a null node, which has no children, so nested calls
// simply end in another null node.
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

QVariant Number(const pugi::xml_node& node, const char* name)
{
    return QVariant::fromValue(Decimal::fromString(Attr(node, name)));
}

}  // namespace

DocumentReportData StoredDocumentReportData(DataSource& db, const RowValues& parameters, const RowValues& issuer,
                                            const RowValues& stored)
{
    DocumentReportData data;
    SetStoredReportFiles(data, parameters, stored);
    const QString type = Text(stored, "TIPODOCUMENTO");
    const bool lease = type == QLatin1String("RAR");

    pugi::xml_document xml;
    xml.load_string(data.stampedXml.toUtf8().constData());
    const pugi::xml_node voucher = Child(xml, "Comprobante");
    // The names and the cells of each row go by position: nine of each, and a tenth for a lease,
    // added under the same condition in both places. A column added to one must be added to the
    // other.
    data.fieldList =
        QStringLiteral("Clave;Descripción;Unidad;Cantidad;Valor Unitario;Importe;CvePrdSer;CveUni;Numero Pedimento");
    if (lease)
        data.fieldList += QStringLiteral(";Numero Predial");
    for (pugi::xml_node line : Child(voucher, "Conceptos").children()) {
        QVariantList row{Attr(line, "NoIdentificacion"),
                         Attr(line, "Descripcion"),
                         Attr(line, "Unidad"),
                         Number(line, "Cantidad"),
                         Number(line, "ValorUnitario"),
                         Number(line, "Importe"),
                         Attr(line, "ClaveProdServ"),
                         Attr(line, "ClaveUnidad"),
                         Attr(Child(line, "InformacionAduanera"), "NumeroPedimento")};
        if (lease)
            row << Attr(Child(line, "CuentaPredial"), "Numero");
        data.rows << row;
    }

    const pugi::xml_node stamp = Child(Child(voucher, "Complemento"), "TimbreFiscalDigital");
    // Certificate numbers and stamping time are read from the XML, while the UUID comes from the
    // row.
    const QMap<QString, QString> readBack = {
        {QStringLiteral("NUMCSDEMI"), Attr(voucher, "NoCertificado")},
        {QStringLiteral("NUMCSDSAT"), Attr(stamp, "NoCertificadoSAT")},
        {QStringLiteral("UUID"), Text(stored, "UUID")},
        {QStringLiteral("FECHORTIM"), Attr(stamp, "FechaTimbrado")},
    };
    // An unknown type code is no error: the kind name and the issuer's regime are then left empty.
    const std::optional<DocumentCodes::DocumentKind> kind = DocumentCodes::KindByCode(type);
    const QString kindName = kind ? kind->displayName : QString();
    CapturedSatData sat;
    sat.paymentForm = Text(stored, "FORPAG");
    sat.paymentMethod = Text(stored, "METPAG");
    sat.use = Text(stored, "USOCFDI");
    sat.relationType = Text(stored, "TIPREL");
    sat.relatedUuid = Text(stored, "UUIDREL");
    CapturedCustomer customer;
    customer.rfc = Text(stored, "CLIENTE_RFC");
    customer.name = Text(stored, "CLIENTE_NOMBRE");

    const QString series = Text(stored, "ORISERIE");
    const qint64 folio = stored.value(QStringLiteral("ORICONSEC")).toLongLong();
    QString comments;
    QList<QPair<QString, QString>> additional;
    // The key must be built from the same series, folio and origin as when the rows were stored;
    // EntryDisagreement holds journal entries to this same function.
    const QString key = DocumentCodes::AdditionalDataKey(series, folio, Text(stored, "ORIGEN"));
    for (const QVariantList& r : db.QueryArray(
             QStringLiteral("select ETIQUETA, VALOR from datosadicionales where ID_DOCUMENTO = ? order by rowid"),
             {key})) {
        const QString label = r.value(0).toString().trimmed();
        // The comments share the table with the other labels and are told apart by theirs. They go
        // to the text group and not among the additional values.
        if (label == DocumentCodes::kCommentsLabel)
            comments = r.value(1).toString();
        else
            additional.append({label, r.value(1).toString()});
    }

    ReportVariables v;
    const QString folioText = QString::number(folio);
    v.text(kReportSat, QStringLiteral("Serie-Folio"),
           series.isEmpty() ? folioText : series + QLatin1Char('-') + folioText);
    v.text(kReportSat, QStringLiteral("Moneda"), Text(stored, "MONEDA"));
    v.number(kReportSat, QStringLiteral("T.C."), Decimal::fromVariant(stored.value(QStringLiteral("TIPO_CAMBIO"))));
    AddSatVariables(v, StampValues::Stored(stored, readBack), sat, VoucherText(kindName));
    AddTotalsVariables(v, ReportTotals::Stored(stored));
    AddIssuerVariables(v, issuer, kind ? LookupRegime(db, kind->regimeKind).regimen : QString());
    AddReceiverVariables(v, customer);
    AddTextVariables(v, comments, false);
    AddAdditionalVariables(v, additional);
    data.variables = v.list;
    return data;
}

QString StoredPaymentMethod(const QString& stampedXml)
{
    pugi::xml_document xml;
    xml.load_string(stampedXml.toUtf8().constData());
    const pugi::xml_node voucher = Child(xml, "Comprobante");
    // Only a missing voucher gives "0"; a voucher with neither attribute gives an empty string.
    if (!voucher)
        return QStringLiteral("0");
    QString method = Attr(voucher, "MetodoPago");
    if (method.isEmpty())
        method = Attr(voucher, "metodoDePago");
    bool number = false;
    const int code = method.trimmed().toInt(&number);
    // "03" reads as 3 and is translated, passed on with its zero. "PUE" is not a number and 9 is
    // not among the codes, so both are returned as they stand.
    if (number && ((code >= 1 && code <= 8) || code == 28 || code == 29 || code == 99))
        return OBTIENEMDP(method.trimmed());
    return method;
}
