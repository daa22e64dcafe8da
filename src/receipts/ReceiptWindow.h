#pragma once
// ReceiptWindow: what the fee and the lease receipt windows share. The user chooses series,
// folio, date, template and currency, the customer, the withholdings of the document and the
// lines; the window shows the receipt's amounts after every edit (ComputeReceiptAmounts) and its
// generate button hands the receipt to the document road, which validates, stamps, stores and
// prints it; the window is then cleared for the next one.
//
// A window of its own (TFCapturaHono, TFCapturaArre) gives its kind, its line grid and the
// controls only it has.
#include "documents/CaptureWindow.h"
#include "platform/kit/TArrayBrowse.h"
#include "receipts/CapturedFeeLease.h"
#include "receipts/CustomerFields.h"
#include "receipts/ReceiptAmounts.h"

#include <QMap>
#include <QString>
#include <memory>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TArrayBrowse;
class TComboBox;
class TDateEdit;
class TMaskEdit;
struct CaptureRefusal;

class ReceiptWindow : public CaptureWindow {
    Q_OBJECT
public:
    ~ReceiptWindow() override;

    // Handlers the two windows share.
    void CargaDatos();
    void CargaMonedas();
    void CalculaSubImpTot() override;
    void AbreCierraImportesImpuestos();
    void RefrescaConcepto();
    void AfectaDescArray();
    void BuscaCliente();
    void BuscaArticulo();
    void DatosOpcionales();
    void AplicaDatosSATPorDefecto();
    QStringList CargaListaPrSat() const;
    QStringList CargaListaUnSAT() const;
    bool ValidaLong();
    void ImprimirCFD();

    // The receipt as the controls hold it.
    CapturedFeeLease Captura() const;
    ReceiptKind Kind() const { return m_kind; }

    // The grid column of a line's value in this window.
    int Columna(ReceiptLine::Field field) const;

    // Controls.
    TComboBox* Moneda() const { return oCbxMoneda; }
    TMaskEdit* TipoCambio() const { return oMskTipoCambio; }
    QLineEdit* Nombre() const { return m_cliente.Name(); }
    QLineEdit* Rfc() const { return m_cliente.Rfc(); }
    QLineEdit* ClienteEdit(const QString& column) const { return m_cliente.Edit(column); }
    QCheckBox* RetieneIVA() const { return oChkRetIVA; }
    QCheckBox* RetieneISR() const { return oChkRetISR; }
    QCheckBox* CambioManual() const { return oChkManual; }
    TArrayBrowse* Partidas() const { return oBrwPartidas; }
    QPlainTextEdit* Concepto() const { return oMemConcepto; }
    // "Suma" (Hon./Sub., Renta), "IVA", "Subtotal", "RetIVA", "RetISR", "Total".
    TMaskEdit* Importe(const QString& name) const { return m_importes.value(name); }
    QLabel* Leyenda(const QString& name) const { return m_leyendas.value(name); }

    // The SAT data of the receipt (payment form, method, use, relation type, related UUID,
    // account number, payment conditions, discount reason), empty at opening.
    CapturedSatData satData;
    QString cClaveCli;
    QList<QPair<QString, QString>> aDatosAdicionales;
    // The withholdings the amount fields show, as last computed from the lines.
    Decimal nRetIVA;
    Decimal nRetISR;
    // True once the last document generated is stored.
    bool lGeneroXML = false;

protected:
    // Which receipt, the window's caption, the option that opens it, and the rule ValidaLong
    // names when the RFC is refused.
    ReceiptWindow(QWidget* opener, ReceiptKind kind, QString title, OptionRef option, QString rfcRule);

    void CreateForm() override;
    void OnInitialize() override;
    QString SeriesKind() const override { return TipoDocumento(); }
    void PrepareGeneration() override;
    std::unique_ptr<DocumentSteps> MakeSteps() override;
    void ClearAfterStored(qint64 folioUsed) override;
    void AfterGeneration() override;
    void LockWhilePending(bool free) override;
    QWidget* RefusalTarget(const CaptureRefusal& refusal) override;
    QVariantList NuevaPartida() const override;  // the quantity 1, price and amount 0, texts empty
    int NewLineColumn() const override;
    void OnLineAdded() override;

