// The addenda windows over a fresh company: a definition made through the configuration window
// and its dialogs, and an addenda filled from a template through the filling window.
#include "addenda/AddendaDefinitions.h"
#include "addenda/TFAgregaDatoConfAdenda.h"
#include "addenda/TFConfigAdendas.h"
#include "addenda/TFLlenaAdenda.h"
#include "addenda/TFRegistroRFC.h"
#include "addenda/TFSeccionesAdenda.h"
#include "issuer/OpenCompany.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/TDBBrowse.h"
#include "shell/ShellWindows.h"
#include "support/ModalDriver.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>

// Googletest finds PrintTo by argument-dependent lookup, so the overload has to stand in the
// namespace that holds Qt's own types. The two macros matter when Qt is built inside a namespace
// and expand to nothing otherwise. A failed comparison then prints a list as "Encabezado/ |
// Articulo/S".
QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(" | ").toStdString();
}
QT_END_NAMESPACE

namespace {

// Drives the windows through their child widgets and reads the outcome back from the database, so
// a test proves what was stored and not only what is on screen. Click, TypeInEditor and SetCell
// are static because the WhenShown steps that call them are mostly lambdas without a captured
// this.
class AddendaWindowsTest : public OpenCompany {
protected:
    // B is the button's class and name its Qt object name, searched through the whole subtree of
    // w. The failed assertion leaves only this helper: the test is marked failed but its next
    // statement still runs. click() returns after the connected slots have run and does nothing on
    // a disabled button, so a press without effect shows up only in the checks that follow.
    template <class B>
    static void Click(QWidget* w, const char* name)
    {
        auto* button = w->findChild<B*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        button->click();
    }
    // Gives the first column of each row as text, in the query's order. A test that wants several
    // fields joins them in SQL with ||, which lets one list comparison cover whole rows.
    QStringList Column(const QString& sql)
    {
        QStringList values;
        for (const QVariantList& row : db().QueryArray(sql))
            values << row.value(0).toString();
        return values;
    }
    // The path is relative to the test company's folder. Opening creates or truncates the file but
    // not its folder, which must exist already. The file is closed when the helper returns, so a
    // window opened afterwards reads the complete text.
    void WriteTemplate(const QString& relative, const QByteArray& text)
    {
        QFile file(company.Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Types into the grid's open cell editor and ends the edit with Enter.
    static void TypeInEditor(QAbstractItemView* grid, const QString& text)
    {
        QLineEdit* editor = nullptr;
        // Item views make their cell editors direct children of the viewport, so this test passes
        // over hidden editors and line edits nested inside other widgets. If several match, the
        // last one found is used.
        for (QLineEdit* e : grid->findChildren<QLineEdit*>())
            if (e->isVisible() && e->parentWidget() == grid->viewport())
                editor = e;
        ASSERT_TRUE(editor) << "no cell editor open";
        // With the old content selected, typing replaces it instead of adding to it. An empty text
        // needs the Delete key, because keyClicks with an empty string sends no key and the old
        // value would be committed again.
        editor->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }
    // Types a value into a grid cell as a finished cell edit does.
    static void SetCell(QAbstractItemView* grid, int row, int column, const QVariant& value)
    {
        // Writes through the model and opens no editor, so it suits cells whose editor is not a
        // plain line edit. Row and column count from 0; setData returning false, as for an index
        // outside the model, fails the assertion.
        ASSERT_TRUE(grid->model()->setData(grid->model()->index(row, column), value, Qt::EditRole));
        Settle();
    }
};

// One continuous scenario in which later steps live on what earlier ones stored: the sections fill
// the field dialog's list and the grid's pick list, and the saved field is the row that is
// described and finally deleted. Moving a step changes what the following checks find.
TEST_F(AddendaWindowsTest, ADefinitionIsMadeThroughTheConfigurationWindowAndItsDialogs)
{
    // The opener is registered under option 6, 1 and then called with the frame, as choosing the
    // option would do. While the window is open its option is disabled, and the last lines of the
    // test check that leaving the window enables it again.
    ShellWindows::Register(6, 1, ShellWindows::OpenNew<TFConfigAdendas>());
    ShellWindows::Opener(6, 1)(frame.get());
    Settle();
    // A QPointer turns null when the window is destroyed, so it cannot be left dangling after
    // Salir().
    QPointer<TFConfigAdendas> w = frame->findChild<TFConfigAdendas*>();
    ASSERT_TRUE(w);
    EXPECT_FALSE(frame->IsOptionEnabled({6, 1}));
    // An assertion, because the next line reads the third tab. Tabs count from 0, while Query,
    // Grid and Memo are called here with 1 for the definition stored as ADENDA 1.
    ASSERT_EQ(w->Folder()->count(), 3);
    EXPECT_EQ(w->Folder()->tabText(2), "WAL-MART");

    // Without sections the editing lists are empty and the user is told.
    w->PermiteEdicion();
    EXPECT_EQ(answers.texts(), QStringList{"NO Existen Secciones registradas"});
    answers.clear();

    // Two sections, the second one filled from the document's lines.
    WhenShown<TFSeccionesAdenda>([](TFSeccionesAdenda* d) {
        EXPECT_EQ(d->windowTitle(), "Secciones de SORIANA");
        for (const char* name : {"Encabezado", "Articulo"}) {
            // Each press must leave an open editor in the new row, since TypeInEditor fails when
            // it finds none.
            Click<QToolButton>(d, "oBtnAgregar");
            TypeInEditor(d->Grid(), QString::fromLatin1(name));
        }
        // Row 1 is Articulo, the second section added. The S in column 3 is what the query below
        // reads back as ARTICULOS, giving "Articulo/S", while the untouched first row gives
        // "Encabezado/".
        SetCell(d->Grid(), 1, 3, QStringLiteral("S"));
        // A section emptied again is reported and kept.
        d->Grid()->setCurrentIndex(d->Grid()->model()->index(0, 1));
        Click<QToolButton>(d, "oBtnEditar");
        TypeInEditor(d->Grid(), QString());
        // The name is typed once more so that the row ends as Encabezado whatever the refused edit
        // left in the cell; the query and the pick list checked later both count on it.
        Click<QToolButton>(d, "oBtnEditar");
        TypeInEditor(d->Grid(), QStringLiteral("Encabezado"));
        Click<QPushButton>(d, "oBtnSalir");
    });
    Click<QToolButton>(w, "oBtnSecciones");
    // In SQL, joining with NULL gives NULL, so without ifnull a section that has no ARTICULOS
    // value would lose its name as well. Ordering by rowid returns the sections in the order they
    // were added.
    EXPECT_EQ(
        Column("select SECCION || '/' || ifnull(ARTICULOS, '') from seccionadendas where ADENDA = '1' order by rowid"),
        (QStringList{"Encabezado/", "Articulo/S"}));
    EXPECT_TRUE(answers.texts().join('|').contains("La Sección NO puede estar vacía"))
        << answers.texts().join('|').toStdString();
    answers.clear();

    // A field needs its name; what was typed stays after the refusal.
    WhenShown<TFAgregaDatoConfAdenda>([](TFAgregaDatoConfAdenda* d) {
        EXPECT_EQ(d->oSeccion->count(), 2);
        d->oSeccion->setCurrentText(QStringLiteral("Articulo"));
        d->oCampo->setText(QStringLiteral("1"));
        Click<QPushButton>(d, "oBtnGuardar");
        EXPECT_FALSE(d->IsClosed());
        EXPECT_EQ(d->oCampo->text(), "1");
        d->oVariable->setText(QStringLiteral("Codigo"));
        d->oTipoDato->setCurrentIndex(0);
        Click<QPushButton>(d, "oBtnGuardar");
    });
    Click<QToolButton>(w, "oBtnAgregar");
    EXPECT_EQ(answers.texts(), QStringList{"Indique el nombre del Dato"});
    // The steps never choose TIPOEDICION, so beNONE is what the dialog stores by itself, and index
    // 0 of the type list is stored as C. A NULL in one of the joined fields would turn the whole
    // text empty and fail the comparison.
    EXPECT_EQ(
        Column("select SECCION || '/' || NOM_VARIABLE || '/' || NOM_CAMPO || '/' || TIPODATO || '/' || TIPOEDICION "
               "from configuradenda where ADENDA = 1"),
        QStringList{"Articulo/Codigo/1/C/beNONE"});
    // The window's own query must already hold the new row, without the test reopening or
    // refreshing it.
    EXPECT_EQ(w->Query(1)->RecordCount(), 1);

    // Editing offers the sections and the fixed lists.
    w->PermiteEdicion();
    EXPECT_EQ(w->Grid(1)->Column(0).pickList, (QStringList{"Encabezado", "Articulo"}));
    EXPECT_EQ(w->Grid(1)->Column(10).pickList.size(), 9) << "alignment names";

    // The description is edited between the two presses of its button.
    w->Grid(1)->SetCurrentRow(0);
    Click<QToolButton>(w, "oBtnDescripcion1");
    EXPECT_FALSE(w->Grid(1)->isEnabled());
    w->Memo(1)->setPlainText(QStringLiteral("Clave del artículo"));
    Click<QToolButton>(w, "oBtnDescripcion1");
    EXPECT_TRUE(w->Grid(1)->isEnabled());
    EXPECT_EQ(Column("select DESCRIPCION from configuradenda"), QStringList{"Clave del artículo"});

    // A registered customer.
    WhenShown<TFRegistroRFC>([](TFRegistroRFC* d) {
        Click<QToolButton>(d, "oBtnAgregar");
        TypeInEditor(d->Grid(), QStringLiteral("SOR010101AB1"));
        Click<QPushButton>(d, "oBtnSalir");
    });
    Click<QToolButton>(w, "oBtnRFC");
    EXPECT_EQ(Column("select ADENDA || '/' || RFC from rfcadendas"), QStringList{"1/SOR010101AB1"});

    // No template yet.
    answers.clear();
    // Only the first line of the message is compared, and the assertion on the count protects the
    // access to element 0.
    Click<QToolButton>(w, "oBtnPlantilla");
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().at(0).startsWith("NO Existe la Plantilla\r\n")) << answers.texts().at(0).toStdString();

    // Delete asks first, default No.
    answers.clear();
    // The answers are used up one per question: the first press is told no and the row stays, the
    // second is told yes and the row goes. Two records prove that both presses asked.
    answers.answers = {false, true};
    Click<QToolButton>(w, "oBtnEliminar");
    EXPECT_EQ(w->Query(1)->RecordCount(), 1);
    Click<QToolButton>(w, "oBtnEliminar");
    EXPECT_EQ(w->Query(1)->RecordCount(), 0);
    ASSERT_EQ(answers.records.size(), 2);
    EXPECT_FALSE(answers.records.at(0).defaultYes);

    w->Salir();
    Settle();
    EXPECT_TRUE(frame->IsOptionEnabled({6, 1}));
}

// Adds definition 2 to the company: Pedido, which is filled by hand, and Partida, marked S, which
// takes one row from each document line.
class AddendaFillingWindowTest : public AddendaWindowsTest {
protected:
    void SetUp() override
    {
        AddendaWindowsTest::SetUp();
        // NOM_CAMPO ties a variable to a position in the document line, counted from 1: Codigo
        // takes the first value of an aDatos row and Cantidad the second. The quotes in
        // LISTA_VALORES protect a comma inside an item, so the list reads as A, then "B, C", then
        // D.
        ASSERT_TRUE(db().Execute("insert into seccionadendas (ADENDA, SECCION, ARTICULOS) values ('2', 'Pedido', 'N'), "
                                 "('2', 'Partida', 'S');"
                                 "insert into configuradenda (ADENDA, SECCION, NOM_VARIABLE, NOM_CAMPO, TIPODATO, "
                                 "TIPOEDICION, LISTA_VALORES) values "
                                 "(2, 'Pedido', 'Orden', '', 'C', 'beGET', ''),"
                                 "(2, 'Pedido', 'Tipo', '', 'C', 'beGET_LISTBOX', 'A,\"B, C\",D'),"
                                 "(2, 'Partida', 'Codigo', '1', 'C', 'beNONE', ''),"
                                 "(2, 'Partida', 'Cantidad', '2', 'N', 'beGET', '')"));
    }
    // Sets what the window needs before it is shown. The section list is dereferenced unchecked,
    // so definition 2 must already be stored, which SetUp takes care of. The line codes contain &,
    // < and > on purpose, since they have to come out of the XML unchanged.
    TFLlenaAdenda* Make(TFLlenaAdenda& w, const QString& templatePath)
    {
        w.nAdenda = 2;
        w.tAdenda = templatePath;
        w.aPestana = *AddendaDefinitions(&db()).Sections(2);
        w.aDatos = {{QStringLiteral("P&1"), QVariant::fromValue(Decimal::fromString(u"3"))},
                    {QStringLiteral("P<2>"), QVariant::fromValue(Decimal::fromString(u"1.5"))}};
        return &w;
    }
};

TEST_F(AddendaFillingWindowTest, FillsTheTemplateFromTheTabsAndTheDocumentLines)
{
    // The names in brackets are the variables defined in SetUp. The template holds a single
    // Partida element, which has to appear once per document line in the result. The window
    // receives the same path with backslashes and a leading dot.
    WriteTemplate("Plantillas/HOMO.xml",
                  "<Addenda>\r\n<Pedido orden=\"[Orden]\" tipo=\"[Tipo]\">\r\n<Partida codigo=\"[Codigo]\" "
                  "cantidad=\"[Cantidad]\"></Partida>\r\n</Pedido>\r\n</Addenda>\r\n");
    TFLlenaAdenda w(frame.get());
    Make(w, ".\\Plantillas\\HOMO.xml");
    answers.answers = {true};
    WhenShown<TFLlenaAdenda>([this](TFLlenaAdenda* d) {
        ASSERT_EQ(d->Folder()->count(), 2) << "one tab per section";
        // The section check is disabled on the first tab, whose values are typed, and must become
        // enabled once the Partida tab is chosen further down.
        EXPECT_FALSE(d->SectionCheckButton()->isEnabled());
        EXPECT_EQ(d->Grid(2)->RowCount(), 2) << "a row per document line";
        EXPECT_EQ(d->Grid(2)->Cell(0, 0).toString(), "P&1");
        EXPECT_EQ(d->Grid(1)->Column(1).pickList, (QStringList{"A", "B, C", "D"}));

        // The whole build with the order still empty shows what is left.
        Click<QToolButton>(d, "oBtnAdenda");
        EXPECT_TRUE(d->cAdenda.isEmpty());
        // The refused build may leave another form on top of the filling window. It is closed
        // before the filling goes on, and the comparison with d keeps the filling window itself
        // from being closed when nothing is above it.
        auto* viewer = qobject_cast<TForm*>(QApplication::activeModalWidget());
        if (viewer && viewer != d)
            viewer->Close();

        Click<QToolButton>(d, "oBtnAgregar");
        // The value mixes double quotes, an ampersand and apostrophes, the characters that would
        // break an attribute if they were written as typed.
        SetCell(d->Grid(1), 0, 0, QStringLiteral("O\"7\" & 'x'"));
        SetCell(d->Grid(1), 0, 1, QStringLiteral("B, C"));
        d->Folder()->setCurrentIndex(1);
        EXPECT_TRUE(d->SectionCheckButton()->isEnabled());
        Click<QToolButton>(d, "oBtnSeccion");
        EXPECT_TRUE(answers.texts().join('|').contains("La Sección Partida verificada"))
            << answers.texts().join('|').toStdString();
        Click<QToolButton>(d, "oBtnAdenda");
    });
    w.ShowModal();
    ASSERT_FALSE(w.cAdenda.isEmpty()) << answers.texts().join('|').toStdString();
    // The result is parsed instead of compared as text, so the check does not depend on which
    // escapes were chosen: the reader hands back the plain values. atEnd() is also true after an
    // error, so malformed XML ends the loop and is reported by hasError().
    QXmlStreamReader reader(w.cAdenda);
    QStringList seen;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("Pedido"))
            seen << reader.attributes().value("orden").toString() << reader.attributes().value("tipo").toString();
        if (reader.isStartElement() && reader.name() == QLatin1String("Partida"))
            seen << reader.attributes().value("codigo").toString() + "x" +
                        reader.attributes().value("cantidad").toString();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << "\n" << w.cAdenda.toStdString();
    // One Pedido comes first, then the two document lines in their order. The numeric quantities 3
    // and 1.5 are written with two decimals, as 3.00 and 1.50.
    EXPECT_EQ(seen, (QStringList{"O\"7\" & 'x'", "B, C", "P&1x3.00", "P<2>x1.50"}));
}

// Both cases fill the typed section completely, so that the template is the only thing left to
// refuse. Each must give exactly one message and leave cAdenda empty.
TEST_F(AddendaFillingWindowTest, AMissingSectionOrTemplateIsAnError)
{
    struct Case {
        const char* name;
        const char* path;
        QByteArray text;
        const char* message;
    };
    const Case cases[] = {
        {"section missing", ".\\Plantillas\\SIN.xml", "<Addenda>\n<Pedido orden=\"[Orden]\"></Pedido>\n</Addenda>\n",
         "La Sección Partida no se encuentra en la plantilla de la Adenda"},
        {"template missing", ".\\Plantillas\\NO.xml", QByteArray(), "NO Existe la Plantilla"},
    };
    for (const Case& c : cases) {
        // An empty text means the file is not written, which makes the missing template. Otherwise
        // the window's path is turned into the helper's form: ".\Plantillas\SIN.xml" loses its
        // first two characters and becomes "Plantillas/SIN.xml".
        if (!c.text.isEmpty())
            WriteTemplate(QString::fromLatin1(c.path).mid(2).replace('\\', '/'), c.text);
        answers.clear();
        TFLlenaAdenda w(frame.get());
        Make(w, QString::fromLatin1(c.path));
        WhenShown<TFLlenaAdenda>([](TFLlenaAdenda* d) {
            Click<QToolButton>(d, "oBtnAgregar");
            SetCell(d->Grid(1), 0, 0, QStringLiteral("7"));
            SetCell(d->Grid(1), 0, 1, QStringLiteral("A"));
            Click<QToolButton>(d, "oBtnAdenda");
            // The refused build leaves the window open, so it is left explicitly for ShowModal()
            // to return.
            d->Salir();
        });
        w.ShowModal();
        EXPECT_TRUE(w.cAdenda.isEmpty()) << c.name;
        ASSERT_EQ(answers.texts().size(), 1) << c.name;
        EXPECT_TRUE(answers.texts().at(0).startsWith(QString::fromUtf8(c.message)))
            << answers.texts().at(0).toStdString();
    }
}

}  // namespace
