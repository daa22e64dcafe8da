/*
 * Lists the stored documents in one grid per register page and runs the toolbar's actions on the
 * current page. A page's query is created on the page's first visit and requeried after an action
 * that may change rows. The actions work on a copy of the row under the cursor, a map keyed by
 * upper-case column name plus ROWID, where an empty map means there is no row. Generating is the
 * one action that walks several selected rows, moving the query's cursor to each before CreaXML
 * reads it. Page numbers start at 1 in the methods, while m_pages and the tab widget count from 0.
 */
#include "documents/TFGestionDocumentos.h"

#include "documents/DocumentCodes.h"
#include "documents/DocumentReseal.h"
#include "documents/DocumentStatus.h"
#include "documents/PipelineEnvironment.h"
#include "documents/SerieFolioRegistrado.h"
#include "documents/StoredDocumentReport.h"
#include "documents/TFEnvioCorreo.h"
#include "documents/TFVisualizaPDF.h"
#include "foundation/Monedas.h"
#include "foundation/TFVisorArchivo.h"
#include "foundation/WaitWindow.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/IniFile.h"
#include "platform/kit/InstallationSettings.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/Paths.h"
#include "platform/kit/Picture.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/kit/WindowParts.h"
#include "platform/report/ReportFunctions.h"
#include "platform/report/frReportManager.h"
#include "shell/AppData.h"
#include "shell/Parametros.h"

#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Headers are decoded as UTF-8 because they hold accented letters and line breaks; field names are
// plain column names. Columns are read-only, so the grids cannot edit a stored document.
DBColumn Column(const char* header, const char* field)
{
    DBColumn c;
    c.header = QString::fromUtf8(header);
    c.field = QString::fromLatin1(field);
    c.readOnly = true;
    return c;
}

QList<DBColumn> PageColumns(bool payments)
{
    QList<DBColumn> columns = {
        Column("Origen", "ORIGEN"),
        Column("Serie\nInformativo", "ORISERIE"),
        Column("Folio\nInformativo", "ORICONSEC"),
        Column("Fecha\nCaptura", "FECHAHORA1"),
        Column("Nombre\ndel Cliente", "CLIENTE_NOMBRE"),
        Column("R.F.C. del\nCliente", "CLIENTE_RFC"),
        Column("Status", "STATUS"),
        Column("Fecha de\nTimbrado", "FECHAHORA2"),
        Column("Folio Fiscal", "UUID"),
        Column("Status\nDocumento", "STATUS_DOCUMENTO"),
        Column("Moneda", "MONEDA"),
        Column("Tipo de\nCambio", "TIPO_CAMBIO"),
        Column("Importe", "IMPORTE"),
    };
    // last() is the amount column here; a column appended after it in the list above would take
    // the picture and the right alignment instead.
    columns.last().picture = QStringLiteral("#,###,###.##");
    columns.last().alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Index 3 is the place after the folio: origin, series and folio hold 0 to 2, so the paid
    // document pushes the capture date to 4. Inserting in the middle leaves the amount last.
    if (payments)
        columns.insert(3, Column("Documento\na Pagar", "PDR"));
    return columns;
}

QString SeriesOf(const QMap<QString, QVariant>& row)
{
    return row.value(QStringLiteral("ORISERIE")).toString().trimmed();
}

// A null or non-numeric folio gives 0; EliminaDocuExtraido tests for null itself where the
// difference shows.
qint64 FolioOf(const QMap<QString, QVariant>& row)
{
    return row.value(QStringLiteral("ORICONSEC")).toLongLong();
}

QString Param(const PipelineEnvironment& env, const char* column)
{
    return env.parameters.value(QString::fromLatin1(column)).toString().trimmed();
}

}  // namespace

// One tab's state. query stays null until the tab is first read, and that null is what marks a
// page as unread. The grid is a child of the tab widget, while the query belongs to this struct
// and the grid merely refers to it.
struct TFGestionDocumentos::PageData {
    RegisterPage page;
    std::unique_ptr<TSQLQuery> query;
    TDBBrowse* grid = nullptr;
};

TFGestionDocumentos::TFGestionDocumentos(QWidget* opener) : TForm(opener, FormKind::MdiChild) {}

// Defined here rather than in the class because destroying the pages needs the complete PageData
// type, which exists only in this source file.
TFGestionDocumentos::~TFGestionDocumentos() = default;

