/*
 * Shows label and value pairs in a two-column grid and writes each edited value straight into the
 * caller's list. The caller must set aDatosAdic before the form is created, and keep the list
 * alive and in the same order while the dialog is open, because a grid row is used as an index
 * into it. With no list the grid is simply empty.
 */
#include "documents/TFDatosAdicionales.h"

#include "platform/kit/Bitmaps.h"
#include "platform/kit/GridColumns.h"
#include "platform/kit/TArrayBrowse.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFDatosAdicionales::TFDatosAdicionales(QWidget* opener) : TForm(opener, FormKind::Modal) {}

void TFDatosAdicionales::CreateForm()
{
    setWindowTitle(QStringLiteral("Datos Adicionales"));
    resize(520, 360);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Capture su Información..."), this));

    oBrowse = new TArrayBrowse(this);
    oBrowse->setObjectName(QStringLiteral("oBrowse"));
    oBrowse->SetColumns({CellColumn(QStringLiteral("Etiquetas")).Width(180),
                         CellColumn(QStringLiteral("Introduzca sus Datos"))
                             .Width(280)
                             .Edit(CellEditor::Text)
                             .PostEdit([this](const QVariant& typed) {
                                 const int row = oBrowse->CurrentRow();
                                 // Guards against no current row, no list, or a list now shorter
                                 // than the grid.
                                 if (row < 0 || !aDatosAdic || row >= aDatosAdic->size())
                                     return;
                                 (*aDatosAdic)[row].second = typed.toString();
                                 // The list is updated first, then the cell is set to show the
                                 // same text.
                                 oBrowse->SetCell(row, 1, typed.toString());
                             })});
    oBrowse->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: #f0f0f0; }"));
    oBrowse->horizontalHeader()->setStretchLastSection(true);
    QList<QVariantList> rows;
    if (aDatosAdic)
        for (const auto& [caption, text] : *aDatosAdic)
            rows.append({caption, text});
    oBrowse->SetArray(rows);
    // Starts on the first value, ready to edit; an empty grid has no cell to select.
    if (!rows.isEmpty())
        oBrowse->SetCurrent(0, 1);
    // Only values are edited: the selection never rests on a label.
    connect(oBrowse->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // SetCurrent raises this signal again, but with column 1, so the second call does nothing
        // and there is no loop.
        if (current.isValid() && current.column() == 0)
            oBrowse->SetCurrent(oBrowse->CurrentRow(), 1);
    });
    layout->addWidget(oBrowse, 1);

    auto* bottom = new QHBoxLayout;
    auto* hint = new QLabel(QStringLiteral("Use <ENTER> o <Doble Click Izquierdo> para editar los datos"), this);
    hint->setStyleSheet(QStringLiteral("color: blue"));
    bottom->addWidget(hint, 1);
    auto* salir = new QPushButton(Bitmap(QStringLiteral("salir")), QStringLiteral("&Salir"), this);
    salir->setObjectName(QStringLiteral("oBtnSalir"));
    connect(salir, &QPushButton::clicked, this, &TForm::Close);
    bottom->addWidget(salir);
    layout->addLayout(bottom);
}
