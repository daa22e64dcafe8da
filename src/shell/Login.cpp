/*
 * Takes a login from the company list to a user id: names and paths are read from the settings
 * file, the chosen name becomes a position, the database at that position is opened and upgraded,
 * and the typed credentials are checked against it. The position ties these steps together, as it
 * indexes names and paths alike. Refusals are shown here, so a caller that gets nullptr or 0 needs
 * no message of its own.
 */
#include "shell/Login.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/IniFile.h"
#include "platform/kit/InstallationSettings.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/Paths.h"
#include "platform/kit/TextCodec.h"
#include "shell/AppData.h"
#include "shell/CompanySchema.h"
#include "shell/PasswordCipher.h"

#include <QFileInfo>

namespace {

const QString kDeniedTitle = QStringLiteral("Acceso Denegado...");

QStringList SectionValues(const IniFile& ini, const QString& section)
{
    QStringList values;
    for (const auto& entry : ini.ReadSection(section))
        values.append(entry.second);
    return values;
}

void Refuse(const QString& text)
{
    MsgStop(text, kDeniedTitle);
}

}  // namespace

QString CfdiIniPath()
{
    return ResolvePath(QStringLiteral(".\\CFDI.ini"));
}

CompanyList ReadCompanies(const QString& iniPath)
{
    const IniFile ini(iniPath);
    return {SectionValues(ini, QStringLiteral("Empresas")), SectionValues(ini, QStringLiteral("Conexion"))};
}

int CompanyPosition(const CompanyList& companies, const QString& name, int selected)
{
    // The picked entry counts only while its text still equals the field. With "Acme", "Beta",
    // "Acme", picking the third gives 2; typing "Acme" without a pick gives 0, and "ACME" also
    // gives 0 through the last loop.
    if (selected >= 0 && selected < companies.names.size() && companies.names.at(selected) == name)
        return selected;
    const int exact = companies.names.indexOf(name);
    if (exact >= 0)
        return exact;
    for (int i = 0; i < companies.names.size(); ++i) {
        if (companies.names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::unique_ptr<DataSource> OpenCompanyDatabase(const CompanyList& companies, int position)
{
    if (companies.names.isEmpty()) {
        Refuse(QStringLiteral("No hay empresas registradas en CFDI.ini."));
        return nullptr;
    }
    if (position < 0 || position >= companies.names.size()) {
        Refuse(QStringLiteral("Seleccione una empresa de la lista."));
        return nullptr;
    }
    // The path list can be shorter than the name list; a missing path and a blank one are refused
    // alike.
    const QString stored = position < companies.paths.size() ? companies.paths.at(position).trimmed() : QString();
    if (stored.isEmpty()) {
        Refuse(QStringLiteral("La empresa \"%1\" no tiene base de datos registrada en CFDI.ini.")
                   .arg(companies.names.at(position)));
        return nullptr;
    }
    const QString path = ResolvePath(stored);
    if (!QFileInfo(path).isFile()) {
        Refuse(QStringLiteral("No se encontró la base de datos de la empresa \"%1\":\r\n%2")
                   .arg(companies.names.at(position), path));
        return nullptr;
    }
    QString error;
    std::unique_ptr<DataSource> db = DataSource::Open(path, &error);
    // Only a database that opened is upgraded, and this happens before the caller receives it.
    if (!db)
        Refuse(QStringLiteral("No se pudo abrir la base de datos de la empresa \"%1\":\r\n%2\r\n%3")
                   .arg(companies.names.at(position), path, error));
    else
        UpgradeCompanyDatabase(*db);
    return db;
}

QByteArray StoredPasswordKey()
{
    return EncodeWindows1252(InstallationSettings::Value(QStringLiteral("cipher_key")));
}

// VerifyUser compares this result with the stored column inside its query, so trimming, code page
// and key must stay as they were when the password was stored.
QByteArray EncipherPassword(const QString& typed)
{
    return CIFRACLAVE(EncodeWindows1252(typed.trimmed()), StoredPasswordKey());
}

QString DecipherPassword(const QByteArray& stored)
{
    return DecodeWindows1252(DESCIFRACLAVE(stored, StoredPasswordKey()));
}

qint64 VerifyUser(DataSource& db, const QString& user, const QString& password)
{
    const QVariant count = db.QueryValue(QStringLiteral("select count(*) from usuarios"));
    // A failed count must not pass for an empty table, or a read error would lead into first-run
    // access.
    const bool tableRead = !db.LastFailed() && count.isValid();
    if (tableRead && count.toLongLong() == 0) {
        const QString firstUser = InstallationSettings::Value(QStringLiteral("first_run_user"));
        const QString firstPassword = InstallationSettings::Value(QStringLiteral("first_run_password"));
        if (firstUser.isEmpty() || firstPassword.isEmpty()) {
            Refuse(QStringLiteral("No hay usuarios registrados y el acceso inicial no está "
                                  "configurado en los ajustes de la instalación."));
            return 0;
        }
        // Both texts are compared untrimmed, unlike a registered user's password, which
        // EncipherPassword trims.
        if (user == firstUser && password == firstPassword)
            return AppData::FirstRunUserId;
        Refuse(QStringLiteral("Datos Incorrectos"));
        return 0;
    }
    if (!tableRead) {
        Refuse(QStringLiteral("Datos Incorrectos"));
        return 0;
    }
    // Asked only once users exist; first-run access works without the key.
    if (StoredPasswordKey().isEmpty()) {
        Refuse(QStringLiteral("La clave de cifrado de contraseñas no está configurada en los "
                              "ajustes de la instalación."));
        return 0;
    }
    // User names written by older installations are Windows-1252 bytes; newer ones are UTF-8.
    const QVariant id =
        db.QueryValue(QStringLiteral("select id from usuarios where (usuario = ? or usuario = ?) and clave = ?"),
                      {user, QVariant::fromValue(RawText{EncodeWindows1252(user)}),
                       QVariant::fromValue(RawText{EncipherPassword(password)})});
    // A wrong name, a wrong password and a failed query share one text, so the message does not
    // tell them apart.
    if (db.LastFailed() || !id.isValid()) {
        Refuse(QStringLiteral("Datos Incorrectos"));
        return 0;
    }
    return id.toLongLong();
}
