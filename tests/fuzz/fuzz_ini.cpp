// INI files (CFDI.ini): any file reads without failing; writing one value changes that entry
// alone, a value of several lines is refused and leaves the file as it was.
#include "FuzzSupport.h"

#include "platform/kit/IniFile.h"

#include <QFile>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using Sections = QList<QPair<QString, QList<QPair<QString, QString>>>>;

Sections everything(const IniFile& ini)
{
    Sections out;
    for (const QString& section : ini.Sections())
        out.append({section, ini.ReadSection(section)});
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Stream in(data, size);
    static const QString kSections[] = {QStringLiteral("Empresas"), QStringLiteral("Conexion"),
                                        QStringLiteral("DISENO"), QStringLiteral("Nueva")};
    static const QString kKeys[] = {QStringLiteral("Empresa1"), QStringLiteral("DataBase2"), QStringLiteral("Monitor"),
                                    QStringLiteral("Otra")};
    const std::uint8_t choice = in.byte();
    const QString section = kSections[choice & 3];
    const QString key = kKeys[(choice >> 2) & 3];
    const QString value = QString::fromUtf8(in.bytes());
    const QString path = fuzz::WriteScratch(QStringLiteral("CFDI.ini"), in.rest());

    IniFile ini(path);
    const Sections before = everything(ini);
    for (const auto& [name, entries] : before)
        for (const auto& [k, v] : entries)
            CHECK(ini.ReadString(name, k) == ini.ReadString(name, k));  // stable, and no failure
    const QByteArray bytes = fileBytes(path);

    if (!IniFile::IsOneLine(value)) {
        CHECK(!ini.WriteString(section, key, value));
        CHECK(fileBytes(path) == bytes);
        return 0;
    }
    if (!ini.WriteString(section, key, value))
        return 0;  // the file could not be written: nothing to compare
    CHECK(ini.ReadString(section, key) == value.trimmed());
    // Every other section reads as before.
    const Sections after = everything(ini);
    for (const auto& [name, entries] : before) {
        if (name.compare(section, Qt::CaseInsensitive) == 0)
            continue;
        bool found = false;
        for (const auto& [otherName, otherEntries] : after) {
            if (otherName == name && otherEntries == entries)
                found = true;
        }
        CHECK(found);
    }
    return 0;
}
