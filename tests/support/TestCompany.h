#pragma once
// A throw-away working folder with one company, as the application finds it at start:
//
//   <WorkDir()>/CFDI.ini            MONEDAS (pesos, dollars, euros), DISENO, one company in
//                                   "Empresas"/"Conexion" (DataBase1 = .\BASE\EMPRESA.db)
//   <WorkDir()>/BASE/CFDI.db        the template, copied from <build>/BASE/CFDI.db
//   <WorkDir()>/BASE/EMPRESA.db     the company database, a fresh copy of the template
//   <WorkDir()>/SAT XML PDF TMP TXT Pagos Pagos/SPEI Plantillas   the folders the parameters name
//
// Everything is removed when the object goes. Typical use:
//
//   TestCompany company;
//   ASSERT_TRUE(company.IsValid()) << company.Error();
//   company.FillDemoIssuer();                 // issuer, regimes, series of the demo company
//   company.WriteSettings();                  // settings file + TALMIRA_SETTINGS (Reload after)
//   company.EnterWorkDir();                   // ".\CFDI.ini" etc. now resolve here
//   auto db = DataSource::Open(company.DatabasePath());
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

class TestCompany {
public:
    // The company as listed in CFDI.ini; the database file name under BASE.
    explicit TestCompany(const QString& companyName = QStringLiteral("EMPRESA DE PRUEBA"),
                         const QString& databaseFile = QStringLiteral("EMPRESA.db"));
    ~TestCompany();
    TestCompany(const TestCompany&) = delete;
    TestCompany& operator=(const TestCompany&) = delete;

    bool IsValid() const { return m_error.isEmpty(); }
    QString Error() const { return m_error; }  // why the folder could not be made

    QString WorkDir() const;             // absolute, no trailing separator
    QString IniPath() const;             // <WorkDir>/CFDI.ini
    QString DatabasePath() const;        // absolute path of the company database
    QString StoredDatabasePath() const;  // as CFDI.ini holds it: ".\BASE\EMPRESA.db"
    QString CompanyName() const { return m_companyName; }
    // A path relative to the working folder (".\XML\A1_CD.xml" or "XML/A1_CD.xml") made absolute.
    QString Path(const QString& relative) const;

    // Makes the working folder the current folder until this object goes (or LeaveWorkDir).
    void EnterWorkDir();
    void LeaveWorkDir();

    // Writes <WorkDir>/settings.ini with test values for every installation setting (see
    // DefaultSettings), replaced or extended by overrides, and points TALMIRA_SETTINGS at it
    // until this object goes. Callers of InstallationSettings call its Reload() afterwards.
    QString WriteSettings(const QMap<QString, QString>& overrides = {});
    static QMap<QString, QString> DefaultSettings();

    // Fills the issuer row, one regime per document kind and one series per document kind
    // (A Facturas, NC Notas de Crédito, ND Notas de Cargo, H Honorarios, R Arrendamiento,
    // P Pago, each with next folio 1), the customer PG (XAXX010101000, PUBLICO EN GENERAL) and the
    // article CONS (80101500, E48, 1000.00) exactly as the demo company has them.
    bool FillDemoIssuer();
    // Copies the tax authority's published test certificate (../shared/sat/csd) into SAT/,
    // registers it as the active pair (".\SAT\EKU9003173C9.cer" / ".key"), stores its password
    // in the parameters row and sets the stamping account to the test user. False (and nothing
    // changed) when the shared folder is absent: the caller then GTEST_SKIP()s.
    bool UseSharedTestCertificate();
    static QString SharedCertificateDir();  // ../shared/sat/csd, empty when absent

    // Statements on the company database through a connection of their own, values bound.
    bool Exec(const QString& sql, const QVariantList& params = {});
    QVariant Value(const QString& sql, const QVariantList& params = {});  // invalid when no row
    QList<QVariantList> Rows(const QString& sql, const QVariantList& params = {});
    QString LastSqlError() const { return m_sqlError; }
    // Applies a SQL file with named text parameters (":name"), as the demo set-up does.
    bool ApplySqlFile(const QString& path, const QMap<QString, QString>& params = {});

    // The template the build made (<build>/BASE/CFDI.db).
    static QString TemplatePath();
    // Folders a working folder holds, relative to it.
    static QStringList Folders();

private:
    bool run(const QString& sql, const QVariantList& params, QList<QVariantList>* rows);

    QTemporaryDir m_dir;
    QString m_companyName;
    QString m_databaseFile;
    QString m_error;
    QString m_sqlError;
    QString m_previousDir;
    bool m_inWorkDir = false;
    QByteArray m_previousSettings;
    bool m_hadSettings = false;
    bool m_settingsWritten = false;
};
