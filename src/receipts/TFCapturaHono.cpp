#include "receipts/TFCapturaHono.h"

#include "documents/CargaFormatosFR3.h"
#include "documents/PipelineEnvironment.h"
#include "documents/TFDatosAdicionales.h"
#include "platform/kit/Picture.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TMaskEdit.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

static_assert(TFCapturaHono::kSR == 8 && TFCapturaHono::kCveUni == 7, "nine columns, the S/R mark last");

TFCapturaHono::TFCapturaHono(QWidget* opener)
    : ReceiptWindow(opener, ReceiptKind::Fee,
                    QStringLiteral("Captura Directa de Recibos de Honorarios, Facturas y NC con retenciones"), kOption,
                    QStringLiteral("Únicamente de 12 a 13 caracteres sin espacios y sin el carácter '-' "))
{}

QString TFCapturaHono::TipoDocumento() const
{
    return oCbxTipo->Text();
}

void TFCapturaHono::CreaDocumento(QGridLayout* grid)
{
    QWidget* group = grid->parentWidget();
    oCbxTipo = new TComboBox(group);
    oCbxTipo->setObjectName(QStringLiteral("oCbxTipo"));
    oCbxTipo->SetItems({QStringLiteral("Honorarios"), QStringLiteral("Facturas"), QStringLiteral("Notas de Crédito")});
    SetLeaveHandler(oCbxTipo, [this] {
        CargaSeries();
        return true;
    });

    grid->addWidget(Etiqueta(QStringLiteral("Tipo"), group, "red"), 0, 0);
    grid->addWidget(oCbxTipo, 0, 1);
    grid->addWidget(Etiqueta(QStringLiteral("Fecha"), group, "red"), 0, 2);
    grid->addWidget(oDteFecha, 0, 3);
    setTabOrder(oCbxTipo, oDteFecha->LineEdit());
    ColocaIdentidad(grid);
}

void TFCapturaHono::AddButtons(QHBoxLayout* bar)
{
    AddButton(bar, "datosadicionales24", "Datos Adicionales", TitledToolTip(QStringLiteral("Datos Adicionales")),
              [this] { DatosAdicionales(); })
        ->setEnabled(false);
}

QList<ArrayColumn> TFCapturaHono::Columnas()
{
    ArrayColumn unidad = Column("Unidad", 70, CellEditor::Text, QStringLiteral("@!"));
    unidad.postEdit = [this](const QVariant& v) { GuardaUnidad(v); };
    ArrayColumn cantidad = Column("Cantidad", 70, CellEditor::Number, QStringLiteral("#######.##"));
    cantidad.postEdit = [this](const QVariant& v) { GuardaCantidad(v); };
    ArrayColumn sr = Column("S/R", 50, CellEditor::PickList);
    sr.pickList = {QString(), QStringLiteral("SI")};
    sr.postEdit = [this](const QVariant& v) { GuardaS_R_IVA(v); };
    return QList<ArrayColumn>{ColumnaCodigo(100), ColumnaDescripcion(300), unidad, cantidad} + ColumnasPrecioYClaves() + QList<ArrayColumn>{sr};
}

void TFCapturaHono::GuardaS_R_IVA(const QVariant& value)
{
    GuardaCelda(ReceiptLine::kExempt, value.toString());
}

void TFCapturaHono::GuardaMarca_S_R(const QVariant& value)
{
    GuardaS_R_IVA(value);
}

void TFCapturaHono::CargaDatosPropios()
{
    if (Parametros().flag(QStringLiteral("DATOS_ADICIONALES"))) {
        Boton(QStringLiteral("datosadicionales24"))->setEnabled(true);
        aDatosAdicionales = INICIADATOAADICIONALES(*Db());
    } else {
        aDatosAdicionales.clear();
    }
    SetTotalCaption(QStringLiteral("IVA"), QStringLiteral("I.V.A. ") + RateText(TasaIVA()));
}

void TFCapturaHono::LimpiaPropios()
{
    if (Parametros().flag(QStringLiteral("DATOS_ADICIONALES")))
        aDatosAdicionales = INICIADATOAADICIONALES(*Db());
}

QWidget* TFCapturaHono::FocoInicial() const
{
    return oCbxTipo;
}

void TFCapturaHono::DatosAdicionales()
{
    TFDatosAdicionales dialog(this);
    dialog.aDatosAdic = &aDatosAdicionales;
    dialog.ShowModal();
}
