// The record every stamped document leaves: kinds and their codes, the additional-data key and
// the names of the document's files.
#include "documents/DocumentCodes.h"

#include <gtest/gtest.h>

namespace {

// Looks each kind up by name and then by code, so both lookups must lead to the same entry.
TEST(DocumentCodes, KindsKeysAndFileNames)
{
    struct Kind {
        const char *name, *code, *cfdi, *regime;
    };
    // Pago is the one kind here whose regimeKind differs from its own name: it uses that of
    // Facturas.
    for (const Kind& k :
         {Kind{"Facturas", "FAC", "I", "Facturas"}, Kind{"Notas de Crédito", "NCD", "E", "Notas de Crédito"},
          Kind{"Notas de Cargo", "NCG", "I", "Notas de Cargo"}, Kind{"Honorarios", "RHO", "I", "Honorarios"},
          Kind{"Arrendamiento", "RAR", "I", "Arrendamiento"}, Kind{"Pago", "PAG", "P", "Facturas"}}) {
        const auto kind = DocumentCodes::KindByName(QString::fromUtf8(k.name));
        ASSERT_TRUE(kind.has_value()) << k.name;
        EXPECT_EQ(kind->typeCode, k.code);
        EXPECT_EQ(kind->cfdiType, k.cfdi);
        EXPECT_EQ(kind->regimeKind, QString::fromUtf8(k.regime));
        EXPECT_EQ(DocumentCodes::KindByCode(k.code)->displayName, QString::fromUtf8(k.name));
    }
    // Names are matched with their case, and an unknown name gives an empty optional.
    EXPECT_FALSE(DocumentCodes::KindByName(QStringLiteral("facturas")).has_value());
    // The series is trimmed and put between the origin and the folio: "CD" + "A" + 125. File names
    // use another order, A125_CD.
    EXPECT_EQ(DocumentCodes::AdditionalDataKey(QStringLiteral(" A "), 125), QStringLiteral("CDA125"));
    EXPECT_EQ(DocumentCodes::DocumentBaseName(QStringLiteral("A"), 125), QStringLiteral("A125_CD"));
    // Folders are trimmed, their backslashes become slashes, and relative ones start at the last
    // argument. From /tmp/empresa/bin, "..\PDF\" steps up to /tmp/empresa/PDF, and its trailing
    // separator is not doubled.
    const DocumentCodes::DocumentFiles files =
        DocumentCodes::FilesOf(QStringLiteral(" .\\XML "), QStringLiteral("..\\PDF\\"), QStringLiteral("A"), 125,
                               QStringLiteral("CD"), QStringLiteral("/tmp/empresa/bin"));
    EXPECT_EQ(files.xml, QStringLiteral("/tmp/empresa/bin/XML/A125_CD.xml"));
    EXPECT_EQ(files.log, QStringLiteral("/tmp/empresa/bin/XML/A125_CD.log"));
    EXPECT_EQ(files.qr, QStringLiteral("/tmp/empresa/bin/XML/A125_CD.xml.png"));
    EXPECT_EQ(files.pdf, QStringLiteral("/tmp/empresa/PDF/A125_CD.pdf"));
}

TEST(DocumentCodes, FileNamesStayInTheirFolders)
{
    struct Case {
        const char *series, *name;
    };
    // Characters that could act as a separator, drive mark or wildcard become % and two hex
    // digits. The percent sign is encoded too ("50%" gives "50%25"), so a literal one can't be
    // mistaken for an escape; dots and Ñ stay.
    for (const Case& c :
         {Case{"A", "A125_CD"}, Case{"../../x", "..%2F..%2Fx125_CD"}, Case{"..\\x", "..%5Cx125_CD"},
          Case{"C:", "C%3A125_CD"}, Case{"A|B", "A%7CB125_CD"}, Case{"50%", "50%25125_CD"}, Case{"A\tB", "A%09B125_CD"},
          Case{"a*?\"<>", "a%2A%3F%22%3C%3E125_CD"}, Case{"ÑA", "ÑA125_CD"}}) {
        EXPECT_EQ(DocumentCodes::DocumentBaseName(QString::fromUtf8(c.series), 125), QString::fromUtf8(c.name))
            << c.series;
        const DocumentCodes::DocumentFiles files =
            DocumentCodes::FilesOf(QStringLiteral(".\\XML"), QStringLiteral(".\\PDF"), QString::fromUtf8(c.series), 125,
                                   QStringLiteral("CD"), QStringLiteral("/tmp/empresa"));
        // /tmp/empresa/XML/name holds exactly four slashes, so a separator let through from the
        // series would raise the count.
        for (const QString& path : {files.xml, files.log, files.qr})
            EXPECT_TRUE(path.startsWith(QStringLiteral("/tmp/empresa/XML/")) && path.count(QLatin1Char('/')) == 4)
                << c.series << " " << path.toStdString();
        EXPECT_TRUE(files.pdf.startsWith(QStringLiteral("/tmp/empresa/PDF/")) && files.pdf.count(QLatin1Char('/')) == 4)
            << files.pdf.toStdString();
    }
}

}  // namespace
