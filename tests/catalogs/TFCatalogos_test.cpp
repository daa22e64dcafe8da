// The catalogue window on a fresh company: its pages and their queries, deleting a row, and the
// lists it prints through the shipped list templates.
#include "catalogs/TFCatalogos.h"

#include "CatalogCompany.h"
#include "catalogs/CatalogLists.h"
#include "catalogs/TFAgregaCliente.h"
#include "platform/kit/TComboBox.h"

#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Exercises the catalogue window as a whole: which rows its pages show, how rows are deleted or
// opened for editing, and how each page prints through its template. Tests usually write rows
// straight to the database before opening the window; when it is already open they requery the
// page so that the grid sees them. Column reads a page's grid as displayed, and ShownListText
// gives the text of a printed list. Questions and errors go through `answers`, which also supplies
// the replies. The window frees itself after Salir once events have run, so the fixture holds it
// in a QPointer.
class CatalogosTest : public CatalogCompany {
protected:
    void TearDown() override
    {
        if (w)
            w->Salir();
        CatalogCompany::TearDown();
    }
    void ShowPage(int page) { w->Folder()->setCurrentIndex(page); }
    // The values of a field as the page's grid shows them (its model has a column per field).
    QStringList Column(int page, const char* field)
    {
        QStringList values;
        // The query's field index is used directly as the model's column number.
        const int column = w->PageQuery(page)->FieldIndex(QString::fromLatin1(field));
        QAbstractItemModel* m = w->Grid(page)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            values << m->index(r, column).data().toString();
        return values;
    }
    QPointer<TFCatalogos> w;
};

TEST_F(CatalogosTest, OpensOnTheCustomersWithOneQueryPerPage)
{
    w = Open();
    // The menu option is disabled while the window is open and comes back once it has closed, as
    // the end of the test checks.
    EXPECT_FALSE(frame->IsOptionEnabled({5, 3}));
    EXPECT_EQ(w->CurrentPage(), TFCatalogos::Clientes);
    QStringList captions;
    for (int p = 0; p < w->Folder()->count(); ++p)
        captions << w->Folder()->tabText(p);
    EXPECT_EQ(captions, (QStringList{"&Clientes", "&Artículos", "Cuentas &Prediales", "Bancos", "Catálogos SAT"}));
    EXPECT_EQ(w->Grid(TFCatalogos::Clientes)->RowCount(), Count("select count(*) from clientes"));
    EXPECT_EQ(w->Grid(TFCatalogos::Articulos)
                  ->model()
                  ->headerData(w->PageQuery(TFCatalogos::Articulos)->FieldIndex("CLPRSAT"), Qt::Horizontal)
                  .toString(),
              "Clave\nProdServ");

    // Page 5 follows the catalogue list: "Aduanas" first, then the chosen catalogue by key.
    struct Case {
        const char* name;
        const char* code;
    };
    for (const Case& c : {Case{"Aduanas", "C"}, Case{"Formas de pago", "J"}, Case{"Usos del CFDI", "U"}}) {
        // Choosing a catalogue reloads the page's query by itself; no requery is needed here.
        w->CatalogList()->SetText(QString::fromUtf8(c.name));
        QStringList keys;
        for (const QVariantList& row : company.Rows("select CLAVE from catalogosat where CVETAB = ? order by CLAVE",
                                                    {QString::fromLatin1(c.code)}))
            keys << row.value(0).toString();
        // Without this, a catalogue with no rows would match an empty grid and prove nothing.
        EXPECT_FALSE(keys.isEmpty()) << c.name;
        EXPECT_EQ(Column(TFCatalogos::CatalogosSAT, "CLAVE"), keys) << c.name;
    }

    // The accounts page names the first customer with the account's RFC, or nobody.
    ASSERT_TRUE(company.Exec("insert into clientes (RFC, NOMBRE) values ('GODE561231GR8', 'PRIMERO'), "
                             "('GODE561231GR8', 'SEGUNDO')"));
    // The first account's RFC belongs to both customers inserted above and must show PRIMERO; the
    // second belongs to nobody and must show an empty name.
    ASSERT_TRUE(company.Exec(
        "insert into cuentasprediales values ('GODE561231GR8', 'LOCAL', '001'), ('SINC800101AB1', 'X', '002')"));
    w->PageQuery(TFCatalogos::CuentasPrediales)->Requery();
    EXPECT_EQ(Column(TFCatalogos::CuentasPrediales, "NOMBRE"), (QStringList{"PRIMERO", ""}));
    EXPECT_EQ(w->nombreBrowse3(0), "PRIMERO");
    QAbstractItemModel* m = w->Grid(TFCatalogos::CuentasPrediales)->model();
    // The table has only three columns and NOMBRE is not one of them. The name is looked up for
    // display, so the cell must not be editable.
    EXPECT_FALSE(m->flags(m->index(0, w->PageQuery(TFCatalogos::CuentasPrediales)->FieldIndex("NOMBRE"))) &
                 Qt::ItemIsEditable);

    w->Salir();
    // Salir does not destroy the window at once; the pointer turns null only after the pending
    // events have run.
    Settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(frame->IsOptionEnabled({5, 3}));
}