TDBBrowse* TFGestionDocumentos::Grid(int page) const
{
    return m_pages.at(page - 1)->grid;
}
// Reads the page on demand, so a caller can ask for a tab that was not visited yet and still get a
// query.
TSQLQuery* TFGestionDocumentos::Query(int page)
{
    if (!m_pages.at(page - 1)->query)
        CargaPagina(page);
    return m_pages.at(page - 1)->query.get();
}
// Falls back to 1 while the tab widget does not exist yet.
int TFGestionDocumentos::Page() const
{
    return oFolder1 ? oFolder1->currentIndex() + 1 : 1;
}
// Needs m_pages to be filled; NumeroLineas, which can run earlier, checks that first.
TFGestionDocumentos::PageData& TFGestionDocumentos::Current()
{
    return *m_pages.at(Page() - 1);
}

QToolButton* TFGestionDocumentos::Button(const QString& objectName) const
{
    return findChild<QToolButton*>(objectName);
}

void TFGestionDocumentos::CreateForm()
{
    setWindowTitle(QStringLiteral("Gestión de Documentos"));
    auto* layout = new QVBoxLayout(this);
    m_banner = MakeBanner(this, QStringLiteral("Gestión de Documentos"));
    layout->addWidget(m_banner);

    // Each tool names its action beside its image: a tool whose image the desktop theme lacks would
    // otherwise be a blank button, and an image alone does not say which action it starts.
    struct Tool {
        const char *name, *bitmap, *caption, *tip;
        void (TFGestionDocumentos::*run)();
    };
    // One row per button: object name, image, caption, tooltip and the method its click runs. The
    // object names are also the keys that Button() looks up, so renaming one here means changing
    // those calls too.
    const Tool tools[] = {
        {"oBtnGenera", "docfiscaldigital", "Generar", "Genera Documento Fiscal Digital",
         &TFGestionDocumentos::GeneraXML_PDF},
        {"oBtnXML", "xml", "XML", "Contenido CFD (archivo XML)", &TFGestionDocumentos::VerCDFXML},
        {"oBtnPDF", "pdf", "PDF", "Visualiza el archivo PDF generado", &TFGestionDocumentos::VisualizaPDF},
        {"oBtnCadena", "cadena", "Cadena original", "Cadena Original del Timbrado del documento seleccionado",
         &TFGestionDocumentos::VerCadenaOriginal},
        {"oBtnCorreo", "correo", "Correo", "Envío por correo del CFD y PDF", &TFGestionDocumentos::EnvioCorreo},
        {"oBtnCancelar", "cancelar", "Cancelado",
         "Cambia a Cancelado el Documento seleccionado\r\n(Aplicar solo después de la Cancelación con el SAT)",
         &TFGestionDocumentos::CreaCancelado},
        {"oBtnEliminar", "eliminar", "Eliminar",
         "Elimina el documento seleccionado y que no \r\nse haya generado el CFD",
         &TFGestionDocumentos::EliminaDocuExtraido},
        {"oBtnAdenda", "adenda", "Adenda", "Envío de XML con adenda al Cliente", &TFGestionDocumentos::EnvioXMLAdenda},
        {"oBtnDiseno", "imprimir", "Imprimir", "Impresión del PDF del documento seleccionado",
         &TFGestionDocumentos::ImprimirCFD},
    };
    auto* row = new QHBoxLayout;
    for (const Tool& t : tools) {
        QToolButton* b = MakeBitmapButton(this, QString::fromLatin1(t.name), QString::fromLatin1(t.bitmap),
                                          TitledToolTip(QString::fromUtf8(t.tip)));
        b->setText(QString::fromUtf8(t.caption));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        connect(b, &QToolButton::clicked, this, t.run);
        row->addWidget(b);
    }
    // Both tools start hidden. CargaDatos shows the print tool when the Editor design flag is set.
    Button(QStringLiteral("oBtnAdenda"))->setVisible(false);
    Button(QStringLiteral("oBtnDiseno"))->setVisible(false);
    row->addStretch();
    oSayNumDoc = new QLabel(QStringLiteral("Núm. Documentos"), this);
    oSayNumDoc->setObjectName(QStringLiteral("oSayNumDoc"));
    row->addWidget(oSayNumDoc);
    layout->addLayout(row);

    oFolder1 = new QTabWidget(this);
    oFolder1->setObjectName(QStringLiteral("oFolder1"));
    layout->addWidget(oFolder1, 1);
    for (const RegisterPage& page : DocumentRegister::Pages()) {
        auto data = std::make_unique<PageData>();
        data->page = page;
        data->grid = new TDBBrowse(oFolder1);
        // The entry is pushed at the end of the loop body, so size() + 1 is this page's number:
        // the first grid is oDBBrowse1.
        data->grid->setObjectName(QStringLiteral("oDBBrowse") + QString::number(m_pages.size() + 1));
        data->grid->verticalHeader()->setVisible(true);
        data->grid->setAlternatingRowColors(true);
        data->grid->SetFilterBarVisible(true);
        data->grid->SetSortable(true);
        // GeneraXML_PDF depends on this to process several documents in one run.
        data->grid->SetMultiSelect(true);
        connect(data->grid, &TDBBrowse::filterApplied, this, &TFGestionDocumentos::NumeroLineas);
        // The viewport is watched, not the grid, because its width is the room the columns really
        // have; eventFilter refits them when it changes.
        data->grid->viewport()->installEventFilter(this);
        // Adding the first tab makes it current before its entry is in m_pages. The currentChanged
        // handler is therefore connected after the loop; connected earlier, it would index an
        // entry that is not there.
        oFolder1->addTab(data->grid, page.caption);
        m_pages.push_back(std::move(data));
    }
    // A page is read when it is first shown: the first page now, the others on their first visit.
    connect(oFolder1, &QTabWidget::currentChanged, this, [this](int index) {
        // The index is -1 when the widget has no current tab. A page that already has its query is
        // not read again, so going back to a tab shows the rows as last read.
        if (index >= 0 && !m_pages.at(index)->query)
            CargaPagina(index + 1);
        NumeroLineas();
    });
    // The first tab became current before the handler was connected, so its page has to be read
    // explicitly.
    CargaPagina(1);

    auto* bottom = new QHBoxLayout;
    QPushButton* salir = MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"),
                                           QStringLiteral("salir"), QStringLiteral("Cierra la ventana."));
    connect(salir, &QPushButton::clicked, this, &TFGestionDocumentos::Salir);
    bottom->addWidget(salir);
    auto legend = [this](const QString& title, const QStringList& lines) {
        QGroupBox* group = MakeGroup(this, title);
        auto* l = new QVBoxLayout(group);
        for (const QString& line : lines)
            l->addWidget(new QLabel(line, group));
        return group;
    };
    bottom->addWidget(legend(QStringLiteral("Origen"), {QStringLiteral("CD.- Captura Directa")}));
    bottom->addWidget(legend(QStringLiteral("Status"), {QStringLiteral("C.- Capturado Directamente sin Sellar"),
                                                        QStringLiteral("P.- Documento Sellado o Procesado")}));
    bottom->addStretch();
    layout->addLayout(bottom);
}

