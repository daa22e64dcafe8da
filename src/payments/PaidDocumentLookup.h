#pragma once
// The look-up of a paid document and of the payments already received against it, read from
// the stored documents: the document of "controlfacturas" (not cancelled) with its receiver,
// currency, total and method, and its earlier payments, both the single-document receipts
// (their PDRSERIE/PDRCONSEC columns) and the rows of multi-document receipts ("pagosdocumentos"),
// each counted only while its receipt is not cancelled (DocumentStatus::IsCancelled). The payment windows show what it
// finds and the payment steps look it up again before stamping, so that a balance or a part number is never taken from
// a typed field.
#include "platform/kit/Decimal.h"

#include <QString>
#include <QStringList>
#include <optional>

class DataSource;

// One stored document that a payment may pay.
struct PaidDocument {
    QString typeCode;  // TIPODOCUMENTO: "FAC", "RHO", "RAR"
    QString series;    // ORISERIE, trimmed
    qint64 folio = 0;  // ORICONSEC
    QString uuid;
    QString method;  // METPAG, the whole item ("PPD Pago en parcialidades o diferido")
    QString customerName;
    QString customerRfc;
    QString currency;        // MONEDA
    Decimal exchangeRate;    // TIPO_CAMBIO
    Decimal total;           // IMPORTE
    QString status;          // STATUS: "P" once stamped
    QString documentStatus;  // STATUS_DOCUMENTO

    bool Stamped() const { return status == QLatin1String("P") && !uuid.trimmed().isEmpty(); }
    QString MethodKey() const { return method.left(3); }
};

// The document and what its earlier payments leave of it.
struct PaidDocumentState {
    PaidDocument document;
    Decimal earlierPaid;  // sum of the amounts of its earlier payments
    int earlierCount = 0;
    int lastPart = 0;  // highest part number among them (0 to kLastPart); 0 without payments

    Decimal Balance() const { return document.total - earlierPaid; }
    int NextPart() const { return lastPart + 1; }
};

// The payer's bank data of a customer ("clientes" BANCO, CTABANCO, RFCBANCO).
struct CustomerBank {
    QString bank, account, rfc;
};

class PaidDocumentLookup {
public:
    explicit PaidDocumentLookup(DataSource& db);

    // The kinds a payment pays, by display name, and their type codes.
    static QStringList PaidKinds();      // "Facturas", "Honorarios", "Arrendamiento"
    static QStringList PaidTypeCodes();  // "FAC", "RHO", "RAR"

    struct Result {
        std::optional<PaidDocumentState> state;  // none: not found, or the look-up failed
        bool failed = false;                     // a statement failed, or a stored value is out of range
        QString problem;                         // the stored value out of range, for the user; empty otherwise

        // What to tell the user of a failed look-up of `document` ("serie-folio").
        QString FailureText(const QString& document) const
        {
            return problem.isEmpty() ? QStringLiteral("No se pudo consultar el documento ") + document +
                                           QStringLiteral(" ni sus pagos anteriores; el pago no se generó.")
                                     : problem;
        }
    };
    // The highest part number a payment can have; a stored one outside 0 to this fails the look-up.
    static constexpr int kLastPart = 999;
    // The first stored document, not cancelled, whose series (trimmed) and folio are those
    // typed and whose type is that of `kindName` (any paid kind when empty).
    Result Find(const QString& kindName, const QString& series, const QString& folioText) const;
    // The first customer of that name, if any.
    std::optional<CustomerBank> BankOf(const QString& customerName) const;
    // The stored document (any kind, any status) with that UUID: {series, folio}; empty when none.
    std::optional<QPair<QString, qint64>> SeriesFolioOf(const QString& uuid) const;

    // The table of the documents paid by multi-document receipts, created when an older
    // company database lacks it. False when it cannot be made.
    static bool EnsurePaidDocumentsTable(DataSource& db);
    static const QString kPaidDocumentsTable;  // "pagosdocumentos"

private:
    bool Earlier(PaidDocumentState& state, QString* problem) const;

    DataSource& m_db;
};
