// The SPEI transfer receipt: its three values read with an XML reader, whatever the order of the
// attributes, their quotes or their entities; a file that is no receipt gives nothing and says
// why, and the SPEI dialog then keeps the values it had.
#include "payments/SpeiReceipt.h"
#include "payments/TFDatosSPEI.h"

#include "platform/kit/MessageService.h"
#include "support/FreshCompanyDb.h"
#include "support/ModalDriver.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Both constants repeat, character for character, attribute values inside kRealShaped. A change to
// the receipt's certificate or seal has to be made here too, or the cases that read that receipt
// fail.
const char* const kCertificate = "00001000000504465028";
const char* const kSeal = "dGhlIHNlYWwgb2YgdGhlIGJhbmsncyByZWNlaXB0IGZvciB0aGlzIHRyYW5zZmVy";

// As a bank issues it: the values on the root element, the parties in child elements.
const char* const kRealShaped = R"(<?xml version="1.0" encoding="UTF-8"?>
<SPEI_Tercero FechaOperacion="2024-03-15" Hora="12:34:56" ClaveSPEI="40012" sello="dGhlIHNlYWwgb2YgdGhlIGJhbmsncyByZWNlaXB0IGZvciB0aGlzIHRyYW5zZmVy" numeroCertificado="00001000000504465028" cadenaCDA="||1|15032024|15032024|123456|40012|BANCO ORDENANTE|PUBLICO EN GENERAL|40|012180001234567891|XAXX010101000|BANCO DEMO|ESCUELA KEMPER URGATE SA DE CV|40|012345678901234567|EKU9003173C9|PAGO FACTURA A1|0.00|400.00||">
  <Beneficiario BancoReceptor="BANCO DEMO" Nombre="ESCUELA KEMPER URGATE SA DE CV" TipoCuenta="40" Cuenta="012345678901234567" RFC="EKU9003173C9" Concepto="PAGO FACTURA A1" IVA="0.00" MontoPago="400.00"/>
  <Ordenante BancoEmisor="BANCO ORDENANTE" Nombre="PUBLICO EN GENERAL" TipoCuenta="40" Cuenta="012180001234567891" RFC="XAXX010101000"/>
</SPEI_Tercero>
)";

// Gives back the path, not the content, as UTF-8, so callers turn it back with fromUtf8. The QFile
// is closed when it goes out of scope at the return, which flushes the bytes before a reader opens
// the file. A failed open is recorded as a test failure, but the function still returns the path.
QByteArray Write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path.toUtf8();
}

TEST(SpeiReceipt, ReadsTheThreeValuesWhateverTheirFormOrSaysWhyNot)
{
    // For a case that fails, the three expected values are empty, so the same comparisons show
    // that nothing half read gets out. "no chain" has numeroCertificado="1" and sello="s" in its
    // XML, yet both must come back empty.
    struct Case {
        const char* name;
        QByteArray xml;
        bool ok;
        const char* certificate;
        const char* chain;
        const char* seal;
        const char* error;  // part of the reason, when not ok
    };
    // The 200 bytes of "truncated" end inside the root's start tag, after the whole sello value,
    // so a complete attribute in a broken document still counts for nothing. In the Latin-1 case
    // the byte D1 stands for Ñ. Its escape ends at the letter O because O is no hexadecimal digit;
    // a letter from A to F there would be taken into the escape. "empty seal" holds two blanks,
    // which count as missing.
    const Case cases[] = {
        {"as the bank issues it", kRealShaped, true, kCertificate,
         "||1|15032024|15032024|123456|40012|BANCO ORDENANTE|PUBLICO EN GENERAL|40|012180001234567891|XAXX010101000|"
         "BANCO DEMO|ESCUELA KEMPER URGATE SA DE CV|40|012345678901234567|EKU9003173C9|PAGO FACTURA A1|0.00|400.00||",
         kSeal, ""},
        // Another order, single quotes, blanks around "=", entities decoded; a look-alike name
        // (xsello) is no seal, and the first seal in document order wins over a later one.
        {"another order and entities",
         "<r xsello='WA=='><SPEI cadenaCDA = '||A &amp; B|&quot;x&quot;||' numeroCertificado='123' sello='QUJD'/>"
         "<otro sello='WllaWg=='/></r>",
         true, "123", "||A & B|\"x\"||", "QUJD", ""},
        {"a value on a child element", "<r><a numeroCertificado=\"9\"/><b cadenaCDA=\"c\" sello=\"s\"/></r>", true, "9",
         "c", "s", ""},
        {"Latin-1 declared",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r numeroCertificado=\"1\" "
         "cadenaCDA=\"PAGO A\xd1O\" sello=\"s\"/>",
         true, "1", "PAGO AÑO", "s", ""},
        {"truncated", QByteArray(kRealShaped).left(200), false, "", "", "", "no es un XML legible"},
        {"not XML at all", "numeroCertificado=\"1\" cadenaCDA=\"2\" sello=\"3\"", false, "", "", "",
         "no es un XML legible"},
        {"empty", "", false, "", "", "", "no es un XML legible"},
        {"no chain", "<r numeroCertificado=\"1\" sello=\"s\"/>", false, "", "", "", "le falta cadenaCDA"},
        {"empty seal", "<r numeroCertificado=\"1\" cadenaCDA=\"c\" sello=\"  \"/>", false, "", "", "",
         "le falta sello"},
        {"a name with a blank before =", "<r numero Certificado=\"1\"/>", false, "", "", "", "no es un XML legible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpeiReading r = ReadSpeiReceipt(c.xml);
        EXPECT_EQ(r.ok, c.ok) << r.error.toStdString();
        // The expected text is decoded as UTF-8 because the chain of the Latin-1 case has an Ñ
        // written in this source file. fromLatin1 would turn it into two characters.
        EXPECT_EQ(r.values.certificate, QString::fromUtf8(c.certificate));
        EXPECT_EQ(r.values.chain, QString::fromUtf8(c.chain));
        EXPECT_EQ(r.values.seal, QString::fromUtf8(c.seal));
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.error))) << r.error.toStdString();
        // Ties the reason to the outcome: a reading has an error text exactly when it fails. A
        // success with a leftover reason and a failure without one both break this line.
        EXPECT_EQ(r.error.isEmpty(), c.ok);
    }
}