void TFGestionDocumentos::OnInitialize()
{
    CargaDatos();
}

// Brings the window to its starting state: year setting in the banner, first tab, focus in its
// grid. It uses the banner, tabs and buttons, so CreateForm must have run.
void TFGestionDocumentos::CargaDatos()
{
    oDataSourceDoc = AppData::Get().oDataSourceDatos.get();
    const QString setting = DocumentRegister::YearSetting(*AppData::Get().oDataSourceDatos);
    m_banner->setText(setting.isEmpty() ? QStringLiteral("Gestión de Documentos")
                                        : QStringLiteral("Gestión de Documentos - ") + setting);
    oFolder1->setCurrentIndex(0);
    OptionGuard::Attach(this, kOption);
    Grid(1)->setFocus();
    if (PipelineEnvironment::FromAppData().DesignFlag(QStringLiteral("Editor")))
        Button(QStringLiteral("oBtnDiseno"))->setVisible(true);
    NumeroLineas();
}

// Reads the year setting again at each call, so a page first visited later follows the setting of
// that moment. cFiltroAno keeps the result as text, empty when there is no year.
std::optional<int> TFGestionDocumentos::FiltroAno()
{
    const std::optional<int> year = DocumentRegister::ListedYear(
        DocumentRegister::YearSetting(*AppData::Get().oDataSourceDatos), QDate::currentDate());
    cFiltroAno = year ? QString::number(*year) : QString();
    return year;
}

// Builds a new query for the page, closing the previous one if there was any. The columns and the
// query must both be in the grid before the widths are fitted. The count at the end is that of the
// visible tab, which need not be `page` when Query() asked for another one.
void TFGestionDocumentos::CargaPagina(int page)
{
    PageData& data = *m_pages.at(page - 1);
    if (data.query)
        data.query->Close();
    const DocumentRegister::Statement statement = DocumentRegister::PageStatement(data.page, FiltroAno());
    data.query = std::make_unique<TSQLQuery>(AppData::Get().oDataSourceDatos.get(), statement.sql, statement.params);
    data.query->Open();
    data.grid->SetColumns(PageColumns(data.page.payments));
    data.grid->SetQuery(data.query.get());
    FitColumnsToView(data.grid);
    NumeroLineas();
}

