/*
 * Exercises the company registry, the paired [Empresas] and [Conexion] sections of an ini file,
 * together with the database and data folder a new company receives. The two opening tests check
 * plain string helpers; the others share a fixture that provides a test company, its ini path and
 * a recorder for the messages shown. A registry test usually writes its entries with Register,
 * calls the function under test with freshly loaded rows, and then looks at the result, the
 * messages and the files. Refusals are checked by comparing the ini file byte for byte with a copy
 * taken beforehand, so that copy must be read after the setup and before the call.
 */
#include "support/TestCompany.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/IniFile.h"
#include "platform/kit/MessageService.h"
#include "shell/GestionEmpresas.h"
#include "shell/Login.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Reads raw bytes with no text translation, so a before and after comparison also notices changed
// line ends, spacing or entry order. A file that cannot be opened gives an empty array, just as an
// empty file does.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(RegresaIndice, DropsAsManyCharactersAsThePrefixHas)
{
    EXPECT_EQ(REGRESAINDICE("Empresa", "Empresa12"), "12");
    EXPECT_EQ(REGRESAINDICE("Empresa", "EMPRESA3"), "3");
    // "Compañí" has seven characters, as "Empresa" has, but nine bytes in UTF-8, so the count must
    // be of characters and the prefix text itself is not compared.
    EXPECT_EQ(REGRESAINDICE("Empresa", "Compañí7"), "7");  // whatever the characters are
    EXPECT_EQ(REGRESAINDICE("Empresa", "Emp"), "");
}

TEST(PlainFileName, RefusesFoldersDrivesAndParents)
{
    for (const char* good : {"EMPRESA2.DB", "NUEVA", "A.B.C"})
        EXPECT_TRUE(IsPlainFileName(QString::fromLatin1(good))) << good;
    // Backslashes and drive letters are refused on whatever platform the test runs. Nothing is
    // trimmed here: " X.DB" is refused as it stands, whereas CreateCompany accepts " DOS.DB " and
    // registers DOS.DB.
    for (const char* bad : {"", ".", "..", "..\\CFDI.db", "../X.db", "SUB\\X.DB", "C:X.DB", "C:\\X.DB", "/tmp/x",
                            "X?.DB", "A|B", " X.DB"})
        EXPECT_FALSE(IsPlainFileName(QString::fromLatin1(bad))) << bad;
}

// GoogleTest builds a new fixture object for each test, so no test sees the entries or recorded
// messages of another.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // company that could not be prepared.
        ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
        company.EnterWorkDir();
        ini = company.IniPath();
    }
    // Replaces both sections with the given companies in the given order: {3, "TRES"} becomes
    // Empresa3=TRES and DataBase3=.\BASE\TRES.db. Deleting the sections first keeps entries of an
    // earlier call from staying in front. No database file is created, only the entries that name
    // one.
    void Register(const QList<QPair<int, QString>>& companies)
    {
        IniFile file(ini);
        file.DeleteSection("Empresas");
        file.DeleteSection("Conexion");
        for (const auto& [n, name] : companies) {
            file.WriteString("Empresas", "Empresa" + QString::number(n), name);
            file.WriteString("Conexion", "DataBase" + QString::number(n), ".\\BASE\\" + name + ".db");
        }
    }
    QStringList Numbers() const
    {
        QStringList out;
        for (const CompanyRow& row : LoadCompanyRows(ini))
            out << row.number;
        return out;
    }

    TestCompany company;
    QString ini;
    ScriptedAnswerer answers;
};

TEST_F(RegistryTest, RowsInFileOrderPairedByPosition)
{
    // The numbers are out of order on purpose: sorting by value would put 1 first, and so would
    // sorting as text, so either would fail the check on the first row.
    Register({{3, "TRES"}, {1, "UNO"}, {12, "DOCE"}});
    const QList<CompanyRow> rows = LoadCompanyRows(ini);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].number, "3");
    EXPECT_EQ(rows[0].name, "TRES");
    EXPECT_EQ(rows[0].path, ".\\BASE\\TRES.db");
    EXPECT_EQ(rows[2].number, "12");
}

