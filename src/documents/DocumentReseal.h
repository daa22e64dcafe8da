#pragma once
// The re-seal of one stored row never sealed (STATUS other than "P") from its temporary file
// (RUTA_TMP, series + folio + "_" + origin + ".tmp", an unsealed CFDI 3.3: see UnsealedDocument):
// the diagnostic listing, the checks of the file, the engine's sealing and stamping, the row's
// update and the PDF. Without a window: the register calls it for each selected row.
#include "documents/PipelineEnvironment.h"

#include <QString>
#include <QStringList>
#include <functional>

struct ResealRequest {
    qint64 rowid = 0;
    QString origin;         // trimmed ORIGEN
    QString series;         // trimmed ORISERIE
    QString folio;          // ORICONSEC as digits
    QString tmpPath;        // as stored: RUTA_TMP + "\" + series + folio + "_" + origin + ".tmp"
    bool payments = false;  // a payment receipt: its XML and PDF go to ".\Pagos"
};

// The diagnostic views: the list of the paths and numbers (MSGARRAY) and the temporary file's
// text (MSGMEMO, "Testo"); tests replace them.
struct ResealViews {
    std::function<void(const QStringList& rows)> list;
    std::function<void(const QString& text, const QString& title)> memo;
    static ResealViews Windows();
};

struct ResealOutcome {
    bool stamped = false;  // the row is now stamped ("P", its UUID and XML stored)
    QString uuid;
    QString currency;      // Moneda of the document (cSiglasMoneda)
    QString exchangeRate;  // TipoCambio (cTipoCambio)
    QString xmlPath, pdfPath;
};

// What the diagnostic mode lists: the temporary file, the certificate and key paths, NUM_REGISTRO,
// the XML path and the test RFC that "DISENO"/"Testeo" of CFDI.ini selects (the installation
// setting "diagnostic_test_rfc_" + that value); never the key's password.
QStringList ResealDiagnosticRows(const PipelineEnvironment& env, const ResealRequest& request);

// CreaXML's work for one row. Every refusal says why and leaves the row and its files as they
// were; an engine refusal shows the engine's explanation and the stamping log.
ResealOutcome ResealRow(PipelineEnvironment& env, const ResealRequest& request, const ResealViews& views);
