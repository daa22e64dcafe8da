/*
 * Shows five catalogues as tabs, each with its own query and grid, and runs add, edit, delete and
 * print on the tab in front. The page index ties everything together: it selects the row of
 * kPages, the columns, the statement, and the entries of m_queries and m_grids. CreateForm builds
 * the grids first and then loads each page through CargaPagina, which creates the query and binds
 * the grid to it. Record dialogs and deletion work on that same page query, so they depend on its
 * current row.
 */
#include "catalogs/TFCatalogos.h"

#include "catalogs/CatalogLists.h"
#include "catalogs/CatalogQueries.h"
#include "catalogs/RecordForm.h"
#include "catalogs/TFAgregaArticulo.h"
#include "catalogs/TFAgregaBanco.h"
#include "catalogs/TFAgregaCatSAT.h"
#include "catalogs/TFAgregaCliente.h"
#include "catalogs/TFAgregaCuentaPredial.h"
#include "platform/kit/GridColumns.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/kit/WindowParts.h"
#include "platform/report/frReportManager.h"
#include "shell/AppData.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// What differs between pages besides columns and statement.
struct PageSpec {
    const char* caption;
    // Names the template file (Clientes.fr3) and also the dataset that ImprimirLista removes from
    // the report afterwards.
    const char* listName;
    // Handed to the report request, so it has to suit the query printed for that page.
    ListFieldGetter getter;
    bool sortable;
};

// Indexed by page number, so the rows must stay in the order of the page constants. A missing row
// would compile and leave null pointers in its place.
const PageSpec kPages[TFCatalogos::PageCount] = {
    {"&Clientes", "Clientes", DATACLIENTES, true},
    {"&Artículos", "Articulos", DATAARTICULOS, false},
    {"Cuentas &Prediales", "CuentPre", DATACUENTASPRE, false},
    {"Bancos", "Bancos", DATABANCOS, true},
    {"Catálogos SAT", "CatalogoSAT", DATASAT, true},
};

// Chooses the grid columns of a page; the field names must be among those its statement in PageSql
// returns.
QList<DBColumn> PageColumns(int page)
{
    switch (page) {
    case TFCatalogos::Clientes:
        return {FieldColumn("Equivalencia", "EQUIVALENCIA"), FieldColumn("R.F.C.", "RFC"),
                FieldColumn("Nombre", "NOMBRE")};
    // The line breaks in two captions give headings of two lines. The price picture is as wide as
    // the largest price the article dialog takes, 9,999,999.99.
    case TFCatalogos::Articulos:
        return {FieldColumn("Equivalencia", "EQUIVALENCIA"),
                FieldColumn("Clave\nProdServ", "CLPRSAT"),
                FieldColumn("Descripción", "DESCRIPCION"),
                FieldColumn("Unidad", "UNIDAD"),
                FieldColumn("Clave\nUnidad", "CLUNSAT"),
                FieldColumn("Precio", "PRECIO").Picture("9,999,999.99").Align(Qt::AlignRight | Qt::AlignVCenter)};
    // NOMBRE is read-only because the name belongs to the customer; the account dialog does not
    // save it either.
    case TFCatalogos::CuentasPrediales:
        return {FieldColumn("R.F.C.", "RFC"), FieldColumn("Nombre", "NOMBRE").ReadOnly(),
                FieldColumn("Referencia", "REFERENCIA"), FieldColumn("Cuenta predial", "CUENTA_PREDIAL")};
    case TFCatalogos::Bancos:
        return {FieldColumn("Equivalencia", "CLAVE"), FieldColumn("Nombre", "NOMCORTO")};
    // The SAT page, and whatever index has no case of its own.
    default:
        return {FieldColumn("Clave", "CLAVE"), FieldColumn("Descripción", "DESCRIPCION")};
    }
}

// The SAT statement is the one that needs a parameter, which CargaPagina supplies.
QString PageSql(int page)
{
    switch (page) {
    case TFCatalogos::Clientes:
        return QString::fromLatin1(kClientesSql);
    case TFCatalogos::Articulos:
        return QString::fromLatin1(kArticulosSql);
    case TFCatalogos::CuentasPrediales:
        return QString::fromLatin1(kCuentasPredialesSql);
    case TFCatalogos::Bancos:
        return QString::fromLatin1(kBancosSql);
    default:
        return QString::fromLatin1(kCatalogoSatSql);
    }
}