TEST_F(RegistryTest, NumberFollowsTheLastRowWithoutTakingAnEntry)
{
    struct Case {
        QList<QPair<int, QString>> companies;
        const char* next;
    };
    // An empty registry starts at "1". When no number can be given the result is empty text, not
    // "0", so a caller has to test for emptiness.
    const Case cases[] = {
        {{}, "1"},
        {{{1, "A"}, {2, "B"}, {3, "C"}}, "4"},
        {{{1, "A"}, {2, "B"}}, "3"},            // 3 was removed: it is given again
        {{{1, "A"}, {5, "E"}, {2, "B"}}, "3"},  // the last row, not the highest
        {{{3, "C"}, {2, "B"}}, "4"},            // 3 is taken: the next free one
        {{{99, "Z"}}, ""},                      // no room beyond 99
    };
    for (const Case& c : cases) {
        // The rows are loaded after this rewrite because NextCompanyNumber takes both the rows and
        // the ini path, and the two must describe the same registry.
        Register(c.companies);
        EXPECT_EQ(NextCompanyNumber(LoadCompanyRows(ini), ini), QString::fromLatin1(c.next)) << c.next;
    }
}

TEST_F(RegistryTest, ALastNumberThatCannotBeReadIsSaidAsSuch)
{
    IniFile file(ini);
    // Written without Register, so these go after whatever the file already holds. EmpresaX
    // thereby becomes the last row, the one from which numbering continues.
    ASSERT_TRUE(file.WriteString("Empresas", "EmpresaX", "EQUIS"));
    ASSERT_TRUE(file.WriteString("Conexion", "DataBaseX", ".\\BASE\\X.db"));
    const QByteArray before = FileBytes(ini);
    QString why;
    EXPECT_EQ(NextCompanyNumber(LoadCompanyRows(ini), ini, &why), "");
    EXPECT_FALSE(CreateCompany(ini, LoadCompanyRows(ini), "Otra", "OTRA.DB").ok);
    // One record after two calls: NextCompanyNumber hands its reason back through the pointer, and
    // CreateCompany shows that same text to the user.
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_EQ(answers.records[0].text, why);
    EXPECT_EQ(why, "No se puede dar número a la empresa nueva: la última empresa registrada, \"EQUIS\", tiene la "
                   "entrada \"EmpresaX\" en la sección [Empresas] de CFDI.ini, que no termina en un número.\r\n"
                   "Corrija esa entrada del archivo de configuración.");
    EXPECT_EQ(FileBytes(ini), before);

    // Register also clears the EmpresaX entry, so the limit of 99 is now the reason. Both failures
    // return empty text, and only the explanation tells them apart.
    Register({{99, "Z"}});
    EXPECT_EQ(NextCompanyNumber(LoadCompanyRows(ini), ini, &why), "");
    EXPECT_EQ(why, "No se pueden registrar más de 99 empresas.");
}