TEST(SpeiReceipt, AFileThatCannotBeReadSaysSo)
{
    QTemporaryDir dir;
    // The name is never written into the temporary directory, so the open itself fails. The start
    // of the reason is compared, which tells this failure from the "no es un XML legible" of a
    // file that opens but does not parse.
    const SpeiReading missing = ReadSpeiReceiptFile(dir.filePath(QStringLiteral("no-existe.xml")));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.startsWith(QStringLiteral("No se puede leer el archivo"))) << missing.error.toStdString();
    // A directory exists as a path but cannot be read as a file, so a check for existence alone
    // would not be enough to refuse it.
    const SpeiReading folder = ReadSpeiReceiptFile(dir.path());
    EXPECT_FALSE(folder.ok);
    const SpeiReading good = ReadSpeiReceiptFile(QString::fromUtf8(Write(dir, "bien.xml", kRealShaped)));
    EXPECT_TRUE(good.ok) << good.error.toStdString();
    EXPECT_EQ(good.values.certificate, QString::fromLatin1(kCertificate));
}

using SpeiDialogTest = FreshCompanyDb;

// The dialog reads the file named when its field is left (also straight to "&Salir"); a file
// that is no receipt leaves the values as they were; only "&Salir" hands them back.
TEST_F(SpeiDialogTest, LeavingTheFileFieldReadsTheReceiptOrKeepsTheValues)
{
    QTemporaryDir dir;
    const QString good = QString::fromUtf8(Write(dir, "bien.xml", kRealShaped));
    const QString broken = QString::fromUtf8(Write(dir, "roto.xml", QByteArray(kRealShaped).left(120)));
    // closeBox is looked at first and ends the visit, so viaSalir has no effect beside it.
    // certificate is what the dialog must hold after closing: "ANTERIOR" means the earlier values
    // stayed.
    struct Case {
        const char* name;
        QString file;
        bool viaSalir;  // "&Salir" pressed straight from the file field
        bool closeBox;  // closed by its close box instead
        const char* certificate;
        bool message;
    };
    const Case cases[] = {
        {"good file, field left", good, false, false, kCertificate, false},
        {"good file, straight to Salir", good, true, false, kCertificate, false},
        {"broken file", broken, false, false, "ANTERIOR", true},
        {"missing file", dir.filePath(QStringLiteral("x.xml")), true, false, "ANTERIOR", true},
        {"empty field", QString(), false, false, "ANTERIOR", false},
        {"good file, close box", good, false, true, "ANTERIOR", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's answers outlive one pass of the loop, so they are emptied for the message
        // check below to count this case alone.
        answers.clear();
        TFDatosSPEI dialog;
        dialog.cArcXMLS = QStringLiteral("antes.xml");
        dialog.cNumCerS = QStringLiteral("ANTERIOR");
        dialog.cCadOriS = QStringLiteral("||cadena anterior||");
        dialog.cSelDigS = QStringLiteral("U0VMTE8=");
        // Registered before ShowModal, which does not return until the dialog closes; the steps
        // therefore run from inside that call.
        WhenShown<TFDatosSPEI>([&](TFDatosSPEI* d) {
            EXPECT_EQ(d->Certificado()->text(), "ANTERIOR");
            // The field needs the focus before the text is set, so that moving on to Certificado
            // afterwards counts as leaving it.
            d->Archivo()->setFocus();
            d->Archivo()->setText(c.file);
            if (c.closeBox) {
                d->close();
                return;
            }
            // Here the receipt is read by the change of focus, with the events processed before
            // the button is pressed. In the viaSalir cases click() moves no focus by itself, so
            // the button's handler starts with the file field not yet left.
            if (!c.viaSalir) {
                d->Certificado()->setFocus();
                QApplication::processEvents();
            }
            d->findChild<QPushButton*>(QStringLiteral("oBtnBmp2"))->click();
        });
        dialog.ShowModal();
        EXPECT_EQ(dialog.cNumCerS, QString::fromLatin1(c.certificate));
        // The file name and the values part ways: after "&Salir" the typed name is handed back
        // even when its file was broken or missing, while the certificate stays "ANTERIOR". The
        // close box gives back neither.
        EXPECT_EQ(dialog.cArcXMLS, c.closeBox ? QStringLiteral("antes.xml") : c.file);
        if (QString::fromLatin1(c.certificate) == QLatin1String(kCertificate)) {
            EXPECT_EQ(dialog.cSelDigS, QString::fromLatin1(kSeal));
        }
        EXPECT_EQ(!answers.records.isEmpty(), c.message) << answers.texts().join("|").toStdString();
        if (c.message) {
            EXPECT_TRUE(answers.records.first().text.contains("Los datos del SPEI no cambiaron"));
        }
    }
}

}  // namespace
