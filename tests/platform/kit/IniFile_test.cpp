#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/kit/IniFile.h"
#include "support/QtPrinters.h"

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Each call uses the same file name and replaces what was there. The file is closed when f
    // goes out of scope, so the bytes are written out before a test opens the path.
    QString write(const QByteArray& content)
    {
        const QString path = dir.filePath(QStringLiteral("CFDI.ini"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        return path;
    }
    // Opened without text mode, so CR LF pairs come back just as they are on disk.
    QByteArray read(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dir;
};

const QByteArray kSample = "; companies of this installation\r\n"
                           "[Empresas]\r\n"
                           "Empresa1=Primera S.A.\r\n"
                           "Empresa2 = Segunda \r\n"
                           "\r\n"
                           "[Conexion]\r\n"
                           "DataBase1=.\\BASE\\uno.db\r\n"
                           "# a comment inside\r\n"
                           "DataBase2=.\\BASE\\dos.db\r\n"
                           "\r\n"
                           "[DISENO]\r\n"
                           "Monitor=M\r\n";

TEST_F(IniFileTest, ReadsWithoutCaseAndMissingKeysAreEmpty)
{
    const IniFile ini(write(kSample));
    EXPECT_EQ(ini.ReadString(QStringLiteral("empresas"), QStringLiteral("EMPRESA2")), QStringLiteral("Segunda"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Diseno"), QStringLiteral("monitor")), QStringLiteral("M"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("DISENO"), QStringLiteral("Preview")), QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Monedas"), QStringLiteral("MXPSIGFE"), QStringLiteral("MPX")),
              QStringLiteral("MPX"));
    EXPECT_EQ(IniFile(dir.filePath(QStringLiteral("none.ini"))).ReadString(QStringLiteral("a"), QStringLiteral("b")),
              QString());
    const QString windowsStyle = QString(dir.path()).replace(u'/', u'\\') + QStringLiteral("\\CFDI.ini");
    EXPECT_EQ(IniFile(windowsStyle).ReadString(QStringLiteral("DISENO"), QStringLiteral("Monitor")),
              QStringLiteral("M"));
    EXPECT_EQ(ini.Sections(),
              (QStringList{QStringLiteral("Empresas"), QStringLiteral("Conexion"), QStringLiteral("DISENO")}));
    // Several keys at once answer as one each would, a missing one with the default.
    EXPECT_EQ(ini.ReadStrings(QStringLiteral("EMPRESAS"),
                              {QStringLiteral("empresa2"), QStringLiteral("Empresa3"), QStringLiteral("EMPRESA1")},
                              QStringLiteral("-")),
              (QStringList{QStringLiteral("Segunda"), QStringLiteral("-"), QStringLiteral("Primera S.A.")}));
    EXPECT_EQ(ini.ReadStrings(QStringLiteral("Ninguna"), {QStringLiteral("a"), QStringLiteral("b")}),
              (QStringList{QString(), QString()}));
}

TEST_F(IniFileTest, SectionEntriesComeInFileOrder)
{
    const IniFile ini(write(kSample));
    const auto entries = ini.ReadSection(QStringLiteral("CONEXION"));
    // The comment line between the two entries is not counted as one.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].first, QStringLiteral("DataBase1"));
    EXPECT_EQ(entries[1].second, QStringLiteral(".\\BASE\\dos.db"));
}

TEST_F(IniFileTest, WritesInPlaceKeepingCommentsAndOrder)
{
    const QString path = write(kSample);
    IniFile ini(path);
    ASSERT_TRUE(ini.WriteString(QStringLiteral("empresas"), QStringLiteral("empresa1"), QStringLiteral("  Nueva  ")));
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("Conexion"), QStringLiteral("DataBase3"), QStringLiteral(".\\BASE\\tres.db")));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("MONEDAS"), QStringLiteral("MXPSIGFE"), QStringLiteral("MXN")));
    EXPECT_EQ(read(path), QByteArray("; companies of this installation\r\n"
                                     "[Empresas]\r\n"
                                     "empresa1=Nueva\r\n"
                                     "Empresa2 = Segunda \r\n"
                                     "\r\n"
                                     "[Conexion]\r\n"
                                     "DataBase1=.\\BASE\\uno.db\r\n"
                                     "# a comment inside\r\n"
                                     "DataBase2=.\\BASE\\dos.db\r\n"
                                     "DataBase3=.\\BASE\\tres.db\r\n"
                                     "\r\n"
                                     "[DISENO]\r\n"
                                     "Monitor=M\r\n"
                                     "\r\n"
                                     "[MONEDAS]\r\n"
                                     "MXPSIGFE=MXN\r\n"));
    // A second reader sees the writes at once.
    EXPECT_EQ(IniFile(path).ReadString(QStringLiteral("Empresas"), QStringLiteral("Empresa1")),
              QStringLiteral("Nueva"));
}

