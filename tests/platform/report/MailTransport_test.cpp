// The mail module is loaded from beside the executable with the first mail: without it (absent,
// not a library, another plugin) Send says what is missing and where it was looked for, and
// nothing crashes. Each case runs this test program from a copy in a folder of its own.
#include "platform/report/SmtpMail.h"
#include "support/CopiedTestRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kModule = QStringLiteral(TALMIRA_MAIL_TRANSPORT_FILE);

// Run in the copy: a mail that Validate accepts, sent twice (the second after the failed load).
TEST(MailTransportCopy, SendsWithTheFolderItIsIn)
{
    if (CopiedRunOutput().isEmpty())
        GTEST_SKIP() << "run only from a copy of this program, by the test below";
    MailRequest request;
    request.server = QStringLiteral("127.0.0.1");
    request.port = 2525;
    request.user = QStringLiteral("cuenta");
    request.password = QStringLiteral("secreta");
    request.senderAddress = QStringLiteral("facturas@empresa.mx");
    request.recipient = QStringLiteral("cliente@correo.mx");
    request.subject = QStringLiteral("Factura A1");
    request.body = QStringLiteral("Adjunto su factura.");
    const QString first = SmtpMail::Send(request);
    const QString second = SmtpMail::Send(request);
    EXPECT_EQ(first, second);
    ASSERT_TRUE(WriteCopiedRunFindings(first.toUtf8()));
}

struct Case {
    const char* name;
    std::function<bool(const QDir& folder)> place;  // what lies beside the copy as the module
    QString said;                                   // Send's text starts so; %1 the module, %2 the folder
};

TEST(MailTransport, WithoutTheModuleSendSaysWhatIsMissingAndWhere)
{
    const QString webEngines =
        QDir(QStringLiteral(TALMIRA_BINARY_DIR "/bin"))
            .filePath(kModule)
            .replace(QStringLiteral("talmira_mail_transport"), QStringLiteral("talmira_web_engines"));
    const Case cases[] = {
        {"absent", [](const QDir&) { return true; },
         QStringLiteral("No se envió el correo. No se pudo cargar el módulo de envío de correo: no se encontró el "
                        "archivo %1 en la carpeta del programa (%2). Reinstale el programa.")},
        {"not a library",
         [](const QDir& folder) {
             QFile file(folder.filePath(kModule));
             return file.open(QIODevice::WriteOnly) && file.write("no es una biblioteca\n") > 0;
         },
         QStringLiteral("No se envió el correo. No se pudo cargar el módulo de envío de correo: el archivo %1 de la "
                        "carpeta del programa (%2) no se pudo cargar: ")},
        {"another plugin", [&](const QDir& folder) { return QFile::copy(webEngines, folder.filePath(kModule)); },
         QStringLiteral("No se envió el correo. No se pudo cargar el módulo de envío de correo: el archivo %1 de la "
                        "carpeta del programa (%2) no es el módulo esperado. Reinstale el programa.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder(QStringLiteral(TALMIRA_BINARY_DIR "/mail-module-XXXXXX"));
        ASSERT_TRUE(folder.isValid());
        const QDir dir(folder.path());
        ASSERT_TRUE(c.place(dir));
        const CopiedRun run = RunTestFromCopy(folder.path(), QStringLiteral("MailTransportCopy.*"));
        ASSERT_TRUE(run.started) << qPrintable(run.log);
        EXPECT_FALSE(run.crashed) << qPrintable(run.log);
        EXPECT_EQ(run.exitCode, 0) << qPrintable(run.log);
        const QString said = QString::fromUtf8(run.findings);
        const QString expected = c.said.arg(kModule, QDir::toNativeSeparators(dir.absolutePath()));
        EXPECT_TRUE(said.startsWith(expected)) << qPrintable(said) << "\nexpected: " << qPrintable(expected);
        EXPECT_FALSE(said.contains(QStringLiteral("secreta")));
    }
}

}  // namespace
