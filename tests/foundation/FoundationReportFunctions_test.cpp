/*
 * Calls the foundation helpers the way a report template does, by name through ReportFunctions and
 * as parsed expressions. Registration has to come before any call, and each test does it again so
 * that it can run alone. The expression test parses a reference, evaluates it in a scope without
 * variables or fields, and lets the XML helpers read a document installed through
 * SetAppDataAccess. The sound test writes its own WAV file and plays it if there is an output
 * device.
 */
#include "foundation/AppDataAccess.h"
#include "foundation/FoundationReportFunctions.h"
#include "platform/kit/Decimal.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportFunctions.h"

#include "foundation/Sound.h"

#include <QAudioDevice>
#include <QDataStream>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <cmath>
#include <pugixml.hpp>

#include <gtest/gtest.h>

namespace {

TEST(FoundationReportFunctions, HelpersAreCallableByName)
{
    RegisterFoundationReportFunctions();
    // Names are found in either case, and the amount may be a Decimal, a double or a text. No
    // application data is installed, so LEEXML answers one blank, and SUMXML a zero padded to 11
    // characters.
    const struct {
        const char* name;
        QVariantList args;
        QVariant expected;
    } cases[] = {
        {"IMPORTECONLETRA",
         {QVariant::fromValue(Decimal::fromString(u"1000000"))},
         QStringLiteral("(UN MILLON DE PESOS 00/100 M.N.)")},
        {"ImporteConLetra",
         {1234.5, QStringLiteral("USD")},
         QStringLiteral("(UN MIL DOSCIENTOS TREINTA Y CUATRO DOLARES 50/100 U.S.D.)")},
        {"IMPORTECONLETRA", {QStringLiteral("21")}, QStringLiteral("(VEINTIUN PESOS 00/100 M.N.)")},
        {"ESCAPA", {QStringLiteral(" a<b ")}, QStringLiteral("a&lt;b")},
        {"REMPLAZACARAESP", {QStringLiteral("a'&")}, QStringLiteral("a'&amp;")},
        {"VALIDARFC", {QStringLiteral("ABC010101AB1")}, true},
        {"ASERIECONSEC", {QStringLiteral("F12")}, QVariantList{QStringLiteral("F"), QStringLiteral("12")}},
        {"LEEXML", {QStringLiteral("cfdi:Comprobante"), QStringLiteral("Moneda")}, QStringLiteral(" ")},
        {"SUMXML", {}, QStringLiteral("       0.00")},
        {"DEVUELVECADENA", {}, QString()},
        {"OBTIENEMDP", {QStringLiteral("01")}, QStringLiteral("\"NA\"")},
        {"OBTIENENOMBREMONEDA",
         {QVariantList{QStringList{"MPX", "Pesos", "MXN"}, QStringList{"DOL", "Dolares", "USD"}},
          QStringLiteral("DOL")},
         QStringLiteral("Dolares")},
    };
    for (const auto& c : cases) {
        bool found = false;
        const QVariant result = ReportFunctions::Call(QString::fromLatin1(c.name), c.args, &found);
        EXPECT_TRUE(found) << c.name;
        // Both sides are QVariants, so the kind of result counts too: ASERIECONSEC must return a
        // list of two texts, not one joined text.
        EXPECT_EQ(result, c.expected) << c.name << " gave " << result.toString().toStdString();
    }
    // These are looked up but not called, so the loop proves their registration and nothing about
    // their results.
    for (const char* name : {"DATOSEMPRESA", "CHECKINTERNET", "CARGAMONEDASFE_INI", "CARGAMONEDASERP_INI",
                             "OBTIENESIGLASMONEDA", "OBTIENESIGLASMONEDAFE", "EXTRAEGUARDADA"})
        EXPECT_TRUE(ReportFunctions::Has(QString::fromLatin1(name))) << name;
}

// Resolves no variable or field, so an expression can get its value only from literals and
// registered functions.
class NoScope : public ReportScope {
public:
    bool variable(const QString&, QVariant*) const override { return false; }
    bool field(const QString&, const QString&, QVariant*, QString* error) const override
    {
        *error = QStringLiteral("no datasets");
        return false;
    }
    QVariant system(const QString&) const override { return {}; }
};

// Gives out the address of its own document, so the object must live as long as it is installed.
class DocumentAccess : public AppDataAccess {
public:
    const pugi::xml_document* XMLSinSello() const override { return &document; }
    pugi::xml_document document;
};

TEST(FoundationReportFunctions, TemplateExpressionsReachTheHelpers)
{
    RegisterFoundationReportFunctions();
    DocumentAccess access;
    ASSERT_TRUE(access.document.load_string(
        R"(<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/3" Moneda="USD" Total="1234.50">)"
        R"(<cfdi:Receptor Nombre="Peña [y] 'Asociados'"/></cfdi:Comprobante>)"));
    SetAppDataAccess(&access);
    // Nested calls are evaluated from the inside: LEEXML yields "1234.50" and "USD", which become
    // the words for 1234 dollars and 50/100. Without a currency the amount is in pesos. The SUMXML
    // total is padded to 11 characters, four blanks before 1234.50. Brackets and quotes in the
    // name must come through unchanged.
    const struct {
        const char* reference;
        QString expected;
    } cases[] = {
        {"LEEXML('cfdi:Comprobante', 'Moneda')", "USD"},
        {"LEEXML('cfdi:Receptor', 'Nombre')", QStringLiteral("Peña [y] 'Asociados'")},
        {"IMPORTECONLETRA(LEEXML('cfdi:Comprobante', 'Total'), LEEXML('cfdi:Comprobante', 'Moneda'))",
         "(UN MIL DOSCIENTOS TREINTA Y CUATRO DOLARES 50/100 U.S.D.)"},
        {"IMPORTECONLETRA(2000000.5)", "(DOS MILLONES DE PESOS 50/100 M.N.)"},
        {"SUMXML('cfdi:Comprobante', 'Total', 'x', 'y', 'x', 'y')", "    1234.50"},
    };
    for (const auto& c : cases) {
        ReportExpr expr;
        QString error;
        // Parsing and evaluation are asserted separately, so a failure shows which step rejected
        // the reference.
        ASSERT_TRUE(ReportExpression::ParseReference(QString::fromUtf8(c.reference), &expr, &error))
            << c.reference << error.toStdString();
        QVariant value;
        ASSERT_TRUE(ReportExpression::Evaluate(expr, NoScope(), &value, &error)) << c.reference << error.toStdString();
        EXPECT_EQ(value.toString(), c.expected) << c.reference;
    }
    // The access is a local variable, so the shared pointer to it must be cleared before the test
    // ends.
    SetAppDataAccess(nullptr);
}

