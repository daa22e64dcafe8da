#pragma once
// "Reporte de Documentos": the criteria of the document-list report (kind, period, order,
// currency) and its preview through "ListaDocumentos.fr3". Several can be open at once.
#include "platform/kit/OptionRef.h"
#include "platform/kit/TForm.h"
#include "reports/DocumentListReport.h"

class QRadioButton;
class TComboBox;
class TDateEdit;

class TFReporteDocumentos : public TForm {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{2, 1};
    explicit TFReporteDocumentos(QWidget* opener = nullptr);

    TComboBox* oDocumentos = nullptr;
    TDateEdit* oFechaIni = nullptr;
    TDateEdit* oFechaFin = nullptr;
    TComboBox* oOrden = nullptr;
    QRadioButton *oMenorMayor = nullptr, *oMayorMenor = nullptr;
    QRadioButton *oMonedaNacional = nullptr, *oDivisaOrigen = nullptr;

    // The criteria as the controls hold them.
    DocumentListReport::Criteria Criterios() const;
    // Runs the report; false (after the message) when it could not be shown.
    bool AplicaCriterio();
    void Salir();

protected:
    void CreateForm() override;
};

// The value of `field` of the report's current row (for templates that ask by name).
QVariant DATAREPORTE(const QVariantList& row, const QString& field);
