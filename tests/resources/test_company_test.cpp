// The company fixture that end-to-end tests start from.
#include "platform/kit/DataSource.h"
#include "platform/kit/InstallationSettings.h"
#include "support/TestCompany.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

TEST(TestCompanyFixture, FreshCopyInItsOwnFolderGoneAfterwards)
{
    // Declared outside the block because the folder has to be looked for after the company that
    // owned it is gone.
    QString work;
    {
        TestCompany a;
        TestCompany b;
        ASSERT_TRUE(a.IsValid()) << a.Error().toStdString();
        ASSERT_TRUE(b.IsValid()) << b.Error().toStdString();
        work = a.WorkDir();
        // Both companies are alive at this point, so the folders must differ while in use at the
        // same time.
        EXPECT_NE(a.WorkDir(), b.WorkDir());
        for (const QString& folder : TestCompany::Folders())
            EXPECT_TRUE(QFileInfo(a.Path(folder)).isDir()) << folder.toStdString();
        // Path takes the stored form, relative and with backslashes, and gives a path under the
        // work folder with forward slashes.
        EXPECT_EQ(a.Path(QStringLiteral(".\\XML\\A1_CD.xml")), a.WorkDir() + QStringLiteral("/XML/A1_CD.xml"));
        EXPECT_EQ(a.StoredDatabasePath().toStdString(), ".\\BASE\\EMPRESA.db");

        // Changes to one company never reach the template or another company.
        ASSERT_TRUE(a.Exec(QStringLiteral("insert into clientes (RFC) values (?)"), {QStringLiteral("XAXX010101000")}));
        EXPECT_EQ(a.Value(QStringLiteral("select count(*) from clientes")).toLongLong(), 1);
        EXPECT_EQ(b.Value(QStringLiteral("select count(*) from clientes")).toLongLong(), 0);
        // Made after the insert, unlike b, so its empty table shows that the template itself was
        // not written to.
        TestCompany c;
        EXPECT_EQ(c.Value(QStringLiteral("select count(*) from clientes")).toLongLong(), 0);

        // A failing statement is reported by the return value and leaves its message in
        // LastSqlError, which the other tests print when a set-up step fails.
        EXPECT_FALSE(a.Exec(QStringLiteral("insert into no_such_table values (1)")));
        EXPECT_FALSE(a.LastSqlError().isEmpty());
    }
    // The closing brace above has run the destructors, which are what remove the folder.
    EXPECT_FALSE(QFileInfo::exists(work));
}

TEST(TestCompanyFixture, WorkDirAndSettingsAreRestoredAfterwards)
{
    const QString before = QDir::currentPath();
    // An unset variable reads as an empty array, so the comparison at the end works whether or not
    // the variable was set before.
    const QByteArray settingsBefore = qgetenv("TALMIRA_SETTINGS");
    {
        TestCompany company;
        ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
        const QString path = company.WriteSettings({{QStringLiteral("first_run_user"), QStringLiteral("XYZ")}});
        // The settings file was written just now; Reload makes InstallationSettings take up its
        // values before they are checked.
        InstallationSettings::Reload();
        EXPECT_EQ(InstallationSettings::FilePath(), path);
        EXPECT_EQ(InstallationSettings::Value(QStringLiteral("first_run_user")).toStdString(), "XYZ");
        // Only first_run_user was passed to WriteSettings, so a value for these two keys shows
        // that the passed entries are not the only settings in force.
        EXPECT_FALSE(InstallationSettings::Value(QStringLiteral("cipher_key")).isEmpty());
        EXPECT_FALSE(InstallationSettings::Value(QStringLiteral("stamp_test_user")).isEmpty());

        company.EnterWorkDir();
        EXPECT_EQ(QDir::currentPath(), company.WorkDir());
        // The names are relative, so they are found only if the current folder really is the work
        // folder.
        EXPECT_TRUE(QFile::exists(QStringLiteral("CFDI.ini")));
        EXPECT_TRUE(QFile::exists(QStringLiteral("BASE/CFDI.db")));
    }
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_EQ(qgetenv("TALMIRA_SETTINGS"), settingsBefore);
    // The variable is back by now, but InstallationSettings would still hold "XYZ" from the
    // removed file. Reading again keeps that from reaching later tests in the same process.
    InstallationSettings::Reload();
}

