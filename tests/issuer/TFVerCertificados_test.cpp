// The certificate register and its add dialog over a fresh company.
#include "issuer/TFVerCertificados.h"

#include "foundation/ActiveCertificate.h"
#include "issuer/CertificateRegister.h"
#include "issuer/OpenCompany.h"
#include "issuer/TFAgregaCertificado.h"
#include "platform/kit/TDateEdit.h"

#include "platform/kit/TDBBrowse.h"
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QUrl>

namespace {

// Takes the place of the desktop's program for files while a test runs.
class FileOpener : public QObject {
    Q_OBJECT
public:
    // Addresses in the order they were handed over; each case empties the list first.
    QList<QUrl> opened;
    // QDesktopServices calls the handler by its name, so the method must be known to the
    // meta-object system. That is also why the .moc file is included at the end.
    Q_INVOKABLE void open(const QUrl& url) { opened << url; }
};

// Fixture with one registered, active pair whose paths also stand in AppData, as the tests compare
// the register's rows with cArcCer and cArcKey to see whether the two move together.
class TFVerCertificadosTest : public OpenCompany {
protected:
    void SetUp() override
    {
        OpenCompany::SetUp();
        // A skip in SetUp also keeps the test body from running, so no test goes on without the
        // certificate files.
        if (TestCompany::SharedCertificateDir().isEmpty())
            GTEST_SKIP() << "the tax authority's test certificate is not in " TALMIRA_SHARED_DIR;
        ASSERT_TRUE(company.UseSharedTestCertificate()) << company.LastSqlError().toStdString();
        AppData& app = AppData::Get();
        app.cSuClave = QStringLiteral("12345678a");
        // The paths are read back from the register and not written by hand, so AppData starts out
        // equal to the active row.
        const auto pair = ReadActiveCertificate(db());
        ASSERT_TRUE(pair && !pair->certificate.isEmpty());
        app.cArcCer = pair->certificate;
        app.cArcKey = pair->key;
        cer = company.Path("SAT/EKU9003173C9.cer");
        key = company.Path("SAT/EKU9003173C9.key");
    }
    TFVerCertificados* Open()
    {
        auto* w = new TFVerCertificados(frame.get());
        w->Show();
        return w;
    }
    // Counts straight from the table, not from the grid. The condition is pasted into the
    // statement; without one, all rows count.
    qint64 Rows(const char* where = "1 = 1")
    {
        return company.Value(QStringLiteral("select count(*) from certificados where ") + where).toLongLong();
    }
    // Adds a second, inactive registration of the same files.
    void AddInactiveCopy()
    {
        // `activo` is left out, so the row does not count as active. Its end date of 2 sorts it
        // before the real pair and makes it long expired. Call this before Open, so that the grid
        // lists the row.
        ASSERT_TRUE(company.Exec("insert into certificados (certificado_full, privada_full, fec_ini_cert, "
                                 "fec_fin_cert) values ('/otro.cer', '/otro.key', 1, 2)"));
    }

