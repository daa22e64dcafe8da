#pragma once
// What every payment receipt shares on the document road, whether it pays one document or
// several: a CFDI of type "P" with one zero-value concept and the payments complement, its
// files in ".\Pagos\", its own duplicate marker, the checks of its identity and of the payment
// (form, date and hour, bank fields by form, SPEI chain, related CFDI), the columns and report
// variables of the receipt, and no additional data. PaymentSteps and MultiPaymentSteps add the
// paid documents.
#include "documents/DocumentPipeline.h"
#include "documents/ReportGroups.h"
#include "payments/CapturedPayment.h"
#include "payments/PaymentForms.h"

#include <QMap>
#include <functional>

class PaymentReceiptSteps : public DocumentSteps {
public:
    explicit PaymentReceiptSteps(const CapturedReceipt& receipt);

    // Called after the receipt was stored and printed (the window clears itself).
    std::function<void()> onReset;

    // The folder of every receipt's files, as stored.
    static QString Folder();
    // The file that refuses a folio: RUTA_XML + "\" + series + folio + "_CD.xnl".
    static QString MarkerPath(const RowValues& parameters, const QString& series, qint64 folio);
    // The guard of a receipt's folio (also the folio proposal of the payment windows): stored
    // documents of origin "CD", the ".xnl" marker in the XML folder, a journaled document and a
    // stamped XML already at the receipt's path. The environment must outlive the guard.
    static FirstFreeFolio ReceiptFolioGuard(const PipelineEnvironment& env, const QString& series);
    // The exchange rate as the engine gets it: at least two decimals, up to six (19.5 -> "19.50").
    static QString RateText(const Decimal& rate);
    // The code the engine refuses `value` with under its provider's rule for `attribute` of
    // `element`, weighed against `other` and `third` (VIRTUALXML_CHECKPAYMENTRULE): empty when the
    // rule holds.
    static QString ProviderRule(const char* element, const char* attribute, const QString& value,
                                const QString& other = QString(), const QString& third = QString());

    const DocumentIdentity& Identity() const override { return m_receipt; }

    FirstFreeFolio FolioGuard(const PipelineEnvironment& env, const QString& series) const override;
    DocumentCodes::DocumentFiles Files(const PipelineEnvironment& env, const QString& series,
                                       qint64 folio) const override;
    void SetHeader(int handle, const BuildContext& context) override;
    void SetRelated(int handle, const BuildContext& context) override;
    QList<QPair<QString, QString>> AdditionalRows(const BuildContext& context) const override;
    void Reset() override;

    // What the receipt sends of the bank and SPEI data: only what its form of payment allows.
    PaymentBank SentBank() const;
    SpeiValues SentSpei() const;
    QString SentChainType() const;
    // The relation type's key sent with a related CFDI ("04" when none was given).
    QString RelationTypeKey() const;
    // The payment date-time as sent: date "T" hour.
    QString PaymentDateTime() const;
    // The entries of the window's working record (cCFDI) a receipt sets: the payment's date-time
    // as sent, its currency and rate on the CFDI, the use, the voucher type and the concept.
    QMap<QString, QString> WorkingRecord() const;

protected:
    // Series, folio, template and date, in this order.
    std::optional<CaptureRefusal> ValidateIdentity() const;
    // The form of payment, its date and hour, its bank fields, the SPEI chain and the related
    // CFDI, in this order; `currency` is the payment's.
    std::optional<CaptureRefusal> ValidatePayment() const;

    // The engine's rule for `value` as the Pago's `attribute` (empty when it passes).
    static QString PagoRule(const char* attribute, const QString& value);
    // A typed amount or stored balance the engine takes as the paid document's `attribute`
    // ("ImpSaldoAnt", "ImpPagado"); never the overflow value.
    static bool AmountCarried(const Decimal& amount, const char* attribute);
    // A paid document's UUID the engine takes as IdDocumento.
    static bool UuidCarried(const QString& uuid);
    // The Pago's exchange rate as sent (TipoCambioP): none in pesos, else RateText.
    static QString SentRate(const QString& currency, const Decimal& rate);
    // A rate the engine takes as TipoCambioP of a payment in `currency` (never the overflow value).
    static bool RateCarried(const QString& currency, const Decimal& rate);
    // What the engine says of a balance before a payment (ImpSaldoAnt) or of an amount paid against
    // it (ImpPagado), in the order the roads tell it: a value it cannot carry (the overflow value or
    // one its facets refuse), one not above zero, one above the balance.
    enum class AmountCheck { Carried, Unsendable, NotAboveZero, AboveBalance };
    static AmountCheck BalanceCheck(const Decimal& balance);
    static AmountCheck PaidAmountCheck(const Decimal& amount, const Decimal& balance);

    void SetReceiverOf(int handle, const QString& rfc, const QString& name) const;
    void AddConcept(int handle) const;
    void SetPayment(int handle, const QString& currency, const QString& rateText, const Decimal& amount) const;
    // The receipt's columns: template, receiver, form, use, relation, the zero tax columns.
    void FillReceiptColumns(StoredColumns& row, const QString& receiverName, const QString& receiverRfc) const;

    // Report groups of the receipt: "SAT", "Doc. Relacionado"; "Retiro", "Deposito"; "Emisor", "Receptor".
    void AddSatGroup(ReportVariables& v, const StampValues& stamp, qint64 folio) const;
    void AddRelatedGroup(ReportVariables& v) const;
    void AddBankGroups(ReportVariables& v) const;
    void AddPartyGroups(ReportVariables& v, const BuildContext& context, const QString& rfc, const QString& name) const;

    CapturedReceipt m_receipt;
};

// A refusal whose focus goes to the payment window's control of `field` (PaymentField).
CaptureRefusal PaymentRefusal(const QString& text, int field, MsgKind box = MsgKind::Stop,
                              const QString& title = QStringLiteral("Error..."));
