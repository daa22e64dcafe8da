// The document register through its real controls over a fresh company: the pages and their
// counts, the viewers, the cancel mark and the delete behind the authorisation prompt, mail to
// a local SMTP server, and the tax authority's pages against a local web server.
#include "documents/PortalContribuyentes.h"
#include "documents/TFEnvioCorreo.h"
#include "documents/TFGestionDocumentos.h"
#include "documents/TFValidadorCFD.h"
#include "documents/TFVisualizaPDF.h"
#include "foundation/TFVisorArchivo.h"
#include "issuer/OpenCompany.h"
#include "platform/kit/InstallationSettings.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/report/frReportManager.h"
#include "platform/web/PdfView.h"
#include "platform/web/WebView.h"
#include "shell/ParameterSecrets.h"
#include "shell/ShellWindows.h"
#include "support/BlankButtons.h"
#include "support/FakeSmtpServer.h"
#include "support/ModalDriver.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>

namespace {

// Seeds rows straight into the company's table, opens the register window over them and works it
// through its buttons, grids and dialogs. Each test then compares the messages gathered in
// `answers`, the stored rows and what the window shows. Rows, settings and files are put in place
// before the window or the button that reads them; a row added later needs a requery. A dialog's
// handler is armed before the click that opens it, because the checks right after the click rely
// on the handler having run. The last tests point the web pages at a small local server, first
// listening and then closed.
class TFGestionDocumentosTest : public OpenCompany {
protected:
    void SetUp() override
    {
        OpenCompany::SetUp();
        // SetUp runs before each test, so a test gets its own report manager and inherits nothing
        // from the one before.
        AppData::Get().oFR = std::make_shared<frReportManager>();
    }
    // The defaults describe a stamped ("P"), valid document dated today; "C" with an empty
    // document status makes one never stamped. UUID, XML and original string are built from the
    // folio alone: folio 7 gives UUID-7, an XML with Folio="7" and ||1.1|UUID-7||. Rows sharing a
    // folio therefore share a UUID, whatever their type or series.
    void Insert(const char* type, const char* series, qint64 folio, const char* status = "P",
                const char* documentStatus = "VIGENTE", QDate date = QDate::currentDate())
    {
        // ORIGEN is fixed at 'CD', and the tests count on it in names: series A, folio 7 has its
        // PDF under A7_CD.pdf, and the additional data of A2 hang from CDA2.
        ASSERT_TRUE(company.Exec(
            "insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, ORIFECHA, ORIHORA, "
            "CLIENTE_NOMBRE, "
            "CLIENTE_RFC, STATUS, STATUS_DOCUMENTO, UUID, IMPORTE, MONEDA, XML_TIMBRADO_CFDI, CADENA_ORI_TIMBRADO) "
            "values (?, 'CD', ?, ?, ?, '10:00:00', 'CLIENTE & HIJOS', 'XAXX010101000', ?, ?, ?, 116, 'MXN', ?, ?)",
            {type, series, folio, date, status, documentStatus, QStringLiteral("UUID-") + QString::number(folio),
             QStringLiteral("<cfdi:Comprobante Folio=\"") + QString::number(folio) + "\"/>",
             QStringLiteral("||1.1|UUID-") + QString::number(folio) + "||"}));
    }
    // The window is a child of the frame. Callers hold it in a QPointer, which turns null if the
    // window is destroyed after Salir.
    TFGestionDocumentos* Open()
    {
        auto* w = new TFGestionDocumentos(frame.get());
        w->Show();
        Settle();
        return w;
    }
    // The assertion keeps an unknown button name from being dereferenced, but a fatal failure here
    // ends only this helper, so the test goes on to its next line. Any dialog the button opens
    // must already have its handler armed.
    static void Click(TFGestionDocumentos* w, const char* button)
    {
        QToolButton* b = w->Button(QString::fromLatin1(button));
        ASSERT_TRUE(b) << button;
        b->click();
        Settle();
    }
    // Rows count from 0, on whichever page is in front.
    static void Select(TFGestionDocumentos* w, int row)
    {
        w->Grid(w->Page())->SetCurrentRow(row);
        Settle();
    }
    // Makes `code` the authorisation code the prompts expect. The column takes the protected form,
    // never the plain text. The update goes directly to the table, so the parameters already held
    // in AppData have to be read again or they would keep the old value.
    void RequireCode(const char* code)
    {
        company.WriteSettings();
        InstallationSettings::Reload();
        ASSERT_TRUE(company.Exec("update parametrosconfiguracion set AUTORIZA = ?", {ProtectSecret(code, "AUTORIZA")}));
        AppData::Get().oDataSetParametros->Requery();
    }
    // Answers the authorisation prompt with `typed`.
    static void TypeCode(const QString& typed)
    {
        // `typed` is captured by copy: the handler runs after TypeCode has returned, when a
        // temporary such as the one made from "Cod1" no longer exists.
        WhenModal([typed](QWidget* window) {
            auto* edit = window->findChild<QLineEdit*>();
            ASSERT_TRUE(edit);
            QTest::keyClicks(edit, typed);
            Child<QPushButton>(window, "accept")->click();
        });
    }
    // Looks the row up by folio alone, so a test using it must give each of its documents a
    // different folio.
    QString DocumentStatus(qint64 folio)
    {
        return company.Value("select STATUS_DOCUMENTO from controlfacturas where ORICONSEC = ?", {folio}).toString();
    }
    // The path is relative to the company's folder, and its directory must exist, since QFile
    // creates none. The file is flushed and closed when `f` goes out of scope, so the bytes are on
    // disk once the helper returns.
    void WriteFile(const QString& relative, const QByteArray& bytes)
    {
        QFile f(company.Path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << relative.toStdString();
        f.write(bytes);
    }
    void WritePdf(const QString& relative)
    {
        // The painter is declared after the writer and so destroyed first, which ends the drawing
        // while the writer still exists. No new page is requested, hence the count of 1 expected
        // by the viewer test.
        QPdfWriter writer(company.Path(relative));
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("Factura"));
    }
};

TEST_F(TFGestionDocumentosTest, PagesListTheirKindAndTheCountFollowsPageAndFilter)
{
    // One document for each of the six pages; with the two invoices added below, page 1 has three
    // rows and the other pages one each.
    for (const char* type : {"FAC", "NCD", "NCG", "RHO", "RAR", "PAG"})
        Insert(type, "A", 1);
    Insert("FAC", "A", 2);
    // Dated in a past year: left out of the first count (A1 and A2 make 2) and included once all
    // years are shown (3).
    Insert("FAC", "B", 3, "P", "VIGENTE", QDate(2019, 1, 1));
    // Series and folio of the document being paid; the payments page joins them into one column,
    // so A and 15 read "A15".
    ASSERT_TRUE(company.Exec("update controlfacturas set PDRSERIE = 'A', PDRCONSEC = 15 where TIPODOCUMENTO = 'PAG'"));
    ASSERT_TRUE(company.Exec("update parametrosconfiguracion set VER_EJERCICIO = ''"));

    QPointer<TFGestionDocumentos> w = Open();
    // The menu option stays disabled while the window is open and comes back after Salir, checked
    // further down.
    EXPECT_FALSE(frame->IsOptionEnabled({1, 6}));
    EXPECT_EQ(w->Banner()->text(), "Gestión de Documentos");
    ASSERT_EQ(w->Folder()->count(), 6);
    EXPECT_EQ(w->CountLabel()->text(), "Núm. Documentos       2") << "this year's invoices only";
    // Pages count from 1 and tabs from 0, so page 2 is tab index 1.
    for (int page = 2; page <= 6; ++page) {
        w->Folder()->setCurrentIndex(page - 1);
        EXPECT_EQ(w->CountLabel()->text(), "Núm. Documentos       1") << page;
    }
    QAbstractItemModel* payments = w->Grid(6)->model();
    // Stays -1 when no visible column carries the heading, which the assertion after the loop
    // catches before the value is used as an index.
    int paid = -1;
    for (int c = 0; c < payments->columnCount(); ++c)
        if (!w->Grid(6)->isColumnHidden(c) &&
            payments->headerData(c, Qt::Horizontal).toString() == "Documento\na Pagar")
            paid = c;
    ASSERT_GE(paid, 0);
    // The visual index is where the header shows the column, which can differ from its index in
    // the model; 3 is the fourth position, counted from 0.
    EXPECT_EQ(w->Grid(6)->horizontalHeader()->visualIndex(paid), 3) << "after the third column";
    EXPECT_EQ(payments->index(0, paid).data().toString(), "A15");

    w->Folder()->setCurrentIndex(0);
    // Of A1 and A2 only A2 passes the filter, so the label must drop from 2 to 1 without the page
    // changing.
    w->Grid(1)->SetFilterText(2, QStringLiteral("2"));
    Settle();
    EXPECT_EQ(w->CountLabel()->text(), "Núm. Documentos       1");
    w->Salir();
    Settle();
    EXPECT_TRUE(frame->IsOptionEnabled({1, 6}));

    ASSERT_TRUE(company.Exec("update parametrosconfiguracion set VER_EJERCICIO = 'Todos'"));
    w = Open();
    EXPECT_EQ(w->Banner()->text(), "Gestión de Documentos - Todos");
    // The window is a new one, opened after the change of parameter; its three rows are A1, A2 and
    // the 2019 invoice B3.
    EXPECT_EQ(w->Query(1)->RecordCount(), 3);
    w->Salir();
}

// With a long customer name, the status of the document and its amount are in sight at the
// window's size, without scrolling to the right.
TEST_F(TFGestionDocumentosTest, StatusAndAmountAreInSightAtTheWindowsSize)
{
    Insert("FAC", "A", 1);
    // No `where` is needed, as the table holds a single row. The long name and a UUID of full
    // length press the columns as real data would.
    ASSERT_TRUE(company.Exec("update controlfacturas set CLIENTE_NOMBRE = ?, UUID = ?",
                             {QStringLiteral("COMERCIALIZADORA DE PRODUCTOS Y SERVICIOS DEL NORTE DE MEXICO SA DE CV"),
                              QStringLiteral("6F1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D")}));
    // A new window is opened for each frame size, so the second measurement does not start from
    // widths worked out for the first.
    for (const QSize size : {QSize(1440, 900), QSize(1100, 800)}) {
        frame->resize(size);
        QPointer<TFGestionDocumentos> w = Open();
        w->showMaximized();
        Settle();
        TDBBrowse* grid = w->Grid(1);
        const QStringList fields = grid->Query()->FieldNames();
        for (const char* field : {"STATUS_DOCUMENTO", "IMPORTE"}) {
            // The field's place in the query serves as the column number in the grid, so this
            // relies on both keeping the same order.
            const int c = int(fields.indexOf(QString::fromLatin1(field), Qt::CaseInsensitive));
            ASSERT_GE(c, 0) << field;
            // Left edge plus width gives the column's right edge in viewport coordinates. A column
            // starting at 900 and 120 wide ends at 1020, and passes only if the viewport is at
            // least that wide.
            EXPECT_LE(grid->columnViewportPosition(c) + grid->columnWidth(c), grid->viewport()->width())
                << field << " at " << size.width() << "x" << size.height();
        }
        w->Salir();
        Settle();
    }
}

// The tools' images are not all in the desktop theme: each tool names its action, so that none
// is a blank button (the cancel mark and the delete stand side by side).
TEST_F(TFGestionDocumentosTest, EveryToolNamesItsAction)
{
    QPointer<TFGestionDocumentos> w = Open();
    EXPECT_EQ(BlankButtons(w), QStringList());
    const struct {
        const char *button, *caption;
    } tools[] = {
        {"oBtnGenera", "Generar"},         {"oBtnXML", "XML"},       {"oBtnPDF", "PDF"},
        {"oBtnCadena", "Cadena original"}, {"oBtnCorreo", "Correo"}, {"oBtnCancelar", "Cancelado"},
        {"oBtnEliminar", "Eliminar"},
    };
    for (const auto& t : tools) {
        QToolButton* b = w->Button(QString::fromLatin1(t.button));
        ASSERT_TRUE(b) << t.button;
        // Asks whether the button would show whenever `w` does, so a tool hidden on its own
        // account fails even though it exists.
        EXPECT_TRUE(b->isVisibleTo(w)) << t.button;
        EXPECT_EQ(b->text(), QString::fromUtf8(t.caption)) << t.button;
        // A button can carry a text and still not paint it: in the icon-only style the caption
        // checked above would stay unseen.
        EXPECT_NE(b->toolButtonStyle(), Qt::ToolButtonIconOnly) << t.button;
    }
    w->Salir();
}

TEST_F(TFGestionDocumentosTest, ViewersShowTheStoredTextsAndThePdf)
{
    Insert("FAC", "A", 7);
    QPointer<TFGestionDocumentos> w = Open();
    Select(w, 0);
    struct Case {
        const char* button;
        const char* title;
        const char* text;
    };
    for (const Case& c : {Case{"oBtnXML", "Visor del CFD (archivo XML)", "<cfdi:Comprobante Folio=\"7\"/>"},
                          Case{"oBtnCadena", "Visor de la Cadena Original", "||1.1|UUID-7||"}}) {
        // Fresh strings on each pass: if no dialog opened they would stay empty and both
        // comparisons would fail, rather than match the previous viewer's text. Capturing them by
        // reference works because the handler runs during the click.
        QString title, text;
        WhenModal([&](QWidget* window) {
            title = window->windowTitle();
            text = window->findChild<QPlainTextEdit*>()->toPlainText();
        });
        Click(w, c.button);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(text, c.text);
    }

    // No PDF yet: said, and the view closes.
    Click(w, "oBtnPDF");
    // `answers` has not been cleared since the start, so this equality also shows that the two
    // text viewers raised no message.
    EXPECT_EQ(answers.texts(), QStringList{"No se ha encontrado el PDF"});
    WritePdf("PDF/A7_CD.pdf");
    // Keeps -1 if the handler never reaches the page count, so the check after the click cannot
    // pass by accident.
    int pages = -1;
    WhenModal([&pages](QWidget* window) {
        auto* view = qobject_cast<TFVisualizaPDF*>(window);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->windowTitle(), "Vista previa del archivo [ .\\PDF\\A7_CD.pdf ]");
        pages = view->View()->PageCount();
    });
    Click(w, "oBtnPDF");
    EXPECT_EQ(pages, 1);
    w->Salir();
}