// Shrinks the long columns in turn until the grid fits its viewport. With a total of 1000 and a
// viewport of 880 the excess is 120: a name column of 200 gives 60 and stops at 140, a UUID column
// of 250 gives the other 60 and ends at 190, and the dates are left alone. If all four reach their
// least width and some excess remains, the grid stays wider than the view.
void TFGestionDocumentos::FitColumnsToView(TDBBrowse* grid)
{
    const TSQLQuery* query = grid->Query();
    if (!query)
        return;
    // The long texts give way first, each down to what still reads: the customer's name, the
    // UUID, then the two dates; every other column keeps the width of its contents.
    struct Shrinkable {
        const char* field;
        int least;
    };
    static const Shrinkable shrinkable[] = {
        {"CLIENTE_NOMBRE", 140}, {"UUID", 110}, {"FECHAHORA1", 90}, {"FECHAHORA2", 90}};
    // A field's position in the query is used as its column number in the grid. A field the query
    // lacks gives -1, and the loops below pass over it.
    const QStringList fields = query->FieldNames();
    auto logical = [&fields](const char* field) {
        return int(fields.indexOf(QString::fromLatin1(field), Qt::CaseInsensitive));
    };
    // The four columns go back to the width of their contents first. Without this, what an earlier
    // narrow window took away would not return when the window widens.
    for (const Shrinkable& s : shrinkable)
        if (const int c = logical(s.field); c >= 0)
            grid->resizeColumnToContents(c);
    int total = 0;
    for (int c = 0; c < fields.size(); ++c)
        if (!grid->isColumnHidden(c))
            total += grid->columnWidth(c);
    // Zero or negative when everything already fits, and then nothing is cut.
    int excess = total - grid->viewport()->width();
    for (const Shrinkable& s : shrinkable) {
        const int c = logical(s.field);
        if (excess <= 0 || c < 0)
            continue;
        // The inner qMax covers a column already under its least width: 80 against 90 would give
        // -10, a negative cut that would widen it; with 0 it keeps its 80.
        const int cut = qMin(excess, qMax(0, grid->columnWidth(c) - s.least));
        grid->setColumnWidth(c, grid->columnWidth(c) - cut);
        excess -= cut;
    }
}

// Refits the grid whose viewport changed size. A page not read yet has no query, so
// FitColumnsToView returns at once. The event then goes on to TForm, whose own filtering must keep
// working.
bool TFGestionDocumentos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        for (const auto& page : m_pages)
            if (page->grid && watched == page->grid->viewport())
                FitColumnsToView(page->grid);
    return TForm::eventFilter(watched, event);
}

// Shows the row count of the visible grid; it is connected to filterApplied so that the figure
// follows the filter bar. The checks are needed because it is also reached while the form is being
// built and from tabs not read yet.
void TFGestionDocumentos::NumeroLineas()
{
    if (!oSayNumDoc || !oFolder1 || m_pages.empty() || !Current().query)
        return;
    oSayNumDoc->setText(QStringLiteral("Núm. Documentos ") +
                        FormatPicture(Decimal(Current().grid->RowCount()), QStringLiteral("#######")));
}

// Copies the row under the cursor into a map, or returns an empty one when the page is unread, has
// no records or has no current record. Keys are upper case whatever the query returns, so callers
// look them up in capitals. Being a copy, it stays valid after the query moves or is read again.
QMap<QString, QVariant> TFGestionDocumentos::CurrentRow() const
{
    QMap<QString, QVariant> row;
    const TSQLQuery* query = m_pages.at(Page() - 1)->query.get();
    if (!query || query->RecordCount() == 0 || query->RecNo() < 0)
        return row;
    for (const QString& field : query->FieldNames())
        row.insert(field.toUpper(), query->FieldGet(field));
    // The row's identifier is not among the field names, so it is added by hand. Cancelling,
    // deleting, generating and the addenda find the stored row by it, not by series and folio.
    row.insert(QStringLiteral("ROWID"), query->RowId(query->RecNo()));
    return row;
}

// Runs the same statement again, with the year it was built with; a changed year setting needs
// CargaPagina. The current page must have been read already.
void TFGestionDocumentos::Reread()
{
    TSQLQuery* query = Current().query.get();
    query->Requery();
    FitColumnsToView(Current().grid);
    NumeroLineas();
}

void TFGestionDocumentos::VerCDFXML()
{
    const QMap<QString, QVariant> row = CurrentRow();
    if (row.isEmpty())
        return;
    // The XML shown comes from the stored row, not from a file, so it does not depend on the XML
    // folder.
    TFVisorArchivo viewer(this);
    viewer.cTitulo = QStringLiteral("Visor del CFD (archivo XML)");
    viewer.cTexto = row.value(QStringLiteral("XML_TIMBRADO_CFDI")).toString();
    viewer.ShowModal();
}

