#pragma once
// TFCapturaPagoM: the payment receipt of one payment that pays several documents of one customer.
// The user picks the customer, names each paid document in a row of the grid by series and folio
// (the window looks it up and shows its UUID, method, currency, total, the balance its earlier
// payments leave and the next part number, proposing to pay the whole balance), types the amount
// paid to each, and the payment's date, hour, currency, bank and SPEI data; the SAT-data dialog
// gives the form of payment and a related CFDI. The generate button hands the receipt to the
// document road (MultiPaymentSteps), which looks every document up again, stamps, stores (with
// one row per paid document) and prints it.
#include "documents/CapturedParties.h"
#include "payments/CapturedPayment.h"
#include "payments/PaymentWindow.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <memory>

class QPlainTextEdit;
class QToolButton;

class TFCapturaPagoM : public PaymentWindow {
    Q_OBJECT
public:
    explicit TFCapturaPagoM(QWidget* opener = nullptr);
    ~TFCapturaPagoM() override;

    // A new grid row: five empty texts and six zeros.
    QVariantList NuevaPartida() const override;

    // Handlers.
    void CargaDatos();
    void CargaMonedas();
    void BuscaCliente();
    // The look-up of the paid document of the current row (series and folio both given).
    void BuscaUUID();
    // The whole balance of the current row proposed as its amount paid.
    void CalculaPago();
    void CalculaSalIns();
    void CalculaSubImpTot() override;
    // The pick lists of the grid: the series of the documents a payment can pay; the currency
    // codes of aMonedas.
    QStringList CargaSerie() const;
    QStringList CargaMonedaArrays() const;
    // The handlers of the grid's columns, each writing its cell of the current row.
    void GuardaSerie(const QVariant& v);
    void GuardaFolio(const QVariant& v);
    void GuardaUUID(const QVariant& v);
    void GuardaMetPag(const QVariant& v);
    void GuardaMoneda(const QVariant& v);
    void GuardaTC(const QVariant& v);
    void GuardaImpTot(const QVariant& v);
    void GuardaSalAnt(const QVariant& v);
    void GUardaParcialidad(const QVariant& v);
    void GuardaImpPag(const QVariant& v);
    void GuardaSalIns(const QVariant& v);
    // The bank fields and the SPEI chain follow what the form of payment allows.
    void BloqueEntidades();
    // Shows the form of payment (cFopASAT) in its list.
    void MuestraFormaPago();
    void DatosOpcionales();
    void DatosAdicionales();

    CapturedMultiPayment Captura() const;

    // The SAT data the SAT-data dialog exchanges, one value as every capture window keeps it, and
    // its parts by the window's names.
    CapturedSatData satData;
    QString &cFopASAT = satData.paymentForm, &cMetodoPago = satData.paymentMethod, &cUso = satData.use,
            &cTipRel = satData.relationType, &cUUIDR = satData.relatedUuid, &cNumCtaPago = satData.accountNumber,
            &cCondicionesPago = satData.paymentConditions, &cMotivoDescuento = satData.discountReason;
    // Members the other dialogs exchange.
    QList<QPair<QString, QString>> aDatosAdicionales;
    QString cSerie, cFolio;
    // The currency rows of the installation's currency list.
    QStringList aMonedas;

    TComboBox* Moneda() const { return oCbxMoneda; }
    TMaskEdit* TipoCambio() const { return oMskTipoCambio; }
    QLineEdit* Cliente() const { return oEdtCliente; }
    TArrayBrowse* Partidas() const { return oBrwPartidas; }
    TMaskEdit* TotalPagado() const { return oMskTotal; }
    QPlainTextEdit* Comentarios() const { return oMemComentarios; }
    TDateEdit* FechaPago() const { return oDteFechaPago; }
    QLineEdit* HoraPago() const { return oEdtHora; }
    QLineEdit* NumOperacion() const { return oEdtOperacion; }
    TComboBox* FormaPago() const { return oCbxFormaPago; }

protected:
    void CreateForm() override;
    void OnInitialize() override;
    std::unique_ptr<PaymentReceiptSteps> MakeReceiptSteps() override;
    void LimpiaCaptura(qint64 folioUsed) override;
    void AfterGeneration() override { CalculaSubImpTot(); }
    void LockWhilePending(bool free) override;
    QWidget* RefusalTarget(const CaptureRefusal& refusal) override;
    void OnLineAdded() override;

private:
    void CreaDocumento(class QVBoxLayout* layout);
    void CreaColumnas();
    void CreaInformacionPago(class QVBoxLayout* layout);
    void ActualizaTipoCambio();
    // TipoCambioDR proposed for a document in `currency` at its stored `rate`: units of it per
    // unit of the payment's currency; zero when they are the same currency.
    Decimal TipoCambioPropuesto(const QString& currency, const Decimal& rate) const;

    TComboBox* oCbxMoneda = nullptr;
    TMaskEdit* oMskTipoCambio = nullptr;
    QLineEdit* oEdtCliente = nullptr;
    TArrayBrowse* oBrwPartidas = nullptr;
    TMaskEdit* oMskTotal = nullptr;
    QPlainTextEdit* oMemComentarios = nullptr;
    TDateEdit* oDteFechaPago = nullptr;
    QLineEdit* oEdtHora = nullptr;
    QLineEdit* oEdtOperacion = nullptr;
    TComboBox* oCbxFormaPago = nullptr;
};