TEST_F(IniFileTest, DeletesEntriesAndSections)
{
    const QString path = write(kSample);
    IniFile ini(path);
    ASSERT_TRUE(ini.DeleteEntry(QStringLiteral("Conexion"), QStringLiteral("database1")));
    // Deleting an entry that is not there counts as success.
    ASSERT_TRUE(ini.DeleteEntry(QStringLiteral("Conexion"), QStringLiteral("missing")));
    ASSERT_TRUE(ini.DeleteSection(QStringLiteral("diseno")));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Conexion")).size(), 1);
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("DISENO")));
    EXPECT_TRUE(read(path).contains("# a comment inside"));
}

TEST_F(IniFileTest, KeepsTheFilesEncodingAndLineEnds)
{
    // A Windows-1252 file with LF line ends stays so after a write.
    const QString path = write("[Empresas]\nEmpresa1=Compa\xF1\xED"
                               "a\n");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Empresas"), QStringLiteral("Empresa1")), QStringLiteral("Compañía"));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("Empresas"), QStringLiteral("Empresa2"), QStringLiteral("Ñandú")));
    EXPECT_EQ(read(path), QByteArray("[Empresas]\nEmpresa1=Compa\xF1\xED"
                                     "a\nEmpresa2=\xD1"
                                     "and\xFA\n"));
    // A Windows-1252 file whose only byte that is not UTF-8 goes with the write would be read
    // back as UTF-8, other text ("Ã©" as "é"): it is written as UTF-8 instead.
    const QString ambiguous = write("[Empresas]\r\nEmpresa1=\xD1"
                                    "and\xFA\r\n"
                                    "[DISENO]\r\nMonitor=\xC3\xA9\r\n");
    IniFile mixed(ambiguous);
    ASSERT_EQ(mixed.ReadString(QStringLiteral("DISENO"), QStringLiteral("Monitor")), QStringLiteral("Ã©"));
    ASSERT_TRUE(mixed.WriteString(QStringLiteral("Empresas"), QStringLiteral("Empresa1"), QStringLiteral("UNO")));
    EXPECT_EQ(mixed.ReadString(QStringLiteral("DISENO"), QStringLiteral("Monitor")), QStringLiteral("Ã©"));
    EXPECT_EQ(read(ambiguous), QByteArray("[Empresas]\r\nEmpresa1=UNO\r\n[DISENO]\r\nMonitor=\xC3\x83\xC2\xA9\r\n"));
    // A UTF-8 file with a byte-order mark keeps it.
    const QString bom = dir.filePath(QStringLiteral("bom.ini"));
    QFile b(bom);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write("\xEF\xBB\xBF[DISENO]\r\nMonitor=M\r\n");
    b.close();
    IniFile withBom(bom);
    EXPECT_EQ(withBom.ReadString(QStringLiteral("diseno"), QStringLiteral("MONITOR")), QStringLiteral("M"));
    ASSERT_TRUE(withBom.WriteString(QStringLiteral("DISENO"), QStringLiteral("Monitor"), QStringLiteral("N")));
    EXPECT_EQ(read(bom), QByteArray("\xEF\xBB\xBF[DISENO]\r\nMonitor=N\r\n"));
    // A new file is UTF-8.
    IniFile fresh(dir.filePath(QStringLiteral("new.ini")));
    ASSERT_TRUE(fresh.WriteString(QStringLiteral("Empresas"), QStringLiteral("Empresa1"), QStringLiteral("Ñandú")));
    EXPECT_EQ(read(fresh.Path()), QByteArray("[Empresas]\r\nEmpresa1=\xC3\x91"
                                             "and\xC3\xBA\r\n"));
}

TEST_F(IniFileTest, TextThatIsNotOneLineIsRefusedAndTheFileStays)
{
    const QString path = write(kSample);
    IniFile ini(path);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"Empresas", "Empresa1", "UNO S.A.\n[Conexion]"},  // a pasted name that opens a section
        {"Empresas", "Empresa1", "UNO\r\nDataBase2=x"},   {"Empresas", "Empresa1", "UNO\r"},
        {"Empresas", "Empresa3\nEmpresa4", "X"},          {"Empresas\n", "Empresa3", "X"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(
            ini.WriteString(QString::fromLatin1(c.section), QString::fromLatin1(c.key), QString::fromLatin1(c.value)))
            << c.value;
        EXPECT_EQ(read(path), kSample) << c.value;
    }
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Conexion")).size(), 2);
    EXPECT_FALSE(IniFile::IsOneLine(QStringLiteral("a\nb")));
    EXPECT_TRUE(IniFile::IsOneLine(QStringLiteral("a\tb")));
}

}  // namespace