void TFGestionDocumentos::VerCadenaOriginal()
{
    const QMap<QString, QVariant> row = CurrentRow();
    if (row.isEmpty())
        return;
    TFVisorArchivo viewer(this);
    viewer.cTitulo = QStringLiteral("Visor de la Cadena Original");
    viewer.cTexto = row.value(QStringLiteral("CADENA_ORI_TIMBRADO")).toString();
    viewer.ShowModal();
}

// Rebuilds the file's path from series, folio and origin in the same way as CreaPDF. Folder and
// name must stay equal in both, or the viewer would look for a file that was written elsewhere.
// Payments use a fixed folder instead of the configured one.
void TFGestionDocumentos::VisualizaPDF()
{
    const QMap<QString, QVariant> row = CurrentRow();
    if (row.isEmpty())
        return;
    const PipelineEnvironment env = PipelineEnvironment::FromAppData();
    const QString folder = Current().page.payments ? QStringLiteral(".\\Pagos") : Param(env, "RUTA_PDF");
    TFVisualizaPDF view(this);
    view.cNombreArchivo =
        JoinPath(folder, DocumentCodes::DocumentBaseName(SeriesOf(row), FolioOf(row),
                                                         row.value(QStringLiteral("ORIGEN")).toString().trimmed()) +
                             QStringLiteral(".pdf"));
    view.ShowModal();
}

namespace {

const QString kAlreadyCancelled =
    QStringLiteral("NO se puede cancelar el documento seleccionado,\r\nya está cancelado");
const QString kNotProcessed = QStringLiteral("NO se puede cancelar el documento, debe ser\r\nProcesado previamente");
const QString kGone = QStringLiteral("El documento ya no existe; la lista se lee de nuevo.");

// Shared by the check on the listed row and by the answer of the deletion itself, so both refusals
// read the same. The folio comes as text because it may be empty.
QString StampedNotDeleted(const QString& series, const QString& folio)
{
    return QStringLiteral("NO se puede eliminar el documento ") + series + QLatin1Char('-') + folio +
           QStringLiteral(": ya está sellado (procesado).\r\nUn documento sellado no se elimina; cuando se haya "
                          "cancelado ante el SAT, márquelo como cancelado.");
}

}  // namespace

// Marks a stamped document as cancelled in the register. The checks on the listed row spare the
// user a pointless question, but the list may be old, so MarkCancelled reports its own finding and
// the switch shows it.
void TFGestionDocumentos::CreaCancelado()
{
    if (!VALIDAAUTORIZA())
        return;
    const QMap<QString, QVariant> row = CurrentRow();
    if (row.isEmpty())
        return;
    if (DocumentStatus::IsCancelled(row.value(QStringLiteral("STATUS_DOCUMENTO")).toString())) {
        MsgStop(kAlreadyCancelled);
        return;
    }
    if (row.value(QStringLiteral("STATUS")).toString().trimmed() != DocumentCodes::kStatusProcessed) {
        MsgStop(kNotProcessed);
        return;
    }
    if (!MsgYesNo(QStringLiteral("Desea cancelar el documento ") + SeriesOf(row) + QStringLiteral(" - ") +
                      QString::number(FolioOf(row)),
                  QStringLiteral("Confirmación Cancelación"), false))
        return;
    using DocumentRegister::Change;
    switch (DocumentRegister::MarkCancelled(*AppData::Get().oDataSourceDatos,
                                            row.value(QStringLiteral("ROWID")).toLongLong(),
                                            QDateTime::currentDateTime())) {
    case Change::AlreadyCancelled:
        MsgStop(kAlreadyCancelled);
        break;
    case Change::NotStamped:
        MsgStop(kNotProcessed);
        break;
    case Change::Gone:
        MsgStop(kGone);
        break;
    default:  // marked, or the data source said why not
        break;
    }
    // Done after each outcome, refusals included, because a refusal at this point means the list
    // no longer matched the stored row.
    Reread();
}

