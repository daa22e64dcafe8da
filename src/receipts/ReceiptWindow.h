#pragma once
// ReceiptWindow: what the fee and the lease receipt windows share. The user chooses series,
// folio, date, template and currency, the customer, the withholdings of the document and the
// lines; the window shows the receipt's amounts after every edit (ComputeReceiptAmounts) and its
// generate button hands the receipt to the document road, which validates, stamps, stores and
// prints it; the window is then cleared for the next one.
//
// A window of its own (TFCapturaHono, TFCapturaArre) gives its kind, its line grid and the
// controls only it has.
#include "documents/LineCaptureWindow.h"
#include "receipts/CapturedFeeLease.h"
#include "receipts/ReceiptAmounts.h"

#include <QMap>
#include <QString>
#include <memory>

class QCheckBox;
class QPlainTextEdit;

class ReceiptWindow : public LineCaptureWindow {
    Q_OBJECT
public:
    ~ReceiptWindow() override;

    // Handlers the two windows share beyond those of every window with lines.
    void CargaDatos();
    void CalculaSubImpTot() override;
    void AbreCierraImportesImpuestos();
    void RefrescaConcepto();
    void AfectaDescArray();
    void ImprimirCFD();

    // The receipt as the controls hold it.
    CapturedFeeLease Captura() const;
    ReceiptKind Kind() const { return m_kind; }

    // The grid column of a line's value in this window.
    int Columna(ReceiptLine::Field field) const;
    int Columna(LineField field) const override;

    // Controls.
    QCheckBox* RetieneIVA() const { return oChkRetIVA; }
    QCheckBox* RetieneISR() const { return oChkRetISR; }
    QCheckBox* CambioManual() const { return oChkManual; }
    QPlainTextEdit* Concepto() const { return oMemConcepto; }
    // "Suma" (Hon./Sub., Renta), "IVA", "Subtotal", "RetIVA", "RetISR", "Total".
    TMaskEdit* Importe(const QString& name) const { return m_importes.value(name); }
    QLabel* Leyenda(const QString& name) const { return m_leyendas.value(name); }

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
    QWidget* RefusalTarget(const CaptureRefusal& refusal) override;
    int NewLineColumn() const override;
    void OnLineAdded() override;
    void ActualizaBotones() override;
    std::unique_ptr<TSQLQuery> ArticulosDe(const QString& typed) const override;  // by description

    // What a window of its own adds.
    virtual void CreaDocumento(QGridLayout* grid) = 0;  // the "Documento" group
    virtual QList<ArrayColumn> Columnas() = 0;          // the lines grid's columns
    virtual QString TipoDocumento() const = 0;          // display name of the kind
    virtual Decimal TasaIVA() const;                    // the IVA percentage: CAP_DIR_IVA
    virtual void CargaDatosPropios() {}                 // initialise: its own controls
    virtual void LimpiaPropios() {}                     // the reset: its own controls
    virtual QString LeyendaRetencion(bool ticked, const char* parameter, const QString& base) const;
    virtual void AddButtons(QHBoxLayout*) {}               // after the SAT-data button
    virtual void CreaTotalesPropios(QGridLayout*) {}       // beside the amount fields
    virtual QWidget* FocoTasa() const { return nullptr; }  // where an IVA rate is corrected

    // Pieces the windows build their own parts from.
    QGridLayout* TotalsGrid() const { return m_totalsGrid; }
    void SetTotalCaption(const QString& name, const QString& caption);
    // Rows 1 to 4 of the "Documento" group (series and folio, template, currency, exchange rate)
    // and the Tab order from the date on; each window places its date (and kind) in row 0.
    void ColocaIdentidad(QGridLayout* grid);
    // The columns both receipts' lines end with: unit price, amount, product and unit keys.
    QList<ArrayColumn> ColumnasPrecioYClaves();

    // Line handlers by field.
    using LineCaptureWindow::GuardaCelda;
    void GuardaCelda(ReceiptLine::Field field, const QVariant& value);
    void GuardaDescripcion(const QVariant& value) override;
    void GuardaCantidad(const QVariant& value);
    void GuardaPrecio(const QVariant& value) override;
    virtual ReceiptLine LineaDe(const QVariantList& row) const;

private:
    void CreaBotones(QHBoxLayout* bar);
    QWidget* CreaTotales();
    void MuestraImportes(const ReceiptAmounts& amounts);
    void LimpiaCaptura();
    bool ImportesManuales() const;  // the amount fields are the fee receipt's, typed by hand
    bool ValorPositivo(const QVariant& value, const QString& what);

    ReceiptKind m_kind;
    QString m_title;

    QCheckBox* oChkRetIVA = nullptr;
    QCheckBox* oChkRetISR = nullptr;
    QCheckBox* oChkManual = nullptr;
    QPlainTextEdit* oMemConcepto = nullptr;
    QGridLayout* m_totalsGrid = nullptr;
    QMap<QString, TMaskEdit*> m_importes;
    QMap<QString, QLabel*> m_leyendas;
};
