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

static_assert(int(TFCapturaArre::kCveUni) == int(ReceiptLine::kUnitKey),
              "the lease grid shows the line fields in order");

TFCapturaArre::TFCapturaArre(QWidget* opener)
    : ReceiptWindow(opener, ReceiptKind::Lease, QStringLiteral("Captura Directa de Recibos de Arrendamiento"), kOption)
{}

QString TFCapturaArre::TipoDocumento() const
{
    return QStringLiteral("Arrendamiento");
}

Decimal TFCapturaArre::TasaIVA() const
{
    return oMskPorIVA->Value();
}

QVariantList TFCapturaArre::NuevaPartida() const
{
    return {QString(),
            QString(),
            QString(),
            QString(),
            QVariant::fromValue(Decimal(1)),
            QVariant::fromValue(Decimal(0)),
            QVariant::fromValue(Decimal(0)),
            QString(),
            QString()};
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
    ArrayColumn codigo = Column("Equivalencia", 90, CellEditor::TextButton);
    codigo.onButton = [this] { BuscaArticulo(); };
    codigo.postEdit = [this](const QVariant& v) { GuardaCodigo(v); };
    ArrayColumn descripcion = Column("Descripción", 200, CellEditor::Text, QStringLiteral("@!"));
    descripcion.postEdit = [this](const QVariant& v) { GuardaDescripcion(v); };
    ArrayColumn predial = Column("Cuenta Predial", 110, CellEditor::TextButton);
    predial.onButton = [this] { capturaCtaPredial(); };
    predial.postEdit = [this](const QVariant& v) { GuardaPredial(v); };
    ArrayColumn unidad = Column("Unidad", 60, CellEditor::Text);
    unidad.postEdit = [this](const QVariant& v) { GuardaUnidadArre(v); };
    ArrayColumn cantidad = Column("Cant.", 50, CellEditor::Number, QStringLiteral("#######"));
    cantidad.postEdit = [this](const QVariant& v) { GuardaCantidad(v); };
    return QList<ArrayColumn>{codigo, descripcion, predial, unidad, cantidad} + ColumnasPrecioYClaves();
}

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
    if (row < 0)
        return;
    const std::optional<PropertyAccountPick> pick =
        selecCtaPredial::Pick(this, Rfc()->text(), Partidas()->Cell(row, kCuentaPredial).toString());
    if (!pick)
        return;
    Partidas()->SetCell(row, kDescripcion,
                        DescriptionWithReference(Partidas()->Cell(row, kDescripcion).toString(), *pick));
    Partidas()->SetCell(row, kCuentaPredial, pick->account);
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
    oMskPorIVA->SetValue(Parametros().number(QStringLiteral("CAP_DIR_IVA")));
}

QWidget* TFCapturaArre::FocoInicial() const
{
    return oDteFecha->LineEdit();
}

QWidget* TFCapturaArre::FocoTasa() const
{
    return oMskPorIVA;
}

QString TFCapturaArre::ReglaRfc() const
{
    return QStringLiteral("Únicamente de 12 a 13 caracteres");
}

QString TFCapturaArre::LeyendaRetencion(bool ticked, const char* parameter, const QString& base) const
{
    return ticked ? ReceiptWindow::LeyendaRetencion(true, parameter, base) : QString();
}