TEST_F(RegistryTest, NewCompanyIsACheckedCopyWithItsOwnFolders)
{
    Register({{1, "EMPRESA DE PRUEBA"}});
    // Company 1 is the last row, so the new one gets number 2, and its data folder DATA2 takes the
    // same number. The blanks around both arguments must not reach the registry or the file name.
    const NewCompanyResult r = CreateCompany(ini, LoadCompanyRows(ini), "  Comercial Dos  ", " DOS.DB ");
    ASSERT_TRUE(r.ok) << answers.texts().join("|").toStdString();
    EXPECT_TRUE(answers.records.isEmpty());
    EXPECT_EQ(r.row.number, "2");
    EXPECT_EQ(r.row.name, "Comercial Dos");
    EXPECT_EQ(r.row.path, ".\\BASE\\DOS.DB");
    EXPECT_EQ(r.dataFolder, ".\\DATA2");
    EXPECT_TRUE(r.folderCreated);
    EXPECT_TRUE(QFileInfo(company.Path("DATA2")).isDir());
    // Neither the .nuevo copy nor its journal may outlive a successful creation. SQLite names a
    // rollback journal after its database, and in persist mode that file stays after a commit, so
    // it is looked for separately.
    EXPECT_FALSE(QFile::exists(company.Path("BASE/DOS.DB.nuevo")));
    EXPECT_FALSE(QFile::exists(company.Path("BASE/DOS.DB.nuevo-journal")));

    const CompanyList listed = ReadCompanies(ini);
    EXPECT_EQ(listed.names, QStringList({"EMPRESA DE PRUEBA", "Comercial Dos"}));
    EXPECT_EQ(listed.paths.last(), ".\\BASE\\DOS.DB");

    auto db = DataSource::Open(company.Path("BASE/DOS.DB"));
    ASSERT_TRUE(db);
    // The three document paths point to the numbered data folder, while ruta_sat stays at .\SAT
    // without a number.
    EXPECT_EQ(db->QueryRow("select ruta_xml, ruta_tmp, ruta_pdf, ruta_sat from parametrosconfiguracion"),
              QVariantList({".\\DATA2", ".\\DATA2", ".\\DATA2", ".\\SAT"}));
    // The template itself is untouched.
    auto base = DataSource::Open(company.Path("BASE/CFDI.db"));
    EXPECT_EQ(base->QueryValue("select ruta_xml from parametrosconfiguracion").toString(), ".\\XML");

    // An existing data folder is used as it is.
    QDir().mkpath(company.Path("DATA3"));
    // The registry now ends in company 2, so this one takes 3 and finds DATA3 already there:
    // creation still succeeds, but folderCreated is false.
    const NewCompanyResult third = CreateCompany(ini, LoadCompanyRows(ini), "Tres", "TRES.DB");
    ASSERT_TRUE(third.ok);
    EXPECT_FALSE(third.folderCreated);
}

TEST_F(RegistryTest, RefusalsAndFailuresLeaveTheRegistryAsItWas)
{
    Register({{1, "EMPRESA DE PRUEBA"}});
    const QByteArray before = FileBytes(ini);
    struct Case {
        const char* what;
        QString name;
        QString file;
        const char* message;  // beginning of the message
        CompanyField focus;
    };
    // The registry written above lists only "EMPRESA DE PRUEBA.db", so EMPRESA.db is refused
    // because of the file in the folder, not because of an ini entry. The comparison ignores case
    // even where the file system does not.
    const Case cases[] = {
        {"taken", "Otra", "EMPRESA.db", "La Base de Datos proporcionada ya Existe", CompanyField::BaseDeDatos},
        {"taken in another case", "Otra", "empresa.DB", "La Base de Datos proporcionada ya Existe",
         CompanyField::BaseDeDatos},
        {"the template's name", "Otra", "CFDI.db", "La Base de Datos proporcionada ya Existe",
         CompanyField::BaseDeDatos},
        {"a folder", "Otra", "..\\FUERA.DB", "El nombre de la Base de Datos debe ser", CompanyField::BaseDeDatos},
        {"no file name", "Otra", "  ", "Proporcione el nombre de la Base de Datos", CompanyField::BaseDeDatos},
        {"no name", " ", "OTRA.DB", "Proporcione el nombre de la empresa", CompanyField::Nombre},
        {"a pasted name of two lines", "UNO S.A.\n[Conexion]", "OTRA.DB",
         "El nombre de la empresa debe ser de una sola línea.", CompanyField::Nombre},
        {"a name already registered", " empresa de prueba ", "OTRA.DB",
         "Ya está registrada la empresa 1 con el nombre \"EMPRESA DE PRUEBA\".", CompanyField::Nombre},
    };
    for (const Case& c : cases) {
        answers.clear();
        const NewCompanyResult r = CreateCompany(ini, LoadCompanyRows(ini), c.name, c.file);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.focus, c.focus) << c.what;
        ASSERT_EQ(answers.records.size(), 1) << c.what;
        EXPECT_TRUE(answers.records[0].text.startsWith(QString::fromUtf8(c.message))) << c.what;
        EXPECT_EQ(answers.records[0].title, "Error...");
        EXPECT_EQ(FileBytes(ini), before) << c.what;
    }
    // From BASE, "..\FUERA.DB" would land in the company's root folder, which is why the file is
    // looked for there.
    EXPECT_FALSE(QFile::exists(company.Path("FUERA.DB")));

    // A template without its parameters row: reported, nothing registered, no copy left.
    auto base = DataSource::Open(company.Path("BASE/CFDI.db"));
    ASSERT_TRUE(base->Execute("delete from parametrosconfiguracion"));
    // Closes the connection before CreateCompany works from the same template file.
    base.reset();
    answers.clear();
    EXPECT_FALSE(CreateCompany(ini, LoadCompanyRows(ini), "Otra", "OTRA.DB").ok);
    EXPECT_EQ(answers.texts(), QStringList({"La base de datos modelo no tiene el renglón de parámetros."}));
    EXPECT_EQ(FileBytes(ini), before);
    // This failure comes from the template's content, not from the typed values, so the traces of
    // a half-done creation are looked for: the final file, the working copy, its journal and the
    // data folder.
    EXPECT_FALSE(QFile::exists(company.Path("BASE/OTRA.DB")));
    EXPECT_FALSE(QFile::exists(company.Path("BASE/OTRA.DB.nuevo")));
    EXPECT_FALSE(QFile::exists(company.Path("BASE/OTRA.DB.nuevo-journal")));
    EXPECT_FALSE(QFile::exists(company.Path("DATA2")));

    // No template at all.
    QFile::remove(company.Path("BASE/CFDI.db"));
    answers.clear();
    EXPECT_FALSE(CreateCompany(ini, LoadCompanyRows(ini), "Otra", "OTRA.DB").ok);
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_TRUE(answers.records[0].text.startsWith("No se encontró la base de datos modelo"));
    EXPECT_EQ(FileBytes(ini), before);
}