TEST_F(TFGestionDocumentosTest, CancelAndDeleteAskForTheAuthorisationAndFollowTheirRules)
{
    Insert("FAC", "A", 1);
    Insert("FAC", "A", 2, "C", "");
    // The key is origin, series and folio run together: CD, A and 2. It must match row A2 for the
    // delete to take this line along.
    ASSERT_TRUE(company.Exec("insert into datosadicionales (ID_DOCUMENTO, ETIQUETA, VALOR) values ('CDA2', 'X', 'Y')"));
    RequireCode("Cod1");
    QPointer<TFGestionDocumentos> w = Open();

    // A wrong code stops silently; the right one asks, and No keeps the document.
    Select(w, 0);
    TypeCode("otro");
    Click(w, "oBtnCancelar");
    // With a wrong code not even the question is asked, so there is no record at all.
    EXPECT_TRUE(answers.records.isEmpty());
    EXPECT_EQ(DocumentStatus(1), "VIGENTE");
    // Queues the reply to the next question: false is No, true is Yes.
    answers.answers = {false};
    TypeCode("Cod1");
    Click(w, "oBtnCancelar");
    ASSERT_EQ(answers.texts(), QStringList{"Desea cancelar el documento A - 1"});
    // The question must offer No as its default, so that pressing Enter by habit cancels nothing.
    EXPECT_FALSE(answers.records.at(0).defaultYes);
    EXPECT_EQ(DocumentStatus(1), "VIGENTE");
    // Clears the earlier records, so that the next comparison of texts sees only the messages of
    // its own step.
    answers.clear();
    answers.answers = {true};
    TypeCode("Cod1");
    Click(w, "oBtnCancelar");
    EXPECT_EQ(DocumentStatus(1), "CANCELADO");
    answers.clear();
    Select(w, 0);
    TypeCode("Cod1");
    Click(w, "oBtnCancelar");
    EXPECT_EQ(answers.texts(), QStringList{"NO se puede cancelar el documento seleccionado,\r\nya está cancelado"});

    // A stamped document is never deleted; an unstamped one goes with its additional data.
    answers.clear();
    // Row 0 is still A1, now cancelled. Cancelling does not make it deletable: having been stamped
    // is what counts.
    Select(w, 0);
    TypeCode("Cod1");
    Click(w, "oBtnEliminar");
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_TRUE(answers.texts().at(0).startsWith("NO se puede eliminar el documento A-1: ya está sellado (procesado)."))
        << answers.texts().at(0).toStdString();
    EXPECT_EQ(answers.records.at(0).title, "Documento procesado");
    answers.clear();
    Select(w, 1);
    answers.answers = {true};
    TypeCode("Cod1");
    Click(w, "oBtnEliminar");
    EXPECT_EQ(answers.texts(), QStringList{"Realmente quiere eliminar el documento A2"});
    // Only A1 is left. The label below must follow from 2 to 1 without the window being opened
    // again.
    EXPECT_EQ(company.Value("select count(*) from controlfacturas").toInt(), 1);
    EXPECT_EQ(company.Value("select count(*) from datosadicionales where ID_DOCUMENTO = 'CDA2'").toInt(), 0);
    EXPECT_EQ(w->CountLabel()->text(), "Núm. Documentos       1");
    w->Salir();
}