// Deletes a document that has not been stamped. As with cancelling, the state is tested on the
// listed row before asking and again by the deletion, since the document may have been stamped in
// between.
void TFGestionDocumentos::EliminaDocuExtraido()
{
    if (!VALIDAAUTORIZA())
        return;
    const QMap<QString, QVariant> row = CurrentRow();
    if (row.isEmpty())
        return;
    // A row without a folio gives an empty text here; through FolioOf alone the messages would
    // show a 0.
    const QString folio = row.value(QStringLiteral("ORICONSEC")).isNull() ? QString() : QString::number(FolioOf(row));
    if (row.value(QStringLiteral("STATUS")).toString().trimmed() == DocumentCodes::kStatusProcessed) {
        MsgStop(StampedNotDeleted(SeriesOf(row), folio), QStringLiteral("Documento procesado"));
        return;
    }
    if (MsgYesNo(QStringLiteral("Realmente quiere eliminar el documento ") + SeriesOf(row) + folio,
                 QStringLiteral("Cuidado..."), false)) {
        const PipelineEnvironment env = PipelineEnvironment::FromAppData();
        using DocumentRegister::Change;
        // The temporary and XML folders go along with the row's identifier.
        switch (DocumentRegister::DeleteUnstamped(*env.db, row.value(QStringLiteral("ROWID")).toLongLong(),
                                                  {Param(env, "RUTA_TMP"), Param(env, "RUTA_XML")})) {
        case Change::Stamped:
            MsgStop(StampedNotDeleted(SeriesOf(row), folio), QStringLiteral("Documento procesado"));
            break;
        case Change::Gone:
            MsgStop(kGone);
            break;
        default:
            break;
        }
        Reread();
    }
    // After a Yes, Reread has already refreshed the count; this covers the No answer.
    NumeroLineas();
}

void TFGestionDocumentos::EnvioCorreo()
{
    const QMap<QString, QVariant> row = CurrentRow();
    if (row.isEmpty())
        return;
    // An unstamped document is turned away before the dialog opens.
    if (row.value(QStringLiteral("STATUS")).toString().trimmed() != DocumentCodes::kStatusProcessed) {
        MsgInfo(QStringLiteral("Este documento no está sellado"), QStringLiteral("Error..."));
        return;
    }
    TFEnvioCorreo dialog(this);
    // The customer's address is looked up by RFC and merely proposed; the user can change it in
    // the dialog.
    dialog.Correo = DocumentRegister::CustomerMail(*AppData::Get().oDataSourceDatos,
                                                   row.value(QStringLiteral("CLIENTE_RFC")).toString());
    dialog.Estado = row.value(QStringLiteral("STATUS_DOCUMENTO")).toString();
    dialog.cDocu = Current().page.mailKind;
    dialog.lPago = Current().page.payments;
    // The dialog gets the whole row and reads series, folio, origin, customer name and UUID from
    // it by their upper-case keys, the form CurrentRow gives them.
    dialog.aDocumento = row;
    dialog.ShowModal();
}

// Stamps the selected documents one after another. A document already processed is skipped, while
// a missing print template or a folio already registered ends the run; the documents stamped
// before that stay stamped. The wait window is taken down before each message and raised again for
// the next document.
void TFGestionDocumentos::GeneraXML_PDF()
{
    PageData& page = Current();
    const QList<int> selected = page.grid->SelectedRows();
    if (selected.isEmpty()) {
        MsgStop(QStringLiteral("Seleccione sus documentos."), QStringLiteral("Cuidado..."));
        return;
    }
    // With a single row selected, the cursor is taken to be on it already, so CurrentRow stands
    // for the selection.
    if (selected.size() == 1 &&
        CurrentRow().value(QStringLiteral("STATUS")).toString().startsWith(DocumentCodes::kStatusProcessed)) {
        MsgInfo(QStringLiteral("Documento ya procesado"));
        return;
    }
    const PipelineEnvironment env = PipelineEnvironment::FromAppData();
    WAITON(QStringLiteral("Espere un momento"), QStringLiteral("Procesando Documentos..."));
    // The list follows the order of the tabs: page 2 checks markers.at(1), NCDtemplatexml.xml.
    // Pages after the third have no entry, and the size test lets them through without this check.
    // A new tab among the first three would need its file at the same position.
    static const QStringList markers = {QStringLiteral("FACtemplatexml.xml"), QStringLiteral("NCDtemplatexml.xml"),
                                        QStringLiteral("NCGtemplatexml.xml")};
    if (Page() <= markers.size() &&
        !QFileInfo::exists(ResolvePath(JoinPath(Param(env, "RUTA_FR3"), markers.at(Page() - 1))))) {
        WAITOFF();
        MsgStop(QStringLiteral("NO existe la Plantilla XML,\r\nNO se puede continuar."), QStringLiteral("1 Error..."));
        return;
    }
    for (int r : selected) {
        // Moves the query to the row so that CurrentRow, here and inside CreaXML, reads the
        // document of this turn.
        if (selected.size() > 1)
            page.query->GoTo(r);
        const QMap<QString, QVariant> row = CurrentRow();
        const QString origin = row.value(QStringLiteral("ORIGEN")).toString().trimmed();
        const QString series = SeriesOf(row);
        const QString folio = QString::number(FolioOf(row));
        if (row.value(QStringLiteral("STATUS")).toString().startsWith(DocumentCodes::kStatusProcessed)) {
            WAITOFF();
            MsgInfo(QStringLiteral("Documento procesado..."), series + QLatin1Char('-') + folio);
            continue;
        }
        // Series A, folio 15 and origin CD give A15_CD.tmp in the temporary folder. The origin in
        // the name keeps apart documents that share series and folio but not origin.
        const QString tmp =
            JoinPath(Param(env, "RUTA_TMP"), series + folio + QLatin1Char('_') + origin + QStringLiteral(".tmp"));
        WAITON(QStringLiteral("Procesando Documento -->") + series + QLatin1Char('-') + folio,
               QStringLiteral("Procesando Documentos..."));
        const QString formato = row.value(QStringLiteral("FORMATO_PDF")).toString().trimmed();
        if (formato.isEmpty()) {
            WAITOFF();
            MsgStop(QStringLiteral("Revise la Plantilla de Impresión,\r\nNO puede ser sellado"),
                    QStringLiteral("2 Error..."));
            break;
        }
        // The full path is kept because the message below shows it, so the user can see which file
        // is absent.
        const QString templatePath = JoinPath(Param(env, "RUTA_FR3"), formato);
        if (!QFileInfo::exists(ResolvePath(templatePath))) {
            WAITOFF();
            MsgStop(QStringLiteral("NO existe la Plantilla de Impresión,\r\n") + templatePath +
                        QStringLiteral("\r\nNO puede ser sellado"),
                    QStringLiteral("3 Error..."));
            break;
        }
        // Checked right before stamping, so a series and folio already registered are not used
        // again.
        if (SERIEFOLIOREGISTRADO(*env.db, origin, series, folio) > 0) {
            WAITOFF();
            MsgStop(QStringLiteral("Documento ") + series + QLatin1Char('-') + folio +
                    QStringLiteral(" ya registrado,\r\nRevise Series y Folios por asignar"));
            break;
        }
        // The answer is not looked at, so a document that does not get stamped does not stop those
        // after it.
        CreaXML(origin, series, folio, tmp);
    }
    WAITOFF();
    // Reading again waits until the loop is over: `selected` holds row numbers, and a requery
    // inside the loop could put other documents under them.
    Reread();
}

