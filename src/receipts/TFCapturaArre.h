#pragma once
// TFCapturaArre: the capture window of lease receipts ("Arrendamiento"). Each line names the
// property-tax account of the leased property, picked from the accounts registered for the
// customer's RFC; the IVA rate is a field of the window, kept from one receipt to the next.
#include "receipts/ReceiptWindow.h"

class TFCapturaArre : public ReceiptWindow {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{1, 3};
    explicit TFCapturaArre(QWidget* opener = nullptr);

    // Elements of a line row, as the grid's columns.
    enum LineElement { kCodigo, kDescripcion, kCuentaPredial, kUnidad, kCantidad, kPrecio, kImporte, kCvePS, kCveUni };

    // The button of the "Cuenta Predial" cell: the account picker, applied to the current line.
    void capturaCtaPredial();
    void GuardaPredial(const QVariant& value);
    void GuardaUnidadArre(const QVariant& value);
    // The amounts again, from the lines and the rate field.
    void RecalculaImportes();

    TMaskEdit* PorIVA() const { return oMskPorIVA; }

protected:
    void CreaDocumento(QGridLayout* grid) override;
    QList<ArrayColumn> Columnas() override;
    QString TipoDocumento() const override;
    Decimal TasaIVA() const override;
    void CargaDatosPropios() override;
    QWidget* FocoTasa() const override;
    QString LeyendaRetencion(bool ticked, const char* parameter, const QString& base) const override;
    void CreaTotalesPropios(QGridLayout* grid) override;

private:
    TMaskEdit* oMskPorIVA = nullptr;
};