    // The pair's files inside the company's own folder.
    QString cer, key;
};

TEST_F(TFVerCertificadosTest, ShowsTheActivePairsExpiryAndGuardsItsOption)
{
    QPointer<TFVerCertificados> w = Open();
    EXPECT_FALSE(frame->IsOptionEnabled({4, 1}));
    // The end date is fixed but the label depends on today, so the expected text is computed for
    // the current date and does not go stale.
    const auto expected = CertificateRegister::ExpiryLabelFor(QDate(2027, 5, 18), QDate::currentDate());
    EXPECT_EQ(w->ExpiryLabel()->text(), expected.text);
    EXPECT_EQ(w->Grid()->model()->headerData(0, Qt::Horizontal).toString(), "Archivo del Certificado");
    EXPECT_EQ(w->Grid()->model()->rowCount(), 1);
    w->Salir();
    Settle();
    EXPECT_TRUE(frame->IsOptionEnabled({4, 1}));
}

TEST_F(TFVerCertificadosTest, AnEmptyRegisterShowsNoLabelAndItsButtonsChangeNothing)
{
    ASSERT_TRUE(company.Exec("delete from certificados"));
    TFVerCertificados* w = Open();
    EXPECT_TRUE(w->ExpiryLabel()->text().isEmpty());
    // With no row to act on, neither button may touch the active paths, ask anything or report
    // anything.
    const QString activeCer = AppData::Get().cArcCer;
    w->MarcaCertificado();
    w->eliminarCertificado();
    EXPECT_TRUE(answers.records.isEmpty());
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(AppData::Get().cArcCer, activeCer);
    w->Salir();
}

TEST_F(TFVerCertificadosTest, OnlyOnePairIsActiveAndThePathsFollowIt)
{
    AddInactiveCopy();
    TFVerCertificados* w = Open();
    // Rows by end date: the copy (ending on day 2) first, then the active pair.
    w->Grid()->setCurrentIndex(w->Grid()->model()->index(0, 0));
    // The copy is inactive while the other row is active, so the press is refused and the register
    // keeps its one active pair.
    w->MarcaCertificado();
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_EQ(answers.records[0].text, "Solo puede existir un Certificado Activo.\r\n\r\n"
                                       "Desactive sus Certificados para activar uno nuevo.");
    EXPECT_EQ(Rows("activo = 'S'"), 1);

    w->Grid()->setCurrentIndex(w->Grid()->model()->index(1, 0));
    // The same button on the active row switches it off. Both paths and the label must be emptied
    // with it, or the application would go on using a pair that is no longer active.
    w->MarcaCertificado();
    EXPECT_EQ(Rows("activo = 'S'"), 0);
    EXPECT_TRUE(AppData::Get().cArcCer.isEmpty() && AppData::Get().cArcKey.isEmpty());
    EXPECT_TRUE(w->ExpiryLabel()->text().isEmpty());

    w->Grid()->setCurrentIndex(w->Grid()->model()->index(0, 0));
    // Now that no pair is active, the press that was refused above goes through, and both paths
    // come from the chosen row.
    w->MarcaCertificado();
    EXPECT_EQ(Rows("activo = 'S' and certificado_full = '/otro.cer'"), 1);
    EXPECT_EQ(AppData::Get().cArcCer, "/otro.cer");
    EXPECT_EQ(AppData::Get().cArcKey, "/otro.key");
    EXPECT_TRUE(w->ExpiryLabel()->text().endsWith("Dias vencidos, certificado activo"));
    w->Salir();
}

TEST_F(TFVerCertificadosTest, ThePathsChangeOnlyAfterTheRowWasWritten)
{
    TFVerCertificados* w = Open();
    const QString before = AppData::Get().cArcCer;
    // Another workstation unmarks the pair meanwhile: this window's write is refused.
    ASSERT_TRUE(company.Exec("update certificados set activo = 'N'"));
    // The window still holds the row as active, while the table already says 'N'.
    w->MarcaCertificado();
    EXPECT_FALSE(answers.records.isEmpty()) << "the refused write is reported";
    // Paths and label keep their old state because the write failed. The row must also be out of
    // edit mode, so that no half-made change stays behind in the window.
    EXPECT_EQ(AppData::Get().cArcCer, before);
    EXPECT_FALSE(w->ExpiryLabel()->text().isEmpty());
    EXPECT_FALSE(w->Query()->InEditMode());
    w->Salir();
}

TEST_F(TFVerCertificadosTest, TheActivePairCannotBeDeletedAndOthersAskFirst)
{
    AddInactiveCopy();
    TFVerCertificados* w = Open();
    // Row 1 is the active pair, since the copy with the earlier end date takes row 0.
    w->Grid()->setCurrentIndex(w->Grid()->model()->index(1, 0));
    w->eliminarCertificado();
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_EQ(answers.records[0].text, "No se puede eliminar el certificado activo");
    EXPECT_EQ(Rows(), 2);

    w->Grid()->setCurrentIndex(w->Grid()->model()->index(0, 0));
    // Answers for the two presses that follow: the first is a no and leaves both rows, the second
    // a yes and removes the copy.
    answers.answers = {false, true};
    w->eliminarCertificado();
    EXPECT_EQ(answers.records.last().text, "¿Está seguro de querer borrar el certificado?");
    // The preselected answer is no, so confirming without reading deletes nothing.
    EXPECT_FALSE(answers.records.last().defaultYes);
    EXPECT_EQ(Rows(), 2);
    w->eliminarCertificado();
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Rows("certificado_full = '/otro.cer'"), 0);
    EXPECT_TRUE(QFile::exists(cer)) << "files are never deleted";
    w->Salir();
}