// "Genera Documento Fiscal Digital" on a row never sealed goes to its temporary file and says
// when there is none; a stamped row is only said to be processed.
TEST_F(TFGestionDocumentosTest, GenerateSealsFromTheTemporaryFileOrSaysWhyNot)
{
    Insert("FAC", "A", 4, "C", "");
    Insert("FAC", "A", 5);
    ASSERT_TRUE(company.Exec("update controlfacturas set FORMATO_PDF = 'Factura.fr3'"));
    // Template and report are put in place, so the one message expected for the unsealed row is
    // about its temporary file.
    WriteFile("Plantillas/FACtemplatexml.xml", "<marca/>");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALMIRA_SOURCE_DIR "/resources/plantillas/Factura.fr3"),
                            company.Path("Plantillas/Factura.fr3")));
    QPointer<TFGestionDocumentos> w = Open();
    struct Case {
        int row;
        QStringList said;
    };
    // Row 0 is A4, never sealed, whose temporary file is sought as A4_CD.tmp; row 1 is A5, already
    // stamped, which is turned away without naming any file.
    for (const Case& c :
         {Case{0, {"No se encuentra el archivo TMP\r\n.\\TMP\\A4_CD.tmp\r\nImposible sellar su documento."}},
          Case{1, {"Documento ya procesado"}}}) {
        answers.clear();
        Select(w, c.row);
        w->Grid(1)->selectRow(c.row);
        Click(w, "oBtnGenera");
        EXPECT_EQ(answers.texts(), c.said) << c.row;
    }
    // The refused attempt must leave the document's status as empty as it was inserted.
    EXPECT_EQ(DocumentStatus(4), "");
    w->Salir();
}

