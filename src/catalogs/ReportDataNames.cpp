/*
 * Decides whether a label is already taken by a value the print templates receive.
 * IsReportDataName trims the label, looks it up in the fixed list of ReportDataNames and, when it
 * is not there, asks the report layer about its own names. The list covers document data and
 * public values, while the report layer's names stay with ReportExpression, so the two sources
 * together make up the reserved set.
 */
#include "catalogs/ReportDataNames.h"

#include "platform/report/ReportExpression.h"

const QStringList& ReportDataNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing. Order has no effect on the lookup; the groups only help
    // the reader. A value newly passed to the templates needs its name here too, or a label could
    // take its place unnoticed.
    static const QStringList names = {
        // Comments, stored and printed under this label.
        QStringLiteral("Observaciones"),
        QStringLiteral("Comentarios"),
        QStringLiteral("Documento Previo"),
        // SAT
        QStringLiteral("Serie-Folio"),
        QStringLiteral("Serie"),
        QStringLiteral("Folio"),
        QStringLiteral("Moneda"),
        QStringLiteral("T.C."),
        QStringLiteral("Certificado"),
        QStringLiteral("Certifiacado del SAT"),
        QStringLiteral("Sello Digital"),
        QStringLiteral("Sello SAT"),
        QStringLiteral("Cadena Complemento SAT"),
        QStringLiteral("UUID"),
        QStringLiteral("Fecha Timbrado"),
        QStringLiteral("Forma de Pago"),
        QStringLiteral("Metodo de Pago"),
        QStringLiteral("Uso CFDI"),
        QStringLiteral("Tipo Relacion"),
        QStringLiteral("UUID Relacionado"),
        QStringLiteral("RFC PAC"),
        QStringLiteral("T. Comprobante"),
        // Totales e Impuestos
        QStringLiteral("Suma"),
        QStringLiteral("Descuento"),
        QStringLiteral("Subtotal"),
        QStringLiteral("Total"),
        QStringLiteral("Imp IVA Tra"),
        QStringLiteral("Tas IVA Tra"),
        QStringLiteral("Imp IEPS Tra"),
        QStringLiteral("Tas IEPS Tra"),
        QStringLiteral("Imp Local Tra"),
        QStringLiteral("Tas Local Tra"),
        QStringLiteral("Imp Local Ret"),
        QStringLiteral("Tas Local Ret"),
        QStringLiteral("Imp IVA Ret"),
        QStringLiteral("Tas IVA Ret"),
        QStringLiteral("Imp ISR Ret"),
        QStringLiteral("Tas ISR Ret"),
        QStringLiteral("Importe Letra"),
        // Emisor
        QStringLiteral("E. RFC"),
        QStringLiteral("E. Nombre"),
        QStringLiteral("E. Calle"),
        QStringLiteral("E. NoExt."),
        QStringLiteral("E. NoInt."),
        QStringLiteral("E. Colonia"),
        QStringLiteral("E. Localidad"),
        QStringLiteral("E. Mcpio."),
        QStringLiteral("E. Estado"),
        QStringLiteral("E. Pais"),
        QStringLiteral("E. CP"),
        QStringLiteral("Lugar de exp."),
        QStringLiteral("Regimen Fiscal"),
        // Receptor
        QStringLiteral("R. RFC"),
        QStringLiteral("R. Nombre"),
        QStringLiteral("R. Calle"),
        QStringLiteral("R. NoExt."),
        QStringLiteral("R. NoInt."),
        QStringLiteral("R. Colonia"),
        QStringLiteral("R. Localidad"),
        QStringLiteral("R. Mcpio."),
        QStringLiteral("R. Estado"),
        QStringLiteral("R. Pais"),
        QStringLiteral("R. CP"),
        QStringLiteral("R. Clave"),
        // Payment receipts
        QStringLiteral("UUID DR"),
        QStringLiteral("Serie DR"),
        QStringLiteral("Folio DR"),
        QStringLiteral("UUID PDR"),
        QStringLiteral("Metodo de Pago PDR"),
        QStringLiteral("Serie PDR"),
        QStringLiteral("Folio PDR"),
        QStringLiteral("Importe Total"),
        QStringLiteral("Num. Pago"),
        QStringLiteral("Importe Pago"),
        QStringLiteral("Saldo Anterior"),
        QStringLiteral("Saldo Neto Insoluto"),
        QStringLiteral("Fecha Pago"),
        QStringLiteral("RFC Ret"),
        QStringLiteral("Banco Ret"),
        QStringLiteral("Cuenta Ret"),
        QStringLiteral("Operacion Ret"),
        QStringLiteral("T/Cta. Pago"),
        QStringLiteral("Certificado SPEI"),
        QStringLiteral("Cadena SPEI"),
        QStringLiteral("Sello SPEI"),
        QStringLiteral("RFC Dep"),
        QStringLiteral("Cuenta Dep"),
        // Public values
        QStringLiteral("CCBB"),
        QStringLiteral("NIT"),
        QStringLiteral("CSUBTITULO"),
    };
    return names;
}

// Whole names are compared, so "Total" on the list does not reserve "Total neto". Case is ignored,
// but inner blanks, dots and accents count: "e. rfc" matches "E. RFC", while "E.RFC" does not
// match that entry.
bool IsReportDataName(const QString& label)
{
    // Only the ends are trimmed: "  observaciones " becomes "observaciones" and matches
    // "Observaciones".
    const QString name = label.trimmed();
    // A blank label names no variable, so it is answered before either source is asked.
    if (name.isEmpty())
        return false;
    // The report layer is asked only when the list has no match.
    return ReportDataNames().contains(name, Qt::CaseInsensitive) || ReportExpression::IsSystemName(name);
}
