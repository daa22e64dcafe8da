#include "shell/TFGestionEmpresas.h"

#include "platform/kit/MessageService.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/TArrayBrowse.h"
#include "shell/AccesoUsuario.h"
#include "shell/AdminWidgets.h"
#include "shell/TFAgregarEmpresa.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr OptionRef kLauncher{5, 9};
constexpr int kNumber = 0;
constexpr int kName = 1;
constexpr int kPath = 2;

}  // namespace

TFGestionEmpresas::TFGestionEmpresas(QWidget* opener) : TForm(opener, FormKind::MdiChild) {}

void TFGestionEmpresas::CreateForm()
{
    setWindowTitle(QStringLiteral("Gestión de Empresas"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeBanner(this, QStringLiteral("Gestión de Empresas")));

    const QString title = QStringLiteral("Información");
    oBtnAgregar = MakeBitmapButton(this, QStringLiteral("oBtnAgregar"), QStringLiteral("agregar"),
                                   TitledToolTip(QStringLiteral("Agrega una Nueva Empresa"), title), QStringLiteral("Agregar"));
    oBtnEliminar = MakeBitmapButton(this, QStringLiteral("oBtnEliminar"), QStringLiteral("emiminar"),
                                    TitledToolTip(QStringLiteral("Elimina la Empresa seleccionada"), title), QStringLiteral("Eliminar"));
    oBtnEditar = MakeBitmapButton(this, QStringLiteral("oBtnEditar"), QStringLiteral("editar"),
                                  TitledToolTip(QStringLiteral("Editar"), title), QStringLiteral("Editar"));
    connect(oBtnAgregar, &QToolButton::clicked, this, &TFGestionEmpresas::AgregaEmpresa);
    connect(oBtnEliminar, &QToolButton::clicked, this, &TFGestionEmpresas::EliminaEmpresa);
    connect(oBtnEditar, &QToolButton::clicked, this, &TFGestionEmpresas::EditarEmpresa);
    auto* tools = new QHBoxLayout;
    for (QToolButton* b : {oBtnAgregar, oBtnEliminar, oBtnEditar})
        tools->addWidget(b);
    tools->addStretch();
    layout->addLayout(tools);

    oBrowse1 = new TArrayBrowse(this);
    oBrowse1->setObjectName(QStringLiteral("oBrowse1"));
    oBrowse1->setAlternatingRowColors(true);
    oBrowse1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ArrayColumn number;
    number.header = QStringLiteral("Núm.");
    number.width = 50;
    ArrayColumn name;
    name.header = QStringLiteral("Empresa");
    name.width = 320;
    name.postEdit = [this](const QVariant& value) { GuardaNombre(value); };
    ArrayColumn path;
    path.header = QStringLiteral("Base de Datos");
    path.width = 320;
    oBrowse1->SetColumns({number, name, path});
    connect(oBrowse1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFGestionEmpresas::DBBrowse1Change);
    layout->addWidget(oBrowse1, 1);

    oBtnSalir = MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(oBtnSalir, &QPushButton::clicked, this, &TFGestionEmpresas::Salir);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(oBtnSalir);
    layout->addLayout(bottom);

    CargaEmpresas();
}

void TFGestionEmpresas::OnInitialize()
{
    OptionGuard::Attach(this, kLauncher);
}

void TFGestionEmpresas::CargaEmpresas()
{
    const QList<CompanyRow> rows = LoadCompanyRows(CfdiIniPath());
    aEmpresas.clear();
    aBases.clear();
    QList<QVariantList> cells;
    for (const CompanyRow& row : rows) {
        aEmpresas << row.name;
        aBases << row.path;
        cells.append({row.number, row.name, row.path});
    }
    cEmpresa = rows.isEmpty() ? QString() : rows.first().name;
    oBrowse1->SetArray(cells);
    if (!cells.isEmpty())
        oBrowse1->SetCurrent(0, kName);
}

QList<CompanyRow> TFGestionEmpresas::Rows() const
{
    QList<CompanyRow> rows;
    for (const QVariantList& cells : oBrowse1->Array())
        rows.append({cells.value(kNumber).toString(), cells.value(kName).toString(), cells.value(kPath).toString()});
    return rows;
}

void TFGestionEmpresas::AddRow(const CompanyRow& row)
{
    oBrowse1->AppendRow({row.number, row.name, row.path});
}

void TFGestionEmpresas::DBBrowse1Change()
{
    const int row = oBrowse1->CurrentRow();
    cEmpresa = row >= 0 ? oBrowse1->Cell(row, kName).toString().trimmed() : QString();
}

void TFGestionEmpresas::EditarEmpresa()
{
    oBrowse1->Column(kName).editor = CellEditor::Text;
}

void TFGestionEmpresas::GuardaNombre(const QVariant& value)
{
    const int row = oBrowse1->CurrentRow();
    if (row < 0)
        return;
    const QString name = value.toString();
    oBrowse1->SetCell(row, kName, name);
    if (name == cEmpresa)
        return;
    const QString number = oBrowse1->Cell(row, kNumber).toString();
    // A name of several lines or one that another company has is refused before the question,
    // and the cell shows the stored name again.
    if (const QString refusal = CompanyNameRefusal(CfdiIniPath(), name, number); !refusal.isEmpty()) {
        MsgStop(refusal, QStringLiteral("Error..."));
        oBrowse1->SetCell(row, kName, cEmpresa);
        return;
    }
    if (!MsgYesNo(QStringLiteral("Se a cambiado el nombre de la empresa No: ") + number
                      + QStringLiteral("\r\n ¿Desea aplicar cambios?"),
                  QStringLiteral("Editar"), true))
        return;
    if (RenameCompany(CfdiIniPath(), number, name))
        cEmpresa = name.trimmed();
}

void TFGestionEmpresas::EliminaEmpresa()
{
    const int row = oBrowse1->CurrentRow();
    if (row < 0)
        return;
    const QString number = oBrowse1->Cell(row, kNumber).toString();
    const QString name = oBrowse1->Cell(row, kName).toString();
    const QString path = oBrowse1->Cell(row, kPath).toString();
    if (!MsgYesNo(QStringLiteral("Seguro que desa Eliminar la\r\nEmpresa ") + name
                      + QStringLiteral("\r\nBase de Datos ") + path
                      + QStringLiteral("\r\n\r\nSe recomienda hacer un respaldo antes de ejecutar esta accion"),
                  QStringLiteral("Cuidado..."), false))
        return;
    if (!RemoveCompany(CfdiIniPath(), number))
        return;
    oBrowse1->DeleteRow(row);
    DBBrowse1Change();
}

void TFGestionEmpresas::AgregaEmpresa()
{
    TFAgregarEmpresa dialog(this);
    dialog.ShowModal();
}

void TFGestionEmpresas::Salir()
{
    Close();
}