// A template can play a sound: a missing file answers false; a valid WAV plays where the
// computer has an audio output (the headless test machines often have none).
TEST(FoundationReportFunctions, SoundsPlayWhereTheyCan)
{
    RegisterFoundationReportFunctions();
    QTemporaryDir dir;
    bool found = false;
    EXPECT_EQ(
        ReportFunctions::Call(QStringLiteral("PLAYSOUND"), {dir.filePath(QStringLiteral("no-existe.wav"))}, &found),
        QVariant(false));
    // A false result alone could also come from an unknown name; the flag shows that the function
    // was found.
    EXPECT_TRUE(found);
    EXPECT_EQ(ReportFunctions::Call(QStringLiteral("PLAYSOUND"), {QString()}, &found), QVariant(false));
    ReportFunctions::Call(QStringLiteral("MSGSOUND"), {dir.filePath(QStringLiteral("no-existe.wav"))}, &found);
    EXPECT_TRUE(found);

    // A tenth of a second of a 440 Hz tone: 8 kHz, 16-bit mono PCM.
    const QString wav = dir.filePath(QStringLiteral("tono.wav"));
    {
        // The enclosing block closes the file, which flushes it to disk before it is played.
        QFile f(wav);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QDataStream out(&f);
        // WAV numbers are little-endian, while QDataStream writes big-endian unless told
        // otherwise. The stream does not buffer, so its numbers and the direct f.write calls land
        // in the order written.
        out.setByteOrder(QDataStream::LittleEndian);
        const quint32 samples = 800, rate = 8000;
        f.write("RIFF");
        // Size of everything after this field: 36 bytes of remaining headers plus 800 samples of 2
        // bytes, 1636 in all.
        out << quint32(36 + samples * 2);
        f.write("WAVEfmt ");
        // A 16-byte format block: PCM, one channel, 8000 samples a second, 16000 bytes a second, 2
        // bytes a sample, 16 bits.
        out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
        f.write("data");
        out << quint32(samples * 2);
        // M_PI makes the product a double before the division by rate, so the phase is not
        // truncated. The peak of 8000 fits in 16 bits, and 800 samples hold 44 whole waves.
        for (quint32 i = 0; i < samples; ++i)
            out << qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
    }
    // Stands after the missing-file checks so that those run on every computer.
    if (QMediaDevices::audioOutputs().isEmpty())
        GTEST_SKIP() << "no audio output on this computer: a valid WAV cannot be heard here";
    EXPECT_TRUE(PLAYSOUND(wav));
}

}  // namespace