TEST_F(TFVerCertificadosTest, AddDialogRefusesWhatCannotSealAndStoresTheChosenFiles)
{
    // A copy of the pair under another folder: the path chosen is the one stored.
    const QString folder = company.Path("OTRA");
    // QFile::copy does not create folders, so the target folder has to exist first.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString otherCer = folder + "/csd.cer", otherKey = folder + "/csd.key";
    ASSERT_TRUE(QFile::copy(cer, otherCer) && QFile::copy(key, otherKey));

    TFAgregaCertificado dialog;
    // The dialog is built but not shown, so no focus change can run the certificate check; the
    // test calls ActivaVerCertificado itself. The focus route has its own test below.
    dialog.EnsureCreated();
    EXPECT_FALSE(dialog.VerCertificadoButton()->isEnabled());
    dialog.CertificadoEdit()->setText(otherCer);
    dialog.ActivaVerCertificado();
    EXPECT_TRUE(dialog.VerCertificadoButton()->isEnabled());
    EXPECT_EQ(dialog.FechaFinal()->Date().year(), 2027) << "the dates are the certificate's";
    EXPECT_TRUE(dialog.FechaInicial()->LineEdit()->isReadOnly());

    // One refused attempt: the key path, the password in the parameters and the message expected.
    struct Case {
        QString key;
        QString password;
        const char* refusal;
    };
    // No key, a file that exists but is a certificate and not a key, and a real key that the
    // password does not open. The second case shows that an existing file is not enough.
    const Case cases[] = {
        {"", "12345678a", "Proporcione o verifique su Llave Privada."},
        {otherCer, "12345678a", "Proporcione o verifique su Llave Privada."},
        {otherKey, "mala", "La contraseña de la Llave Privada de los Parámetros no abre esta Llave Privada."},
    };
    for (const Case& c : cases) {
        answers.clear();
        // The dialog has no password field in play here; it takes the password from AppData, so
        // each case sets it there.
        AppData::Get().cSuClave = c.password;
        dialog.LlaveEdit()->setText(c.key);
        dialog.AgregaGuardaCertificadoe();
        ASSERT_EQ(answers.records.size(), 1) << c.refusal;
        EXPECT_EQ(answers.records[0].text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(answers.records[0].title, "Error...");
        EXPECT_FALSE(dialog.Saved());
    }
    // The register still holds only the pair from SetUp: no refused attempt left a row.
    EXPECT_EQ(Rows(), 1);

    answers.clear();
    // The last case left a wrong password behind, so the right one must be put back before the
    // attempt that has to succeed.
    AppData::Get().cSuClave = QStringLiteral("12345678a");
    dialog.LlaveEdit()->setText(otherKey);
    dialog.AgregaGuardaCertificadoe();
    EXPECT_TRUE(answers.records.isEmpty());
    EXPECT_TRUE(dialog.Saved());
    const QVariantList row = company
                                 .Rows("select certificado_full, privada_full, activo, no_certificado, "
                                       "fec_fin_cert from certificados where certificado_full = ?",
                                       {otherCer})
                                 .value(0);
    // value(0) gives an empty list when no row was found, so this stops the test before row[1] is
    // read out of range.
    ASSERT_EQ(row.size(), 5);
    EXPECT_EQ(row[1].toString(), otherKey);
    EXPECT_TRUE(row[2].isNull()) << "a new pair is inactive";
    // Nobody typed this number into the dialog; it is taken from the certificate file.
    EXPECT_EQ(row[3].toString(), "30001000000500003416");
}

TEST_F(TFVerCertificadosTest, LeavingTheCertificatePathShowsItsDates)
{
    TFAgregaCertificado dialog;
    dialog.Show();
    dialog.activateWindow();
    // Focus events reach only an active window, and moving the focus is what starts the check
    // here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_FALSE(dialog.FechaFinal()->isEnabled());
    dialog.CertificadoEdit()->setFocus();
    QTest::keyClicks(dialog.CertificadoEdit(), cer);
    // Leaving the certificate field is the trigger; the dates and the button are not expected to
    // change before it.
    dialog.LlaveEdit()->setFocus();
    Settle();
    EXPECT_TRUE(dialog.VerCertificadoButton()->isEnabled());
    // The certificate starts at 11:43:51 UTC and the dialog shows the local day. At UTC+13 that
    // moment is 00:43:51 on 19 May, so a fixed 18 May would fail there.
    EXPECT_EQ(dialog.FechaInicial()->Date(),
              QDateTime(QDate(2023, 5, 18), QTime(11, 43, 51), QTimeZone::utc()).toLocalTime().date());
    EXPECT_TRUE(dialog.FechaFinal()->isEnabled());

    // A path that is no certificate clears them; an empty one also disables "Ver Certificado".
    dialog.CertificadoEdit()->setFocus();
    dialog.CertificadoEdit()->setText(key);
    dialog.LlaveEdit()->setFocus();
    Settle();
    EXPECT_FALSE(dialog.FechaInicial()->Date().isValid());
    dialog.CertificadoEdit()->setFocus();
    dialog.CertificadoEdit()->clear();
    dialog.LlaveEdit()->setFocus();
    Settle();
    EXPECT_FALSE(dialog.VerCertificadoButton()->isEnabled());
    dialog.Salir();
}

TEST_F(TFVerCertificadosTest, AddingAPairKeepsTheActivePaths)
{
    TFVerCertificados* w = Open();
    const QString activeCer = AppData::Get().cArcCer;
    const QString copy = company.Path("SAT/copia.cer");
    ASSERT_TRUE(QFile::copy(cer, copy));
    // Queued beforehand because AgregaCertificado blocks in the dialog's event loop, where this
    // then runs. The references it captures stay valid, as the call below returns before they go
    // out of scope.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFAgregaCertificado*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->CertificadoEdit()->setText(copy);
        dialog->LlaveEdit()->setText(key);
        dialog->AgregaGuardaCertificadoe();
    });
    w->AgregaCertificado();
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(w->Grid()->model()->rowCount(), 2) << "the grid shows the new pair";
    // The added pair is inactive, so the application keeps working with the pair it had.
    EXPECT_EQ(AppData::Get().cArcCer, activeCer);
    w->Salir();
}