TEST_F(TFGestionDocumentosTest, AStampedDocumentWithoutDocumentStatusIsMarkedAfterTheQuestion)
{
    // Stamped, but with an empty document status: the cancel must treat it as still open to
    // cancelling, not as already cancelled. No authorisation code is set in this test, so the
    // click leads straight to the question.
    Insert("FAC", "A", 3, "P", "");
    QPointer<TFGestionDocumentos> w = Open();
    Select(w, 0);
    answers.answers = {true};
    Click(w, "oBtnCancelar");
    EXPECT_EQ(answers.texts(), QStringList{"Desea cancelar el documento A - 3"});
    EXPECT_EQ(DocumentStatus(3), "CANCELADO");
    w->Salir();
}

TEST_F(TFGestionDocumentosTest, MailsAValidDocumentWithItsFilesAndACancelledOneWithout)
{
    FakeSmtpServer server;
    server.Start();
    company.WriteSettings();
    InstallationSettings::Reload();
    // The port column holds text, the number followed by the kind of connection, and the number is
    // whatever port the local server got. The password is stored protected; the server must
    // nevertheless receive it in clear at login.
    ASSERT_TRUE(
        company.Exec("update parametrosconfiguracion set SERVIDOR_MAIL = '127.0.0.1', PUERTO_MAIL = ?, "
                     "USUARIO_MAIL = 'envios', CLAVE_MAIL = ?, DE_MAIL = 'facturas@emisor.mx', ASUNTO_MAIL = 'Su CFDI'",
                     {QString::number(server.Port()) + " (sin TLS)", ProtectSecret("S3creta", "CLAVE_MAIL")}));
    ASSERT_TRUE(company.Exec("insert into clientes (RFC, CORREO) values ('CHI010101AB1', 'compras@cliente.mx')"));
    // The mail settings were written directly to the table, so the parameters in memory are read
    // again before the window uses them.
    AppData::Get().oDataSetParametros->Requery();
    WriteFile("Plantillas/Machote_email.txt", "Estimado [Cliente]: su [Documento] [Serie]-[Folio] ([UUID]).");
    WriteFile("Plantillas/Machote_email_canc.txt", "Se cancelo su [Documento] [Serie]-[Folio].");
    Insert("FAC", "A", 5);
    Insert("FAC", "A", 6, "P", "CANCELADO");
    // Ties both documents to the customer added above, whose address the dialog must then offer by
    // itself.
    ASSERT_TRUE(company.Exec("update controlfacturas set CLIENTE_RFC = 'CHI010101AB1'"));
    WriteFile("XML/A5_CD.xml", "<xml/>");
    WritePdf("PDF/A5_CD.pdf");
    QPointer<TFGestionDocumentos> w = Open();

    struct Case {
        int row;
        int attachments;
    };
    // Row 0 is A5, valid, with an XML and a PDF on disk: two attachments. Row 1 is A6, cancelled,
    // which goes out as a notice with none.
    for (const Case& c : {Case{0, 2}, Case{1, 0}}) {
        answers.clear();
        // Emptied on each pass so that the attachments counted belong to one mail. The recipients
        // are left to pile up, which is why the last one is read below.
        server.message.clear();
        Select(w, c.row);
        WhenModal([](QWidget* window) {
            auto* dialog = qobject_cast<TFEnvioCorreo*>(window);
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->Address()->text(), "compras@cliente.mx");
            Child<QPushButton>(window, "oBtnContinuar")->click();
        });
        Click(w, "oBtnCorreo");
        EXPECT_EQ(answers.texts(), QStringList{"Correo enviado"}) << c.row;
        const QString message = QString::fromUtf8(server.message);
        EXPECT_EQ(server.recipients.value(server.recipients.size() - 1), "compras@cliente.mx");
        EXPECT_EQ(message.count(QStringLiteral("Content-Disposition: attachment")), c.attachments) << c.row;
        EXPECT_TRUE(message.contains("Su CFDI"));
        EXPECT_EQ(server.authPassword, "S3creta") << "the password arrives in clear only at AUTH";
        EXPECT_FALSE(message.contains("S3creta"));
    }

    // A document never stamped is refused before the dialog.
    Insert("FAC", "A", 9, "C", "");
    // The row was added with the window already open, so the page's query must run again before
    // row 2 exists to be selected.
    w->Query(1)->Requery();
    answers.clear();
    Select(w, 2);
    Click(w, "oBtnCorreo");
    EXPECT_EQ(answers.texts(), QStringList{"Este documento no está sellado"});
    w->Salir();
}

