// The print-template catalogue through its windows: list, add from inside and outside the
// templates folder, description edit, delete, sample PDF and the default templates of a type.
#include "documents/TFVisualizaPDF.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/web/PdfView.h"
#include "reports/ReportsCompany.h"
#include "reports/TFAgregaFormaFR3.h"
#include "reports/TFCambioPlantillasFR3.h"
#include "reports/TFDisenaDocu.h"
#include "reports/TemplateCatalog.h"
#include "support/BlankButtons.h"
#include "support/ModalDriver.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Drives the template catalogue through its real windows and compares the outcome with the
// plantillas table. The first test takes one PAG template through its whole life: four refused
// additions, an accepted one, a description edit, the sample PDF and the deletion, each step
// building on the row left by the step before. Handlers for dialogs and file choosers are
// installed before the click that opens them, since the results are checked as soon as the click
// returns. The second test checks which templates are offered as the defaults of a type.
class TemplateCatalogTest : public ReportsCompany {
protected:
    // Each PAG row becomes one string of five fields joined by bars, in rowid order. The ifnull
    // calls turn NULL into an empty field, so a row without a second template still reads as
    // PAG|Pago|x.fr3||.
    QStringList Rows()
    {
        QStringList out;
        for (const QVariantList& r :
             db().QueryArray("select DOCUMENTO, NOMBREDOCUMENTO, ifnull(PLANTILLA, ''), "
                             "ifnull(PLANTILLA_PED, ''), ifnull(DESCRIPCION, '') from plantillas "
                             "where DOCUMENTO = 'PAG' order by rowid"))
            out << r.value(0).toString() + "|" + r.value(1).toString() + "|" + r.value(2).toString() + "|" +
                       r.value(3).toString() + "|" + r.value(4).toString();
        return out;
    }
    // The file is closed when f goes out of scope, so its bytes are on disk for the next step. A
    // failed open ends only this helper, not the calling test.
    void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(TemplateCatalogTest, AddsChangesAndDeletesTemplatesAndShowsASample)
{
    // The PAG rows already in the table would spoil the exact comparisons with Rows(), which start
    // from an empty list.
    ASSERT_TRUE(company.Exec("delete from plantillas where DOCUMENTO = 'PAG'"));
    QTemporaryDir outside;
    WriteFile(outside.filePath("Recibo.fr3"), "<TfrxReport/>");
    WriteFile(company.Path("Plantillas/Interno.fr3"), "<TfrxReport/>");
    // The two Ocupado.fr3 files differ in content, which makes the outside one another file under
    // a name already taken.
    WriteFile(company.Path("Plantillas/Ocupado.fr3"), "<TfrxReport a=\"1\"/>");
    WriteFile(outside.filePath("Ocupado.fr3"), "<TfrxReport a=\"2\"/>");

    auto* w = new TFDisenaDocu(frame.get());
    w->Show();
    Settle();
    EXPECT_FALSE(frame->IsOptionEnabled({5, 2}));
    EXPECT_EQ(BlankButtons(w), QStringList()) << "a tool whose image the theme lacks shows its caption";
    // The query lists every document type, so the later check is for one row more than this count,
    // not for a fixed number.
    const int before = w->oSQLQueryPlantillas()->RecordCount();

    // chosen is the path the file chooser returns, typed is text put straight into the format
    // field when nothing is chosen, and message is the one text the save must show.
    struct Case {
        const char* name;
        QString chosen;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"no type", {}, "", "El Tipo de Documento es un dato obligado"},
        {"no template", {}, "", "Por lo menos debe proporcionar un Formato"},
        {"a typed name the folder does not hold",
         {},
         "Falta.fr3",
         "NO existe el formato Falta.fr3 en la carpeta de plantillas."},
        {"another file of that name in the folder", outside.filePath("Ocupado.fr3"), "",
         "Ya existe otro formato Ocupado.fr3 en la carpeta de plantillas; cambie el nombre del archivo."},
    };
    for (const Case& c : cases) {
        // Emptied in each round, so that texts() holds the message of this case alone.
        answers.clear();
        TFAgregaFormaFR3::SetFileChooser([&c](const QString&) { return c.chosen; });
        WhenShown<TFAgregaFormaFR3>([&c](TFAgregaFormaFR3* d) {
            // The first case leaves the type empty to meet that check; the others fill it in to
            // get past it to the template checks.
            if (QString::fromUtf8(c.name) != "no type")
                d->oTipo->SetText(QStringLiteral("Pago"));
            // The "no template" case takes neither branch and saves with both formats empty.
            if (!c.chosen.isEmpty())
                d->VerCarpeta();
            else if (*c.typed)
                d->oFormato->setText(QString::fromLatin1(c.typed));
            d->findChild<QPushButton*>("oBtnGuardar")->click();
            // A refused save must leave the dialog open for correction; Salir then closes it so
            // that the click which opened it can return.
            EXPECT_FALSE(d->IsClosed()) << c.name;
            d->Salir();
        });
        w->findChild<QToolButton*>("oBtnAgregar")->click();
        EXPECT_EQ(answers.texts(), QStringList{QString::fromUtf8(c.message)}) << c.name;
    }
    // None of the four refusals may have written a row.
    EXPECT_TRUE(Rows().isEmpty());

