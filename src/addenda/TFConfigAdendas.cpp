/*
 * Shows the field definitions of each addenda type on a tab of its own, with a grid for the rows
 * and a memo for the selected row's description. CreateForm makes a Page per type and OnInitialize
 * then opens a query for each and ties grid and memo to it. The toolbar actions work on the
 * selected tab through Current(), and tab order, m_pages order and type numbers have to agree for
 * that. Grids start read-only: PermiteEdicion opens the cells of a whole page, CambiDesc the
 * description of one row.
 */
#include "addenda/TFConfigAdendas.h"

#include <algorithm>

#include "addenda/AddendaDefinitions.h"
#include "addenda/AddendaTypes.h"
#include "addenda/TFAgregaDatoConfAdenda.h"
#include "addenda/TFRegistroRFC.h"
#include "addenda/TFSeccionesAdenda.h"
#include "foundation/TFVisorArchivo.h"
#include "platform/kit/FieldBinding.h"
#include "platform/kit/GridColumns.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/Paths.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/kit/TextCodec.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared by the toolbar's edit button and the description button of each page.
const QString kEditTip = QStringLiteral("Permite la Modificación de Datos en toda la Tabla");

}  // namespace

// What belongs to one tab. The page owns its query, while grid, memo and button belong to their Qt
// parent widget and are only pointed to. The query is null from CreateForm until CargaDatosBrowse
// has run for the page.
struct TFConfigAdendas::Page {
    AddendaType type;
    std::unique_ptr<TSQLQuery> query;
    QString queryName;
    TDBBrowse* grid = nullptr;
    QPlainTextEdit* memo = nullptr;
    QToolButton* descButton = nullptr;
    // True from the first click on the description button, which puts the row in edit mode, until
    // an Update is accepted.
    bool editingDescription = false;
};

TFConfigAdendas::TFConfigAdendas(QWidget* opener) : TForm(opener, FormKind::MdiChild) {}

TFConfigAdendas::~TFConfigAdendas() = default;

// The tab index is used directly as the index in m_pages. Before the tabs exist the answer is 1,
// the first type.
int TFConfigAdendas::nAdenda() const
{
    return oFolder1 ? m_pages.at(oFolder1->currentIndex())->type.number : 1;
}

QString TFConfigAdendas::cAdenda() const
{
    return oFolder1 ? m_pages.at(oFolder1->currentIndex())->type.caption : QString();
}

// Pages count from 1 in this and the next three accessors, so Grid(1) reads m_pages entry 0.
TDBBrowse* TFConfigAdendas::Grid(int page) const
{
    return m_pages.at(page - 1)->grid;
}
// The pointer is good until CargaDatosBrowse runs again for the page, because that call replaces
// the query.
TSQLQuery* TFConfigAdendas::Query(int page) const
{
    return m_pages.at(page - 1)->query.get();
}
QPlainTextEdit* TFConfigAdendas::Memo(int page) const
{
    return m_pages.at(page - 1)->memo;
}
QToolButton* TFConfigAdendas::DescriptionButton(int page) const
{
    return m_pages.at(page - 1)->descButton;
}

// Needs the tabs built and one selected; unlike nAdenda() it does not check for oFolder1.
TFConfigAdendas::Page& TFConfigAdendas::Current()
{
    return *m_pages.at(oFolder1->currentIndex());
}