// The order matters: a null query ends the test before the grid is touched. An empty result and a
// grid without a selected row both count as no row.
bool HasCurrentRow(TSQLQuery* query, TDBBrowse* grid)
{
    return query && query->RecordCount() > 0 && grid->CurrentRow() >= 0;
}

}  // namespace

TFCatalogos::TFCatalogos(QWidget* opener) : TForm(opener, FormKind::MdiChild) {}

// Defaulted here, where TSQLQuery is a complete type, as the unique_ptr elements of m_queries need
// for their deletion.
TFCatalogos::~TFCatalogos() = default;

void TFCatalogos::CreateForm()
{
    setWindowTitle(QStringLiteral("Catálogos"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeBanner(this, QStringLiteral("Catálogos")));

    auto* tools = new QHBoxLayout;
    struct Tool {
        const char *name, *bitmap, *tip, *fallback;
        // A pointer to the member that the button calls, so the loop below can connect the whole
        // table alike.
        void (TFCatalogos::*slot)();
    };
    const Tool kTools[] = {
        {"oBtnAgregar", "agregar", "Agrega una Nueva línea", "Agregar", &TFCatalogos::AgregaLinea},
        {"oBtnEliminar", "eliminar", "Elimina la línea seleccionada", "Eliminar", &TFCatalogos::EliminaLinea},
        {"oBtnEditar", "editar", "Permite la Modificación de Datos en toda la Tabla", "Editar",
         &TFCatalogos::PermiteEdicion},
        {"oBtnListado", "imlis", "Listados de Clientes o Artículos", "Listado", &TFCatalogos::ImprimirLista},
    };
    for (const Tool& t : kTools) {
        QToolButton* b = MakeBitmapButton(this, QString::fromLatin1(t.name), QString::fromLatin1(t.bitmap),
                                          TitledToolTip(QString::fromUtf8(t.tip)), QString::fromLatin1(t.fallback));
        // Each says what it does beside its image.
        b->setText(QString::fromLatin1(t.fallback));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        connect(b, &QToolButton::clicked, this, t.slot);
        tools->addWidget(b);
    }
    tools->addStretch();
    layout->addLayout(tools);

    oFolder = new QTabWidget(this);
    oFolder->setObjectName(QStringLiteral("oFolder"));
    // Builds the pages in index order, so that a tab's position is its page number, on which
    // CurrentPage relies.
    for (int page = 0; page < PageCount; ++page) {
        auto* widget = new QWidget(oFolder);
        auto* pageLayout = new QVBoxLayout(widget);
        // The list must exist before the pages are loaded, because CargaPagina reads its text for
        // the SAT page.
        if (page == CatalogosSAT) {
            oCbxCatalogo = new TComboBox(widget);
            oCbxCatalogo->setObjectName(QStringLiteral("oCbxCatalogo"));
            oCbxCatalogo->SetItems(SatCatalogueNames());
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(QStringLiteral("Catálogo"), widget));
            row->addWidget(oCbxCatalogo);
            row->addStretch();
            pageLayout->addLayout(row);
        }
        auto* grid = new TDBBrowse(widget);
        // The object names count from 1: page 0 is oBrowse1, page 4 is oBrowse5.
        grid->setObjectName(QStringLiteral("oBrowse%1").arg(page + 1));
        grid->verticalHeader()->setVisible(true);  // the record selector
        grid->setAlternatingRowColors(true);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->SetColumns(PageColumns(page));
        grid->SetFilterBarVisible(true);
        grid->SetSortable(kPages[page].sortable);
        // Enter or a double click on a row edits it, as the edit button does.
        OnRowChosen(grid, [this] { PermiteEdicion(); });
        pageLayout->addWidget(grid, 1);
        m_grids[page] = grid;
        oFolder->addTab(widget, QString::fromUtf8(kPages[page].caption));
    }
    // Loading comes after the loop because CargaPagina uses m_grids without a null test.
    CargaDataBrowse1();
    CargaDatosBrowse2();
    CargaDatosBrowse3();
    CargaDataBrowse4();
    CargaDatosBrowse5();
    // Connected after the list was filled and the page loaded, so that filling the list does not
    // start a load of its own.
    connect(oCbxCatalogo, &QComboBox::currentIndexChanged, this, &TFCatalogos::CargaDatos5);
    layout->addWidget(oFolder, 1);

    QPushButton* salir = MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"),
                                           QStringLiteral("salir"), TitledToolTip(QStringLiteral("Cierra la ventana")));
    connect(salir, &QPushButton::clicked, this, &TFCatalogos::Salir);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(salir);
    layout->addLayout(bottom);
}

