/*
 * Builds the fee variant of the receipt window, which also captures invoices and credit notes. The
 * type chosen in the combo is the document type the shared code asks for, so the combo must exist
 * before TipoDocumento is called. The grid adds an S/R mark after the shared columns, and the
 * additional data are loaded at initialisation and started afresh at each reset.
 */
#include "receipts/TFCapturaHono.h"

#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

// These positions hold only while Columnas lists its columns in the order of LineElement.
static_assert(TFCapturaHono::kSR == 8 && TFCapturaHono::kCveUni == 7, "nine columns, the S/R mark last");

TFCapturaHono::TFCapturaHono(QWidget* opener)
    : ReceiptWindow(opener, ReceiptKind::Fee,
                    QStringLiteral("Captura Directa de Recibos de Honorarios, Facturas y NC con retenciones"), kOption,
                    QStringLiteral("Únicamente de 12 a 13 caracteres sin espacios y sin el carácter '-' "))
{}

QString TFCapturaHono::TipoDocumento() const
{
    // SeriesKind returns this text too, so changing the type also changes the kind used for the
    // series.
    return oCbxTipo->Text();
}

void TFCapturaHono::CreaDocumento(QGridLayout* grid)
{
    QWidget* group = grid->parentWidget();
    CreaTipo(group, {QStringLiteral("Honorarios"), QStringLiteral("Facturas"), QStringLiteral("Notas de Crédito")});

    grid->addWidget(Etiqueta(QStringLiteral("Tipo"), group, "red"), 0, 0);
    grid->addWidget(oCbxTipo, 0, 1);
    grid->addWidget(Etiqueta(QStringLiteral("Fecha"), group, "red"), 0, 2);
    grid->addWidget(oDteFecha, 0, 3);
    setTabOrder(oCbxTipo, oDteFecha->LineEdit());
    ColocaIdentidad(grid);
}

void TFCapturaHono::AddButtons(QHBoxLayout* bar)
{
    AddDatosAdicionalesButton(bar);
}

QList<ArrayColumn> TFCapturaHono::Columnas()
{
    ArrayColumn cantidad = Column("Cantidad", 70, CellEditor::Number, QStringLiteral("#######.##"));
    cantidad.postEdit = [this](const QVariant& v) { GuardaCantidad(v); };
    ArrayColumn sr = Column("S/R", 50, CellEditor::PickList);
    sr.pickList = {QString(), QStringLiteral("SI")};
    sr.postEdit = [this](const QVariant& v) { GuardaS_R_IVA(v); };
    // Four columns here plus the four shared ones put the mark at index 8, which is kSR.
    return QList<ArrayColumn>{ColumnaCodigo(100), ColumnaDescripcion(300), ColumnaUnidad(70), cantidad} +
           ColumnasPrecioYClaves() + QList<ArrayColumn>{sr};
}

void TFCapturaHono::GuardaS_R_IVA(const QVariant& value)
{
    // The pick list offers an empty text or "SI"; the choice is stored as text in the line's
    // exempt field.
    GuardaCelda(ReceiptLine::kExempt, value.toString());
}

void TFCapturaHono::GuardaMarca_S_R(const QVariant& value)
{
    GuardaS_R_IVA(value);
}

void TFCapturaHono::CargaDatosPropios()
{
    CargaDatosAdicionales();
    // The rate is written into the caption here, at initialisation, since this window has no field
    // for it.
    SetTotalCaption(QStringLiteral("IVA"), QStringLiteral("I.V.A. ") + RateText(TasaIVA()));
}

void TFCapturaHono::LimpiaPropios()
{
    IniciaDatosAdicionales();
}