// Hands the row under the cursor to ResealRow and returns whether it was stamped. The ROWID and
// the payment flag come from the current page, not from the arguments, so the cursor must stand on
// the document that origin, series and folio describe.
bool TFGestionDocumentos::CreaXML(const QString& origin, const QString& series, const QString& folio,
                                  const QString& tmpPath)
{
    PipelineEnvironment env = PipelineEnvironment::FromAppData();
    ResealRequest request;
    request.rowid = CurrentRow().value(QStringLiteral("ROWID")).toLongLong();
    request.origin = origin;
    request.series = series;
    request.folio = folio;
    request.tmpPath = tmpPath;
    request.payments = Current().page.payments;
    const ResealOutcome outcome = ResealRow(env, request, m_resealViews);
    cSiglasMoneda = outcome.currency;
    // Cleared first so that a currency absent from the list does not keep the name of the previous
    // document's. Each entry holds the name at index 1 and the abbreviation at 2; value() gives an
    // empty text for a shorter entry, which cannot match because an empty abbreviation is ruled
    // out.
    cTextoMoneda.clear();
    for (const QStringList& currency : CARGAMONEDASFE_INI(env.IniPath()))
        if (!cSiglasMoneda.isEmpty() && currency.value(2) == cSiglasMoneda)
            cTextoMoneda = currency.value(1);
    cTipoCambio = outcome.exchangeRate;
    return outcome.stamped;
}

// Builds the report of the stored row and either writes its PDF or opens the designer. With
// `exportPdf` the result tells whether the file was written; in the other case true just means
// there was a row to show.
bool TFGestionDocumentos::CreaPDF(bool exportPdf)
{
    const QMap<QString, QVariant> row = CurrentRow();
    if (row.isEmpty())
        return false;
    PipelineEnvironment env = PipelineEnvironment::FromAppData();
    const RowValues stored{QVariantMap(row)};
    DocumentReportData data = StoredDocumentReportData(*env.db, env.parameters, env.issuer, stored);
    cLlaveDA = DocumentCodes::AdditionalDataKey(SeriesOf(row), FolioOf(row),
                                                row.value(QStringLiteral("ORIGEN")).toString().trimmed());
    // These values are handed to the report functions before rendering, since the template may
    // read them while it runs. The payment method is taken from the stamped XML.
    ReportFunctions::SetValue(QStringLiteral("ANUMCUENTA"), QVariantList());
    ReportFunctions::SetValue(QStringLiteral("CMETPAG"),
                              StoredPaymentMethod(stored.text(QStringLiteral("XML_TIMBRADO_CFDI"))));
    if (exportPdf) {
        // The same folder rule and file name as in VisualizaPDF, which opens what is written here.
        const QString folder = Current().page.payments ? QStringLiteral(".\\Pagos") : Param(env, "RUTA_PDF");
        const QString pdf = ResolvePath(
            JoinPath(folder, DocumentCodes::DocumentBaseName(SeriesOf(row), FolioOf(row),
                                                             row.value(QStringLiteral("ORIGEN")).toString().trimmed()) +
                                 QStringLiteral(".pdf")));
        return RenderDocumentPdf(data, env, pdf).written;
    }
    data.preview = true;  // the designer opens over the template; nothing is written
    RenderDocumentPdf(data, env, QString());
    return true;
}

