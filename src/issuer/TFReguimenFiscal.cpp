/*
 * Shows the fiscal regimes in a grid whose regime column can be typed in, while the document type
 * stays fixed. CreateForm builds the empty grid and CargaDatos then gives it columns and a query,
 * so the grid must exist before the data is loaded.
 */
#include "issuer/TFReguimenFiscal.h"

#include "issuer/RegimeLookup.h"
#include "platform/kit/GridColumns.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"
#include "shell/AppData.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

TFReguimenFiscal::TFReguimenFiscal(QWidget* opener) : TForm(opener, FormKind::Modal) {}

// Defined here, where TSQLQuery is a complete type; the header merely declares it, and the
// unique_ptr member could not delete it there.
TFReguimenFiscal::~TFReguimenFiscal() = default;

void TFReguimenFiscal::CreateForm()
{
    setWindowTitle(QStringLiteral("Regímenes Fiscales"));
    setWindowFlag(Qt::Tool, true);
    resize(560, 300);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Le recordamos que usted debe capturar todos los Regímenes "
                                            "Fiscales que maneje por Tipo de Documento"),
                             this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
    oDBBrowse1 = new TDBBrowse(this);
    oDBBrowse1->setObjectName(QStringLiteral("oDBBrowse1"));
    oDBBrowse1->verticalHeader()->setVisible(true);  // the record selector
    oDBBrowse1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(oDBBrowse1);
}

void TFReguimenFiscal::OnInitialize()
{
    CargaDatos();
}

void TFReguimenFiscal::CargaDatos()
{
    // The form owns the query and the grid receives a plain pointer to it, so m_query must not be
    // reset or replaced while the grid still uses it.
    m_query = RegimesQuery(AppData::Get().oDataSourceDatos.get());
    // "Régimen" is edited in place (each confirmed cell edit writes its row).
    oDBBrowse1->SetColumns(
        {FieldColumn(QStringLiteral("Régimen"), QStringLiteral("REGIMEN"))
             .Edit(CellEditor::Text)
             .Align(Qt::AlignLeft | Qt::AlignVCenter),
         FieldColumn(QStringLiteral("Tipo de Documento"), QStringLiteral("TIPODOCUMENTO")).ReadOnly()});
    oDBBrowse1->SetQuery(m_query.get());
    oDBBrowse1->SetEditable(true);
    // Comes after SetQuery because the widths are measured from the cells' contents.
    oDBBrowse1->resizeColumnsToContents();
}
