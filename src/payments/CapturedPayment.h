#pragma once
// What the payment windows hand to the document road: the receipt's identity, the paid
// document(s) as the user named them, the payment and its bank and SPEI data, and the related
// CFDI. Plain data; the windows fill it from their controls, the steps validate and use it,
// tests build it directly.
//
// Items chosen from SAT lists are kept whole ("03 Transferencia electrónica de fondos"): the
// stored row keeps the whole item and the engine gets the key cut from it.
#include "documents/DocumentIdentity.h"
#include "platform/kit/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>

// The relation type a payment receipt relates a CFDI with.
inline const QString kPaymentRelationType = QStringLiteral("04 Sustitución de los CFDI previos");
// The CFDI use of every payment receipt.
inline const QString kPaymentUse = QStringLiteral("P01 Por definir");

// The bank data of a payment: the payer's ("Entidad Emisora") and the beneficiary's ("Entidad Destino").
struct PaymentBank {
    QString payerBank;           // "Banco/Nombre" (NomBancoOrdExt)
    QString payerAccount;        // "Cuenta" (CtaOrdenante)
    QString payerRfc;            // "R.F.C." (RfcEmisorCtaOrd)
    QString beneficiaryAccount;  // "Cuenta" (CtaBeneficiario)
    QString beneficiaryRfc;      // "R.F.C." (RfcEmisorCtaBen)
};

// The three values of a SPEI transfer receipt (CertPago, CadPago, SelloPago) and its file.
struct SpeiValues {
    QString file;         // the receipt file last named
    QString certificate;  // numeroCertificado
    QString chain;        // cadenaCDA
    QString seal;         // sello
    bool operator==(const SpeiValues&) const = default;
};

// The CFDI a receipt relates to (the related-document dialog).
struct RelatedCfdi {
    QString relationType = kPaymentRelationType;
    QString uuid;
    QString series;
    QString folio;  // digits
};

// The payment itself: when, how, how much and through which accounts.
struct CapturedPaymentData {
    QDate date;               // "Fecha" of the payment
    QString time;             // "Hora", hh:mm:ss
    QString form;             // "Forma de Pago" item
    QString operationNumber;  // "Núm. Operación"
    PaymentBank bank;
    QString chainType;  // "T/Cta. Pago" item: "" or "01 SPEI"
    SpeiValues spei;
};

// The receipt as a document: what every receipt of either window carries; its kind is "Pago".
struct CapturedReceipt : DocumentIdentity {
    CapturedReceipt() { typeName = QStringLiteral("Pago"); }
    CapturedPaymentData payment;
    RelatedCfdi related;
};

// A payment against one document (the single-document window).
struct CapturedPayment : CapturedReceipt {
    QString paidKind = QStringLiteral("Facturas");  // "Tipo": Facturas, Honorarios, Arrendamiento
    QString paidSeries;                             // "Serie" of the paid document
    QString paidFolioText;                          // "Folio" of the paid document
    Decimal amount;                                 // "Importe Pago"
    // What the window showed from its look-up; the road looks the document up again and
    // refuses when these no longer hold.
    QString shownUuid;
    Decimal shownBalance;
    int shownPart = 0;
};

// One paid document of a multi-document payment: a row of the window's grid.
struct CapturedPaidRow {
    QString series;
    QString folioText;
    Decimal amount;        // "Importe Pago" paid to this document, in its currency
    Decimal exchangeRate;  // TipoCambioDR when its currency is not the payment's: units of
                           // the document's currency per unit of the payment's
    // What the row showed from its look-up (the road looks the document up again).
    QString shownUuid;
    Decimal shownBalance;
    int shownPart = 0;
};

// A payment that pays several documents of one receiver at once.
struct CapturedMultiPayment : CapturedReceipt {
    QString currency;      // MonedaP: the code
    Decimal exchangeRate;  // TipoCambioP when the currency is not MXN
    QString customerName;  // "Cliente" (the picked customer)
    QString customerRfc;
    QList<CapturedPaidRow> rows;
    QString comments;
    QList<QPair<QString, QString>> additionalData;
};

// The fields of a receipt that a refusal of the payment steps sends the focus to
// (CaptureFocus::Field, CaptureRefusal::field); each payment window gives the focus to its own
// control of the field.
namespace PaymentField {
enum Field : int {
    kNone,
    kPaidSeries,
    kPaidFolio,
    kPaidUuid,
    kAmount,
    kPaymentDate,
    kPaymentTime,
    kPaymentForm,
    kOperationNumber,
    kPayerBank,
    kPayerAccount,
    kPayerRfc,
    kChainType,
    kSpeiButton,
    kBeneficiaryAccount,
    kBeneficiaryRfc,
    kRelatedButton,
    kCurrency,
    kExchangeRate,
    kCustomer,
};
}  // namespace PaymentField