void TFConfigAdendas::CreateForm()
{
    setWindowTitle(QStringLiteral("Configuración de Adendas"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeBanner(this, QStringLiteral("Configuración de Adendas")));

    layout->addLayout(MakeToolRow(
        this,
        {BitmapTool(QStringLiteral("oBtnSecciones"), QStringLiteral("secciones"),
                    QStringLiteral("Registro de Secciones"), [this] { SeccionesAdenda(); }),
         BitmapTool(QStringLiteral("oBtnRFC"), QStringLiteral("rfc"), QStringLiteral("Registro de R.F.C. del cliente"),
                    [this] { RegistroRFCAdendas(); }),
         BitmapTool(QStringLiteral("oBtnAgregar"), QStringLiteral("agregar"), QStringLiteral("Agrega una Nueva línea"),
                    [this] { AgregaLinea(); }),
         BitmapTool(QStringLiteral("oBtnEliminar"), QStringLiteral("eliminar"),
                    QStringLiteral("Elimina la línea seleccionada"), [this] { EliminaLinea(); }),
         BitmapTool(QStringLiteral("oBtnEditar"), QStringLiteral("editar"), kEditTip, [this] { PermiteEdicion(); }),
         BitmapTool(QStringLiteral("oBtnPlantilla"), QStringLiteral("plantilla"),
                    QStringLiteral("Muestra la Plantilla de la Adenda activa"), [this] { VerPlantillaAdenda(); })}));

    oFolder1 = new QTabWidget(this);
    oFolder1->setObjectName(QStringLiteral("oFolder1"));
    layout->addWidget(oFolder1, 1);
    // The names the program gives the parts of page n (1 to 3).
    struct PageNames {
        const char *page, *grid, *memo, *query;
    };
    static const PageNames kNames[] = {
        {"oFolderPage1", "oDBBrowse1", "oDBMemo1", "oSQLQuery1"},
        {"oFolderPage2", "oDBBrowse2", "oDBMemo2", "oSQLQuery2"},
        {"oFolderPage3", "oDBBrowse3", "oDBMemo3", "oSQLQuery3"},
    };
    for (const AddendaType& type : AddendaTypes()) {
        auto page = std::make_unique<Page>();
        page->type = type;
        const QString n = QString::number(type.number);
        // Type 2 takes the second row of names. The clamp keeps the index inside the three rows: a
        // type numbered 4 would share the object names of page 3.
        const PageNames& names = kNames[std::clamp(type.number, 1, 3) - 1];
        page->queryName = QString::fromLatin1(names.query);
        auto* widget = new QWidget(oFolder1);
        widget->setObjectName(QString::fromLatin1(names.page));
        auto* pageLayout = new QVBoxLayout(widget);
        page->grid = new TDBBrowse(widget);
        page->grid->setObjectName(QString::fromLatin1(names.grid));
        page->grid->verticalHeader()->setVisible(true);
        page->grid->setAlternatingRowColors(true);
        page->grid->setStyleSheet(QStringLiteral("alternate-background-color: silver;"));
        page->grid->SetFilterBarVisible(true);
        page->grid->SetSortable(type.number != 2);
        pageLayout->addWidget(page->grid, 1);
        auto* label = new QLabel(QStringLiteral("Descripción del Registro seleccionado"), widget);
        label->setStyleSheet(QStringLiteral("color: blue;"));
        pageLayout->addWidget(label);
        auto* memoRow = new QHBoxLayout;
        page->memo = new QPlainTextEdit(widget);
        page->memo->setObjectName(QString::fromLatin1(names.memo));
        page->memo->setMaximumHeight(90);
        memoRow->addWidget(page->memo, 1);
        // The type number makes the button's name differ per page, such as oBtnDescripcion2.
        page->descButton = MakeBitmapButton(widget, QStringLiteral("oBtnDescripcion") + n, QStringLiteral("editar"),
                                            TitledToolTip(kEditTip));
        connect(page->descButton, &QToolButton::clicked, this, &TFConfigAdendas::CambiDesc);
        memoRow->addWidget(page->descButton, 0, Qt::AlignTop);
        pageLayout->addLayout(memoRow);
        oFolder1->addTab(widget, type.caption);
        // Tab and page are added in the same turn of the loop, which keeps both indexes equal.
        // CargaDatosBrowse also takes number - 1 as the index, so AddendaTypes() has to list its
        // types as 1, 2, 3 in that order.
        m_pages.push_back(std::move(page));
    }

    QPushButton* salir =
        MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(salir, &QPushButton::clicked, this, &TFConfigAdendas::Salir);
    layout->addLayout(MakeButtonRow({salir}));
}

void TFConfigAdendas::OnInitialize()
{
    OptionGuard::Attach(this, kOption);
    // All three pages are loaded at once, not when their tab is first opened, so the actions find
    // a query whichever tab is selected.
    CargaDataBrowse1();
    CargaDatosBrowse2();
    CargaDatosBrowse3();
    oFolder1->setCurrentIndex(0);
}

void TFConfigAdendas::CargaDataBrowse1()
{
    CargaDatosBrowse(1);
}
void TFConfigAdendas::CargaDatosBrowse2()
{
    CargaDatosBrowse(2);
}
void TFConfigAdendas::CargaDatosBrowse3()
{
    CargaDatosBrowse(3);
}

// Opens the page's query anew, then gives the grid its columns and its rows, and binds the memo
// last. Numbers outside the existing pages are ignored. A second call for a page starts from a
// fresh query and makes its grid read-only again.
void TFConfigAdendas::CargaDatosBrowse(int number)
{
    if (number < 1 || number > int(m_pages.size()))
        return;
    Page& page = *m_pages.at(number - 1);
    page.query = std::make_unique<TSQLQuery>(AppData::Get().oDataSourceDatos.get(), AddendaDefinitions::FieldsPageSql(),
                                             AddendaDefinitions::Params(page.type.number));
    page.query->setObjectName(page.queryName);
    page.query->Open();
    const bool first = page.type.number == 1;
    QList<DBColumn> columns = {
        FieldColumn(QStringLiteral("Sección"), QStringLiteral("SECCION")),
        FieldColumn(QStringLiteral("Tipo"), QStringLiteral("TIPO")),
        FieldColumn(QStringLiteral("Etiqueta"), QStringLiteral("NOM_VARIABLE")),
        FieldColumn(QStringLiteral("Campo"), QStringLiteral("NOM_CAMPO")),
        FieldColumn(QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION")),
        FieldColumn(QStringLiteral("Dato"), QStringLiteral("DATOS")),
        FieldColumn(QStringLiteral("Por Defecto"), QStringLiteral("PORDEFECTO")),
        FieldColumn(QStringLiteral("T.Dato"), QStringLiteral("TIPODATO")),
        FieldColumn(QStringLiteral("Máscara"), QStringLiteral("MASCARA")),
        FieldColumn(QStringLiteral("Máscara Adenda"), QStringLiteral("MASCARA_ADENDA")),
        FieldColumn(QStringLiteral("Alineación"), QStringLiteral("ALINEACION")),
        FieldColumn(QStringLiteral("Anch.Col."), QStringLiteral("ANCHOCOLUMNA")),
        FieldColumn(QStringLiteral("T. Edición"), QStringLiteral("TIPOEDICION")),
        FieldColumn(QStringLiteral("Lista Valores Posibles"), QStringLiteral("LISTA_VALORES")),
        FieldColumn(QStringLiteral("Consulta de Extracción"), QStringLiteral("CONSULTA_EXTRACCION")),
        FieldColumn(QStringLiteral("Adenda"), QStringLiteral("ADENDA")).ReadOnly(),
        FieldColumn(QStringLiteral("id"), QStringLiteral("ID")).ReadOnly(),
    };
    // Index 9 is MASCARA_ADENDA, counting from SECCION as 0. A column inserted or removed ahead of
    // it shifts that index, and this line would then take away a different one.
    if (!first)
        columns.removeAt(9);  // only the first addenda shows its addenda picture
    page.grid->SetColumns(columns);
    page.grid->SetQuery(page.query.get());
    // Cells stay closed until PermiteEdicion gives the columns their editors.
    page.grid->SetEditable(false);
    CargaDesc(page);
}

// The page's memo shows the selected row's description.
void TFConfigAdendas::CargaDesc(Page& page)
{
    // The binding is made to the query object the page holds now, so it has to be repeated
    // whenever the page gets a new one.
    FieldBinding::Bind(page.memo, page.query.get(), QStringLiteral("DESCRIPCION"));
}

// Reads the grid's present columns, gives each an editor that suits its field and puts the changed
// list back before opening the grid. The cells stay editable until CargaDatosBrowse runs again for
// the page. Having no sections brings up a message but does not end the method: the section column
// then gets an empty list.
void TFConfigAdendas::PermiteEdicion()
{
    Page& page = Current();
    const QStringList sections =
        AddendaDefinitions(AppData::Get().oDataSourceDatos.get()).SectionNames(page.type.number);
    if (sections.isEmpty())
        MsgStop(QStringLiteral("NO Existen Secciones registradas"), QStringLiteral("Error..."));
    QList<DBColumn> columns;
    for (int c = 0; c < page.grid->ColumnCount(); ++c) {
        // This is a copy; the grid sees the change only through SetColumns below.
        DBColumn column = page.grid->Column(c);
        const QString f = column.field;
        auto pick = [&column](const QStringList& items) {
            column.editor = CellEditor::PickList;
            column.pickList = items;
        };
        // Fields with a fixed set of values get a list holding the stored codes, "O" and not "O -
        // Obligatorio" as in the dialog for new fields. The rest take plain text, except the
        // read-only ADENDA and ID, which keep the editor they had.
        if (f == QLatin1String("SECCION"))
            pick(sections);
        else if (f == QLatin1String("TIPO"))
            pick({QStringLiteral("O"), QStringLiteral("N")});
        else if (f == QLatin1String("TIPODATO"))
            pick({QStringLiteral("C"), QStringLiteral("N"), QStringLiteral("F")});
        else if (f == QLatin1String("ALINEACION"))
            pick(AlignmentNames());
        else if (f == QLatin1String("TIPOEDICION"))
            pick({QStringLiteral("beNONE"), QStringLiteral("beGET"), QStringLiteral("beGET_LISTBOX")});
        else if (!column.readOnly)
            column.editor = CellEditor::Text;
        columns << column;
    }
    page.grid->SetColumns(columns);
    page.grid->SetEditable(true);
}

// One button does both steps: the first click puts the selected row in edit mode, the next one
// stores it. editingDescription tells which of the two is due. With no rows there is nothing to
// describe, and the click does nothing.
void TFConfigAdendas::CambiDesc()
{
    Page& page = Current();
    if (page.query->RecordCount() == 0)
        return;
    if (!page.editingDescription) {
        // The state changes only after Edit succeeds; if it is refused, the button and the grid
        // stay as they are and the next click tries again.
        if (!page.query->Edit())
            return;
        page.editingDescription = true;
        // With the grid disabled the user cannot pick another row in it while this row's
        // description is being edited.
        page.grid->setEnabled(false);
        page.descButton->setToolTip(TitledToolTip(QStringLiteral("Impide editar la Descripción")));
        page.descButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
        page.memo->setFocus();
        return;
    }
    if (!page.query->Update()) {
        // Refused: what was typed stays in the memo and the row stays in edit mode.
        return;
    }
    // Reached only when the row was stored, so the grid opens again with no edit pending.
    page.editingDescription = false;
    page.grid->setEnabled(true);
    page.descButton->setToolTip(TitledToolTip(QStringLiteral("Permite editar los Descripción")));
    page.descButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
}

// The dialog appends through this page's own query, which it borrows and which outlives it, since
// the dialog ends with this method. Its result is not looked at: the rows are read again after a
// cancelled entry as well.
void TFConfigAdendas::AgregaLinea()
{
    Page& page = Current();
    TFAgregaDatoConfAdenda dialog(this);
    dialog.nAdenda = page.type.number;
    dialog.cAdenda = page.type.caption;
    dialog.oSQL = page.query.get();
    dialog.ShowModal();
    page.query->Requery();
}

// Nothing is asked when the page is empty or has no current row. The question is handed to the
// grid beforehand, and DeleteCurrent is the call that starts the deletion.
void TFConfigAdendas::EliminaLinea()
{
    Page& page = Current();
    if (page.query->RecordCount() == 0 || page.query->RecNo() < 0)
        return;
    page.grid->SetBeforeDelete([] {
        return MsgYesNo(QStringLiteral("Desea eliminar la línea seleccionada"), QStringLiteral("Cuidado..."), false);
    });
    page.grid->DeleteCurrent();
}

void TFConfigAdendas::VerPlantillaAdenda()
{
    QFile file(ResolvePath(Current().type.templatePath));
    // A template that exists but cannot be opened gives the same message as a missing one.
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        MsgStop(QStringLiteral("NO Existe la Plantilla") + MissingTemplateHint(Current().type.templatePath),
                QStringLiteral("Error..."));
        return;
    }
    TFVisorArchivo viewer(this);
    viewer.cTitulo = Current().type.caption;
    // The file is read whole as bytes and turned into text before the viewer opens; the viewer
    // gets that text and not the file.
    viewer.cTexto = DecodeDatabaseText(file.readAll());
    viewer.ShowModal();
}

// The window passes itself as the opener because AddendaListDialog takes the addenda's number and
// caption from it. Lists already given to the section column are copies, so sections changed here
// appear in them only after PermiteEdicion is run again.
void TFConfigAdendas::SeccionesAdenda()
{
    TFSeccionesAdenda dialog(this);
    dialog.ShowModal();
}

// Works on the selected tab's addenda in the same way, through the opener; the page's own query is
// not read again afterwards.
void TFConfigAdendas::RegistroRFCAdendas()
{
    TFRegistroRFC dialog(this);
    dialog.ShowModal();
}

void TFConfigAdendas::Salir()
{
    Close();
}
