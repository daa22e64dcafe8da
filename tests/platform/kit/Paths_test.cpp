/*
 * Checks how stored paths, mostly written with backslashes, become usable ones. ResolvePath sets a
 * stored path on a base folder, cleans it and then matches each part with the names on disk, while
 * JoinPath only puts a folder and a name together as text. The table cases need no real folders;
 * the matching tests build a temporary folder and run each look-up with and without a
 * FolderNamesScope alive. Expected paths of ResolvePath go through toNativeSeparators, so the
 * tables can be written with forward slashes on every platform.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/kit/Paths.h"
#include "support/QtPrinters.h"

namespace {

struct ResolveCase {
    const char* stored;
    const char* base;
    const char* expected;
};

class PathsResolve : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(PathsResolve, JoinsAndNormalises)
{
    const ResolveCase c = GetParam();
    // The streamed pair names the failing row, since the parameterised tests are otherwise told
    // apart by index alone.
    EXPECT_EQ(ResolvePath(QString::fromLatin1(c.stored), QString::fromLatin1(c.base)),
              QDir::toNativeSeparators(QString::fromLatin1(c.expected)))
        << c.stored << " on " << c.base;
}

// Dots and doubled parts are resolved after joining: "..\PDF\" on /srv/app is /srv/app/../PDF/ and
// ends as /srv/PDF, without the trailing separator. A path that is already absolute ignores the
// base. A drive path counts as absolute too and gets a leading slash, so "C:\X\y.txt" gives
// /C:/X/y.txt whatever the base is. Blanks around the stored text are dropped.
INSTANTIATE_TEST_SUITE_P(Cases, PathsResolve,
                         ::testing::Values(ResolveCase{".\\DATA1", "/srv/app", "/srv/app/DATA1"},
                                           ResolveCase{"..\\PDF\\", "/srv/app", "/srv/PDF"},
                                           ResolveCase{".\\Pagos\\SPEI", "/srv/app/", "/srv/app/Pagos/SPEI"},
                                           ResolveCase{"DATA1\\A125_CD.xml", "/srv/app", "/srv/app/DATA1/A125_CD.xml"},
                                           ResolveCase{".\\DATA1\\..\\DATA2\\.\\x.pdf", "/srv/app",
                                                       "/srv/app/DATA2/x.pdf"},
                                           ResolveCase{"/abs/dir", "/srv/app", "/abs/dir"},
                                           ResolveCase{"  .\\DATA1  ", "/srv/app", "/srv/app/DATA1"},
                                           ResolveCase{"", "/srv/app", "/srv/app"},
                                           ResolveCase{".\\BASE\\", "C:\\Talmira", "/C:/Talmira/BASE"},
                                           ResolveCase{"C:\\X\\y.txt", "/srv/app", "/C:/X/y.txt"}));

TEST(Paths, ResolvesAgainstTheWorkingFolderByDefault)
{
    EXPECT_EQ(ResolvePath(QStringLiteral(".\\BASE\\CFDI.db")),
              QDir::toNativeSeparators(QDir::currentPath() + QStringLiteral("/BASE/CFDI.db")));
}

// Each look-up alone, and all of them in one FolderNamesScope (each folder listed once), give the
// same names.
TEST(Paths, MatchesExistingNamesWithoutCaseWhereTheWrittenCaseIsMissing)
{
    // The folder is removed with everything in it when dir goes out of scope, so it has to outlive
    // the look-ups below.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Plantillas/Sub")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data")));
    // The cases need data and DATA as two folders side by side, which takes a file system that
    // tells case apart.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("DATA")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Compañía/Año")));
    QFile(dir.filePath(QStringLiteral("Plantillas/CBB_Previo.png"))).open(QIODevice::WriteOnly);
    const QString base = dir.path();
    const auto native = [&](const QString& rel) { return QDir::toNativeSeparators(base + u'/' + rel); };
    struct Case {
        QString stored;
        QString found;
        const char* why;
    };
    // "Data" matches both folders without case, and DATA wins because 'A' (0x41) sorts before 'a'
    // (0x61). In the second case PLANTILLAS and sub are corrected from disk, while Nuevo and
    // x.pdf, found nowhere, pass through as written.
    const Case cases[] = {
        {QStringLiteral(".\\PLANTILLAS\\cbb_previo.PNG"), QStringLiteral("Plantillas/CBB_Previo.png"), ""},
        {QStringLiteral(".\\PLANTILLAS\\sub\\Nuevo\\x.pdf"), QStringLiteral("Plantillas/Sub/Nuevo/x.pdf"),
         "names that exist nowhere keep their case"},
        {QStringLiteral(".\\DATA"), QStringLiteral("DATA"), "the exact name wins"},
        {QStringLiteral(".\\data"), QStringLiteral("data"), ""},
        {QStringLiteral(".\\COMPAÑÍA\\año\\x.xml"), QStringLiteral("Compañía/Año/x.xml"), "names with accents"},
        {QStringLiteral(".\\Data"), QStringLiteral("DATA"), "of several spellings, the first in plain order"},
        {QStringLiteral(".\\dat"), QStringLiteral("dat"), "a shorter name is another name"},
    };
    for (const bool scoped : {false, true}) {
        // optional lets the same loop body run with no scope at all or with two nested ones. inner
        // is declared last and so ends first, as nesting requires.
        std::optional<FolderNamesScope> scope, inner;
        if (scoped) {
            scope.emplace();
            inner.emplace();  // within the outer one, changes nothing
        }
        for (const Case& c : cases)
            EXPECT_EQ(ResolvePath(c.stored, base), native(c.found)) << c.why << (scoped ? " (scoped)" : "");
    }
}

// In a folder of a few names and in one of thousands (where a name missing as written may be
// looked up by its spellings instead of by reading the folder), a name is found without case the
// same way: among several spellings the first in plain order, also the signs that fold to k and s,
// and a name with many letters; a name that is not there keeps its case.
TEST(Paths, MatchesWithoutCaseAlikeInSmallAndCrowdedFolders)
{
    // The crowded round must give the same answers as the nearly empty one, whichever way of
    // looking up is taken there.
    for (const int others : {0, 3000}) {
        QTemporaryDir dir;
        for (int i = 1; i <= others; ++i)
            ASSERT_TRUE(QFile(dir.filePath(QStringLiteral("B%1_CD.xml").arg(i))).open(QIODevice::WriteOnly));
        // U+212A (Kelvin sign) folds to k and U+017F (long s) folds to s, so a search that only
        // swaps ASCII upper and lower case would miss these two files.
        for (const QString& name :
             {QStringLiteral("a7_CD.xml"), QStringLiteral("A7_cd.XML"), QStringLiteral("\u212A1.pdf"),
              QStringLiteral("\u017F2.pdf"), QStringLiteral("Documento_De_Prueba_Largo.xml")})
            ASSERT_TRUE(QFile(dir.filePath(name)).open(QIODevice::WriteOnly)) << qPrintable(name);
        struct Case {
            QString stored;
            QString found;
        };
        // Neither A7_CD.xml nor a7_cd.xml exists as written, so both go to A7_cd.XML, which sorts
        // before a7_CD.xml. The last case depends on the round: B7_CD.xml exists only when the
        // numbered files were made.
        const Case cases[] = {
            {QStringLiteral("A7_CD.xml"), QStringLiteral("A7_cd.XML")},
            {QStringLiteral("a7_cd.xml"), QStringLiteral("A7_cd.XML")},
            {QStringLiteral("K1.PDF"), QStringLiteral("\u212A1.pdf")},
            {QStringLiteral("s2.pdf"), QStringLiteral("\u017F2.pdf")},
            {QStringLiteral("DOCUMENTO_DE_PRUEBA_LARGO.XML"), QStringLiteral("Documento_De_Prueba_Largo.xml")},
            {QStringLiteral("A8_CD.xml"), QStringLiteral("A8_CD.xml")},
            {QStringLiteral("b7_cd.XML"), others >= 7 ? QStringLiteral("B7_CD.xml") : QStringLiteral("b7_cd.XML")},
        };
        for (const bool scoped : {false, true}) {
            std::optional<FolderNamesScope> scope;
            if (scoped)
                scope.emplace();
            for (const Case& c : cases)
                EXPECT_EQ(ResolvePath(c.stored, dir.path()), QDir::toNativeSeparators(dir.filePath(c.found)))
                    << others << " other names" << (scoped ? " (scoped)" : "");
        }
    }
}

struct JoinCase {
    const char* folder;
    const char* name;
    const char* expected;
};

TEST(Paths, JoinPutsExactlyOneSeparatorInTheFoldersStyle)
{
    // The folder decides the style: one with backslashes is joined with a backslash, otherwise a
    // slash is used and the name's backslashes are turned, so "Pagos\SPEI\a.xml" under /srv/app
    // becomes /srv/app/Pagos/SPEI/a.xml. Separators at the seam merge into one, and the root "/"
    // keeps its own.
    const JoinCase cases[] = {
        {".\\DATA1", "A125_CD.xml", ".\\DATA1\\A125_CD.xml"},
        {".\\DATA1\\", "A125_CD.xml", ".\\DATA1\\A125_CD.xml"},
        {"/srv/app/", "/Plantillas/x.fr3", "/srv/app/Plantillas/x.fr3"},
        {"/srv/app", "Pagos\\SPEI\\a.xml", "/srv/app/Pagos/SPEI/a.xml"},
        {"/", "x", "/x"},
        {"", "x.pdf", "x.pdf"},
        {"dir", "", "dir"},
    };
    // Results are compared as written, without toNativeSeparators, because the style must not
    // depend on the platform.
    for (const JoinCase& c : cases)
        EXPECT_EQ(JoinPath(QString::fromLatin1(c.folder), QString::fromLatin1(c.name)), QString::fromLatin1(c.expected))
            << c.folder << " + " << c.name;
}

}  // namespace