// Answers every connection with one small HTML page and counts the requests.
class TinyWebServer : public QTcpServer {
public:
    int requests = 0;
    TinyWebServer()
    {
        // Port 0 lets the system pick a free one, so runs side by side do not collide; Address and
        // the settings ask for the port actually given.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A blank line ends the headers of an HTTP request; nothing is answered or
                    // counted until it is seen.
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    ++requests;
                    const QByteArray page = "<html><title>Validador</title>ok</html>";
                    socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                  QByteArray::number(page.size()) + "\r\n\r\n" + page);
                    // Closes only after the pending bytes have been written, so the page is not
                    // cut short.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString Address() const { return QStringLiteral("http://127.0.0.1:") + QString::number(serverPort()) + "/"; }
};

TEST_F(TFGestionDocumentosTest, ValidationPagesLoadInsideTheProgramOrSayThatTheServerIsOffline)
{
    TinyWebServer web;
    // The reachability check and both pages point at the same local server, so the test needs no
    // outside network. Settings are written and reloaded before the window opens.
    company.WriteSettings({{"sat_reachability_hosts", "127.0.0.1:" + QString::number(web.serverPort())},
                           {"sat_validation_url", web.Address() + "cfdi"},
                           {"sat_validation_url_alt", web.Address() + "cfd"}});
    InstallationSettings::Reload();
    ShellWindows::RegisterMenu(ShellWindows::MenuValidador, ShellWindows::OpenNew<TFValidadorCFD>());
    ShellWindows::MenuOpener(ShellWindows::MenuValidador)(frame.get());
    Settle();
    QPointer<TFValidadorCFD> w = frame->findChild<TFValidadorCFD*>();
    ASSERT_TRUE(w);
    EXPECT_FALSE(frame->IsOptionEnabled({OptionRef::kMenuBar, ShellWindows::MenuValidador}));
    ASSERT_TRUE(w->Browser(1) && w->Browser(2));
    // Two browsers mean at least two requests; the bound is not exact because a web view may ask
    // for more than the page itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return web.requests >= 2; }, 20000)) << web.requests;
    EXPECT_TRUE(answers.records.isEmpty());
    // Taken just before the reload, so that the requests of the first load do not count towards
    // the two expected from the button.
    const int before = web.requests;
    w->findChild<QPushButton*>("oBtnRecargar")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return web.requests >= before + 2; }, 10000)) << "both pages asked again";
    w->Salir();
    Settle();
    EXPECT_TRUE(frame->IsOptionEnabled({OptionRef::kMenuBar, ShellWindows::MenuValidador}));

    // Offline: one warning, empty pages, and the command usable again after "&Salir".
    const quint16 closed = web.serverPort();
    web.close();
    company.WriteSettings({{"sat_reachability_hosts", "127.0.0.1:" + QString::number(closed)}});
    InstallationSettings::Reload();
    auto* portal = new PortalContribuyentes(frame.get());
    portal->Show();
    Settle();
    // Nothing had been recorded up to here, so this also proves that the warning is given once and
    // not once per page.
    EXPECT_EQ(answers.texts(), QStringList{"No se pudo conectar al servidor"});
    EXPECT_FALSE(portal->Browser(1));
    auto* note = portal->findChild<QLabel*>("oSayOffline");
    ASSERT_TRUE(note) << "the empty page says why";
    EXPECT_TRUE(note->text().contains("necesita conexión a Internet")) << note->text().toStdString();
    EXPECT_TRUE(note->text().contains(InstallationSettings::Value("sat_help_url"))) << note->text().toStdString();
    // Any text contains the empty string, so without this check the one above would pass even with
    // no help address set.
    EXPECT_FALSE(InstallationSettings::Value("sat_help_url").isEmpty());
    portal->Salir();
    Settle();
    EXPECT_TRUE(frame->IsOptionEnabled({OptionRef::kMenuBar, ShellWindows::MenuPortal}));
}

}  // namespace
