#pragma once
// PaymentWindow: what the two payment windows share (TFCapturaPago, the receipt of one payment
// against one document, and TFCapturaPagoM, against several): the series and templates of kind
// "Pago" and the receipt's folio guard; the bank controls (PaymentBankControls), whose chain
// enables the SPEI button (ActivaBoton) and whose SPEI button opens the SPEI dialog over the four
// SPEI members (DatosSPEI); and the working-record entries a receipt sets, which stay in cCFDI
// when the window is cleared for the next receipt.
//
// A window of its own gives its road's steps (MakeReceiptSteps) and its reset (LimpiaCaptura).
#include "documents/CaptureWindow.h"
#include "payments/PaymentBankControls.h"

#include <QMap>
#include <QString>
#include <memory>

class PaymentReceiptSteps;

class PaymentWindow : public CaptureWindow {
    Q_OBJECT
public:
    ~PaymentWindow() override;

    // Handlers.
    void ActivaBoton();
    void DatosSPEI();

    // The SPEI values the SPEI dialog exchanges: the receipt file last named, the certificate
    // number, the original string and the seal.
    QString cArcXMLS, cNumCerS, cCadOriS, cSelDigS;

    const PaymentBankControls& Banco() const { return m_banco; }

protected:
    PaymentWindow(QWidget* opener, OptionRef option);

    QString SeriesKind() const override { return QStringLiteral("Pago"); }
    FirstFreeFolio FolioProposalGuard(const QString& series) override;
    std::unique_ptr<DocumentSteps> MakeSteps() override;
    void ClearAfterStored(qint64 folioUsed) override;

    virtual std::unique_ptr<PaymentReceiptSteps> MakeReceiptSteps() = 0;  // of what the window holds
    virtual void LimpiaCaptura(qint64 folioUsed) = 0;                     // ready for the next receipt

    // The bank controls made in the window's groups, the chain and the SPEI button bound.
    void CreaControlesBanco(QWidget* payer, QWidget* beneficiary);
    // The next receipt starts without the payer's bank, the chain and the SPEI values (the SPEI
    // file last named stays).
    void LimpiaBanco();

    PaymentBankControls m_banco;

private:
    // The working-record entries of the receipt being generated.
    QMap<QString, QString> m_registro;
};