    // What a window of its own adds.
    virtual void CreaDocumento(QGridLayout* grid) = 0;  // the "Documento" group
    virtual QList<ArrayColumn> Columnas() = 0;          // the lines grid's columns
    virtual QString TipoDocumento() const = 0;          // display name of the kind
    virtual Decimal TasaIVA() const;                    // the IVA percentage: CAP_DIR_IVA
    virtual void CargaDatosPropios() {}                 // initialise: its own controls
    virtual void LimpiaPropios() {}                     // the reset: its own controls
    virtual QString LeyendaRetencion(bool ticked, const char* parameter, const QString& base) const;
    virtual void AddButtons(QHBoxLayout* bar);             // after the SAT-data button
    virtual void CreaTotalesPropios(QGridLayout*) {}       // beside the amount fields
    virtual QWidget* FocoTasa() const { return nullptr; }  // where an IVA rate is corrected

    // Pieces the windows build their own parts from.
    QToolButton* AddButton(QHBoxLayout* bar, const char* bitmap, const char* caption, const QString& tip,
                           std::function<void()> handler);
    void BuildDocumentControls(QWidget* group);
    QGridLayout* TotalsGrid() const { return m_totalsGrid; }
    void SetTotalCaption(const QString& name, const QString& caption);
    static QLabel* Etiqueta(const QString& text, QWidget* parent, const char* colour = nullptr);
    // Rows 1 to 4 of the "Documento" group (series and folio, template, currency, exchange rate)
    // and the Tab order from the date on; each window places its date (and kind) in row 0.
    void ColocaIdentidad(QGridLayout* grid);
    static ArrayColumn Column(const char* header, int width, CellEditor editor, const QString& picture = {});
    // The columns both receipts' lines begin with: the code with the article picker, the
    // description (in capitals); and those they end with: unit price, amount, product and unit keys.
    ArrayColumn ColumnaCodigo(int width);
    ArrayColumn ColumnaDescripcion(int width);
    QList<ArrayColumn> ColumnasPrecioYClaves();

    // Line handlers by field.
    void GuardaCelda(ReceiptLine::Field field, const QVariant& value);
    void GuardaCodigo(const QVariant& value);
    void GuardaDescripcion(const QVariant& value);
    void GuardaUnidad(const QVariant& value);
    void GuardaCantidad(const QVariant& value);
    void GuardaPrecio(const QVariant& value);
    void GuardaCvePS(const QVariant& value);
    void GuardaCveUni(const QVariant& value);
    virtual ReceiptLine LineaDe(const QVariantList& row) const;

    TComboBox* oCbxTipo = nullptr;  // fee window only
    TDateEdit* oDteFecha = nullptr;
    TComboBox* oCbxSerie = nullptr;
    QLineEdit* oEdtFolio = nullptr;
    TComboBox* oCbxFormato = nullptr;
    TComboBox* oCbxMoneda = nullptr;
    TMaskEdit* oMskTipoCambio = nullptr;

private:
    void CreaBotones(QHBoxLayout* bar);
    QWidget* CreaTotales();
    void MuestraImportes(const ReceiptAmounts& amounts);
    void ActualizaBotones();
    void LimpiaCaptura();
    bool ImportesManuales() const;  // the amount fields are the fee receipt's, typed by hand
    bool ValorPositivo(const QVariant& value, const QString& what);
    bool ImporteAdmitido(const Decimal& price, const Decimal& amount);
    void GuardaClaveSAT(ReceiptLine::Field field, const QVariant& value, const QString& obligatoria);

    ReceiptKind m_kind;
    QString m_title;
    QString m_rfcRule;

    CustomerFields m_cliente;
    QCheckBox* oChkRetIVA = nullptr;
    QCheckBox* oChkRetISR = nullptr;
    QCheckBox* oChkManual = nullptr;
    TArrayBrowse* oBrwPartidas = nullptr;
    QPlainTextEdit* oMemConcepto = nullptr;
    QGridLayout* m_totalsGrid = nullptr;
    QMap<QString, TMaskEdit*> m_importes;
    QMap<QString, QLabel*> m_leyendas;
};
