/*
 * Builds one fixed invoice on an engine handle and gives its stored row and PDF. Series, folio,
 * date, document type and issuing place come from the BuildContext, and the remaining values are
 * constants. The header, the line, its tax and the stored columns are written by separate methods
 * that share no totals, so a changed amount must be changed in each: 100.00 plus 16.00 of tax is
 * 116.00.
 */
#include "ProbeSteps.h"

#include "catalogs/Folio.h"
#include "cfdi_library/VirtualXmlBindings.h"
#include "platform/kit/WholeFile.h"

#include <QDir>
#include <QFileInfo>

void ProbeSteps::SetHeader(int handle, const BuildContext& c)
{
    VIRTUALXML_SETCOMPROBANTEINFO_CFDI33(handle, c.series, FolioText(c.folio), c.cfdiDate, QString("01"), QString(""),
                                         QString("100.00"), QString("0.00"), QString("MXN"), QString("1"),
                                         QString("116.00"), c.kind.cfdiType, QString("PUE"),
                                         c.env->issuer.trimmed(QStringLiteral("LUGAREXPEDICION")), QString(""));
}

void ProbeSteps::SetReceiver(int handle, const BuildContext&)
{
    VIRTUALXML_SETRECEPTORINFO_CFDI33(handle, QString("XAXX010101000"), QString("PUBLICO EN GENERAL"), QString(""),
                                      QString(""), QString("G03"));
}

void ProbeSteps::AddBody(int handle, const BuildContext&)
{
    VIRTUALXML_ADDCONCEPTO_CFDI33(handle, QString("80101500"), QString("CONS"), QString("1"), QString("E48"),
                                  QString("SERVICIO"), QString("CONSULTORIA"), QString("100.00"), QString("100.00"),
                                  QString("0.00"));
    // The tax is 100.00 x 0.160000 = 16.00. With a single line, the document's tax figures below
    // repeat it unchanged.
    VIRTUALXML_ADDCONCEPTOTRASLADO_CFDI33(handle, QString("100.00"), QString("002"), QString("Tasa"),
                                          QString("0.160000"), QString("16.00"));
    VIRTUALXML_SETIMPUESTOSINFO_CFDI33(handle, QString("16.00"), nullptr);
    VIRTUALXML_ADDTRASLADO_CFDI33(handle, QString("002"), QString("Tasa"), QString("0.160000"), QString("16.00"));
}

void ProbeSteps::FillColumns(StoredColumns& row, const BuildContext&)
{
    row.set(QStringLiteral("CLIENTE_NOMBRE"), QStringLiteral("PUBLICO EN GENERAL"));
    row.set(QStringLiteral("CLIENTE_RFC"), QStringLiteral("XAXX010101000"));
    row.set(QStringLiteral("MONEDA"), QStringLiteral("MXN"));
    // Equals the total sent as text in SetHeader.
    row.set(QStringLiteral("IMPORTE"), QVariant::fromValue(Decimal(116)));
}

QList<QPair<QString, QString>> ProbeSteps::AdditionalRows(const BuildContext&) const
{
    // Store-failure tests refuse inserts of additional data, so there must be a row to insert;
    // another test counts exactly two.
    return {{QStringLiteral("Pedido"), QStringLiteral("PO-1")}, {DocumentCodes::kCommentsLabel, QString()}};
}

PdfOutcome ProbeSteps::RenderPdf(const StoredColumns&, const BuildContext& context, PipelineEnvironment&)
{
    if (!writesPdf)
        return {};
    PdfOutcome outcome;
    // The folder is made first; if that fails, the write is skipped and written stays false.
    outcome.written = QDir().mkpath(QFileInfo(context.files.pdf).absolutePath()) &&
                      WriteFileWhole(context.files.pdf, "%PDF-1.4\n", &outcome.error, FileSync::WholeOnly);
    return outcome;
}
