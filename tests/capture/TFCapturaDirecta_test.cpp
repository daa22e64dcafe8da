// The invoice capture window on a fresh company with the published test certificate, driven
// through its controls: a document captured and generated, a used folio, the checks that send
// the focus back, and the line and customer handlers.
#include "documents/StampingCompanyTest.h"
#include "support/RoadCompany.h"

#include "capture/TFCapturaDirecta.h"
#include "capture/TFPedimentos.h"
#include "documents/DocumentPipeline.h"
#include "documents/TFDatosOpcionales.h"
#include "documents/TFSeleccion.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TMaskEdit.h"
#include "platform/kit/TMdiFrame.h"

#include "KeyboardLine.h"
#include "support/FrameDriver.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

using E = TFCapturaDirecta;

// Drives the real window inside a real frame. A test opens it with Open, fills it through the
// helpers, which move the focus as a user would because much of the window's work hangs on focus
// changes, and then checks the window, the messages answered by the company and the database.
class CapturaDirectaTest : public StampingCompanyTest<RoadCompany> {
protected:
    void SetUp() override
    {
        StampingCompanyTest::SetUp();
        // A skip or fatal failure in the base class returns from that function alone, so it has to
        // be tested here before the frame is started on a company that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(ui.Start(QSize(1366, 860)));
    }
    void TearDown() override
    {
        // The pointer is null if the test already destroyed its window. The window is asked to
        // leave, and its events are processed, before the frame it lives in goes away.
        if (w)
            w->Salir();
        QApplication::processEvents();
        frame.reset();
    }

    TFCapturaDirecta* Open()
    {
        w = new TFCapturaDirecta(frame.get());
        w->Show();
        // Gives the window's pipeline the test company's views; the preview test reads the number
        // of reports shown from the company.
        w->Pipeline().Environment().views = company.Env().views;
        QApplication::processEvents();
        return w;
    }

    void Activate() { ui.Activate(); }
    void Focus(QWidget* control) { ui.Focus(control); }
    // Types into one cell of the lines grid and ends the edit with Enter.
    void TypeCell(int row, int column, const QString& text) { ui.TypeCell(w->Partidas(), row, column, text); }

    // Each cell is typed and ended on its own, so the handler of each one runs as it would for a
    // user. Quantity comes before price, which means the amount is worked out when the price is
    // entered.
    void TypeLine(int row, const QString& code, const QString& description, const QString& unit,
                  const QString& quantity, const QString& price)
    {
        TypeCell(row, E::kCodigo, code);
        TypeCell(row, E::kDescripcion, description);
        TypeCell(row, E::kUnidad, unit);
        TypeCell(row, E::kCantidad, quantity);
        TypeCell(row, E::kPrecio, price);
        TypeCell(row, E::kCvePS, QStringLiteral("80101500"));
        TypeCell(row, E::kCveUni, QStringLiteral("E48"));
    }

    void TypeInto(QLineEdit* edit, const QString& text)
    {
        Focus(edit);
        // Typed keys replace the old text because it is selected first. An empty text sends no key
        // and so leaves the field as it was; a test that needs an empty field has to clear it
        // itself.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Type, series A with its folio, template and pesos, as the user fills the "Documento" group.
    void FillDocument()
    {
        // The order matters, since each step is set off by the focus change before it. Assigning
        // the texts without moving the focus would skip the handlers that load the series, propose
        // the folio and list the templates.
        Focus(w->Tipo());
        Focus(w->Fecha()->LineEdit());  // leaving the type list loads its series
        ASSERT_TRUE(w->Serie()->isEnabled());
        w->Serie()->SetText(QStringLiteral("A"));
        Focus(w->Serie());
        Focus(w->Folio());    // leaving the series and entering the folio propose it
        Focus(w->Formato());  // entering the template list loads the templates
        w->Formato()->SetText(QStringLiteral("Factura.fr3"));
        Focus(w->Moneda());
        // The first item is the national currency, the one the window picks when it opens.
        w->Moneda()->setCurrentIndex(0);
    }

    void PickCustomer(const QString& typed)
    {
        TypeInto(w->Nombre(), typed);
        // The handler has to be set before the search starts: the picker is modal, so BuscaCliente
        // does not return until something closes it. The typed text must match exactly one
        // customer of the demo company.
        WhenShown<TFSeleccion>([](TFSeleccion* picker) {
            EXPECT_EQ(picker->Grid()->RowCount(), 1) << "only customers whose name holds the text";
            picker->EligeRenglon();
        });
        w->BuscaCliente();
    }

    // A complete, valid invoice in the window without going through every control.
    void FillValidInvoice()
    {
        FillDocument();
        PickCustomer(QStringLiteral("PUBLICO"));
        w->AgregaPartida();
        TypeLine(0, QStringLiteral("CONS"), QStringLiteral("SERVICIO"), QStringLiteral("SERVICIO"), QStringLiteral("1"),
                 QStringLiteral("100"));
        // Moves the focus out of the grid, so that a test starts with no cell being edited.
        Focus(w->Comentarios());
    }

    // Returns the object name of the focused control, or "(none)", so that a failed comparison
    // tells where the focus went.
    QString Focused() const
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("(none)");
    }

    FrameDriver ui;
    // Refers to the frame held by ui, so ui must be declared first. Resetting it in TearDown
    // destroys the frame that ui started.
    std::unique_ptr<TMdiFrame>& frame = ui.frame;
    // A QPointer turns null when the window is deleted, which lets the tests and TearDown tell a
    // destroyed window from an open one.
    QPointer<TFCapturaDirecta> w;
};