void TFCatalogos::OnInitialize()
{
    OptionGuard::Attach(this, kOption);
    oFolder->setCurrentIndex(Clientes);
}

// Gives -1 while the tabs do not exist yet; ImprimirLista tests for it before indexing kPages.
int TFCatalogos::CurrentPage() const
{
    return oFolder ? oFolder->currentIndex() : -1;
}

void TFCatalogos::CargaDataBrowse1()
{
    CargaPagina(Clientes);
}
void TFCatalogos::CargaDatosBrowse2()
{
    CargaPagina(Articulos);
}
void TFCatalogos::CargaDatosBrowse3()
{
    CargaPagina(CuentasPrediales);
}
void TFCatalogos::CargaDataBrowse4()
{
    CargaPagina(Bancos);
}
void TFCatalogos::CargaDatosBrowse5()
{
    CargaPagina(CatalogosSAT);
}

// (Re)opens the page's query with its statement and binds its grid.
void TFCatalogos::CargaPagina(int page)
{
    // A reference, so that the assignment below replaces the query kept in m_queries.
    auto& query = m_queries[page];
    // Null on the first load; on a reload the old result is closed before its successor is made.
    if (query)
        query->Close();
    QVariantList params;
    // The statement is shared by all SAT catalogues, and the code derived from the list's text
    // picks the one to show.
    if (page == CatalogosSAT)
        params << SatCatalogueCode(oCbxCatalogo->Text());
    // The assignment destroys the former query, to which the grid was bound until now. The
    // SetQuery call below must therefore stay in this method.
    query = std::make_unique<TSQLQuery>(AppData::Get().oDataSourceDatos.get(), PageSql(page), params);
    query->Open();
    // The grid gets a plain pointer; m_queries remains the owner.
    m_grids[page]->SetQuery(query.get());
    // Done after binding, since the widths come from the rows just loaded.
    FitColumnsToContents(m_grids[page]);
}

// A new choice in the catalogue list: the page shows that catalogue.
void TFCatalogos::CargaDatos5()
{
    CargaDatosBrowse5();
}

// Gives an empty text when there is no query, when it has no NOMBRE field or when the row is
// negative. The first two both end as column -1.
QString TFCatalogos::nombreBrowse3(int row) const
{
    TSQLQuery* query = PageQuery(CuentasPrediales);
    const int column = query ? query->FieldIndex(QStringLiteral("NOMBRE")) : -1;
    return column < 0 || row < 0 ? QString() : query->Value(row, column).toString();
}

void TFCatalogos::AgregaLinea()
{
    openRecordDialog(true);
}

void TFCatalogos::PermiteEdicion()
{
    openRecordDialog(false);
}

// Opens the dialog of the page in front for a new row or for the highlighted one. Adding needs
// just a query, so it works on an empty catalogue; editing also needs a current row and otherwise
// does nothing.
void TFCatalogos::openRecordDialog(bool add)
{
    const int page = CurrentPage();
    TSQLQuery* query = PageQuery(page);
    if (!query || (!add && !HasCurrentRow(query, Grid(page))))
        return;
    // Moves the query to the row highlighted in the grid, because the dialog edits the query's
    // current row and not the grid's.
    if (!add)
        query->GoTo(Grid(page)->CurrentRow());
    const int nAccion = add ? 1 : 0;
    // Generic because each page has its own dialog class. nAccion has to be set before ShowModal,
    // since the dialog consults its mode when it fills its fields.
    auto show = [&](auto& dialog) {
        dialog.nAccion = nAccion;
        dialog.ShowModal();
    };
    switch (page) {
    // The dialogs are locals of their case and end with it, so they must be shown modally:
    // ShowModal has to return before the object goes.
    case Clientes: {
        TFAgregaCliente d(this, query);
        show(d);
        break;
    }
    case Articulos: {
        TFAgregaArticulo d(this, query);
        show(d);
        break;
    }
    case CuentasPrediales: {
        TFAgregaCuentaPredial d(this, query);
        show(d);
        break;
    }
    case Bancos: {
        TFAgregaBanco d(this, query);
        show(d);
        break;
    }
    // The dialog gets the same list text from which CargaPagina took the code, so a new entry
    // lands in the catalogue on screen.
    default: {
        TFAgregaCatSAT d(this, query, oCbxCatalogo->Text());
        show(d);
        break;
    }
    }
}

