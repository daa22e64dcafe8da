/*
 * Lists the template catalogue in a grid and lets the user add, delete and preview entries. One
 * query, owned by the window, feeds the grid, supplies the current row to the buttons and is lent
 * to the window that adds a row. CargaDatos must have created it before the handlers run, as they
 * use it unchecked. Adding and deleting both end in a requery, so the grid follows the table.
 */
#include "reports/TFDisenaDocu.h"

#include "documents/TFVisualizaPDF.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/kit/WindowParts.h"
#include "reports/TFAgregaFormaFR3.h"
#include "reports/TemplateCatalog.h"
#include "shell/AppData.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Ties editing to two settings that must agree: an editable column is not read-only and has a text
// editor, a fixed one is read-only and has none. Headers are decoded as UTF-8 for their accents,
// while field names are plain ASCII.
DBColumn Column(const char* header, const char* field, int width, bool editable)
{
    DBColumn c;
    c.header = QString::fromUtf8(header);
    c.field = QString::fromLatin1(field);
    c.width = width;
    c.readOnly = !editable;
    c.editor = editable ? CellEditor::Text : CellEditor::None;
    return c;
}

}  // namespace

TFDisenaDocu::TFDisenaDocu(QWidget* opener) : TForm(opener, FormKind::MdiChild) {}

// Defined here, where SQLQuery.h is included, because the header only forward-declares TSQLQuery
// and unique_ptr needs the complete type to delete it.
TFDisenaDocu::~TFDisenaDocu() = default;

void TFDisenaDocu::CreateForm()
{
    setWindowTitle(QStringLiteral("Diseñador de Reportes y Documentos imprimibles"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeBanner(this, QStringLiteral("Diseñador de Reportes y Documentos imprimibles")));
    // The caption names a tool whose image the desktop theme lacks, so that no button is blank.
    struct Tool {
        const char *name, *bitmap, *caption, *tip, *title;
        void (TFDisenaDocu::*run)();
    };
    // Each entry pairs a button with the method it runs, so a new tool needs only a new line here.
    // The loop decodes tips, titles and captions as UTF-8, since they may hold accents.
    const Tool tools[] = {
        {"oBtnAgregar", "agregar", "Agregar", "Agrega una Nueva linea", "Información", &TFDisenaDocu::AgregaFormaFR3},
        {"oBtnEliminar", "emiminar", "Eliminar", "Elimina la linea seleccionada", "Información",
         &TFDisenaDocu::EliminaSeleccion},
        {"oBtnMuestra", "form_red24", "Muestra", "Visualización del Formato predefinido.", "Información...",
         &TFDisenaDocu::EditarForma},
    };
    auto* row = new QHBoxLayout;
    for (const Tool& t : tools) {
        QToolButton* b = MakeBitmapButton(this, QString::fromLatin1(t.name), QString::fromLatin1(t.bitmap),
                                          TitledToolTip(QString::fromUtf8(t.tip), QString::fromUtf8(t.title)),
                                          QString::fromUtf8(t.caption));
        connect(b, &QToolButton::clicked, this, t.run);
        row->addWidget(b);
    }
    row->addStretch();
    layout->addLayout(row);
    oDBBrowse1 = new TDBBrowse(this);
    oDBBrowse1->setObjectName(QStringLiteral("oDBBrowse1"));
    oDBBrowse1->verticalHeader()->setVisible(true);
    oDBBrowse1->setAlternatingRowColors(true);
    oDBBrowse1->setStyleSheet(QStringLiteral("alternate-background-color: silver;"));
    layout->addWidget(oDBBrowse1, 1);
    auto* bottom = new QHBoxLayout;
    QPushButton* salir =
        MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(salir, &QPushButton::clicked, this, &TFDisenaDocu::Salir);
    bottom->addStretch();
    bottom->addWidget(salir);
    layout->addLayout(bottom);
}

void TFDisenaDocu::OnInitialize()
{
    CargaDatos();
}

void TFDisenaDocu::CargaDatos()
{
    OptionGuard::Attach(this, kOption);
    // The window keeps ownership of the query; the grid and the add window receive plain pointers,
    // so replacing m_query means giving the grid the new one.
    m_query = std::make_unique<TSQLQuery>(AppData::Get().oDataSourceDatos.get(), TemplateCatalog::ListSql());
    m_query->Open();
    oDBBrowse1->SetColumns({Column("Documento", "NOMBREDOCUMENTO", 155, false),
                            Column("Formato Común", "PLANTILLA", 171, false),
                            Column("Formato para Pedimentos", "PLANTILLA_PED", 167, false),
                            Column("Descripción", "DESCRIPCION", 295, true)});
    oDBBrowse1->SetQuery(m_query.get());
    // Editing is switched on for the whole grid, yet only DESCRIPCION accepts it, as the other
    // columns are built read-only.
    oDBBrowse1->SetEditable(true);
}

void TFDisenaDocu::AgregaFormaFR3()
{
    // The add window lives on the stack and ShowModal blocks until it closes, so the borrowed
    // query outlives its use. The requery runs whatever the result, even after a cancelled entry.
    TFAgregaFormaFR3 window(this);
    window.oSQL = m_query.get();
    window.ShowModal();
    m_query->Requery();
}

void TFDisenaDocu::EliminaSeleccion()
{
    // Record numbers start at 0, so a negative one means that no row is current.
    if (m_query->RecordCount() == 0 || m_query->RecNo() < 0)
        return;
    const QString name = m_query->FieldGet(QStringLiteral("PLANTILLA")).toString();
    // The question is installed as the grid's check before deletion, and its answer decides
    // whether the row goes. The name is captured by value because the function is kept by the grid
    // beyond this call; it is replaced on each call, so it names the row now selected.
    oDBBrowse1->SetBeforeDelete([name] {
        return MsgYesNo(QStringLiteral("Desea eliminar la Plantilla ") + name +
                            QStringLiteral("\r\n\r\n(Proceso irreversible)"),
                        QStringLiteral("Cuidado..."), false);
    });
    oDBBrowse1->DeleteCurrent();
    m_query->Requery();
}

void TFDisenaDocu::EditarForma()
{
    if (m_query->RecordCount() == 0 || m_query->RecNo() < 0)
        return;
    TFVisualizaPDF view(this);
    // The sample is looked up by the DOCUMENTO code, not by the row's own template, so rows of the
    // same type show the same PDF.
    view.cNombreArchivo = TemplateCatalog::SamplePdf(m_query->FieldGet(QStringLiteral("DOCUMENTO")).toString());
    view.ShowModal();
}

void TFDisenaDocu::Salir()
{
    Close();
}