    // From outside the folder: copied in and stored by its name; from inside: stored by its name.
    TFAgregaFormaFR3::SetFileChooser([&outside](const QString&) { return outside.filePath("Recibo.fr3"); });
    // The chooser is swapped between the two calls: VerCarpeta picks Recibo.fr3 from outside,
    // VerCarpeta1 picks Interno.fr3 from the templates folder. They end up in PLANTILLA and
    // PLANTILLA_PED.
    WhenShown<TFAgregaFormaFR3>([this](TFAgregaFormaFR3* d) {
        d->oTipo->SetText(QStringLiteral("Pago"));
        d->VerCarpeta();
        TFAgregaFormaFR3::SetFileChooser([this](const QString&) { return company.Path("Plantillas/Interno.fr3"); });
        d->VerCarpeta1();
        d->oDescripcion->setPlainText(QStringLiteral("Recibo nuevo"));
        d->findChild<QPushButton*>("oBtnGuardar")->click();
    });
    w->findChild<QToolButton*>("oBtnAgregar")->click();
    // The chooser is static and would outlive this test, while the installed function captures the
    // test object.
    TFAgregaFormaFR3::SetFileChooser(nullptr);
    EXPECT_EQ(Rows(), QStringList{"PAG|Pago|Recibo.fr3|Interno.fr3|Recibo nuevo"});
    EXPECT_TRUE(QFile::exists(company.Path("Plantillas/Recibo.fr3")));
    EXPECT_EQ(w->oSQLQueryPlantillas()->RecordCount(), before + 1);

    // The description is edited in place.
    TSQLQuery* q = w->oSQLQueryPlantillas();
    int row = -1;
    // The grid shows all types, so the PAG row is looked up by its code. The query's row number
    // also serves as the row of the grid and its model.
    for (int r = 0; r < q->RecordCount(); ++r)
        if (q->Value(r, q->FieldIndex("DOCUMENTO")).toString() == "PAG")
            row = r;
    ASSERT_GE(row, 0);
    QAbstractItemModel* m = w->Grid()->model();
    int description = -1;
    // The column is found by its visible heading, so the test does not depend on column order;
    // hidden columns are skipped.
    for (int c = 0; c < m->columnCount(); ++c)
        if (!w->Grid()->isColumnHidden(c) && m->headerData(c, Qt::Horizontal).toString() == "Descripción")
            description = c;
    ASSERT_GE(description, 0);
    // Setting the edit role does what typing in the cell does; Rows() then reads the table again,
    // which proves that the change was stored.
    ASSERT_TRUE(m->setData(m->index(row, description), QStringLiteral("Recibo de pago"), Qt::EditRole));
    EXPECT_EQ(Rows(), QStringList{"PAG|Pago|Recibo.fr3|Interno.fr3|Recibo de pago"});

    // The type's sample PDF opens in the program's PDF view.
    w->Grid()->SetCurrentRow(row);
    Settle();
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(TALMIRA_BINARY_DIR "/Plantillas/PAG.pdf"), company.Path("Plantillas/PAG.pdf")));
    int pages = 0;
    // A failed assert leaves only this lambda. pages then stays 0 and the check after the click
    // fails the test.
    WhenModal([&pages](QWidget* window) {
        auto* view = qobject_cast<TFVisualizaPDF*>(window);
        ASSERT_TRUE(view);
        pages = view->View()->PageCount();
    });
    w->findChild<QToolButton*>("oBtnMuestra")->click();
    EXPECT_GE(pages, 1);

    // Delete asks first, default No.
    answers.clear();
    // The answers are used in order: the first click gets No and keeps the row, the second gets
    // Yes and deletes it.
    answers.answers = {false, true};
    w->findChild<QToolButton*>("oBtnEliminar")->click();
    EXPECT_EQ(Rows().size(), 1);
    w->Grid()->SetCurrentRow(row);
    w->findChild<QToolButton*>("oBtnEliminar")->click();
    EXPECT_TRUE(Rows().isEmpty());
    ASSERT_EQ(answers.records.size(), 2);
    EXPECT_EQ(answers.records.at(1).text, "Desea eliminar la Plantilla Recibo.fr3\r\n\r\n(Proceso irreversible)");
    EXPECT_FALSE(answers.records.at(0).defaultYes);
    w->Salir();
    Settle();
    EXPECT_TRUE(frame->IsOptionEnabled({5, 2}));
}

TEST_F(TemplateCatalogTest, DefaultTemplatesOfAType)
{
    // With every other default cleared, the row inserted next is the only one marked S, so the
    // expected formats can come from nowhere else.
    ASSERT_TRUE(company.Exec("update plantillas set DEFECTO = 'N'"));
    ASSERT_TRUE(company.Exec("insert into plantillas (DOCUMENTO, NOMBREDOCUMENTO, PLANTILLA, PLANTILLA_PED, DEFECTO) "
                             "values ('FAC', 'Facturas', 'FacturaB.fr3', 'FacturaPedB.fr3', 'S')"));
    auto* w = new TFCambioPlantillasFR3(frame.get());
    // The type is given by its display name, not its code FAC, and before Show, because the title
    // and both formats are read once the window is up.
    w->TipoDocumento = QStringLiteral("Facturas");
    w->Show();
    Settle();
    EXPECT_EQ(w->oTitulo->text(), "Plantillas de Facturas");
    EXPECT_EQ(w->oFormato->currentText(), "FacturaB.fr3");
    EXPECT_EQ(w->oFormatoPed->currentText(), "FacturaPedB.fr3");
    // TIPODOC turns a display name into its code and gives an empty string for a name it does not
    // know.
    EXPECT_EQ(TIPODOC("Pago"), "PAG");
    EXPECT_TRUE(TIPODOC("Otro").isEmpty());
    w->Salir();
}

}  // namespace