// Without a current row it returns before asking anything.
void TFCatalogos::EliminaLinea()
{
    const int page = CurrentPage();
    TDBBrowse* grid = Grid(page);
    if (!HasCurrentRow(PageQuery(page), grid))
        return;
    // The question is set as the grid's hook before DeleteCurrent is called, and the user's answer
    // is the hook's result.
    grid->SetBeforeDelete([] {
        return MsgYesNo(QStringLiteral("Desea eliminar la línea seleccionada"), QStringLiteral("Cuidado..."), false);
    });
    grid->DeleteCurrent();
}

// Prints the page in front: it checks the template, chooses the query, has the list prepared and
// shows it. Errors of the last two steps are gathered in one text and reported at the end.
void TFCatalogos::ImprimirLista()
{
    const int page = CurrentPage();
    // Guards the index into kPages, as CurrentPage can give -1.
    if (page < 0 || page >= PageCount)
        return;
    AppData& app = AppData::Get();
    const QString name = QString::fromLatin1(kPages[page].listName);
    // Without a parameters dataset the folder is empty, and ListTemplatePath works from the name
    // with that.
    const QString folder =
        app.oDataSetParametros ? app.oDataSetParametros->FieldGet(QStringLiteral("RUTA_FR3")).toString() : QString();
    CatalogListRequest request;
    request.name = name;
    request.templatePath = ListTemplatePath(folder, name);
    request.getter = kPages[page].getter;
    // Checked before a query or report is created, so a missing template leaves nothing to undo.
    // The message gives the full path where the file is expected.
    if (!QFileInfo::exists(request.templatePath)) {
        MsgInfo(QStringLiteral("NO existe plantilla ") + name + QStringLiteral(".fr3") +
                    QStringLiteral("\r\nCopie la plantilla del listado a ") + request.templatePath +
                    QStringLiteral(" (la carpeta de plantillas de los Parámetros) y vuelva a intentarlo."),
                QStringLiteral("Error..."));
        return;
    }
    // The accounts are printed with their customer's name, each account once.
    std::unique_ptr<TSQLQuery> accounts;
    // The pointer is declared outside this block because the request holds just the raw pointer:
    // the query has to live until the report has been shown and its dataset removed.
    if (page == CuentasPrediales) {
        accounts =
            std::make_unique<TSQLQuery>(app.oDataSourceDatos.get(), QString::fromLatin1(kCuentasPredialesListaSql));
        accounts->Open();
        request.query = accounts.get();
    } else {
        // The other pages print the query that the grid is showing, with no second read.
        request.query = PageQuery(page);
    }
    if (page == CatalogosSAT) {
        const QString title = QStringLiteral("Catálogo de ") + oCbxCatalogo->Text();
        // cTitulo holds the title inside single quotes and the request holds it bare: for Monedas,
        // 'Catálogo de Monedas' against Catálogo de Monedas.
        cTitulo = QLatin1Char('\'') + title + QLatin1Char('\'');
        request.title = title;
    }
    // The report manager is created at first use and kept in AppData, so it outlives this window
    // and must not keep a dataset over its queries.
    if (!app.oFR)
        app.oFR = std::make_shared<frReportManager>();
    frReportManager& report = *app.oFR;
    QString error;
    const bool prepared = PrepareCatalogList(report, request, &error);
    // Shown only if the preparation succeeded; a failed preparation has already put its reason in
    // error, which this line then leaves alone.
    if (prepared && !report.ShowReport(this))
        error = report.LastError();
    // The viewer keeps its own pages: the dataset over this window's query goes now.
    report.RemoveDataSet(name);
    // Reported after the dataset is removed, so the clean-up happens on success and on failure
    // alike.
    if (!error.isEmpty())
        MsgStop(QStringLiteral("No se pudo mostrar el listado ") + name + QStringLiteral(":\r\n") + error,
                QStringLiteral("Error..."));
}

void TFCatalogos::Salir()
{
    Close();
}
