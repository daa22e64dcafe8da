// A fresh company opened as after the login, with the shipped report templates in its template
// folder and a report manager; documents are stored directly as rows (with their stamped XML).
#pragma once
#include "issuer/OpenCompany.h"
#include "platform/report/ReportPreviewWindow.h"
#include "platform/report/frReportManager.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

// Sets up a company a report test can work on: three shipped templates copied into its Plantillas
// folder and a new report manager in the shared AppData. A test fills controlfacturas through
// Store, opens a report, and reads it back with ShownReportText, which goes from preview to PDF to
// plain text. The last step needs the external pdftotext program, so HavePdfToText is there to be
// asked first.
class ReportsCompany : public OpenCompany {
protected:
    void SetUp() override
    {
        OpenCompany::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before company is used.
        if (HasFatalFailure())
            return;
        for (const char* name : {"ListaDocumentos", "LDocMensual", "ListaMensual"}) {
            const QString file = QString::fromLatin1(name) + QStringLiteral(".fr3");
            // QFile::copy does not overwrite: it fails when the target already exists, and the
            // assert then ends the setup.
            ASSERT_TRUE(QFile::copy(QStringLiteral(TALMIRA_SOURCE_DIR "/resources/plantillas/") + file,
                                    company.Path(QStringLiteral("Plantillas/") + file)));
        }
        AppData::Get().oFR = std::make_shared<frReportManager>();
    }

    // A stamped document: its row and a CFDI 3.3 of its values.
    void Store(const char* type, const char* series, qint64 folio, QDate stamped, const char* status,
               const char* amount, const char* currency = "MXN", const char* rate = "1", const char* customs = "")
    {
        // The multi-argument arg fills all markers in one pass, so a percent sign inside a value
        // is not expanded again. Only NCD gives voucher type E, every other type gives I. A
        // customs number goes into the first of the two concepts.
        const QString xml =
            QStringLiteral(
                "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" Version=\"3.3\" Serie=\"%1\" "
                "Folio=\"%2\" "
                "Fecha=\"%3T10:20:30\" Total=\"%4\" TipoDeComprobante=\"%5\"><cfdi:Receptor Rfc=\"XAXX010101000\"/>"
                "<cfdi:Conceptos><cfdi:Concepto Importe=\"1\">%6</cfdi:Concepto><cfdi:Concepto "
                "Importe=\"1\"/></cfdi:Conceptos>"
                "<cfdi:Impuestos><cfdi:Traslados><cfdi:Traslado Impuesto=\"002\" "
                "Importe=\"16.00\"/></cfdi:Traslados></cfdi:Impuestos>"
                "</cfdi:Comprobante>")
                .arg(QString::fromLatin1(series), QString::number(folio), stamped.toString(Qt::ISODate),
                     QString::fromLatin1(amount), QString::fromLatin1(type) == "NCD" ? "E" : "I",
                     *customs ? QStringLiteral("<cfdi:InformacionAduanera NumeroPedimento=\"%1\"/>").arg(customs)
                              : QString());
        // The UUID comes from the folio alone: folio 12 gives U-12 in every series, so use
        // different folios where the UUID must differ. The stamped date fills both ORIFECHA and
        // PROFECHA.
        ASSERT_TRUE(company.Exec(
            "insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, ORIFECHA, ORIHORA, PROFECHA, "
            "PROHORA, "
            "CLIENTE_NOMBRE, CLIENTE_RFC, STATUS, STATUS_DOCUMENTO, UUID, IMPORTE, MONEDA, TIPO_CAMBIO, "
            "XML_TIMBRADO_CFDI) "
            "values (?, 'CD', ?, ?, ?, '10:20:30', ?, '10:21:00', 'CLIENTE', 'XAXX010101000', 'P', ?, ?, ?, ?, ?, ?)",
            {type, series, folio, stamped, stamped, status, QStringLiteral("U-") + QString::number(folio),
             QString::fromLatin1(amount), currency, QString::fromLatin1(rate), xml}));
    }

    static bool HavePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }
    // The report shown in a preview, exported to a PDF and closed; its text by pdftotext.
    QString ShownReportText(QWidget* owner)
    {
        auto* preview = owner->findChild<ReportPreviewWindow*>();
        EXPECT_TRUE(preview) << "no report shown";
        // ASSERT macros cannot be used in a function that returns a value, hence the expectation
        // followed by a plain return.
        if (!preview)
            return {};
        const QString pdf = company.Path(QStringLiteral("PDF/reporte.pdf"));
        // An export left by an earlier call must go first, or a failed export would yield the old
        // report's text.
        QFile::remove(pdf);
        QString error;
        EXPECT_TRUE(preview->ExportPdf(pdf, &error)) << error.toStdString();
        preview->close();
        // Deleted at once, so that the next findChild under the same owner cannot pick up this
        // closed preview.
        delete preview;
        QProcess p;
        // The final dash sends the text to standard output, and -layout keeps the columns of a row
        // on one line.
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};