TEST(TestCompanyFixture, DemoIssuerAndSharedCertificate)
{
    TestCompany company;
    ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
    ASSERT_TRUE(company.FillDemoIssuer()) << company.LastSqlError().toStdString();
    // Opened after FillDemoIssuer, so the checks read what is stored in the database file through
    // a connection of their own.
    auto db = DataSource::Open(company.DatabasePath());
    ASSERT_TRUE(db);
    EXPECT_EQ(db->QueryValue(QStringLiteral("select EMISORRFC from datosfiscales")).toString().toStdString(),
              "EKU9003173C9");
    // The regime look-up of every capture window finds a regime; every kind offers a series.
    for (const char* kind : {"Facturas", "Notas de Crédito", "Notas de Cargo", "Honorarios", "Arrendamiento"})
        EXPECT_TRUE(db->QueryValue(QStringLiteral("select regimen from regimen where tipodocumento = ?"),
                                   {QString::fromUtf8(kind)})
                        .toString()
                        .startsWith(QLatin1String("601 ")))
            << kind;
    // Six document types have a series, though the loop above asks for a regime in only five
    // kinds; Pagos is not among those.
    EXPECT_EQ(db->QueryValue(QStringLiteral("select count(distinct documento) from seriesfolios")).toLongLong(), 6);
    // The demo customer's and article's SAT entries are whole entries of the seeded catalogues.
    EXPECT_EQ(db->QueryValue(QStringLiteral(
                                 "select count(*) from articulos a join catalogosat f on f.cvetab = 'F' and "
                                 "a.clprsat = f.clave || ' ' || f.descripcion join catalogosat g on g.cvetab = 'G' and "
                                 "a.clunsat = g.clave || ' ' || g.descripcion"))
                  .toLongLong(),
              1);
    // Inner joins drop the customer if any of the three entries fails to match, so 1 means that
    // all three did. Nothing is trimmed here: a stray blank in either table gives 0.
    EXPECT_EQ(
        db->QueryValue(
              QStringLiteral("select count(*) from clientes c join catalogosat j on j.cvetab = 'J' and "
                             "c.fopasat = j.clave || ' ' || j.descripcion join catalogosat d on d.cvetab = 'D' and "
                             "c.met_pago = d.clave || ' ' || d.descripcion join catalogosat u on u.cvetab = 'U' and "
                             "c.usocfdi = u.clave || ' ' || u.descripcion"))
            .toLongLong(),
        1);

    // Placed after the issuer checks so that these run even where the certificate is absent.
    if (TestCompany::SharedCertificateDir().isEmpty())
        GTEST_SKIP() << "the published test certificate is not in " TALMIRA_SHARED_DIR;
    ASSERT_TRUE(company.UseSharedTestCertificate()) << company.LastSqlError().toStdString();
    const QVariantList active = db->QueryRow(QStringLiteral(
        "select certificado_full, privada_full, fec_fin_cert, no_certificado from certificados where activo = 'S'"));
    ASSERT_EQ(active.size(), 4);
    // The table holds the two file names in stored form, so they go through Path before the disk
    // is asked.
    EXPECT_TRUE(QFile::exists(company.Path(active[0].toString())));
    EXPECT_TRUE(QFile::exists(company.Path(active[1].toString())));
    EXPECT_EQ(active[2].toDate(), QDate(2027, 5, 18));
    EXPECT_EQ(active[3].toString().toStdString(), "30001000000500003416");
    // The template is seeded with an empty CLAVE, so a value here was put in by the set-up calls
    // above.
    EXPECT_FALSE(db->QueryValue(QStringLiteral("select CLAVE from parametrosconfiguracion")).toString().isEmpty());
    EXPECT_EQ(db->QueryValue(QStringLiteral("select BRV_USUARIO from parametrosconfiguracion")).toString(),
              TestCompany::DefaultSettings().value(QStringLiteral("stamp_test_user")));
}

}  // namespace
