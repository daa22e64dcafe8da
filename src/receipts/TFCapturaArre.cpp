/*
 * Builds the lease variant of the receipt window: its date cell, its lines grid and an IVA
 * percentage the user can edit. Edits of a grid cell arrive through the handlers set in Columnas,
 * which store the value in the line. A change of rate goes through RecalculaImportes to the shared
 * computation, which gets the percentage back from TasaIVA. The rate field is created in
 * CreaTotalesPropios and used unchecked by TasaIVA and CargaDatosPropios, so it must exist before
 * either runs.
 */
#include "receipts/TFCapturaArre.h"

#include "catalogs/selecCtaPredial.h"
#include "documents/PipelineEnvironment.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TMaskEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

// Comparing the last element catches a field added or removed on one side only; two fields swapped
// in the middle would still pass.
static_assert(int(TFCapturaArre::kCveUni) == int(ReceiptLine::kUnitKey),
              "the lease grid shows the line fields in order");

TFCapturaArre::TFCapturaArre(QWidget* opener)
    : ReceiptWindow(opener, ReceiptKind::Lease, QStringLiteral("Captura Directa de Recibos de Arrendamiento"), kOption,
                    QStringLiteral("Únicamente de 12 a 13 caracteres"))
{}

QString TFCapturaArre::TipoDocumento() const
{
    return QStringLiteral("Arrendamiento");
}

// Replaces the base's fixed parameter, so the amounts follow what the field holds now.
Decimal TFCapturaArre::TasaIVA() const
{
    return oMskPorIVA->Value();
}

void TFCapturaArre::CreaDocumento(QGridLayout* grid)
{
    QWidget* group = grid->parentWidget();
    oEdtFolio->setMaxLength(8);
    grid->addWidget(Etiqueta(QStringLiteral("Fecha"), group, "red"), 0, 0);
    grid->addWidget(oDteFecha, 0, 1);
    ColocaIdentidad(grid);
}

void TFCapturaArre::CreaTotalesPropios(QGridLayout* grid)
{
    QWidget* panel = grid->parentWidget();
    oMskPorIVA = new TMaskEdit(panel, QStringLiteral("9,999,999.99"));
    oMskPorIVA->setObjectName(QStringLiteral("oMskPorIVA"));
    oMskPorIVA->setMaxLength(12);
    oMskPorIVA->setMaximumWidth(80);
    SetRateField(oMskPorIVA, QStringLiteral("I.V.A."), [this] { RecalculaImportes(); });
    grid->addWidget(oMskPorIVA, 1, 1);
    grid->addWidget(Etiqueta(QStringLiteral("%"), panel), 1, 2);
}

QList<ArrayColumn> TFCapturaArre::Columnas()
{
    ArrayColumn predial = Column("Cuenta Predial", 110, CellEditor::TextButton);
    predial.onButton = [this] { capturaCtaPredial(); };
    predial.postEdit = [this](const QVariant& v) { GuardaPredial(v); };
    ArrayColumn unidad = Column("Unidad", 60, CellEditor::Text);
    unidad.postEdit = [this](const QVariant& v) { GuardaUnidadArre(v); };
    ArrayColumn cantidad = Column("Cant.", 50, CellEditor::Number, QStringLiteral("#######"));
    cantidad.postEdit = [this](const QVariant& v) { GuardaCantidad(v); };
    // The order must match LineElement: the five columns listed here are 0 to 4, and the shared
    // price, amount and key columns follow as 5 to 8.
    return QList<ArrayColumn>{ColumnaCodigo(90), ColumnaDescripcion(200), predial, unidad, cantidad} +
           ColumnasPrecioYClaves();
}

// The message only informs: an empty account is stored as well, so the line matches what the cell
// shows.
void TFCapturaArre::GuardaPredial(const QVariant& value)
{
    if (value.toString().isEmpty())
        MsgInfo(QStringLiteral("La cuenta predial es obligatoria."), QStringLiteral("Error..."));
    GuardaCelda(ReceiptLine::kAccount, value.toString());
}

void TFCapturaArre::GuardaUnidadArre(const QVariant& value)
{
    if (value.toString().isEmpty())
        MsgInfo(QStringLiteral("La unidad es obligatoria."), QStringLiteral("Error..."));
    GuardaUnidad(value);
}

void TFCapturaArre::capturaCtaPredial()
{
    const int row = Partidas()->CurrentRow();
    // With no current line there is nothing to apply an account to, so the picker isn't opened.
    if (row < 0)
        return;
    const int cuenta = Columna(ReceiptLine::kAccount);
    const int descripcion = Columna(ReceiptLine::kDescription);
    const std::optional<PropertyAccountPick> pick =
        selecCtaPredial::Pick(this, Rfc()->text(), Partidas()->Cell(row, cuenta).toString());
    // Without a pick the line keeps both its description and its account.
    if (!pick)
        return;
    Partidas()->SetCell(row, descripcion,
                        DescriptionWithReference(Partidas()->Cell(row, descripcion).toString(), *pick));
    Partidas()->SetCell(row, cuenta, pick->account);
    // The account cell's editor, open under the button, ends with the account picked.
    Partidas()->SetEditorText(pick->account);
}

void TFCapturaArre::RecalculaImportes()
{
    CalculaSubImpTot();
}

void TFCapturaArre::CargaDatosPropios()
{
    SetTotalCaption(QStringLiteral("Suma"), QStringLiteral("Renta"));
    SetTotalCaption(QStringLiteral("IVA"), QStringLiteral("I.V.A. "));
    // The parameter is only the starting rate. LimpiaPropios is not overridden here, so this class
    // does not put the rate back when the window is cleared.
    oMskPorIVA->SetValue(Parametros().number(QStringLiteral("CAP_DIR_IVA")));
}

QWidget* TFCapturaArre::FocoTasa() const
{
    return oMskPorIVA;
}

QString TFCapturaArre::LeyendaRetencion(bool ticked, const char* parameter, const QString& base) const
{
    // An unticked withholding shows no legend at all; only the ticked case uses the base text.
    return ticked ? ReceiptWindow::LeyendaRetencion(true, parameter, base) : QString();
}