void TFGestionDocumentos::ImprimirCFD()
{
    CreaPDF(false);
}

// Finds the templates configured for the page's document type and the series, and leaves their
// paths in Plantilla and Plantilla_Ped. Both are cleared first, so after a false result neither
// holds the path of an earlier call.
bool TFGestionDocumentos::ObtienePlantilla(const QString& series, bool customs)
{
    Plantilla.clear();
    Plantilla_Ped.clear();
    const std::optional<QPair<QString, QString>> found =
        DocumentRegister::TemplatesFor(*AppData::Get().oDataSourceDatos, Current().page.typeCode, series, customs);
    // `customs` chooses which of the two names is required. A non-empty name also proves that
    // `found` holds a value, which the lines after the checks rely on when they dereference it.
    const QString name = found ? (customs ? found->second : found->first) : QString();
    if (name.isEmpty()) {
        MsgStop(QStringLiteral("NO existe la Plantilla requerida en su configuración"));
        return false;
    }
    const QString folder = Param(PipelineEnvironment::FromAppData(), "RUTA_FR3");
    const QString path = JoinPath(folder, name);
    if (!QFileInfo::exists(ResolvePath(path))) {
        MsgStop(QStringLiteral("NO encuentra la Plantilla configurada: \r\n") + path);
        return false;
    }
    // Only the required template was checked on disk. The other one is filled in if it is
    // configured, so whoever uses it must test that its file exists.
    Plantilla = found->first.isEmpty() ? QString() : JoinPath(folder, found->first);
    Plantilla_Ped = found->second.isEmpty() ? QString() : JoinPath(folder, found->second);
    return true;
}

void TFGestionDocumentos::EnvioXMLAdenda()
{
    if (!MsgYesNo(QStringLiteral("Seguro que desea enviar el XML con adenda"), QStringLiteral("Cuidado..."), false))
        return;
    const QMap<QString, QVariant> row = CurrentRow();
    if (row.isEmpty())
        return;
    // A received folio other than 0 means this XML was already delivered, and the method ends
    // without a message. Null or 0 lets the sending go on.
    const QVariant received = DocumentRegister::ReceivedFolio(*AppData::Get().oDataSourceDatos,
                                                              row.value(QStringLiteral("ROWID")).toLongLong());
    if (!received.isNull() && received.toLongLong() != 0)
        return;
    // Only a program the installation names is run, with the XML path as its one argument.
    const QString program = InstallationSettings::Value(QStringLiteral("addenda_send_program"));
    if (program.isEmpty()) {
        MsgStop(QStringLiteral("No hay un programa de envío de adendas configurado."));
        return;
    }
    // execute waits for the program to end, so the Reread below sees what it may have stored in
    // the row. The argument is passed as a list, without a shell, so a path with spaces arrives
    // whole.
    QProcess::execute(program, {ResolvePath(row.value(QStringLiteral("ARCHIVO_XML_FULL")).toString().trimmed())});
    Reread();
    MensajeEnvioAdenda();
}

// Returns the text between the first <text> tag and the closing tag after it, or an empty string
// when either is missing. For <text>OK</text>, open is 0 and close is 8, so mid(6, 2) gives OK;
// the 6 is the length of the opening tag.
QString TFGestionDocumentos::MensajeEnvioAdenda()
{
    const QString message = CurrentRow().value(QStringLiteral("ENVIO_MENSAJE")).toString();
    const qsizetype open = message.indexOf(QLatin1String("<text>"));
    // The search starts at the opening tag, so a stray closing tag before it cannot produce a
    // negative length.
    const qsizetype close = message.indexOf(QLatin1String("</text>"), open < 0 ? 0 : open);
    if (message.isEmpty() || open < 0 || close < 0)
        return {};
    return message.mid(open + 6, close - open - 6);
}

void TFGestionDocumentos::Salir()
{
    Close();
}
