#pragma once
// TFCapturaDirecta: the capture window of invoices, credit notes and debit notes. The user
// chooses type, series, folio, date, template and currency, the customer and the lines with
// their SAT keys and customs numbers; the window recomputes the amounts on every edit and its
// generate button hands the document to the document pipeline, which stamps, stores and
// prints it; the window is then cleared for the next one.
#include "capture/CapturedDocument.h"
#include "capture/CaptureValidation.h"
#include "capture/InvoiceAmounts.h"
#include "platform/kit/OptionRef.h"
#include "platform/kit/TForm.h"

#include <QMap>
#include <QString>
#include <memory>

class DataSource;
class DocumentPipeline;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class RowValues;
class TArrayBrowse;
class TComboBox;
class TDateEdit;
class TMaskEdit;
struct GenerationResult;

class TFCapturaDirecta : public TForm {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{1, 1};
    explicit TFCapturaDirecta(QWidget* opener = nullptr);
    ~TFCapturaDirecta() override;

    // Elements of a line row of the grid.
    // Elements 0 to 8 are the grid's columns, in the order of CapturedLine::Field.
    enum LineElement {
        kCodigo = CapturedLine::kCode, kDescripcion, kUnidad, kCantidad, kPrecio, kImporte, kCvePS, kCveUni,
        kPedimento, kReservado1, kReservado2, kElementos
    };
    static QVariantList NuevaPartida();

    // Handlers.
    void CargaDatos();
    bool CargaSeries();
    void AsignaFolio();
    void CargaFormatos();
    void CargaMonedas();
    void AgregaPartida();
    void EliminaPartida();
    void EditarPartida();
    void CalculaSubImpTot();
    void RecalculaImportes();
    void BuscaCliente();
    void BuscaArticulo();
    void DatosOpcionales();
    void AplicaDatosSATPorDefecto();
    void DatosAdicionales();
    void Pedimento();
    void ActDesIEPS();
    void Adenda();
    // Keys of the lines grid: Ctrl+Insert adds a line, Ctrl+Delete removes the current one.
    bool AccionBrowse(QKeyEvent* event);
    QStringList CargaListaPrSat() const;
    QStringList CargaListaUnSAT() const;
    bool ValidaLong();
    void ImprimirCFD();
    void GeneraXML_PDF();
    void Salir();

    // The document as the controls hold it.
    CapturedDocument Captura() const;
    // The pipeline of this window (tests replace its views and settings path).
    DocumentPipeline& Pipeline() { return *m_pipeline; }
    const GenerationResult* LastResult() const { return m_lastResult.get(); }

    // Controls.
    TComboBox* Tipo() const { return oCbxTipo; }
    TDateEdit* Fecha() const { return oDteFecha; }
    TComboBox* Serie() const { return oCbxSerie; }
    QLineEdit* Folio() const { return oEdtFolio; }
    TComboBox* Formato() const { return oCbxFormato; }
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
    QToolButton* Boton(const QString& name) const { return m_botones.value(name); }

    // State the sub-dialogs read and write. The SAT data (payment form, method, use, relation
    // type, related UUID, account number, payment conditions, discount reason) are one value,
    // empty at opening and after each document.
    CapturedSatData satData;
    QString cClaveCli;
    QList<QPair<QString, QString>> aDatosAdicionales;
    QMap<QString, QString> cCFDI;

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    void CreaDocumento(class QGridLayout* grid);
    void CreaCliente(class QGridLayout* grid);
    void CreaBotones(class QHBoxLayout* bar);
    void CreaPartidas();
    class QWidget* CreaTotales();
    void CreaColumnas();
    void MuestraImportes(const InvoiceAmounts& amounts);
    void ActualizaBotones();
    void EnfocaRechazo(const CaptureRefusal& refusal);
    void LimpiaCaptura();
    // A stamped document waiting to be stored: its fields locked; leaving asks first (default No).
    void BloqueaPendiente();
    bool DejaDocumentoPendiente();
    void GuardaCelda(int element, const QVariant& value);
    void GuardaCodigo(const QVariant& value);
    void GuardaDescripcion(const QVariant& value);
    void GuardaUnidad(const QVariant& value);
    void GuardaCantidad(const QVariant& value);
    void GuardaCvePS(const QVariant& value);
    void GuardaCveUni(const QVariant& value);
    void GuardaPrecio(const QVariant& value);
    void GuardaClaveSAT(int element, const QVariant& value, const QString& obligatoria);
    bool ImporteAdmitido(const Decimal& precio, const Decimal& importe) const;
    const RowValues& Parametros() const;
    DataSource* Db() const;

    bool lImpLocal = false;

    std::unique_ptr<DocumentPipeline> m_pipeline;
    std::unique_ptr<GenerationResult> m_lastResult;

    TComboBox* oCbxTipo = nullptr;
    TDateEdit* oDteFecha = nullptr;
    TComboBox* oCbxSerie = nullptr;
    QLineEdit* oEdtFolio = nullptr;
    TComboBox* oCbxFormato = nullptr;
    TComboBox* oCbxMoneda = nullptr;
    TMaskEdit* oMskTipoCambio = nullptr;
    QLineEdit* oEdtNombre = nullptr;
    QLineEdit* oEdtRfc = nullptr;
    QMap<QString, QLineEdit*> m_clienteEdits;    // by clientes column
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
    QMap<QString, TMaskEdit*> m_totales;        // "Subtotal", "Descuento", "IEPS", "IVA", "Total"
    QMap<QString, QToolButton*> m_botones;      // by bitmap name
};
