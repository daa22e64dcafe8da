/*
 * Lists the companies of CFDI.ini in a grid where they can be added, renamed and removed. The file
 * is changed by company number, and the grid follows. cEmpresa carries the stored name of the
 * current row: DBBrowse1Change() sets it on each row change, and GuardaNombre() compares an edited
 * name with it and restores the cell from it.
 */
#include "shell/TFGestionEmpresas.h"

#include "platform/kit/Bitmaps.h"
#include "platform/kit/GridColumns.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/WindowParts.h"
#include "shell/Login.h"
#include "shell/TFAgregarEmpresa.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Column positions; they must agree with the order in SetColumns() and with the cells built in
// CargaEmpresas() and AddRow().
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
    QList<QToolButton*> tools;
    layout->addLayout(MakeToolRow(
        this,
        {{QStringLiteral("oBtnAgregar"), Bitmap(QStringLiteral("agregar")),
          TitledToolTip(QStringLiteral("Agrega una Nueva Empresa"), title), [this] { AgregaEmpresa(); },
          QStringLiteral("Agregar")},
         {QStringLiteral("oBtnEliminar"), Bitmap(QStringLiteral("emiminar")),
          TitledToolTip(QStringLiteral("Elimina la Empresa seleccionada"), title), [this] { EliminaEmpresa(); },
          QStringLiteral("Eliminar")},
         {QStringLiteral("oBtnEditar"), Bitmap(QStringLiteral("editar")),
          TitledToolTip(QStringLiteral("Editar"), title), [this] { EditarEmpresa(); }, QStringLiteral("Editar")}},
        &tools));
    // The indices follow the order of the entries above; moving a button there means changing them
    // here.
    oBtnAgregar = tools[0];
    oBtnEliminar = tools[1];
    oBtnEditar = tools[2];

    oBrowse1 = new TArrayBrowse(this);
    oBrowse1->setObjectName(QStringLiteral("oBrowse1"));
    oBrowse1->setAlternatingRowColors(true);
    oBrowse1->setSelectionBehavior(QAbstractItemView::SelectRows);
    oBrowse1->SetColumns({CellColumn(QStringLiteral("Núm.")).Width(50),
                          CellColumn(QStringLiteral("Empresa")).Width(320).PostEdit([this](const QVariant& value) {
                              GuardaNombre(value);
                          }),
                          CellColumn(QStringLiteral("Base de Datos")).Width(320)});
    // Connected before CargaEmpresas(), so the first selection is followed as well. The selection
    // model belongs to the view's current model; setting another model would need a new
    // connection.
    connect(oBrowse1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFGestionEmpresas::DBBrowse1Change);
    layout->addWidget(oBrowse1, 1);

    oBtnSalir = MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(oBtnSalir, &QPushButton::clicked, this, &TFGestionEmpresas::Salir);
    layout->addLayout(MakeButtonRow({oBtnSalir}));

    CargaEmpresas();
}

void TFGestionEmpresas::OnInitialize()
{
    // Keeps this window's option disabled in the main window while it is open, so no second
    // instance is started from there.
    OptionGuard::Attach(this, kOption);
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
    // Set directly, so it is right whether or not filling the grid reports a row change; with no
    // companies it becomes empty.
    cEmpresa = rows.isEmpty() ? QString() : rows.first().name;
    oBrowse1->SetArray(cells);
    if (!cells.isEmpty())
        oBrowse1->SetCurrent(0, kName);
}

// Reads the grid and not aEmpresas and aBases, which are filled on load only: later additions,
// renames and removals reach the grid alone.
QList<CompanyRow> TFGestionEmpresas::Rows() const
{
    QList<CompanyRow> rows;
    // value() gives an invalid QVariant for a missing cell, so a short row yields empty strings
    // instead of an access out of range.
    for (const QVariantList& cells : oBrowse1->Array())
        rows.append({cells.value(kNumber).toString(), cells.value(kName).toString(), cells.value(kPath).toString()});
    return rows;
}

// Changes the grid only; TFAgregarEmpresa calls it once CreateCompany() has succeeded.
void TFGestionEmpresas::AddRow(const CompanyRow& row)
{
    oBrowse1->AppendRow({row.number, row.name, row.path});
}

void TFGestionEmpresas::DBBrowse1Change()
{
    const int row = oBrowse1->CurrentRow();
    // With no current row, as after the last company is removed, the name is cleared so that no
    // old one lingers.
    cEmpresa = row >= 0 ? oBrowse1->Cell(row, kName).toString().trimmed() : QString();
}

void TFGestionEmpresas::EditarEmpresa()
{
    // Gives the whole name column a text editor, not just the current row; it does not open the
    // cell, and nothing here switches it back.
    oBrowse1->Column(kName).editor = CellEditor::Text;
}

void TFGestionEmpresas::GuardaNombre(const QVariant& value)
{
    const int row = oBrowse1->CurrentRow();
    if (row < 0)
        return;
    const QString name = value.toString();
    oBrowse1->SetCell(row, kName, name);
    // cEmpresa still holds the name from before the edit, so leaving the cell unchanged ends here
    // without a question.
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
    if (!MsgYesNo(QStringLiteral("Se ha cambiado el nombre de la empresa No: ") + number +
                      QStringLiteral("\r\n ¿Desea aplicar cambios?"),
                  QStringLiteral("Editar"), true))
        return;
    // Follows the file only when the rename succeeded. Trimmed just as in DBBrowse1Change(), so
    // the next comparison uses the same form.
    if (RenameCompany(CfdiIniPath(), number, name))
        cEmpresa = name.trimmed();
}

void TFGestionEmpresas::EliminaEmpresa()
{
    const int row = oBrowse1->CurrentRow();
    if (row < 0)
        return;
    // The number identifies the company for RemoveCompany(); the name and path only tell the user
    // what is about to go.
    const QString number = oBrowse1->Cell(row, kNumber).toString();
    const QString name = oBrowse1->Cell(row, kName).toString();
    const QString path = oBrowse1->Cell(row, kPath).toString();
    if (!MsgYesNo(QStringLiteral("Seguro que desea Eliminar la\r\nEmpresa ") + name +
                      QStringLiteral("\r\nBase de Datos ") + path +
                      QStringLiteral("\r\n\r\nSe recomienda hacer un respaldo antes de ejecutar esta acción"),
                  QStringLiteral("Cuidado..."), false))
        return;
    // The grid row goes only after the file entry has; a failed removal leaves the company listed.
    if (!RemoveCompany(CfdiIniPath(), number))
        return;
    oBrowse1->DeleteRow(row);
    // Called by hand because the row index may not change: after row 1 of three is deleted, the
    // former row 2 takes its place at index 1, and cEmpresa must take that company's name.
    DBBrowse1Change();
}

void TFGestionEmpresas::AgregaEmpresa()
{
    // The dialog adds its row through AddRow() before it closes, so the list needs no reload
    // afterwards.
    TFAgregarEmpresa dialog(this);
    dialog.ShowModal();
}

void TFGestionEmpresas::Salir()
{
    Close();
}