TEST_F(CapturaDirectaTest, InvoiceCapturedThroughTheControlsIsStoredAndTheWindowCleared)
{
    Open();
    // The menu option is off while its window is open, and the end of the test checks that leaving
    // turns it on again.
    EXPECT_FALSE(frame->IsOptionEnabled({1, 1})) << "one window at a time";
    EXPECT_FALSE(w->Boton(QStringLiteral("docfiscaldigital"))->isEnabled());
    EXPECT_EQ(w->Fecha()->Date(), QDate::currentDate());
    EXPECT_TRUE(w->Moneda()->Text().startsWith("MXN")) << "the national currency chosen at opening";
    FillDocument();
    EXPECT_EQ(w->Folio()->text(), "1");
    EXPECT_EQ(w->Formato()->Items(), QStringList({"Factura.fr3", "FacturaPedimento.fr3"}));

    PickCustomer(QStringLiteral("PUBLICO"));
    EXPECT_EQ(w->Rfc()->text(), "XAXX010101000");
    EXPECT_EQ(w->cClaveCli, "PG");

    // Looks the caption up by how it begins, because its ending changes with the box: the rate
    // appears once the tax is applied. It returns an empty text when no label matches.
    auto iepsCaption = [this] {
        for (QLabel* label : w->findChildren<QLabel*>())
            if (label->text().startsWith(QStringLiteral("I.E.P.S.")))
                return label->text();
        return QString();
    };
    EXPECT_EQ(iepsCaption(), "I.E.P.S. ");
    // Has to come before the first line is added, since adding one disables the box.
    QTest::mouseClick(w->AplicaIEPS(), Qt::LeftButton);
    EXPECT_TRUE(w->AplicaIEPS()->isChecked());
    EXPECT_EQ(iepsCaption(), "I.E.P.S. 8.00 %") << "the parameters' IEPS rate";

    QTest::mouseClick(w->Boton(QStringLiteral("agregar")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(w->AplicaIEPS()->isEnabled()) << "the IEPS choice is fixed once lines exist";
    TypeLine(0, QStringLiteral("CONS"), QStringLiteral("servicio de consultoria"), QStringLiteral("servicio"),
             QStringLiteral("1"), QStringLiteral("100"));
    w->AgregaPartida();
    // The unit is left empty on purpose; the check below expects the window to put "-" in its
    // place.
    TypeLine(1, QStringLiteral("HORA"), QStringLiteral("horas de asesoria"), QString(), QStringLiteral("2.5"),
             QStringLiteral("20"));
    EXPECT_EQ(w->Partidas()->Cell(0, E::kDescripcion).toString(), "SERVICIO DE CONSULTORIA") << "typed in capitals";
    EXPECT_EQ(w->Partidas()->Cell(1, E::kUnidad).toString(), "-") << "an empty unit becomes '-'";
    EXPECT_EQ(w->Partidas()->Cell(1, E::kImporte).value<Decimal>(), Decimal(50));
    EXPECT_TRUE(w->Boton(QStringLiteral("docfiscaldigital"))->isEnabled());

    ASSERT_TRUE(w->PorDescuento()->isEnabled());
    // Applied to both lines, 10 % takes 10 from the 100 and 5 from the 50, which leaves bases of
    // 90 and 45 for the taxes.
    TypeInto(w->PorDescuento(), QStringLiteral("10"));
    TypeInto(w->PorIVA(), QStringLiteral("16"));
    Focus(w->Comentarios());
    w->Comentarios()->insertPlainText(QStringLiteral("Entrega en almacén"));

    WhenShown<TFDatosOpcionales>([](TFDatosOpcionales* d) {
        EXPECT_EQ(d->FormaPago()->Text().left(2), "01") << "the customer's payment form";
        d->Salir();
    });
    // Opening the dialog and leaving it is enough to bring in the customer's payment form, which
    // the stored row is checked for further down.
    w->DatosOpcionales();

    struct Shown {
        const char* total;
        const char* text;
    };
    // Sums of line values: IEPS 7.20 + 3.60, IVA 14.40 + 7.20, and a total of 150 - 15 + 10.80 +
    // 21.60.
    for (const Shown& s : {Shown{"Subtotal", "150.00"}, Shown{"Descuento", "15.00"}, Shown{"IEPS", "10.80"},
                           Shown{"IVA", "21.60"}, Shown{"Total", "167.40"}})
        EXPECT_EQ(w->Total(QString::fromLatin1(s.total))->text(), QString::fromLatin1(s.text)) << s.total;

    // What a user sees, kept for a look when asked for (TALMIRA_SCREENSHOT_DIR).
    const QString shots = qEnvironmentVariable("TALMIRA_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        w->grab().save(QDir(shots).filePath(QStringLiteral("capture_window.png")));

    QTest::mouseClick(w->Boton(QStringLiteral("docfiscaldigital")), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(w->LastResult());
    const GenerationResult& r = *w->LastResult();
    ASSERT_EQ(r.outcome, GenerationResult::Outcome::Stored)
        << r.engineStatus.toStdString() << " " << r.engineError.toStdString() << " "
        << company.Answers().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.pdf.written) << r.pdf.error.toStdString();
    if (!shots.isEmpty() && r.pdf.written)
        QFile::copy(r.files.pdf, QDir(shots).filePath(QStringLiteral("capture_window.pdf")));

    const QVariantList row =
        company.Company()
            .Rows(QStringLiteral(
                "select TIPODOCUMENTO, ORISERIE, ORICONSEC, CLIENTE_RFC, FORMATO_PDF, MONEDA, FORPAG, SUMA, DESCUENTO, "
                "SUBTOTAL, IM_IEPSTR, IM_IVATR, IMPORTE, STATUS, STATUS_DOCUMENTO from controlfacturas"))
            .value(0);
    // SUBTOTAL is 135 in the table, after the discount (150 - 15), while the window and the XML
    // show 150 under that name and SUMA holds the 150. The seventh value is left blank because the
    // payment form is compared by its first two characters.
    const QVariantList expected{"FAC", "A",  1,    "XAXX010101000", "Factura.fr3", "MXN",    "", 150, 15,
                                135,   10.8, 21.6, 167.4,           "P",           "VIGENTE"};
    ASSERT_EQ(row.size(), expected.size());
    // Numbers are compared as doubles, since the database may return another numeric type than the
    // literal has; the rest is compared as text.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (i == 6)
            EXPECT_TRUE(row[i].toString().startsWith("01")) << row[i].toString().toStdString();
        else if (expected[i].typeId() == QMetaType::Int || expected[i].typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(row[i].toDouble(), expected[i].toDouble()) << i;
        else
            EXPECT_EQ(row[i].toString(), expected[i].toString()) << i;
    }
    // The comments are stored as an additional entry labelled "Observaciones". The key "CDA1" ends
    // in the series and the folio.
    EXPECT_EQ(company.Company()
                  .Value(QStringLiteral("select VALOR from datosadicionales where ID_DOCUMENTO = 'CDA1' "
                                        "and ETIQUETA = 'Observaciones'"))
                  .toString(),
              "Entrega en almacén");
    // Folio 1 has been spent, so the series now offers 2.
    EXPECT_EQ(NextFolio(QStringLiteral("A")), 2);
    // A UUID in its usual form has 36 characters: 32 hexadecimal digits and four hyphens. It is
    // still readable after the window has been cleared.
    EXPECT_EQ(w->cCFDI.value(QStringLiteral("UUID")).size(), 36);
    QFile xmlFile(r.files.xml);
    ASSERT_TRUE(xmlFile.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(xmlFile.readAll());
    for (const char* part : {"Cantidad=\"2.5\"", "SubTotal=\"150.00\"", "Descuento=\"15.00\"", "Total=\"167.40\"",
                             "Rfc=\"XAXX010101000\""})
        EXPECT_TRUE(xml.contains(QString::fromLatin1(part))) << part;

    // Cleared for the next document; type, date, template, currency, rates and IEPS stay.
    EXPECT_EQ(w->Folio()->text(), "");
    EXPECT_EQ(w->Serie()->currentIndex(), -1);
    EXPECT_FALSE(w->Serie()->isEnabled()) << "the series is chosen again, after the type";
    // Qt reports a focused widget just for an active window, so the window is activated again
    // before the focus is read.
    Activate();
    EXPECT_EQ(Focused(), "oCbxTipo");
    EXPECT_EQ(w->Rfc()->text(), "");
    EXPECT_EQ(w->Nombre()->text(), "");
    EXPECT_EQ(w->cClaveCli, "");
    EXPECT_EQ(w->Partidas()->RowCount(), 0);
    EXPECT_EQ(w->Comentarios()->toPlainText(), "");
    EXPECT_TRUE(w->PorDescuento()->Value().isZero());
    EXPECT_TRUE(w->Total(QStringLiteral("Total"))->Value().isZero());
    EXPECT_EQ(w->satData.paymentForm, "");
    EXPECT_EQ(w->Tipo()->Text(), "Facturas");
    EXPECT_EQ(w->Formato()->Text(), "Factura.fr3");
    EXPECT_EQ(w->Moneda()->Text().left(3), "MXN");
    EXPECT_EQ(w->PorIVA()->Value(), Decimal(16));
    EXPECT_TRUE(w->AplicaIEPS()->isChecked());
    EXPECT_TRUE(w->AplicaIEPS()->isEnabled());
    EXPECT_FALSE(w->Boton(QStringLiteral("docfiscaldigital"))->isEnabled());
    // The type is already set, so passing through its list is all it takes to get the series back.
    // With a single series for that type, it is selected without a choice.
    Focus(w->Fecha()->LineEdit());  // leaving the type list offers its series again
    EXPECT_TRUE(w->Serie()->isEnabled());
    EXPECT_EQ(w->Serie()->Text(), "A");

    w->Salir();
    QApplication::processEvents();
    EXPECT_TRUE(frame->IsOptionEnabled({1, 1}));
}

// Leaving a window that holds lines not generated asks first (default No keeps it open); an
// empty window closes at once, without a question.
TEST_F(CapturaDirectaTest, LeavingTypedLinesAsksFirst)
{
    Open();
    w->AgregaPartida();
    TypeCell(0, E::kDescripcion, QStringLiteral("SERVICIO"));
    {
        // Takes over the answers within this block alone. Refusing must leave the window open, so
        // the next block can ask the same question and accept.
        ScriptedAnswerer stay({false});
        w->Salir();
        QApplication::processEvents();
        ASSERT_EQ(stay.records.size(), 1);
        EXPECT_EQ(stay.records[0].kind, MsgKind::Question);
        EXPECT_FALSE(stay.records[0].defaultYes);
        EXPECT_TRUE(stay.records[0].text.startsWith(QStringLiteral("Hay datos capturados que no se han generado.")));
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->IsClosed());
    }
    {
        ScriptedAnswerer leave({true});
        w->Salir();
        QApplication::processEvents();
        EXPECT_EQ(leave.records.size(), 1);
    }
    // The closed window may or may not have been deleted by now, so either state passes.
    EXPECT_TRUE(!w || w->IsClosed());
    Open();
    w->Salir();  // nothing typed: no question
    QApplication::processEvents();
    EXPECT_TRUE(!w || w->IsClosed());
}

TEST_F(CapturaDirectaTest, UsedFolioIsRefusedAndTheFolioFieldProposesAFreeOne)
{
    Open();
    FillValidInvoice();
    // A1 is stored already and the marker of A2 is on disk: the typed folio 1 is refused and the
    // folio field offers 3.
    ASSERT_TRUE(company.Company().Exec(QStringLiteral("insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, "
                                                      "ORICONSEC, STATUS) values ('FAC', 'CD', 'A', 1, 'P')")));
    const QString tmp = company.Company().Path(
        company.Company().Value(QStringLiteral("select RUTA_TMP from parametrosconfiguracion")).toString().trimmed());
    // The marker's folder comes from the parameters and may not exist on a fresh company, so it is
    // created first.
    QDir().mkpath(tmp);
    QFile marker(QDir(tmp).filePath(QStringLiteral("A2_CD.tmp")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    // Set after the form is filled, because passing through the folio field while filling it would
    // have put another proposal there.
    w->Folio()->setText(QStringLiteral("1"));
    company.Answers().clear();
    w->GeneraXML_PDF();
    ASSERT_TRUE(w->LastResult());
    EXPECT_EQ(w->LastResult()->outcome, GenerationResult::Outcome::FolioTaken);
    ASSERT_FALSE(company.Answers().records.isEmpty());
    EXPECT_TRUE(company.Answers().records.first().text.startsWith("Documento A-1 ya registrado"))
        << company.Answers().texts().join('|').toStdString();
    // The search passes 1 because it is stored and 2 because of its marker, and stops at 3. Both
    // sources have to be consulted to reach that number.
    EXPECT_EQ(w->Folio()->text(), "3");
    EXPECT_EQ(Focused(), "oEdtFolio");
    // The one row is the one inserted above.
    EXPECT_EQ(StoredCount(), 1) << "nothing stored";
    EXPECT_EQ(w->Partidas()->RowCount(), 1) << "the window keeps the document";
}

TEST_F(CapturaDirectaTest, FailedCheckShowsItsBoxAndFocusesItsControl)
{
    // Each case spoils one value of a valid invoice and names the message, its title and the
    // control that must take the focus. The texts hold accents and are read as UTF-8 when
    // compared.
    struct Case {
        const char* name;
        std::function<void(TFCapturaDirecta*)> breakIt;
        const char* text;
        const char* title;
        const char* focused;
    };
    const QList<Case> cases = {
        {"no series", [](TFCapturaDirecta* w) { w->Serie()->setCurrentIndex(-1); }, "Seleccione la Serie", "Error...",
         "oCbxSerie"},
        {"no folio", [](TFCapturaDirecta* w) { w->Folio()->clear(); }, "Ingrese el Folio", "Error...", "oEdtFolio"},
        {"no template", [](TFCapturaDirecta* w) { w->Formato()->SetItems({}); }, "Seleccione la Plantilla", "Error...",
         "oCbxFormato"},
        {"no RFC", [](TFCapturaDirecta* w) { w->Rfc()->clear(); }, "Proporcione el R.F.C. del cliente", "Error...",
         "oEdtRfc"},
        {"short RFC", [](TFCapturaDirecta* w) { w->Rfc()->setText("XAXX0101010"); },
         "Únicamente de 12 a 13 caracteres sin espacios y sin el carácter '-' ", "Revise su R.F.C...", "oEdtRfc"},
        {"no lines", [](TFCapturaDirecta* w) { w->Partidas()->SetArray({}); }, "Registre Partidas", "Error...",
         "oBtn_agregar"},
        {"no currency",
         [](TFCapturaDirecta* w) {
             // The list can be edited, so clearing the selection is not enough: text left in its
             // edit would still count as a currency.
             w->Moneda()->setCurrentIndex(-1);
             w->Moneda()->setEditText("");
         },
         "Seleccione la Moneda de la lista", "Error...", "oCbxMoneda"},
    };
    Open();
    FillValidInvoice();
    // Kept so that the loop can put back what each case broke.
    const CapturedDocument valid = w->Captura();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a control that none of them expects, so a focus that did not move
        // is noticed.
        Focus(w->Comentarios());
        c.breakIt(w);
        company.Answers().clear();
        w->GeneraXML_PDF();
        ASSERT_TRUE(w->LastResult());
        EXPECT_EQ(w->LastResult()->outcome, GenerationResult::Outcome::Refused);
        ASSERT_TRUE(w->LastResult()->refusal);
        // Exactly one message: the first failed check must end the validation, without a second
        // box behind it.
        ASSERT_EQ(company.Answers().records.size(), 1) << company.Answers().texts().join('|').toStdString();
        EXPECT_EQ(company.Answers().records.first().text, QString::fromUtf8(c.text));
        EXPECT_EQ(company.Answers().records.first().title, QString::fromUtf8(c.title));
        EXPECT_EQ(Focused(), c.focused);
        EXPECT_EQ(StoredCount(), 0);
        EXPECT_EQ(NextFolio(QStringLiteral("A")), 1) << "nothing changed";
        // Back to the valid document.
        w->Serie()->SetText(valid.series);
        w->Folio()->setText(valid.folioText);
        w->Formato()->SetItems({valid.templateFile});
        w->Rfc()->setText(valid.customer.rfc);
        w->Moneda()->setCurrentIndex(0);
        if (w->Partidas()->RowCount() == 0) {
            w->AgregaPartida();
            TypeLine(0, "CONS", "SERVICIO", "SERVICIO", "1", "100");
        }
        company.Answers().clear();
        Focus(w->Comentarios());
    }
}

TEST_F(CapturaDirectaTest, LineHandlersFollowQuantityPriceAndKeys)
{
    Open();
    w->AgregaPartida();
    // Without a price the amount stays at zero; it is entering the price that produces it, as 3 x
    // 10.10 = 30.30. Changing the quantity later works it out again: 2.5 x 10.10 = 25.25.
    TypeCell(0, E::kCantidad, QStringLiteral("3"));
    EXPECT_TRUE(w->Partidas()->Cell(0, E::kImporte).value<Decimal>().isZero()) << "no price yet: amount unchanged";
    TypeCell(0, E::kPrecio, QStringLiteral("10.10"));
    EXPECT_EQ(w->Partidas()->Cell(0, E::kImporte).value<Decimal>(), Decimal::fromString(u"30.30"));
    TypeCell(0, E::kCantidad, QStringLiteral("2.5"));
    EXPECT_EQ(w->Partidas()->Cell(0, E::kImporte).value<Decimal>(), Decimal::fromString(u"25.25"));
    TypeCell(0, E::kCodigo, QStringLiteral("X1"));
    // Ends the edit with nothing typed into the cell, which must leave the code "X1" in place.
    TypeCell(0, E::kCodigo, QString());
    EXPECT_EQ(w->Partidas()->Cell(0, E::kCodigo).toString(), "X1") << "an empty code does not replace one";

    // Ctrl+Insert adds a line, Ctrl+Delete removes the current one; the IEPS box stays fixed
    // even with no lines left.
    Activate();
    w->Partidas()->setFocus();
    // Ends the open cell editor first, so that the next keys reach the grid and not the editor.
    // The added line opens an editor of its own, hence the second Escape below, sent to whatever
    // has the focus.
    QTest::keyClick(w->Partidas(), Qt::Key_Escape);
    QTest::keyClick(w->Partidas(), Qt::Key_Insert, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(w->Partidas()->RowCount(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    w->Partidas()->setFocus();
    QTest::keyClick(w->Partidas(), Qt::Key_Delete, Qt::ControlModifier);
    // Makes the remaining line current again before the second deletion.
    w->Partidas()->SetCurrent(0, 1);
    QTest::keyClick(w->Partidas(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w->Partidas()->RowCount(), 0);
    EXPECT_FALSE(w->AplicaIEPS()->isEnabled());
    EXPECT_FALSE(w->Boton(QStringLiteral("docfiscaldigital"))->isEnabled());

    company.Answers().clear();
    w->Pedimento();
    w->Adenda();  // its button is never shown; nothing fills the addenda numbers
    // Both actions must answer with a message when they have nothing to work on, and in the order
    // in which they were called.
    EXPECT_EQ(company.Answers().texts(), QStringList({"No existen partidas", "NO Existen Secciones registradas"}));
}

TEST_F(CapturaDirectaTest, RfcEditKeepsTheFocusUntilTheRfcIsValidAndTypeWithoutSeriesSaysSo)
{
    Open();
    // Covers the distinct ways to fail: empty, 11 characters, and 12 characters with a blank or a
    // hyphen. The last two have an accepted length, so it is the character that must be refused.
    for (const char* bad : {"", "XAXX0101010", "XAXX 1010100", "XAXX-1010100"}) {
        SCOPED_TRACE(bad);
        TypeInto(w->Rfc(), QString::fromLatin1(bad));
        if (!*bad)
            w->Rfc()->clear();
        company.Answers().clear();
        // Tries to move on to the comments; the check on leaving the field must bring the focus
        // back.
        Focus(w->Comentarios());
        EXPECT_EQ(Focused(), "oEdtRfc");
        EXPECT_EQ(company.Answers().texts(),
                  QStringList({"Únicamente de 12 a 13 caracteres sin espacios y sin el carácter '-'"}));
    }
    // A valid RFC lets the focus go, which shows that the field does not hold on to it for good.
    w->Rfc()->setText(QStringLiteral("XAXX010101000"));
    Focus(w->Comentarios());
    EXPECT_EQ(Focused(), "oMemComentarios");

    // Leaves one document type without series, so that choosing it triggers the message; the
    // series already listed must then stay as they were.
    ASSERT_TRUE(company.Company().Exec(QStringLiteral("delete from seriesfolios where DOCUMENTO = 'Notas de Cargo'")));
    FillDocument();
    const QStringList before = w->Serie()->Items();
    company.Answers().clear();
    w->Tipo()->SetText(QStringLiteral("Notas de Cargo"));
    Focus(w->Tipo());
    Focus(w->Comentarios());
    EXPECT_EQ(company.Answers().texts(), QStringList({"Capture Previamente sus Series"}));
    EXPECT_EQ(w->Serie()->Items(), before);

    // A typed folio is replaced by the series' next folio when the folio edit is entered again.
    w->Folio()->setText(QStringLiteral("77"));
    Focus(w->Comentarios());
    Focus(w->Folio());
    EXPECT_EQ(w->Folio()->text(), "1");
}

TEST_F(CapturaDirectaTest, ArticlePickListsCodesHoldingTheTypedTextAndFillsTheLine)
{
    // Two of the three codes hold "AB", one at its start and one further on, so the search has to
    // look inside the code. Together with the demo article there are four in all.
    ASSERT_TRUE(company.Company().Exec(QStringLiteral(
        "insert into articulos (EQUIVALENCIA, DESCRIPCION, UNIDAD, PRECIO, CLPRSAT, CLUNSAT) values "
        "('AB1', 'TORNILLO', 'PIEZA', 2.5, '31161500 Tornillos', 'H87 Pieza'), "
        "('XAB', 'TUERCA', 'PIEZA', 1, '31161700 Tuercas', 'H87 Pieza'), ('CD', 'CLAVO', 'KILO', 40, '', '')")));
    Open();
    w->AgregaPartida();
    // The quantity goes in before an article is picked, so the amount must follow from the picked
    // price: 4 x 2.50 = 10.
    TypeCell(0, E::kCantidad, QStringLiteral("4"));
    struct Case {
        const char* typed;
        int listed;
    };
    // Both cases work on the same line, so the second pick also shows that an article replaces the
    // one chosen before it.
    for (const Case& c : {Case{"", 4}, Case{"AB", 2}}) {  // the demo company has CONS too
        SCOPED_TRACE(c.typed);
        Activate();
        w->Partidas()->SetCurrent(0, E::kCodigo);
        w->Partidas()->EditCurrentCell();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        // Stays at -1 if the picker never opens, which no expected count can match.
        int listed = -1;
        WhenShown<TFSeleccion>([&listed](TFSeleccion* picker) {
            listed = picker->Grid()->RowCount();
            picker->Grid()->SetCurrentRow(0);
            picker->EligeRenglon();
        });
        // The button lives in the grid's viewport while the code cell is being edited, so it
        // exists just after EditCurrentCell.
        auto* button = w->Partidas()->viewport()->findChild<QToolButton*>();
        ASSERT_TRUE(button);
        button->click();
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(editor->text(), w->Partidas()->Cell(0, E::kCodigo).toString()) << "the picked code is in the editor";
        // The picked code is still in the editor at this point; Enter ends the edit, and that is
        // what brings the totals up to date.
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_EQ(w->Partidas()->Cell(0, E::kCodigo).toString(), "AB1");
    EXPECT_EQ(w->Partidas()->Cell(0, E::kDescripcion).toString(), "TORNILLO");
    EXPECT_EQ(w->Partidas()->Cell(0, E::kUnidad).toString(), "PIEZA");
    EXPECT_EQ(w->Partidas()->Cell(0, E::kImporte).value<Decimal>(), Decimal(10)) << "4 x 2.50";
    EXPECT_EQ(w->Partidas()->Cell(0, E::kCvePS).toString(), "31161500 Tornillos");
    EXPECT_EQ(w->Total(QStringLiteral("Subtotal"))->text(), "10.00") << "ending the code edit recomputes";
}

TEST_F(CapturaDirectaTest, CustomsNumberGoesToOneLineToEveryLineOrIsRemoved)
{
    Open();
    for (int row = 0; row < 3; ++row)
        w->AgregaPartida();
    // Reads the customs number of each line from the top, so one comparison shows both the lines
    // that changed and those that must not.
    auto customs = [this] {
        QStringList numbers;
        for (int row = 0; row < w->Partidas()->RowCount(); ++row)
            numbers << w->Partidas()->Cell(row, E::kPedimento).toString();
        return numbers;
    };
    struct Case {
        const char* action;
        int row;
        QStringList expected;
    };
    // The cases run in order on the same three lines, each starting from what the last one left:
    // after "P-ALL" everywhere, "P-ONE" goes to the second line alone, leaving the dialog changes
    // nothing, and removing empties them all.
    const Case cases[] = {
        {"oBtnTodos", 0, {"P-ALL", "P-ALL", "P-ALL"}},
        {"oBtnArticulo", 1, {"P-ALL", "P-ONE", "P-ALL"}},
        {"oBtnSalir", 2, {"P-ALL", "P-ONE", "P-ALL"}},
        {"oBtnElimina", 0, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        w->Partidas()->SetCurrent(c.row, 1);
        // Set again for each case, so that a confirmation is answered with yes whenever one is
        // asked.
        company.Answers().answers = {true};
        const QString before = w->Partidas()->Cell(c.row, E::kPedimento).toString();
        // Captures by reference, which works because the dialog is modal: Pedimento returns after
        // the handler has run, while before and c still exist.
        WhenShown<TFPedimentos>([&](TFPedimentos* d) {
            EXPECT_EQ(d->NumeroEdit()->text(), before) << "shows the current line's number";
            d->NumeroEdit()->setText(QString::fromLatin1(c.action) == "oBtnArticulo" ? "P-ONE" : "P-ALL");
            d->findChild<QPushButton*>(QString::fromLatin1(c.action))->click();
        });
        w->Pedimento();
        EXPECT_EQ(customs(), c.expected);
    }
}

TEST_F(CapturaDirectaTest, CreditNoteRelatesTheInvoicePickedByItsUuid)
{
    Open();
    FillValidInvoice();
    w->GeneraXML_PDF();
    ASSERT_TRUE(w->LastResult() && w->LastResult()->stored()) << company.Answers().texts().join('|').toStdString();
    // Taken before the next document is captured, to compare with the relation picked and then
    // stored.
    const QString invoiceUuid = w->cCFDI.value(QStringLiteral("UUID"));

    // The same walk through the controls as for an invoice, but with another type: its series are
    // offered, and its own template comes up without being chosen.
    w->Tipo()->SetText(QStringLiteral("Notas de Crédito"));
    Focus(w->Tipo());
    Focus(w->Fecha()->LineEdit());
    w->Serie()->SetText(QStringLiteral("NC"));
    Focus(w->Serie());
    Focus(w->Folio());
    Focus(w->Formato());
    EXPECT_EQ(w->Formato()->Text(), "NotaCredito.fr3");
    PickCustomer(QStringLiteral("PUBLICO"));
    w->AgregaPartida();
    TypeLine(0, "CONS", "DEVOLUCION", "SERVICIO", "1", "50");
    Focus(w->Comentarios());

    WhenShown<TFDatosOpcionales>([](TFDatosOpcionales* d) {
        d->TipoRelacion()->setCurrentIndex(0);
        EXPECT_TRUE(d->TipoRelacion()->Text().startsWith("01")) << d->TipoRelacion()->Text().toStdString();
        // Registered inside the outer handler because this picker opens from within the first
        // dialog, when BuscaUUID is called. The one stored invoice is the single row it can offer.
        WhenShown<TFSeleccion>([](TFSeleccion* picker) {
            EXPECT_EQ(picker->windowTitle(), "Seleccione un Folios Fiscales (UUIDs)");
            EXPECT_EQ(picker->Grid()->RowCount(), 1);
            picker->EligeRenglon();
        });
        d->BuscaUUID();
        d->Salir();
    });
    w->DatosOpcionales();
    // The dialog hands its values to the window when it is left, so they can be read once
    // DatosOpcionales has returned.
    EXPECT_EQ(w->satData.relatedUuid, invoiceUuid);

    company.Answers().clear();
    w->GeneraXML_PDF();
    ASSERT_TRUE(w->LastResult() && w->LastResult()->stored()) << company.Answers().texts().join('|').toStdString();
    const QVariantList note = company.Company()
                                  .Rows(QStringLiteral("select TIPODOCUMENTO, ORISERIE, ORICONSEC, TIPREL, UUIDREL "
                                                       "from controlfacturas where ORISERIE = 'NC'"))
                                  .value(0);
    ASSERT_EQ(note.size(), 5);
    EXPECT_EQ(note[0].toString(), "NCD");
    // The credit note takes folio 1 although an invoice already used 1: folios are counted by
    // series.
    EXPECT_EQ(note[2].toLongLong(), 1);
    EXPECT_TRUE(note[3].toString().startsWith("01"));
    EXPECT_EQ(note[4].toString(), invoiceUuid);
    EXPECT_EQ(w->satData.relatedUuid, "") << "the relation is cleared with the document";
}

TEST_F(CapturaDirectaTest, FailedStoreKeepsTheDocumentInTheWindowUntilItIsStored)
{
    // The trigger makes the insert of additional data fail after the document has been stamped,
    // which is the situation under test. No row may remain in the main table either.
    ASSERT_TRUE(company.Company().Exec(QStringLiteral(
        "create trigger refuse_data before insert on datosadicionales begin select raise(abort, 'disco lleno'); end")));
    Open();
    FillValidInvoice();
    w->GeneraXML_PDF();
    ASSERT_TRUE(w->LastResult());
    ASSERT_EQ(w->LastResult()->outcome, GenerationResult::Outcome::StoreFailed);
    const QString uuid = w->LastResult()->stamp.value(QStringLiteral("UUID"));
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_EQ(w->Folio()->text(), "1") << "the window keeps every value";
    EXPECT_EQ(w->Partidas()->RowCount(), 1);
    EXPECT_TRUE(w->Boton(QStringLiteral("docfiscaldigital"))->isEnabled()) << "so that the store can be retried";

    // Leaving is asked first; No keeps the window.
    company.Answers().clear();
    // The answer is No, so the window must survive the call to leave.
    company.Answers().answers = {false};
    w->Salir();
    QApplication::processEvents();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->IsClosed());
    ASSERT_EQ(company.Answers().records.size(), 1);
    EXPECT_EQ(company.Answers().records.first().title, "Cuidado...");

    // With the cause removed, the same action completes the document. The UUID compared below
    // tells a retried store from a second stamp.
    ASSERT_TRUE(company.Company().Exec(QStringLiteral("drop trigger refuse_data")));
    w->GeneraXML_PDF();
    ASSERT_TRUE(w->LastResult());
    ASSERT_EQ(w->LastResult()->outcome, GenerationResult::Outcome::Stored);
    EXPECT_EQ(w->cCFDI.value(QStringLiteral("UUID")), uuid) << "stored as stamped, not stamped again";
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_EQ(w->Partidas()->RowCount(), 0) << "cleared once stored";
}

TEST_F(CapturaDirectaTest, PreviewShowsTheUnstampedDocumentAndChangesNothing)
{
    Open();  // the test settings file has "DISENO" "Preview" = True
    QToolButton* preview = w->Boton(QStringLiteral("impdet"));
    EXPECT_TRUE(preview->isVisibleTo(w));
    EXPECT_FALSE(preview->isEnabled());
    FillValidInvoice();
    ASSERT_TRUE(preview->isEnabled()) << "enabled once there is something to invoice";
    // A price still in its cell editor counts: clicking the button ends the edit first.
    Activate();
    // Opens the price cell and leaves the typed 30 in its editor, without Enter. The click has to
    // take that value in, or the report would still show the line at 100.
    w->Partidas()->SetCurrent(0, E::kPrecio);
    w->Partidas()->EditCurrentCell();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("30"));
    QTest::mouseClick(preview, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w->Total(QStringLiteral("Subtotal"))->text(), "30.00");
    // One report was shown, but no row was stored and no folio was spent, so the preview can be
    // repeated at will.
    EXPECT_EQ(company.reportsShown, 1);
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_EQ(NextFolio(QStringLiteral("A")), 1);
    EXPECT_EQ(w->Partidas()->RowCount(), 1);
}

TEST_F(CapturaDirectaTest, FolioProposedIsTheSeriesNextFolioOrOne)
{
    // The series is stored with blanks around it and must still be found as "B". "C" has no next
    // folio and "SIN" has no row at all; both must lead to 1.
    ASSERT_TRUE(company.Company().Exec(QStringLiteral("insert into seriesfolios (SERIE, FOLIOSIGUIENTE, DOCUMENTO) "
                                                      "values (' B ', 41, 'Facturas'), ('C', NULL, 'Facturas')")));
    Open();
    struct Case {
        const char* serie;
        const char* folio;
    };
    for (const Case& c : {Case{"B", "41"}, Case{"C", "1"}, Case{"SIN", "1"}}) {
        SCOPED_TRACE(c.serie);
        w->Serie()->setEnabled(true);
        Focus(w->Serie());  // (leaving the type list fills the series of its kind)
        w->Serie()->SetItems({QString::fromLatin1(c.serie)});
        // A number that none of the cases expects, so a folio that was merely left alone cannot
        // pass for a proposal.
        w->Folio()->setText(QStringLiteral("999"));
        Focus(w->Comentarios());  // leaving the series proposes its folio
        EXPECT_EQ(w->Folio()->text(), QString::fromLatin1(c.folio));
    }
}

TEST_F(CapturaDirectaTest, LocalTaxesShowWhenTheParametersTurnThemOn)
{
    ASSERT_TRUE(company.Company().Exec(QStringLiteral(
        "update parametrosconfiguracion set INC_IMP_LOCAL = 1, SIG_IL_TRASLADADO = ' ISH ', POR_IL_TRASLADADO = 3, "
        "SIG_IL_RETENIDO = 'RET', POR_IL_RETENIDO = 1, CAP_DIR_IVA = 16")));
    // The parameters were changed behind the company's back, so they are loaded again before the
    // window is opened.
    company.Reload();
    Open();
    auto* tras = w->findChild<QLineEdit*>(QStringLiteral("oEdtImpTras"));
    auto* rete = w->findChild<QLineEdit*>(QStringLiteral("oEdtImpRete"));
    ASSERT_TRUE(tras && rete);
    EXPECT_TRUE(tras->isVisibleTo(w));
    EXPECT_EQ(w->Comentarios()->width(), 265);
    QStringList captions;
    for (QLabel* label : w->findChildren<QLabel*>())
        captions << label->text();
    // The stored name is " ISH " with blanks; the caption has it trimmed.
    EXPECT_TRUE(captions.contains("Tras. ISH")) << captions.join('|').toStdString();
    EXPECT_TRUE(captions.contains("Rete. RET"));

    FillValidInvoice();  // one line of 100.00
    // 3 % and 1 % of the line of 100. The first is added to the total and the second is taken off.
    EXPECT_EQ(tras->text(), "3.00");
    EXPECT_EQ(rete->text(), "1.00");
    EXPECT_EQ(w->Total(QStringLiteral("Total"))->text(), "118.00") << "100 + 16 IVA + 3 - 1";
}

TEST_F(CapturaDirectaTest, ValueTheEngineWouldRefuseIsRefusedWhereItWasCaptured)
{
    Open();
    FillValidInvoice();
    // An amount the document cannot carry is refused as it is typed; the cell keeps its value.
    TypeCell(0, E::kCantidad, QStringLiteral("9999999"));
    company.Answers().clear();
    // 9,999,999 x 1,000,000 is close to ten million million, far above the limit named in the
    // message. With the old price of 100 the same quantity still fits, so it is the price that
    // gets refused.
    TypeCell(0, E::kPrecio, QStringLiteral("1000000"));
    EXPECT_EQ(
        company.Answers().texts(),
        QStringList{
            "El importe (cantidad por precio unitario) excede el máximo que admite el documento (99,999,999,999.99)."});
    EXPECT_EQ(w->Partidas()->Cell(0, E::kPrecio).value<Decimal>(), Decimal(100));
    // Puts the line back to 1 x 100, so the cases below start from a valid document.
    TypeCell(0, E::kCantidad, QStringLiteral("1"));

    struct Case {
        const char* name;
        std::function<void(TFCapturaDirecta*)> breakIt;
        std::function<void(TFCapturaDirecta*)> mend;
        const char* focused;
        // A value of -1 marks the cases whose focus goes to a control other than the grid.
        int column;  // the current cell's column when the grid takes the focus
    };
    // Each case brings its own way back, so that one broken value exists at a time. The grid case
    // also has to point at the very cell to correct.
    const QList<Case> cases = {
        {"unit of 28 characters",
         [this](TFCapturaDirecta*) { TypeCell(0, E::kUnidad, QStringLiteral("SERVICIO PROFESIONAL EXTERNO")); },
         [this](TFCapturaDirecta*) { TypeCell(0, E::kUnidad, QStringLiteral("SERVICIO")); }, "oBrwPartidas",
         E::kUnidad},
        {"discount 150 %", [](TFCapturaDirecta* w) { w->PorDescuento()->SetValue(Decimal(150)); },
         [](TFCapturaDirecta* w) { w->PorDescuento()->SetValue(Decimal()); }, "oMskPorDescuento", -1},
        {"| in the name", [](TFCapturaDirecta* w) { w->Nombre()->setText("PUBLICO | GENERAL"); },
         [](TFCapturaDirecta* w) { w->Nombre()->setText("PUBLICO EN GENERAL"); }, "oEdtNombre", -1},
        {"related UUID without type",
         [](TFCapturaDirecta* w) { w->satData.relatedUuid = "11111111-2222-3333-4444-555555555555"; },
         [](TFCapturaDirecta* w) { w->satData.relatedUuid.clear(); }, "oBtn_row_add_before", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt(w);
        // Moves the focus away first, so that finding it on the expected control proves the
        // refusal put it there.
        Focus(w->Comentarios());
        company.Answers().clear();
        w->GeneraXML_PDF();
        ASSERT_TRUE(w->LastResult());
        EXPECT_EQ(w->LastResult()->outcome, GenerationResult::Outcome::Refused);
        EXPECT_EQ(company.Answers().records.size(), 1) << company.Answers().texts().join('|').toStdString();
        EXPECT_EQ(Focused(), c.focused);
        if (c.column >= 0) {
            EXPECT_EQ(w->Partidas()->CurrentRow(), 0);
            EXPECT_EQ(w->Partidas()->CurrentColumn(), c.column);
        }
        EXPECT_EQ(NextFolio(QStringLiteral("A")), 1) << "the folio was not spent";
        c.mend(w);
    }
    Focus(w->Comentarios());
    // After all repairs the same document must be stored, which shows that the refusals came from
    // the broken values and left nothing behind.
    w->GeneraXML_PDF();
    ASSERT_TRUE(w->LastResult());
    EXPECT_EQ(w->LastResult()->outcome, GenerationResult::Outcome::Stored)
        << company.Answers().texts().join('|').toStdString();
}

TEST_F(CapturaDirectaTest, StampedDocumentWaitingToBeStoredLocksItsFolioAndIsGivenUpOnlyAfterAQuestion)
{
    Open();
    FillValidInvoice();
    ASSERT_TRUE(company.Company().Exec(
        "create trigger refuse_data before insert on datosadicionales begin select raise(abort, 'disco lleno'); end"));
    w->GeneraXML_PDF();
    ASSERT_TRUE(w->LastResult());
    // Copied, since generating again gives the window a new result while this one is still needed
    // for the question's text.
    const GenerationResult failed = *w->LastResult();
    ASSERT_EQ(failed.outcome, GenerationResult::Outcome::StoreFailed) << failed.engineError.toStdString();
    const QString uuid = failed.stamp.value("UUID");

    // Series, folio and lines stay as stamped; the folio field proposes nothing.
    EXPECT_FALSE(w->Tipo()->isEnabled());
    EXPECT_FALSE(w->Serie()->isEnabled());
    EXPECT_FALSE(w->Folio()->isEnabled());
    EXPECT_FALSE(w->Partidas()->isEnabled());
    EXPECT_FALSE(w->Boton(QStringLiteral("agregar"))->isEnabled());
    EXPECT_TRUE(w->Boton(QStringLiteral("docfiscaldigital"))->isEnabled());
    // Called directly to show that the lock holds in the handler itself and not just in the
    // disabled field.
    w->AsignaFolio();
    EXPECT_EQ(w->Folio()->text(), "1");

    // Generating again only retries the store: no second stamp, no second folio.
    w->GeneraXML_PDF();
    EXPECT_EQ(w->LastResult()->outcome, GenerationResult::Outcome::StoreFailed);
    EXPECT_EQ(w->LastResult()->stamp.value("UUID"), uuid);
    // One folio was spent over two attempts; a second stamp would have moved the series on to 3
    // and left an A2 file behind.
    EXPECT_EQ(NextFolio("A"), 2);
    EXPECT_FALSE(QFileInfo::exists(company.Company().Path(QStringLiteral("XML/A2_CD.xml"))));

    // Leaving asks first, default No, naming the document; No keeps the window.
    company.Answers().clear();
    // Two answers for two attempts to leave: No for the one below, Yes for the one after it.
    company.Answers().answers = {false, true};
    w->Salir();
    QApplication::processEvents();
    ASSERT_TRUE(w);
    ASSERT_EQ(company.Answers().records.size(), 1);
    const MsgRecord question = company.Answers().records.first();
    EXPECT_EQ(question.kind, MsgKind::Question);
    EXPECT_FALSE(question.defaultYes);
    // The question names the UUID and the XML file, so the user knows which stamped document is
    // about to be left behind.
    EXPECT_TRUE(question.text.contains(uuid));
    EXPECT_TRUE(question.text.contains(QDir::toNativeSeparators(failed.files.xml)));

    // Yes closes; the journal keeps the document, and the next window stores it.
    w->Salir();
    QApplication::processEvents();
    // Deferred deletions are sent explicitly here, since processEvents alone does not carry them
    // out in a test; without this the pointer would not be null yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    ASSERT_TRUE(company.Company().Exec("drop trigger refuse_data"));
    EXPECT_EQ(StoredCount(), 0);
    // The table was still empty a moment ago, so it is opening the window that stores the pending
    // document, now that the trigger is gone. The UUID must be the one stamped before.
    Open();
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_EQ(company.Company().Value("select UUID from controlfacturas").toString(), uuid);
    EXPECT_TRUE(w->Folio()->isEnabled());
}

// The keys of a line made through the article picker stay in the grid: Enter picks, Tab goes from
// cell to cell (the IVA rate, filled from the parameters, is not on the way), the totals follow
// the picked line at once, and no field outside the grid changes.
TEST_F(CapturaDirectaTest, KeysOfALineThroughThePickerStayInTheGrid)
{
    Open();
    FillDocument();
    // Collects from here until the test ends; the last check of the key sequence expects it to be
    // empty.
    ItemViewMessages messages;
    // The totals change with the line, so they are left out of the comparison of fields.
    const QList<QWidget*> totals{w->Total("Subtotal"), w->Total("Descuento"), w->Total("IEPS"), w->Total("IVA"),
                                 w->Total("Total")};
    Activate();
    QTest::mouseClick(w->Boton(QStringLiteral("agregar")), Qt::LeftButton);
    QApplication::processEvents();
    // Taken after the line was added, because adding one already changes the window, for example
    // by locking the IEPS box.
    const QMap<QString, QString> before = FieldsOutside(w, w->Partidas(), totals);
    // Three Tabs lead from the code to the quantity. The Tab that ends the quantity moves on to
    // the price, and the later count of Tabs starts from there.
    KeyLineThroughPicker(w->Partidas(), 3, QStringLiteral("7"), [this] { Activate(); });
    EXPECT_TRUE(FocusInside(w->Partidas())) << Focused().toStdString();
    EXPECT_EQ(w->Partidas()->Cell(0, E::kCantidad).value<Decimal>(), Decimal(7));
    const Decimal amount = w->Partidas()->Cell(0, E::kImporte).value<Decimal>();
    EXPECT_GT(amount, Decimal());
    EXPECT_EQ(w->Total("Subtotal")->Value(), amount.round(2)) << "the totals follow the picked line";
    EXPECT_TRUE(w->Boton("docfiscaldigital")->isEnabled());
    // The cell holds the number 7; the two decimals are added by the model when it shows the
    // value.
    EXPECT_EQ(w->Partidas()->model()->index(0, E::kCantidad).data().toString(), "7.00") << "two decimals to read";
    // On to the last cell of the line (the customs number is hidden), every cell on the way; then
    // Tab leaves the grid, for no rate field.
    PressTab(E::kCveUni - E::kPrecio);
    EXPECT_TRUE(FocusInside(w->Partidas())) << Focused().toStdString();
    EXPECT_EQ(w->Partidas()->CurrentColumn(), int(E::kCveUni));
    PressTab(1);
    EXPECT_NE(Focused(), "oMskPorIVA");
    // Compares each field outside the grid with its reading before the keys, so a keystroke that
    // landed elsewhere is reported with its old and new values.
    EXPECT_EQ(Changed(before, FieldsOutside(w, w->Partidas(), totals)), QStringList());
    EXPECT_EQ(w->PorIVA()->Value(), Decimal(16));
    EXPECT_EQ(messages.lines(), QStringList());

    // Leaving with the typed line asks first; No keeps the window and its line.
    company.Answers().clear();
    // The first answer serves the question below; the second is for the one raised when TearDown
    // leaves the window, which still holds its line.
    company.Answers().answers = {false, true};
    w->Salir();
    QApplication::processEvents();
    ASSERT_TRUE(w);
    EXPECT_EQ(company.Answers().texts(),
              QStringList{"Hay datos capturados que no se han generado. ¿Desea salir y descartarlos?"});
    EXPECT_EQ(w->Partidas()->RowCount(), 1);
}

// A rate typed into the IVA field is taken only once confirmed; No gives the field its rate back.
TEST_F(CapturaDirectaTest, ATypedIvaRateIsTakenOnlyWhenConfirmed)
{
    Open();
    FillValidInvoice();
    EXPECT_EQ(w->PorIVA()->focusPolicy(), Qt::ClickFocus) << "not in the Tab path";
    // No comes first, because it must leave the rate at 16; the second pass can then expect the
    // same question, from 16.00 to 8.00.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        company.Answers().clear();
        company.Answers().answers = {yes};
        TypeInto(w->PorIVA(), QStringLiteral("8"));
        Focus(w->Comentarios());
        ASSERT_EQ(company.Answers().records.size(), 1);
        EXPECT_EQ(company.Answers().records.first().text,
                  "La tasa de I.V.A. cambió de 16.00 % a 8.00 %.\r\n¿Desea aplicar la nueva tasa al documento?");
        EXPECT_EQ(w->PorIVA()->Value(), Decimal(yes ? 8 : 16));
        // On the line of 100 the tax equals the rate, so this shows that the totals follow the
        // rate that was accepted, not the one typed.
        EXPECT_EQ(w->Total("IVA")->text(), yes ? "8.00" : "16.00");
    }
}

}  // namespace

TEST_F(CapturaDirectaTest, TypedCustomerWithoutSatDataTakesTheParametersDefaults)
{
    Open();
    FillDocument();
    // Typed and never searched for, so no customer record supplies the SAT data.
    TypeInto(w->Nombre(), QStringLiteral("CLIENTE ESCRITO A MANO"));
    TypeInto(w->Rfc(), QStringLiteral("XAXX010101000"));
    w->AgregaPartida();
    TypeLine(0, QStringLiteral("CONS"), QStringLiteral("SERVICIO"), QStringLiteral("SERVICIO"), QStringLiteral("1"),
             QStringLiteral("100"));
    Focus(w->Comentarios());
    // Makes sure the starting point is right: if the window had filled this by itself, the test
    // would say nothing about the defaults applied on generating.
    ASSERT_TRUE(w->satData.use.isEmpty()) << "the SAT-data dialog was never opened";

    QTest::mouseClick(w->Boton(QStringLiteral("docfiscaldigital")), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(w->LastResult());
    const GenerationResult& r = *w->LastResult();
    ASSERT_EQ(r.outcome, GenerationResult::Outcome::Stored)
        << r.engineStatus.toStdString() << " " << r.engineError.toStdString();

    const QVariantList defaults =
        company.Company()
            .Rows(QStringLiteral("select USOCFDI, METODOPAGO, FOPASAT from parametrosconfiguracion"))
            .value(0)
            .toList();
    // Selected in the same order as the defaults, under the names this table uses, so the loop can
    // compare them by position.
    const QVariantList stored =
        company.Company().Rows(QStringLiteral("select USOCFDI, METPAG, FORPAG from controlfacturas")).value(0).toList();
    ASSERT_EQ(stored.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(stored[i].toString(), defaults.value(i).toString().trimmed()) << i;
    // Two empty values would also be equal, so this makes sure that a real default was stored.
    EXPECT_FALSE(stored[0].toString().isEmpty());
}