// "Ver Certificado" opens the file with the desktop's program for it; without one the user is
// told which file to open, and a path that names no file is refused.
TEST_F(TFVerCertificadosTest, ViewingTheCertificateOpensItOrNamesTheFile)
{
    TFAgregaCertificado dialog;
    dialog.EnsureCreated();
    FileOpener opener;
    // `program` says whether a handler for files is set, `opened` how many addresses it must
    // receive.
    struct Case {
        QString path;
        bool program;
        QStringList messages;
        int opened;
    };
    // The missing file is refused although a program is there, so nothing reaches the handler. The
    // last case opens nothing and names the path with the platform's own separators.
    const Case cases[] = {
        {company.Path("SAT/none.cer"), true, {"El Certificado proporcionado NO existe."}, 0},
        {cer, true, {}, 1},
        {cer,
         false,
         {"No se pudo abrir un programa que muestre el certificado.\r\nEl archivo del certificado es:\r\n\r\n" +
          QDir::toNativeSeparators(cer)},
         0},
    };
    for (const Case& c : cases) {
        answers.clear();
        opener.opened.clear();
        if (c.program)
            QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        dialog.CertificadoEdit()->setText(c.path);
        dialog.VerCertificado();
        // The handler is registered for the whole process and points to a local object. It is
        // removed after each case, so that the case without a program starts without it and no
        // later test calls a destroyed object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        EXPECT_EQ(answers.texts(), c.messages) << c.path.toStdString();
        // A fatal check, because opened[0] is read next.
        ASSERT_EQ(opener.opened.size(), c.opened) << c.path.toStdString();
        if (c.opened) {
            EXPECT_EQ(opener.opened[0].toLocalFile(), c.path);
        }
    }
    dialog.Salir();
}

}  // namespace

#include "TFVerCertificados_test.moc"
