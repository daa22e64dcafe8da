#pragma once
// TFCapturaPago ("Captura de Pagos"): the payment receipt of one payment against one stamped
// document. The user names the paid document by kind, series and folio; the window looks it up
// (PaidDocumentLookup) and shows its UUID, total, method, the balance its earlier payments leave
// and the next part number, all read-only; the user types the payment, its bank and SPEI data
// and an optional related CFDI. "Timbrar o Sellar Pago" hands the receipt to the document road
// (PaymentSteps), which looks the document up again, stamps, stores and prints it; the window
// is then cleared for the next payment.
#include "payments/CapturedPayment.h"
#include "payments/PaymentWindow.h"

#include <QMap>
#include <QString>
#include <memory>

class QPushButton;
class QToolButton;

class TFCapturaPago : public PaymentWindow {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{1, 4};

    explicit TFCapturaPago(QWidget* opener = nullptr);
    ~TFCapturaPago() override;

    // Handlers.
    void CargaDatos();
    void CargaSeriesDocOri();
    // The look-up of the paid document; false when it found none.
    bool DatosDocumento();
    void CalculaSaldo();
    void DatosDR();
    // The bank fields and the SPEI chain follow what the form of payment allows.
    void BloqueEntidades();
    // After a stored receipt the folio proposed is the one after it (the road advanced the counter).
    void AvanzaFolio(qint64 folioUsed);
    // The window closes: a stamped receipt still waiting to be stored stays in the journal.
    void ActivaOpcion();

    // The receipt as the controls hold it.
    CapturedPayment Captura() const;

    // Members the dialogs exchange (Part names kept).
    Decimal nPagosAnte;
    QString cRegimen;

    // Controls, by the names of the window.
    TComboBox* TipoPDR() const { return oCombobox1; }
    TComboBox* SeriePDR() const { return oCombobox2; }
    QLineEdit* FolioPDR() const { return oMaskEdit7; }
    QLineEdit* UuidPDR() const { return oMaskEdit8; }
    TComboBox* MetodoPDR() const { return oCombobox3; }
    QLineEdit* Parcialidad() const { return oEdit1; }
    TDateEdit* FechaPago() const { return oDateEdit2; }
    QLineEdit* HoraPago() const { return oMaskEdit11; }
    TMaskEdit* ImportePago() const { return oEdit2; }
    TMaskEdit* ImporteTotal() const { return oMaskEdit10; }
    TMaskEdit* SaldoAnterior() const { return oEdit3; }
    TMaskEdit* SaldoInsoluto() const { return oEdit5; }
    TComboBox* FormaPago() const { return oCombobox4; }
    QLineEdit* NumOperacion() const { return oEdit6; }
    QToolButton* BotonRelacionado() const { return oBtnBmp8; }
    QPushButton* BotonTimbrar() const { return oBtnBmp6; }

protected:
    void CreateForm() override;
    void OnInitialize() override;
    void OnDestroy() override;
    void PrepareGeneration() override;
    std::unique_ptr<PaymentReceiptSteps> MakeReceiptSteps() override;
    void ClearAfterStored(qint64 folioUsed) override;
    void LimpiaCaptura(qint64 folioUsed) override;
    void LockWhilePending(bool free) override;
    QWidget* RefusalTarget(const CaptureRefusal& refusal) override;
    bool HoldsCapture() const override;

private:
    void CreaEncabezado(class QVBoxLayout* layout);
    void CreaDocumentoPagado(class QVBoxLayout* layout);
    void CreaDatosPago(class QVBoxLayout* layout);
    void CreaEntidades(class QVBoxLayout* layout);
    // Empties what a look-up of the paid document shows.
    void LimpiaDocumentoPagado();

    // Kind, series and folio of the last look-up, whatever it found.
    QString m_lookedUp;

    QToolButton* oBtnBmp8 = nullptr;
    TComboBox* oCombobox1 = nullptr;
    TComboBox* oCombobox2 = nullptr;
    QLineEdit* oMaskEdit7 = nullptr;
    QLineEdit* oMaskEdit8 = nullptr;
    TComboBox* oCombobox3 = nullptr;
    QLineEdit* oEdit1 = nullptr;
    TDateEdit* oDateEdit2 = nullptr;
    QLineEdit* oMaskEdit11 = nullptr;
    TMaskEdit* oEdit2 = nullptr;
    TMaskEdit* oMaskEdit10 = nullptr;
    TMaskEdit* oEdit3 = nullptr;
    TMaskEdit* oEdit5 = nullptr;
    TComboBox* oCombobox4 = nullptr;
    QLineEdit* oEdit6 = nullptr;
    QPushButton* oBtnBmp6 = nullptr;
    QPushButton* oBtnBmp2 = nullptr;
};