TEST_F(RegistryTest, RemoveAndRenameTouchOnlyTheirEntries)
{
    Register({{1, "UNO"}, {12, "DOCE"}, {2, "DOS"}});
    // "Empresa12" begins with "Empresa1", so the entry has to be matched by its whole number; a
    // prefix match could hit company 1.
    ASSERT_TRUE(RemoveCompany(ini, "12"));
    EXPECT_EQ(Numbers(), QStringList({"1", "2"}));
    const CompanyList listed = ReadCompanies(ini);
    EXPECT_EQ(listed.names, QStringList({"UNO", "DOS"}));
    // Names and paths live in separate sections and are paired by position. If only the name entry
    // went, DOS would move up to DOCE's database.
    EXPECT_EQ(listed.paths, QStringList({".\\BASE\\UNO.db", ".\\BASE\\DOS.db"}));

    ASSERT_TRUE(RenameCompany(ini, "2", "  DO  "));  // written trimmed
    EXPECT_EQ(ReadCompanies(ini).names, QStringList({"UNO", "DO"}));
    EXPECT_TRUE(answers.records.isEmpty());
    ASSERT_TRUE(RenameCompany(ini, "2", "do"));  // its own name in another case
    EXPECT_EQ(ReadCompanies(ini).names, QStringList({"UNO", "do"}));

    // Another company's name, or a name of several lines, is refused and changes nothing.
    const QByteArray before = FileBytes(ini);
    struct Case {
        const char* name;
        const char* says;
    };
    // "Uno " equals "UNO" once trimmed and compared without case. A line break would let the rest
    // of a name be read as ini syntax: "[Conexion]" as a section heading, "Empresa1=X" as another
    // entry.
    const Case cases[] = {
        {"Uno ", "Ya está registrada la empresa 1 con el nombre \"UNO\"."},
        {"DOS S.A.\n[Conexion]", "El nombre de la empresa debe ser de una sola línea."},
        {"DOS\r\nEmpresa1=X", "El nombre de la empresa debe ser de una sola línea."},
    };
    for (const Case& c : cases) {
        answers.clear();
        EXPECT_FALSE(RenameCompany(ini, "2", QString::fromUtf8(c.name))) << c.name;
        EXPECT_EQ(answers.texts(), QStringList{QString::fromUtf8(c.says)}) << c.name;
        EXPECT_EQ(FileBytes(ini), before) << c.name;
    }
}

}  // namespace