TEST_F(CatalogosTest, DeleteAsksFirstAndEmptyPagesDoNothing)
{
    // Added before the deletion, to show later that deleting a customer leaves the accounts alone.
    ASSERT_TRUE(company.Exec("insert into cuentasprediales values ('XAXX010101000', 'LOCAL', '001')"));
    w = Open();
    const qint64 customers = Count("select count(*) from clientes");
    ASSERT_GT(customers, 0);
    // The replies are used in order: No for the first deletion, Yes for the second.
    answers.answers = {false, true};
    w->EliminaLinea();
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_EQ(answers.records.at(0).text, "Desea eliminar la línea seleccionada");
    EXPECT_EQ(answers.records.at(0).title, "Cuidado...");
    // No is the default button, so pressing Enter by reflex does not delete the row.
    EXPECT_FALSE(answers.records.at(0).defaultYes);
    EXPECT_EQ(Count("select count(*) from clientes"), customers) << "No keeps the row";
    w->EliminaLinea();
    EXPECT_EQ(Count("select count(*) from clientes"), customers - 1);
    EXPECT_EQ(w->Grid(TFCatalogos::Clientes)->RowCount(), customers - 1);
    EXPECT_EQ(Count("select count(*) from cuentasprediales"), 1) << "the customer's accounts stay";

    // The banks page is empty: edit and delete neither ask nor open anything.
    ShowPage(TFCatalogos::Bancos);
    ASSERT_EQ(w->Grid(TFCatalogos::Bancos)->RowCount(), 0);
    answers.clear();
    w->EliminaLinea();
    w->PermiteEdicion();
    EXPECT_TRUE(answers.records.isEmpty());
    // An edit dialog would be the active modal widget, so null shows that none was opened.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Enter or a double click on a row opens that row's dialog to edit it, as the edit button does.
TEST_F(CatalogosTest, EnterOrADoubleClickOnARowEditsIt)
{
    w = Open();
    TDBBrowse* grid = w->Grid(TFCatalogos::Clientes);
    ASSERT_GE(grid->RowCount(), 1);
    // The last row is the target, so that opening the first row by mistake shows up when there are
    // several.
    const int last = grid->RowCount() - 1;
    const QString rfc = w->PageQuery(TFCatalogos::Clientes)
                            ->Value(last, w->PageQuery(TFCatalogos::Clientes)->FieldIndex("RFC"))
                            .toString();
    // Each entry performs one gesture that should open the dialog, and WithDialog runs it as its
    // opening action.
    const std::function<void()> ways[] = {
        [&] {
            // The row is made current first, and the grid needs the focus to receive the key.
            grid->SetCurrentRow(last);
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Return);
        },
        [&] {
            // Starts from the first row, so the mouse itself has to make the last row current
            // before the edit opens.
            grid->SetCurrentRow(0);
            const QModelIndex cell = grid->model()->index(last, w->PageQuery(TFCatalogos::Clientes)->FieldIndex("RFC"));
            // visualRect works in viewport coordinates, so the cell must be scrolled into view
            // before its centre can be clicked.
            grid->scrollTo(cell);
            const QPoint at = grid->visualRect(cell).center();
            // An item view receives mouse events on its viewport, not on the grid widget itself.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        },
    };
    // The edit button says so beside its image.
    auto* edit = w->findChild<QToolButton*>("oBtnEditar");
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->text(), "Editar");
    EXPECT_EQ(edit->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    for (const auto& way : ways) {
        // Neither add nor edit is expected to be -1, so a dialog that never appeared fails the
        // check below.
        int accion = -1;
        QString shown;
        WithDialog<TFAgregaCliente>(way, [&](TFAgregaCliente* d) {
            accion = d->nAccion;
            // A field that is not found gives an empty text, which fails the comparison instead of
            // crashing the test.
            shown = d->findChild<QLineEdit*>("oEdtRFC") ? d->findChild<QLineEdit*>("oEdtRFC")->text() : QString();
        });
        EXPECT_EQ(accion, 0) << "the row is edited, not added";
        EXPECT_EQ(shown, rfc);
    }
}

TEST_F(CatalogosTest, PrintsTheListsThroughTheirTemplates)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    // The brackets are those a template uses to mark a field, and the doubled quotes are SQL for
    // single ones. Both customers share an RFC on purpose, for the accounts list further down.
    ASSERT_TRUE(
        company.Exec("insert into clientes (EQUIVALENCIA, RFC, NOMBRE, CORREO, RFCBANCO) values "
                     "('C1', 'GODE561231GR8', 'DIAZ [HERMANOS] ''EL SOL''', 'ventas@sol.mx', 'BANCO999999AA1'), "
                     "('C2', 'GODE561231GR8', 'OTRO DUENO', 'otro@sol.mx', '')"));
    ASSERT_TRUE(company.Exec("insert into cuentasprediales values ('GODE561231GR8', 'LOCAL 3', '0104-312-778'), "
                             "('SINC800101AB1', 'HUERFANA', '555-000')"));
    ASSERT_TRUE(company.Exec(
        "insert into bancos (CLAVE, NOMCORTO, RAZONSOC) values ('002', 'BANAMEX', 'Banco Nacional de México')"));
    // The template folder is found with blanks after it.
    ASSERT_TRUE(company.Exec("update parametrosconfiguracion set RUTA_FR3 = '.\\Plantillas   '"));
    // The path was changed directly in the table, so the parameters held in memory must be read
    // again before printing.
    AppData::Get().oDataSetParametros->Requery();
    w = Open();

    w->ImprimirLista();
    QString text = ShownListText(w);
    EXPECT_TRUE(text.contains("DIAZ [HERMANOS] 'EL SOL'")) << "names are data, printed as they are";
    EXPECT_TRUE(text.contains("ventas@sol.mx"));
    EXPECT_FALSE(text.contains("BANCO999999AA1")) << "fields the getter does not serve print empty";
    EXPECT_EQ(AppData::Get().oFR->DataSet("Clientes"), nullptr) << "the dataset is released";

    // A filter typed in the grid: only the filtered rows.
    w->Grid(TFCatalogos::Clientes)->SetFilterText(2, QStringLiteral("otro"));
    // The list is printed from the rows the grid still shows, so its record count drops to 1 as
    // well.
    w->ImprimirLista();
    text = ShownListText(w);
    EXPECT_TRUE(text.contains("OTRO DUENO"));
    EXPECT_FALSE(text.contains("EL SOL"));
    EXPECT_TRUE(text.contains("Registros: 1"));

    // Accounts: once each, with the first customer's name; one without customer is left out.
    ShowPage(TFCatalogos::CuentasPrediales);
    w->ImprimirLista();
    text = ShownListText(w);
    // Two customers have this RFC. A plain join would print the account twice, once per customer.
    EXPECT_EQ(text.count("0104-312-778"), 1);
    EXPECT_TRUE(text.contains("OTRO DUENO") == false && text.contains("EL SOL"));
    EXPECT_FALSE(text.contains("555-000"));

    ShowPage(TFCatalogos::Bancos);
    w->ImprimirLista();
    EXPECT_TRUE(ShownListText(w).contains("Banco Nacional de México"));

    ShowPage(TFCatalogos::CatalogosSAT);
    w->CatalogList()->SetText(QStringLiteral("Monedas"));
    w->ImprimirLista();
    // The title is kept with its own single quotes, which do not belong to the text expected on
    // the page.
    EXPECT_EQ(w->cTitulo, "'Catálogo de Monedas'");
    text = ShownListText(w);
    EXPECT_TRUE(text.contains("Catálogo de Monedas"));
    EXPECT_TRUE(text.contains("MXN"));
    EXPECT_TRUE(answers.records.isEmpty()) << answers.texts().join(" | ").toStdString();
}

