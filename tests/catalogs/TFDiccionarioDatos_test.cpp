// The additional-data dictionary: definitions added, listed, edited in place and deleted, the
// labels that would hide a value of the document templates refused, and what the invoice
// capture then offers.
#include "catalogs/TFDiccionarioDatos.h"

#include "CatalogCompany.h"
#include "catalogs/ReportDataNames.h"
#include "catalogs/TFAgregaDatoDiccionario.h"
#include "documents/CargaFormatosFR3.h"

#include <QGroupBox>
#include <QPlainTextEdit>

namespace {

// Fixture that opens the dictionary window over a table with exactly two rows: one of the set
// "DAD" with a value in DATOS and one of the set "XYZ". Tests drive the window through `w`, check
// the table through `company`, and read or script the message boxes through `answers`.
class DiccionarioDatosTest : public CatalogCompany {
protected:
    void SetUp() override
    {
        CatalogCompany::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone. Without this
        // check the code below would go on with a company that was not set up.
        if (HasFatalFailure())
            return;
        // The table is emptied first because the tests compare whole lists and exact counts.
        ASSERT_TRUE(company.Exec("delete from diccionariodatos"));
        ASSERT_TRUE(
            company.Exec("insert into diccionariodatos (NOM_VARIABLE, NOM_CAMPO, PORDEFECTO, DOCUMENTO, DATOS) values "
                         "('AAA', 'Con clase', 'x', 'DAD', 'Unico'), ('OTRO', 'De otro juego', '', 'XYZ', null)"));
        // The window is created after the rows are in the table, so its first listing already
        // shows them; the delete test picks row 0 without a requery.
        w = new TFDiccionarioDatos(frame.get());
        w->Show();
    }
    void TearDown() override
    {
        // A test may have closed the window itself. The QPointer is null once the window has been
        // deleted, so Salir() is not called on a dead object. Closing comes before the base
        // TearDown, while the company and the frame still exist.
        if (w)
            w->Salir();
        CatalogCompany::TearDown();
    }
    void Add(const QString& campo, const QString& etiqueta, const QString& defecto,
             std::function<void(TFAgregaDatoDiccionario*)> check = {})
    {
        // AgregaLinea() opens the entry dialog, and the second callback fills it in and presses
        // save. `check` runs after the save attempt, so it can tell an accepted entry (the dialog
        // is closed) from a refused one (still open with its text).
        WithDialog<TFAgregaDatoDiccionario>([this] { w->AgregaLinea(); },
                                            [&](TFAgregaDatoDiccionario* d) {
                                                Type(d->Campo(), campo);
                                                Type(d->Etiqueta(), etiqueta);
                                                // The description is derived from the field name:
                                                // "PEDIDO" gives "descripción de PEDIDO", the text
                                                // the listing test expects in the table.
                                                d->Descripcion()->setPlainText(QStringLiteral("descripción de ") +
                                                                               campo);
                                                Type(d->PorDefecto(), defecto);
                                                d->AgregaGuardaDatos();
                                                if (check)
                                                    check(d);
                                            });
    }
    QStringList Field(const char* field)
    {
        // Reads the column from the grid's model, not from the table, so the result is in the
        // order the user sees. The column is looked up by field name and does not depend on the
        // layout.
        QStringList values;
        const int column = w->ListQuery()->FieldIndex(QString::fromLatin1(field));
        QAbstractItemModel* m = w->Grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            values << m->index(r, column).data().toString();
        return values;
    }
    // Types into the label cell of `row` in place and ends the edit.
    void EditLabel(int row, const QString& text)
    {
        const QModelIndex cell = w->Grid()->model()->index(row, w->ListQuery()->FieldIndex("NOM_CAMPO"));
        w->Grid()->setCurrentIndex(cell);
        w->Grid()->edit(cell);
        // The view creates the editor inside edit(), so it can be looked up no earlier than here.
        // Selecting all first makes the typed text replace the old label instead of being added to
        // it.
        auto* editor = w->Grid()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }
    QPointer<TFDiccionarioDatos> w;
};

TEST_F(DiccionarioDatosTest, DefinitionsAreListedAndOfferedToTheNextInvoice)
{
    // The menu option is disabled while the window is open; the end of the test checks that
    // closing gives it back.
    EXPECT_FALSE(frame->IsOptionEnabled({5, 7}));
    Add("PEDIDO", "Orden de compra", "OC-1", [](TFAgregaDatoDiccionario* d) {
        EXPECT_EQ(d->findChild<QGroupBox*>()->title(), "Dato Nuevo en Dato Adicional");
        EXPECT_TRUE(d->IsClosed());
    });
    // A definition may be stored without a label. It shows up in the list below, but must not be
    // offered to the invoice.
    Add("VACIO", "", "");
    Add("BODEGA", "Bodega", "Norte");
    // Nothing typed names the set or the class: the saved row gets "DAD" as DOCUMENTO and null in
    // DATOS.
    EXPECT_EQ(
        company
            .Rows("select NOM_VARIABLE, NOM_CAMPO, DESCRIPCION, PORDEFECTO, DOCUMENTO, DATOS from diccionariodatos "
                  "where NOM_VARIABLE = 'PEDIDO'")
            .value(0),
        (QVariantList{"PEDIDO", "Orden de compra", "descripción de PEDIDO", "OC-1", "DAD", QVariant()}));
    // Only the set "DAD"; definitions without a class first, then by field name.
    EXPECT_EQ(Field("NOM_VARIABLE"), (QStringList{"BODEGA", "PEDIDO", "VACIO", "AAA"}));
    QAbstractItemModel* m = w->Grid()->model();
    EXPECT_EQ(m->headerData(w->ListQuery()->FieldIndex("NOM_CAMPO"), Qt::Horizontal).toString(), "Etiqueta");
    EXPECT_TRUE(w->Grid()->isColumnHidden(w->ListQuery()->FieldIndex("DOCUMENTO")));

    // The capture offers the labelled definitions of the set, with their defaults.
    const QList<QPair<QString, QString>> offered = INICIADATOAADICIONALES(db());
    EXPECT_TRUE(offered.contains(qMakePair(QStringLiteral("Orden de compra"), QStringLiteral("OC-1"))));
    EXPECT_TRUE(offered.contains(qMakePair(QStringLiteral("Bodega"), QStringLiteral("Norte"))));
    // VACIO has no label and OTRO belongs to the set "XYZ"; neither may appear among the offered
    // pairs.
    for (const auto& pair : offered)
        EXPECT_FALSE(pair.first.isEmpty() || pair.first == "De otro juego");

    w->Salir();
    Settle();
    EXPECT_TRUE(frame->IsOptionEnabled({5, 7}));
}

TEST_F(DiccionarioDatosTest, ALabelThatNamesAReportValueIsRefused)
{
    struct Case {
        const char* label;
        bool refused;
    };
    // " total " shows that neither letter case nor outer spaces get a label past the check. "Total
    // a pagar" shows that the whole label has to match, not just its beginning.
    const Case cases[] = {
        {"Observaciones", true}, {"Total", true}, {" total ", true}, {"R. Nombre", true},      {"Serie-Folio", true},
        {"UUID DR", true},       {"CCBB", true},  {"Page#", true},   {"Total a pagar", false}, {"Orden", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Accepted entries stay in the table from case to case, so the count is taken anew for
        // each one.
        const qint64 before = Count("select count(*) from diccionariodatos");
        answers.clear();
        Add("CAMPO", QString::fromLatin1(c.label), "1", [&](TFAgregaDatoDiccionario* d) {
            EXPECT_EQ(d->IsClosed(), !c.refused);
            if (c.refused) {
                EXPECT_EQ(d->Etiqueta()->text(), QString::fromLatin1(c.label)) << "what was typed stays";
            }
        });
        EXPECT_EQ(answers.records.size(), c.refused ? 1 : 0);
        // The message quotes the label trimmed, while the dialog keeps it as typed: " total " is
        // reported as "La etiqueta total es el nombre...".
        if (c.refused) {
            EXPECT_TRUE(answers.records.value(0).text.startsWith(
                QStringLiteral("La etiqueta ") + QString::fromLatin1(c.label).trimmed() + " es el nombre"));
        }
        EXPECT_EQ(Count("select count(*) from diccionariodatos"), before + (c.refused ? 0 : 1));
    }

    // In place: a refused label leaves the stored one; another is written; a stored row that
    // already carries such a label stays and its other cells can be edited.
    ASSERT_TRUE(company.Exec(
        "insert into diccionariodatos (NOM_VARIABLE, NOM_CAMPO, DOCUMENTO) values ('ZZZ', 'Total', 'DAD')"));
    // The row went in by plain SQL, behind the window's back, so the list has to be read again
    // before rows are looked up in it.
    w->ListQuery()->Requery();
    w->PermiteEdicion();
    // The loop left two rows named CAMPO, "Total a pagar" and "Orden"; indexOf takes the first one
    // listed.
    const int row = int(Field("NOM_VARIABLE").indexOf("CAMPO"));
    ASSERT_GE(row, 0);
    answers.clear();
    // The cell editor applies the same rule as the dialog: one message, and the stored label is
    // left alone.
    EditLabel(row, "Subtotal");
    EXPECT_EQ(answers.records.size(), 1);
    EXPECT_EQ(
        company
            .Value("select NOM_CAMPO from diccionariodatos where NOM_VARIABLE = 'CAMPO' and NOM_CAMPO like 'Total a%'")
            .toString(),
        "Total a pagar");
    answers.clear();
    EditLabel(row, "Proyecto");
    EXPECT_TRUE(answers.records.isEmpty());
    EXPECT_EQ(Count("select count(*) from diccionariodatos where NOM_CAMPO = 'Proyecto'"), 1);
    // The row inserted with the label "Total" is still there: the rule is applied to what is
    // typed, not to what is already stored.
    EXPECT_EQ(Count("select count(*) from diccionariodatos where NOM_CAMPO = 'Total'"), 1);
}

TEST_F(DiccionarioDatosTest, DeleteAsksAndLeavesTheStoredDocumentData)
{
    // A document value with the very label that is about to be deleted. Were the deletion to reach
    // into stored documents, the last count on this table would drop to 0.
    ASSERT_TRUE(
        company.Exec("insert into datosadicionales (ID_DOCUMENTO, ETIQUETA, VALOR) values ('CDA1', 'Con clase', 'v')"));
    w->Grid()->SetCurrentRow(0);
    // The answers are used in order: No for the first deletion, Yes for the second. The row must
    // survive the first and be gone after the second.
    answers.answers = {false, true};
    w->EliminaSeleccion();
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_EQ(answers.records.at(0).text, "Desea eliminar la Etiqueta Con clase\r\n\r\n(Proceso irreversible)");
    EXPECT_FALSE(answers.records.at(0).defaultYes);
    EXPECT_EQ(Count("select count(*) from diccionariodatos where DOCUMENTO = 'DAD'"), 1);
    w->EliminaSeleccion();
    EXPECT_EQ(Count("select count(*) from diccionariodatos where DOCUMENTO = 'DAD'"), 0);
    EXPECT_EQ(Count("select count(*) from datosadicionales where ETIQUETA = 'Con clase'"), 1);
    // An empty list: nothing is asked.
    answers.clear();
    w->EliminaSeleccion();
    EXPECT_TRUE(answers.records.isEmpty());
}

}  // namespace
