#pragma once
// TFCapturaHono: the capture window of fee receipts ("Honorarios") and of invoices and credit
// notes that bear IVA and ISR withholdings. Each line may be exempted from the IVA withholding
// by its "S/R" mark; the rates are those of the parameters; the document's additional data are
// edited in their dialog when the parameters enable them.
#include "receipts/ReceiptWindow.h"

class TFCapturaHono : public ReceiptWindow {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{1, 2};
    explicit TFCapturaHono(QWidget* opener = nullptr);

    // Elements of a line row, as the grid's columns.
    enum LineElement { kCodigo, kDescripcion, kUnidad, kCantidad, kPrecio, kImporte, kCvePS, kCveUni, kSR };

    void GuardaS_R_IVA(const QVariant& value);
    void GuardaMarca_S_R(const QVariant& value);

    TComboBox* Tipo() const { return oCbxTipo; }

protected:
    void CreaDocumento(QGridLayout* grid) override;
    QList<ArrayColumn> Columnas() override;
    QString TipoDocumento() const override;
    void CargaDatosPropios() override;
    void LimpiaPropios() override;
    void AddButtons(QHBoxLayout* bar) override;
};
