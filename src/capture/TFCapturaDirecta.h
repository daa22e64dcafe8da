#pragma once
// TFCapturaDirecta: the capture window of invoices, credit notes and debit notes. The user
// chooses type, series, folio, date, template and currency, the customer and the lines with
// their SAT keys and customs numbers; the window recomputes the amounts on every edit and its
// generate button hands the document to the document pipeline, which stamps, stores and
// prints it; the window is then cleared for the next one.
#include "capture/CaptureValidation.h"
#include "capture/CapturedDocument.h"
#include "capture/InvoiceAmounts.h"
#include "documents/LineCaptureWindow.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class QCheckBox;
class QPlainTextEdit;

class TFCapturaDirecta : public LineCaptureWindow {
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

    // Handlers beyond those of every window with lines.
    void CargaDatos();
    void CalculaSubImpTot() override;
    void RecalculaImportes();
    void Pedimento();
    void ActDesIEPS();
    void Adenda();
    bool ValidaLong() override;
    void ImprimirCFD();

    // The document as the controls hold it.
    CapturedDocument Captura() const;

    // Controls.
    TComboBox* Tipo() const { return oCbxTipo; }
    QCheckBox* AplicaIEPS() const { return oChkIEPS; }
    QPlainTextEdit* Comentarios() const { return oMemComentarios; }
    TMaskEdit* PorDescuento() const { return oMskPorDescuento; }
    TMaskEdit* PorIVA() const { return oMskPorIVA; }
    TMaskEdit* Total(const QString& name) const { return m_totales.value(name); }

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
    void LockWhilePending(bool free) override;
    QWidget* RefusalTarget(const CaptureRefusal& refusal) override;
    void OnLineAdded() override;
    int Columna(LineField field) const override;
    void ActualizaBotones() override;

private:
    void CreaDocumento(class QGridLayout* grid);
    void CreaBotones(class QHBoxLayout* bar);
    class QWidget* CreaTotales();
    void CreaColumnas();
    void MuestraImportes(const InvoiceAmounts& amounts);
    void LimpiaCaptura();
    void GuardaCantidad(const QVariant& value);
    void GuardaPrecio(const QVariant& value) override;

    bool lImpLocal = false;

    QCheckBox* oChkIEPS = nullptr;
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
