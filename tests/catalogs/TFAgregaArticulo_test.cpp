// The article dialog of the catalogue window: an article created and edited through its fields,
// its checks, and the article found by the invoice capture's line picker.
#include "catalogs/TFAgregaArticulo.h"

#include "CatalogCompany.h"
#include "capture/TFCapturaDirecta.h"
#include "documents/TFSeleccion.h"
#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TMaskEdit.h"

#include <QHeaderView>
#include <QPushButton>

namespace {

// Opens the catalogue window on its articles page and works the article dialog through it.
// WithDialog triggers add or edit on the window and hands the open dialog to a callback, which
// types, saves and checks. After the callback the tests look outside the dialog: at the rows of
// articulos, the window's query, the printed list and the line the invoice capture fills. Messages
// raised on the way are collected in the shared `answers`, so a test clears it before the step it
// wants to judge. The window is shared by the fixture, which closes it in TearDown unless a test
// has already done so.
class AgregaArticuloTest : public CatalogCompany {
protected:
    void SetUp() override
    {
        CatalogCompany::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this override
        // has to stop by itself before it opens a window on a half-built fixture.
        if (HasFatalFailure())
            return;
        w = Open();
        w->Folder()->setCurrentIndex(TFCatalogos::Articulos);
    }
    void TearDown() override
    {
        // The QPointer turns null once the window is destroyed. That covers a test that already
        // called Salir and a SetUp that stopped before Open.
        if (w)
            w->Salir();
        CatalogCompany::TearDown();
    }
    void WithDialog(bool add, std::function<void(TFAgregaArticulo*)> drive)
    {
        // The base template needs its class name here because this two-argument WithDialog hides
        // it.
        CatalogCompany::WithDialog<TFAgregaArticulo>([this, add] { add ? w->AgregaLinea() : w->PermiteEdicion(); },
                                                     std::move(drive));
    }
    QVariantList Stored(const QString& code)
    {
        // With no matching row, value(0) gives an empty list, so a comparison fails with a
        // readable difference. The column order matters: positions 3 and 4 are the two SAT keys,
        // which a caller picks with mid(3).
        return company
            .Rows("select DESCRIPCION, UNIDAD, PRECIO, CLPRSAT, CLUNSAT from articulos where EQUIVALENCIA = ?", {code})
            .value(0);
    }
    QPointer<TFCatalogos> w;
};

// A SAT key typed freely ("8111") is refused with a message that says what to do; an entry of the
// list, "(Por asignar)" and the value the row already had are stored.
TEST_F(AgregaArticuloTest, ASatKeyMustBeAnEntryOfItsList)
{
    ASSERT_TRUE(company.Exec("insert into articulos (EQUIVALENCIA, UNIDAD, PRECIO, CLPRSAT, CLUNSAT) "
                             "values ('VIEJO', 'PZA', 1, '99999999 Clave retirada', 'H87 Pieza')"));
    // The window was opened in SetUp and the row was inserted behind its query, so without this
    // the search for VIEJO below would not find it.
    w->PageQuery(TFCatalogos::Articulos)->Requery();
    struct Case {
        bool add;
        const char* product;  // typed into "Cve. producto servicio"; nullptr: left as it is
        bool stored;
    };
    // The order carries meaning: the third case saves VIEJO with its retired key untouched, and
    // the fourth tries to replace that key. Since the fourth is refused, the retired key must
    // still be there after the loop.
    const Case cases[] = {
        {true, "8111", false},
        {true, "(Por asignar)", true},
        {false, nullptr, true},  // the retired key the row had is kept
        {false, "8111", false},
    };
    for (const Case& c : cases) {
        answers.clear();
        if (!c.add) {
            TSQLQuery* q = w->PageQuery(TFCatalogos::Articulos);
            // PermiteEdicion works on the grid's current row, so the row is found by its code and
            // not by an assumed position.
            for (int r = 0; r < q->RecordCount(); ++r)
                if (q->Value(r, q->FieldIndex("EQUIVALENCIA")).toString() == "VIEJO")
                    w->Grid(TFCatalogos::Articulos)->SetCurrentRow(r);
        }
        bool closed = false;
        WithDialog(c.add, [&](TFAgregaArticulo* d) {
            // Confirms that the search above really selected VIEJO; otherwise the edit would run
            // on whichever row was current.
            if (!c.add) {
                EXPECT_EQ(d->Equivalencia()->text(), "VIEJO");
            }
            if (c.add) {
                Type(d->Equivalencia(), "nuevo");
                Type(d->Unidad(), "pza");
            }
            // With nullptr the list keeps what the dialog loaded from the row, which is how the
            // retired key reaches the save unchanged.
            if (c.product)
                d->ProductoServicio()->SetText(QString::fromLatin1(c.product));
            d->GuardaArticuloCliente();
            // Copied out here because the dialog pointer is only used inside the callback.
            closed = d->IsClosed();
        });
        EXPECT_EQ(closed, c.stored) << c.product;
        if (c.stored) {
            EXPECT_TRUE(answers.records.isEmpty()) << answers.texts().join("|").toStdString();
        } else {
            // Fatal, because the lines below index records[0].
            ASSERT_EQ(answers.records.size(), 1) << c.product;
            EXPECT_TRUE(answers.records[0].text.startsWith("\"8111\" no es una clave del catálogo del SAT"))
                << answers.records[0].text.toStdString();
            EXPECT_TRUE(answers.records[0].text.contains("Elija una de las claves de la lista"));
        }
    }
    // The prefix pattern also catches the case where a refused "8111" had been stored completed to
    // a longer key.
    EXPECT_EQ(company.Value("select count(*) from articulos where CLPRSAT like '8111%'").toLongLong(), 0);
    EXPECT_EQ(company.Value("select CLPRSAT from articulos where EQUIVALENCIA = 'VIEJO'").toString(),
              "99999999 Clave retirada");
}

// One article, TORN-6, goes through every step: created, edited, printed and picked. Each step
// relies on what the one before it stored, so they can't be reordered.
TEST_F(AgregaArticuloTest, AnArticleIsCreatedEditedAndPickedForAnInvoiceLine)
{
    WithDialog(true, [this](TFAgregaArticulo* d) {
        EXPECT_EQ(d->ProductoServicio()->Text(), "(Por asignar)");
        EXPECT_EQ(d->ClaveUnidad()->Text(), "(Por asignar)");
        EXPECT_EQ(d->ClaveUnidad()->Items().value(1), "A9 Tarifa") << "units in key order";
        // The extra one is "(Por asignar)", which sits at index 0 ahead of the units of catalogue
        // 'G'.
        EXPECT_EQ(d->ClaveUnidad()->Items().size(), 1 + Count("select count(*) from catalogosat where CVETAB = 'G'"));
        Type(d->Equivalencia(), "torn-6");
        Type(d->Descripcion(), "tornillo de 6 mm");
        Type(d->Unidad(), "pieza");
        // The thousands comma is accepted and the third decimal rounded: 1,234.567 is stored as
        // 1234.57.
        Type(d->Precio(), "1,234.567");
        // Index 0 is "(Por asignar)", so index 1 is the first product key of the catalogue, the
        // one read back as firstKey below.
        d->ProductoServicio()->setCurrentIndex(1);
        d->ClaveUnidad()->SetText("H87 Pieza");
        // A real click proves that the button is connected to the save; the other saves call
        // GuardaArticuloCliente directly.
        QTest::mouseClick(d->findChild<QPushButton*>("oBtnGuardar"), Qt::LeftButton);
        EXPECT_TRUE(d->IsClosed());
    });
    const QVariantList first =
        company.Rows("select CLAVE, DESCRIPCION from catalogosat where CVETAB = 'F' order by CLAVE").value(0);
    // Rebuilds the text of a list entry: the first eight characters of the key, a blank and the
    // trimmed description. The article stores that whole text, not the bare key.
    const QString firstKey = first.value(0).toString().left(8) + ' ' + first.value(1).toString().trimmed();
    EXPECT_EQ(Stored("TORN-6"), (QVariantList{"TORNILLO DE 6 MM", "PIEZA", 1234.57, firstKey, "H87 Pieza"}));
    EXPECT_EQ(w->PageQuery(TFCatalogos::Articulos)->FieldGet("EQUIVALENCIA").toString(), "TORN-6")
        << "the grid's query holds the new row";

    // Both lists back on "(Por asignar)" store empty keys; editing then shows both lists empty.
    WithDialog(false, [](TFAgregaArticulo* d) {
        EXPECT_EQ(d->Descripcion()->text(), "TORNILLO DE 6 MM");
        EXPECT_EQ(d->Precio()->Value(), Decimal::fromString(u"1234.57"));
        EXPECT_EQ(d->ClaveUnidad()->Text(), "H87 Pieza");
        // Index 0 shows "(Por asignar)" but is stored as an empty string, so the words themselves
        // never reach the row here.
        d->ProductoServicio()->setCurrentIndex(0);
        d->ClaveUnidad()->setCurrentIndex(0);
        d->GuardaArticuloCliente();
        EXPECT_TRUE(d->IsClosed());
    });
    EXPECT_EQ(Stored("TORN-6").mid(3), (QVariantList{"", ""}));
    if (HavePdfToText()) {
        w->ImprimirLista();
        const QString list = ShownListText(w);
        EXPECT_TRUE(list.contains("TORNILLO DE 6 MM") && list.contains("1,234.57")) << list.toStdString();
    }
    WithDialog(false, [](TFAgregaArticulo* d) {
        EXPECT_EQ(d->ProductoServicio()->Text(), "");
        EXPECT_EQ(d->ClaveUnidad()->Text(), "");
    });
    w->Salir();

    // The invoice capture's line picker finds it by its code and fills the line.
    auto* capture = new TFCapturaDirecta(frame.get());
    capture->Show();
    capture->AgregaPartida();
    capture->Partidas()->SetCell(0, TFCapturaDirecta::kCodigo, QStringLiteral("TORN"));
    // Set up before BuscaArticulo opens the picker. The cells are compared right after that call,
    // so the callback must have chosen the row by then.
    WhenShown<TFSeleccion>([](TFSeleccion* picker) {
        EXPECT_EQ(picker->Grid()->RowCount(), 1);
        // The columns fill the grid: no unpainted band at its right.
        QHeaderView* header = picker->Grid()->horizontalHeader();
        // One pixel of tolerance between the summed column widths and the visible width.
        EXPECT_GE(header->length(), picker->Grid()->viewport()->width() - 1);
        picker->EligeRenglon();
    });
    capture->BuscaArticulo();
    EXPECT_EQ(capture->Partidas()->Cell(0, TFCapturaDirecta::kDescripcion).toString(), "TORNILLO DE 6 MM");
    EXPECT_EQ(capture->Partidas()->Cell(0, TFCapturaDirecta::kPrecio).value<Decimal>(),
              Decimal::fromString(u"1234.57"));
    capture->Salir();
}

TEST_F(AgregaArticuloTest, TheUnitIsRequiredAndThePriceIsNeverNegative)
{
    // A null message marks a case that must be stored. The last price has eight digits and is cut
    // while typing, not refused.
    struct Case {
        const char* unidad;
        const char* precio;
        const char* message;
    };
    const Case cases[] = {
        {"", "10", "La unidad de medida es obligatoria"},
        {"PZA", "-5", "El precio no puede ser negativo"},
        {"PZA", "99999999", nullptr},  // the field takes no more than 9,999,999.99
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.precio);
        // Taken again on each pass, because the accepted case adds a row.
        const qint64 before = Count("select count(*) from articulos");
        WithDialog(true, [&](TFAgregaArticulo* d) {
            Type(d->Unidad(), QString::fromLatin1(c.unidad));
            Type(d->Precio(), QString::fromLatin1(c.precio));
            // Cleared after typing, so only messages from the save itself are counted.
            answers.clear();
            d->GuardaArticuloCliente();
            if (c.message) {
                EXPECT_EQ(answers.texts(), QStringList{QString::fromUtf8(c.message)});
                EXPECT_EQ(answers.records.value(0).title, "Verifique");
                EXPECT_FALSE(d->IsClosed());
                EXPECT_EQ(d->Unidad()->text(), QString::fromLatin1(c.unidad)) << "what was typed stays";
            } else {
                EXPECT_TRUE(answers.records.isEmpty());
            }
        });
        EXPECT_EQ(Count("select count(*) from articulos"), before + (c.message ? 0 : 1));
    }
    // The field kept seven of the eight nines, hence 9999999. The -5 case also typed PZA, but it
    // left no row that could be read here instead.
    EXPECT_EQ(company.Value("select PRECIO from articulos where UNIDAD = 'PZA'").toDouble(), 9999999.0);
    // Code and description may stay empty.
    EXPECT_EQ(Count("select count(*) from articulos where EQUIVALENCIA is null or EQUIVALENCIA = ''"), 1);
}

}  // namespace
