/*
 * Start-up reads state that belongs to the whole process: the current folder, the TALMIRA_SETTINGS
 * variable, the loaded settings and AppData. The fixture sets these up on construction and puts
 * them back or clears them on destruction, so two fixtures alive at once would disturb each other.
 * A test creates its databases first, adds users to them and lists them with WriteIni; AddUser
 * needs the usuarios table to be there already.
 */
#pragma once
// A working folder for start-up tests: CFDI.ini, a minimal company database (usuarios, permisos,
// parametrosconfiguracion, datosfiscales, certificados) and an installation settings file. The
// test's working folder moves into it for the fixture's lifetime.
#include "platform/kit/InstallationSettings.h"
#include "shell/AppData.h"
#include "shell/PasswordCipher.h"
#include "support/ScratchDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>

namespace shelltest {

// The settings and AddUser share this key, so a password stored by AddUser can be verified by the
// login.
inline const QByteArray kCipherKey = "PRUEBA";
inline const QString kFirstUser = QStringLiteral("ABC");
inline const QString kFirstPassword = QStringLiteral("XYZ");

class ShellFixture {
public:
    ShellFixture()
    {
        m_oldCwd = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        WriteSettings({{"cipher_key", QString::fromLatin1(kCipherKey)},
                       {"first_run_user", kFirstUser},
                       {"first_run_password", kFirstPassword}});
        AppData::Reset();
    }
    // The process leaves the temporary folder before m_dir removes it, which happens after this
    // body; some platforms cannot delete a folder that is in use as the current one. The variable
    // is cleared before Reload, so the settings no longer come from the file about to vanish.
    ~ShellFixture()
    {
        AppData::Reset();
        QDir::setCurrent(m_oldCwd);
        qunsetenv("TALMIRA_SETTINGS");
        InstallationSettings::Reload();
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // Replaces the whole file, so a key left out of the list is gone, the cipher key included.
    void WriteSettings(const QList<QPair<QString, QString>>& values)
    {
        const QString path = Path("settings.ini");
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QTextStream out(&file);
        for (const auto& [key, value] : values)
            out << key << " = " << value << "\n";
        // Closing writes out what the stream still holds, so Reload reads the complete text.
        file.close();
        qputenv("TALMIRA_SETTINGS", path.toUtf8());
        InstallationSettings::Reload();
    }

    // CFDI.ini with companies (name, stored path) in this order, and optional extra text.
    void WriteIni(const QList<QPair<QString, QString>>& companies, const QString& extra = {})
    {
        QFile file(Path("CFDI.ini"));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QTextStream out(&file);
        out << extra << "[Empresas]\n";
        // Numbers start at 1 and tie the two sections together: a second pair ("Dos", "dos.db")
        // becomes Empresa2=Dos and DataBase2=dos.db.
        for (int i = 0; i < companies.size(); ++i)
            out << "Empresa" << i + 1 << "=" << companies[i].first << "\n";
        out << "[Conexion]\n";
        for (int i = 0; i < companies.size(); ++i)
            out << "DataBase" << i + 1 << "=" << companies[i].second << "\n";
    }

    // A company database file with the tables the start-up reads.
    void CreateDatabase(const QString& name, bool withUsers = true)
    {
        // Without users the script is empty and the database simply lacks the usuarios table.
        Run(name, withUsers ? "create table usuarios (ID integer, NOMBRE text, USUARIO text, CLAVE text);" : "");
        Run(name, "create table permisos (ID_USUARIO integer, NUM_MODULO integer, NUM_OPCION integer, "
                  "NOM_MODULO text, NOM_OPCION text, ACCESO text, TIPO text);"
                  "create table parametrosconfiguracion (CLAVE text, RUTA_XML text);"
                  "insert into parametrosconfiguracion values ('llave123', '.\\DATA1');"
                  "create table datosfiscales (RFC text, NOMBRE text);"
                  "insert into datosfiscales values ('AAA010101AAA', 'EMPRESA DE PRUEBA');"
                  "create table certificados (certificado_full text, privada_full text, activo text, "
                  "fec_fin_cert integer);");
    }

    // Stores a user with the cipher's form of the password (bytes bound with their length).
    void AddUser(const QString& dbName, qint64 id, const QString& user, const QByteArray& passwordBytes)
    {
        const QByteArray stored = CIFRACLAVE(passwordBytes, kCipherKey);
        sqlite3* db = OpenRaw(dbName);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "insert into usuarios (ID, NOMBRE, USUARIO, CLAVE) values (?, '', ?, ?)", -1, &stmt,
                           nullptr);
        const QByteArray userBytes = user.toUtf8();
        sqlite3_bind_int64(stmt, 1, id);
        sqlite3_bind_text(stmt, 2, userBytes.constData(), int(userBytes.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 3, stored.constData(), int(stored.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        // The statement must be finalized first, since sqlite3_close refuses a connection that
        // still has one.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }

    void Run(const QString& dbName, const QByteArray& sql) { RunSqlScript(Path(dbName), sql.constData()); }

private:
    // The caller owns the handle and has to close it.
    sqlite3* OpenRaw(const QString& dbName)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(Path(dbName).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        return db;
    }

    QTemporaryDir m_dir;
    QString m_oldCwd;
};

}  // namespace shelltest
