#pragma once
// TFCapturaDirecta: the capture window of invoices, credit notes and debit notes. The user
// chooses type, series, folio, date, template and currency, the customer and the lines with
// their SAT keys and customs numbers; the window recomputes the amounts on every edit and its
// generate button hands the document to the document pipeline, which stamps, stores and
// prints it; the window is then cleared for the next one.
#include "capture/CaptureValidation.h"
#include "capture/CapturedDocument.h"
#include "capture/InvoiceAmounts.h"
#include "documents/CaptureWindow.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TArrayBrowse;
class TComboBox;
class TDateEdit;
class TMaskEdit;

class TFCapturaDirecta : public CaptureWindow {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{1, 1};
    explicit TFCapturaDirecta(QWidget* opener = nullptr);
    ~TFCapturaDirecta() override;

    // Elements of a line row of the grid.
    // Elements 0 to 8 are the grid's columns, in the order of CapturedLine::Field.
    enum LineElement {
        kCodigo = CapturedLine::kCode,
        kDescripcion,
        kUnidad,
        kCantidad,
        kPrecio,
        kImporte,
        kCvePS,
        kCveUni,
        kPedimento,
        kReservado1,
        kReservado2,
        kElementos
    };
    QVariantList NuevaPartida() const override;

    // Handlers.
    void CargaDatos();
    void CargaMonedas();
    void CalculaSubImpTot() override;
    void RecalculaImportes();
    void BuscaCliente();
    void BuscaArticulo();
    void DatosOpcionales();
    void AplicaDatosSATPorDefecto();
    void DatosAdicionales();
    void Pedimento();
    void ActDesIEPS();
    void Adenda();
    QStringList CargaListaPrSat() const;
    QStringList CargaListaUnSAT() const;
    bool ValidaLong();
    void ImprimirCFD();

    // The document as the controls hold it.
    CapturedDocument Captura() const;

    // Controls.
    TComboBox* Tipo() const { return oCbxTipo; }
    TComboBox* Moneda() const { return oCbxMoneda; }
    TMaskEdit* TipoCambio() const { return oMskTipoCambio; }
    QLineEdit* Nombre() const { return oEdtNombre; }
    QLineEdit* Rfc() const { return oEdtRfc; }
    QLineEdit* ClienteEdit(const QString& column) const { return m_clienteEdits.value(column); }
    QCheckBox* AplicaIEPS() const { return oChkIEPS; }
    TArrayBrowse* Partidas() const { return oBrwPartidas; }
    QPlainTextEdit* Comentarios() const { return oMemComentarios; }
    TMaskEdit* PorDescuento() const { return oMskPorDescuento; }
    TMaskEdit* PorIVA() const { return oMskPorIVA; }
    TMaskEdit* Total(const QString& name) const { return m_totales.value(name); }

    // State the sub-dialogs read and write. The SAT data (payment form, method, use, relation
    // type, related UUID, account number, payment conditions, discount reason) are one value,
    // empty at opening and after each document.
    CapturedSatData satData;
    QString cClaveCli;
    QList<QPair<QString, QString>> aDatosAdicionales;
    // Addenda numbers and template paths of the document (nothing fills them) and its text.
    QList<int> anAdenda;
    QStringList atAdenda;
    QString cAdenda;
    // True while a preview is being rendered.
    bool lPrev = false;

protected:
    void CreateForm() override;
    void OnInitialize() override;
    QString SeriesKind() const override;
    void PrepareGeneration() override;
    std::unique_ptr<DocumentSteps> MakeSteps() override;
    void ClearAfterStored(qint64 folioUsed) override;
    void AfterGeneration() override;
    void LockWhilePending(bool free) override;
    QWidget* RefusalTarget(const CaptureRefusal& refusal) override;
    QWidget* FocoInicial() const override;
    void OnLineAdded() override;

private:
    void CreaDocumento(class QGridLayout* grid);
    void CreaCliente(class QGridLayout* grid);
    void CreaBotones(class QHBoxLayout* bar);
    void CreaPartidas();
    class QWidget* CreaTotales();
    void CreaColumnas();
    void MuestraImportes(const InvoiceAmounts& amounts);
    void ActualizaBotones();
    void LimpiaCaptura();
    void GuardaCodigo(const QVariant& value);
    void GuardaDescripcion(const QVariant& value);
    void GuardaUnidad(const QVariant& value);
    void GuardaCantidad(const QVariant& value);
    void GuardaCvePS(const QVariant& value);
    void GuardaCveUni(const QVariant& value);
    void GuardaPrecio(const QVariant& value);
    void GuardaClaveSAT(int element, const QVariant& value, const QString& obligatoria);
    bool ImporteAdmitido(const Decimal& precio, const Decimal& importe) const;

    bool lImpLocal = false;

    TComboBox* oCbxTipo = nullptr;
    TDateEdit* oDteFecha = nullptr;
    TComboBox* oCbxSerie = nullptr;
    QLineEdit* oEdtFolio = nullptr;
    TComboBox* oCbxFormato = nullptr;
    TComboBox* oCbxMoneda = nullptr;
    TMaskEdit* oMskTipoCambio = nullptr;
    QLineEdit* oEdtNombre = nullptr;
    QLineEdit* oEdtRfc = nullptr;
    QMap<QString, QLineEdit*> m_clienteEdits;  // by clientes column
    QCheckBox* oChkIEPS = nullptr;
    TArrayBrowse* oBrwPartidas = nullptr;
    QPlainTextEdit* oMemComentarios = nullptr;
    TMaskEdit* oMskPorDescuento = nullptr;
    TMaskEdit* oMskPorIVA = nullptr;
    TMaskEdit* oMskPorTras = nullptr;
    TMaskEdit* oMskPorRete = nullptr;
    QLabel* oLblTras = nullptr;
    QLabel* oLblRete = nullptr;
    QLabel* oLblIEPS = nullptr;
    QLineEdit* oEdtImpTras = nullptr;
    QLineEdit* oEdtImpRete = nullptr;
    QWidget* oPnlLocales = nullptr;
    QMap<QString, TMaskEdit*> m_totales;  // "Subtotal", "Descuento", "IEPS", "IVA", "Total"
};
