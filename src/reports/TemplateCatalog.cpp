/*
 * Ties document kinds to their three-letter codes and their rows in plantillas, and settles which
 * template file name may be stored for them. Place resolves the templates folder, vets the typed
 * name, copies in a file picked elsewhere, then checks the result on disk. A caller reads ok
 * first, since error is filled when it is false.
 */
#include "reports/TemplateCatalog.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/Paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QStringList kNames = {QStringLiteral("Facturas"),       QStringLiteral("Notas de Crédito"),
                            QStringLiteral("Notas de Cargo"), QStringLiteral("Honorarios"),
                            QStringLiteral("Arrendamiento"),  QStringLiteral("Pago")};
// Paired with kNames by position: "Honorarios" is at index 3 there and RHO at index 3 here, so
// both lists must change together.
const QStringList kCodes = {QStringLiteral("FAC"), QStringLiteral("NCD"), QStringLiteral("NCG"),
                            QStringLiteral("RHO"), QStringLiteral("RAR"), QStringLiteral("PAG")};

// An unreadable file gives an empty array, which differs from the digest of a readable file, even
// an empty one.
QByteArray Digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

}  // namespace

QString TIPODOC(const QString& displayName)
{
    const qsizetype i = kNames.indexOf(displayName);
    return i < 0 ? QString() : kCodes.at(i);
}

namespace TemplateCatalog {

const QStringList& KindNames()
{
    return kNames;
}

QString ListSql()
{
    return QStringLiteral("select * from plantillas order by plantilla");
}

QPair<QString, QString> Defaults(DataSource& db, const QString& displayName)
{
    const QVariantList row = db.QueryRow(
        QStringLiteral("select PLANTILLA, PLANTILLA_PED from plantillas where NOMBREDOCUMENTO = ? and DEFECTO = 'S'"),
        {displayName});
    // value() past the end of a row gives an invalid QVariant, so an empty row becomes two empty
    // strings.
    return {row.value(0).toString().trimmed(), row.value(1).toString().trimmed()};
}

QString SamplePdf(const QString& typeCode)
{
    return QStringLiteral(".\\Plantillas\\") + typeCode.trimmed() + QStringLiteral(".pdf");
}

Placed Place(const QString& templatesFolder, const QString& chosenPath, const QString& typedName)
{
    Placed placed;
    const QString folder = ResolvePath(templatesFolder);
    const QString name = typedName.trimmed();
    // A blank name succeeds with an empty fileName, so ok alone doesn't mean a template was named.
    if (name.isEmpty()) {
        placed.ok = true;
        return placed;
    }
    if (name.contains(u'/') || name.contains(u'\\') || name == QLatin1String("..")) {
        placed.error = QStringLiteral("El nombre del formato no puede llevar carpeta: ") + name;
        return placed;
    }
    const QString target = QDir(folder).filePath(name);
    const QFileInfo chosen(chosenPath);
    // If the name was retyped after choosing, the chosen path is ignored and the typed name must
    // already exist in the folder.
    const bool fromDialog = !chosenPath.isEmpty() && chosen.fileName() == name;
    if (fromDialog && QFileInfo(chosen.absolutePath()) != QFileInfo(folder)) {
        // Identical content under the same name is accepted without copying.
        if (QFileInfo::exists(target) && Digest(target) != Digest(chosen.absoluteFilePath())) {
            placed.error = QStringLiteral("Ya existe otro formato ") + name +
                           QStringLiteral(" en la carpeta de plantillas; cambie el nombre del archivo.");
            return placed;
        }
        if (!QFileInfo::exists(target) && !QFile::copy(chosen.absoluteFilePath(), target)) {
            placed.error =
                QStringLiteral("No se pudo copiar el formato ") + name + QStringLiteral(" a la carpeta de plantillas.");
            return placed;
        }
    }
    if (!QFileInfo(target).isFile()) {
        placed.error = QStringLiteral("NO existe el formato ") + name + QStringLiteral(" en la carpeta de plantillas.");
        return placed;
    }
    placed.ok = true;
    placed.fileName = name;
    return placed;
}

}  // namespace TemplateCatalog