TEST_F(CatalogosTest, AMissingOrBrokenTemplateSaysSo)
{
    w = Open();
    // The window is already open at this point, so the template must be looked for at the moment
    // of printing.
    ASSERT_TRUE(QFile::remove(company.Path("Plantillas/Clientes.fr3")));
    w->ImprimirLista();
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_TRUE(
        answers.records.at(0).text.startsWith("NO existe plantilla Clientes.fr3\r\nCopie la plantilla del listado a "))
        << answers.records.at(0).text.toStdString();
    EXPECT_EQ(answers.records.at(0).title, "Error...");
    EXPECT_EQ(w->findChild<ReportPreviewWindow*>(), nullptr);

    // This template exists and is well formed but asks for a field the customers don't have, so
    // the failure comes later than with the missing file and has its own message.
    QFile broken(company.Path("Plantillas/Clientes.fr3"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<report><page><band type=\"MasterData\" dataset=\"Clientes\" height=\"5\">"
                 "<text width=\"20\" height=\"5\">[Clientes.\"NO_EXISTE\"]</text></band></page></report>");
    broken.close();
    answers.clear();
    w->ImprimirLista();
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_TRUE(answers.records.at(0).text.startsWith("No se pudo mostrar el listado Clientes"))
        << answers.records.at(0).text.toStdString();
    EXPECT_TRUE(answers.records.at(0).text.contains("NO_EXISTE"));
    // The dataset must be released on the failing path too, not only after a successful print.
    EXPECT_EQ(AppData::Get().oFR->DataSet("Clientes"), nullptr);
}

TEST_F(CatalogosTest, EveryListPrintsNoneOneAndFiveHundredRows)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    // `table` is appended to "delete from ", so it may carry a condition. The SAT page uses that
    // to empty catalogue 'C' only and leave the others in place.
    struct Page {
        int page;
        const char* table;
        const char* insert;
    };
    // Every insert selects n from s, the number series that the loop below puts in front of it.
    const Page pages[] = {
        {TFCatalogos::Clientes, "clientes",
         "insert into clientes (EQUIVALENCIA, RFC, NOMBRE) select 'E' || n, 'RFC' || n, 'CLIENTE ' || n from s"},
        {TFCatalogos::Articulos, "articulos",
         "insert into articulos (EQUIVALENCIA, DESCRIPCION, UNIDAD, PRECIO) select 'A' || n, 'ARTICULO ' || n, 'PZA', "
         "n from s"},
        {TFCatalogos::CuentasPrediales, "cuentasprediales",
         "insert into cuentasprediales select 'ACCT010101AB1', 'REF ' || n, 'CTA-' || n from s"},
        {TFCatalogos::Bancos, "bancos", "insert into bancos (CLAVE, NOMCORTO) select 'B' || n, 'BANCO ' || n from s"},
        {TFCatalogos::CatalogosSAT, "catalogosat where CVETAB = 'C'",
         "insert into catalogosat select 'C', 'K' || n, 'ADUANA ' || n from s"},
    };
    // The customer is inserted again for each page because the customers page deletes them all. By
    // the accounts page there are two DUENO rows with the same RFC, and each account must still
    // count once.
    for (const Page& p : pages) {
        // The accounts print with their customer.
        ASSERT_TRUE(company.Exec("insert into clientes (RFC, NOMBRE) values ('ACCT010101AB1', 'DUENO')"));
        for (int rows : {0, 1, 500}) {
            SCOPED_TRACE(QStringLiteral("%1 with %2 rows").arg(QLatin1String(p.table)).arg(rows).toStdString());
            ASSERT_TRUE(company.Exec(QStringLiteral("delete from ") + QLatin1String(p.table)));
            // The series always yields its first number, so running it for zero rows would still
            // insert one.
            if (rows > 0) {
                // The recursion starts at 1 and adds numbers while n is below the limit: a limit
                // of 1 gives one row, 500 gives rows 1 to 500.
                ASSERT_TRUE(company.Exec(
                    QStringLiteral("with recursive s(n) as (select 1 union all select n + 1 from s where n < %1) ")
                        .arg(rows) +
                    QLatin1String(p.insert)));
            }
            // A new window for each round, opened after the rows are written, so its queries start
            // from the current data.
            w = Open();
            ShowPage(p.page);
            w->ImprimirLista();
            const QString text = ShownListText(w);
            EXPECT_TRUE(text.contains(QStringLiteral("Registros: %1").arg(rows)));
            // Each page prints its own number, so counting the matches counts the pages. Only the
            // 500-row lists may run past one page.
            const int pageCount = int(text.count(QRegularExpression("Página \\d+ de")));
            EXPECT_EQ(pageCount > 1, rows == 500) << pageCount;
            w->Salir();
            // Lets the closed window be destroyed before the next round opens another one.
            Settle();
        }
    }
    EXPECT_TRUE(answers.records.isEmpty()) << answers.texts().join(" | ").toStdString();
}

}  // namespace
