// The register's rules without its windows: expiry label, checks of a new pair.
#include "issuer/CertificateRegister.h"

#include "platform/kit/MessageService.h"
#include "support/CraftedKeys.h"
#include "support/SmallCompanyDb.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the register's logic by calling its functions directly, with no window open. One test
// fixes the text and colour of the expiry label for given dates. The other takes a certificate and
// key through CheckNewPair, first with refused combinations and then with the good pair, and
// passes the accepted result to InsertPair to compare the stored row with it.
const QString kCsd = QStringLiteral(TALMIRA_SHARED_DIR "/sat/csd/EKU9003173C9");

TEST(CertificateRegister, ExpiryLabelCountsDaysAheadOrPast)
{
    // The current day is passed in, so the label does not depend on the day of the run.
    const QDate today(2026, 12, 21);
    struct Case {
        QDate end;
        const char* text;
        QColor color;
    };
    const QColor blue(0, 0, 255), red(255, 0, 0);
    // The number fills five places, padded with blanks on the left and with a comma for thousands:
    // 30 gives three blanks and 30, while 1461 gives 1,461 with none. The last day itself, with 0
    // days left, already takes the red expired text.
    const Case cases[] = {
        {today.addDays(30), "   30 Días para vencimiento, certificado activo", blue},
        {today.addDays(1), "    1 Días para vencimiento, certificado activo", blue},
        {today.addDays(1461), "1,461 Días para vencimiento, certificado activo", blue},
        {today, "    0Dias vencidos, certificado activo", red},
        {today.addDays(-5), "    5Dias vencidos, certificado activo", red},
    };
    for (const Case& c : cases) {
        const auto label = CertificateRegister::ExpiryLabelFor(c.end, today);
        EXPECT_EQ(label.text, QString::fromUtf8(c.text)) << c.end.toString().toStdString();
        EXPECT_EQ(label.color, c.color);
    }
    // A null end date gives no text, not a count of days from an invalid date.
    EXPECT_TRUE(CertificateRegister::ExpiryLabelFor(QDate(), today).text.isEmpty());
}

TEST(CertificateRegister, ANewPairIsCheckedAndStoredWithTheCertificatesOwnFacts)
{
    if (!QFile::exists(kCsd + ".cer"))
        GTEST_SKIP() << "the tax authority's test certificate is not in " TALMIRA_SHARED_DIR;
    QTemporaryDir dir;
    const QString text = dir.filePath("text.key");
    {
        // The inner block closes the file, so its bytes are written out before CheckNewPair reads
        // the path. The crafted key below relies on the same thing.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a key");
    }
    const QString cer = kCsd + ".cer", key = kCsd + ".key", missing = dir.filePath("none.cer");
    const QString crafted = dir.filePath("crafted.key");
    {
        QFile f(crafted), original(key);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && original.open(QIODevice::ReadOnly));
        f.write(CraftedKeys::WithIterations(original.readAll(), 2147483647));
    }
    struct Case {
        QString cer, key;
        QByteArray password;
        const char* refusal;
    };
    // The certificate is judged before the key: the key file given in both places is refused for
    // the certificate. A certificate given as key gets the same text as a missing key file, while
    // a wrong password and an excessive round count each have a text of their own.
    const Case cases[] = {
        {missing, key, "12345678a", "Proporcione o verifique su Certificado."},
        {"", key, "12345678a", "Proporcione o verifique su Certificado."},
        {key, key, "12345678a", "Proporcione o verifique su Certificado."},
        {cer, dir.filePath("none.key"), "12345678a", "Proporcione o verifique su Llave Privada."},
        {cer, text, "12345678a", "Proporcione o verifique su Llave Privada."},
        {cer, key, "otra", "La contraseña de la Llave Privada de los Parámetros no abre esta Llave Privada."},
        {cer, cer, "12345678a", "Proporcione o verifique su Llave Privada."},
        {cer, crafted, "12345678a",
         "La Llave Privada pide más rondas de cifrado de las que usan las llaves de sello (se admiten hasta "
         "100,000): no es una llave emitida para sellar y no se abre."},
    };
    for (const Case& c : cases) {
        QString refusal;
        EXPECT_FALSE(CertificateRegister::CheckNewPair(c.cer, c.key, c.password, &refusal));
        EXPECT_EQ(refusal, QString::fromUtf8(c.refusal)) << c.cer.toStdString() << " " << c.key.toStdString();
    }

    QString refusal;
    // Blanks around the typed path are dropped: the result must equal cer without them.
    const auto pair = CertificateRegister::CheckNewPair(" " + cer + " ", key, "12345678a", &refusal);
    ASSERT_TRUE(pair) << refusal.toStdString();
    EXPECT_EQ(pair->certificatePath, cer) << "the path the user chose, not another folder";
    EXPECT_EQ(pair->keyPath, key);

    ScriptedAnswerer answers;
    SmallCompanyDb company;
    ASSERT_TRUE(CertificateRegister::InsertPair(company.db(), *pair));
    const QVariantList row = company.db().QueryRow(
        "select certificado_full, privada_full, fec_ini_cert, fec_fin_cert, activo, no_certificado"
        " from certificados");
    // The columns are read by index below, so a missing row must stop the test here.
    ASSERT_EQ(row.size(), 6);
    EXPECT_EQ(row[0].toString(), cer);
    EXPECT_EQ(row[1].toString(), key);
    EXPECT_EQ(row[2].toDate(), pair->facts.validFrom);
    EXPECT_EQ(row[3].toDate(), pair->facts.validTo);
    // A fixed year beside the comparison with the pair's facts, so that a wrong date shared by the
    // pair and the row would still be noticed.
    EXPECT_EQ(row[3].toDate().year(), 2027);
    EXPECT_TRUE(row[4].isNull()) << "a new pair is inactive";
    EXPECT_EQ(row[5].toString(), "30001000000500003416");
}

}  // namespace
