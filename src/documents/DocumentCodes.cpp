#include "documents/DocumentCodes.h"

#include "catalogs/Folio.h"
#include "platform/kit/Paths.h"

#include <array>

namespace DocumentCodes {

namespace {

const std::array<DocumentKind, 6>& Kinds()
{
    static const std::array<DocumentKind, 6> kinds{{
        {QStringLiteral("Facturas"), QStringLiteral("FAC"), QStringLiteral("I"), QStringLiteral("Facturas")},
        {QStringLiteral("Notas de Crédito"), QStringLiteral("NCD"), QStringLiteral("E"), QStringLiteral("Notas de Crédito")},
        {QStringLiteral("Notas de Cargo"), QStringLiteral("NCG"), QStringLiteral("I"), QStringLiteral("Notas de Cargo")},
        {QStringLiteral("Honorarios"), QStringLiteral("RHO"), QStringLiteral("I"), QStringLiteral("Honorarios")},
        {QStringLiteral("Arrendamiento"), QStringLiteral("RAR"), QStringLiteral("I"), QStringLiteral("Arrendamiento")},
        {QStringLiteral("Pago"), QStringLiteral("PAG"), QStringLiteral("P"), QStringLiteral("Facturas")},
    }};
    return kinds;
}

}  // namespace

std::optional<DocumentKind> KindByName(const QString& displayName)
{
    for (const DocumentKind& kind : Kinds())
        if (kind.displayName == displayName)
            return kind;
    return std::nullopt;
}

std::optional<DocumentKind> KindByCode(const QString& typeCode)
{
    for (const DocumentKind& kind : Kinds())
        if (kind.typeCode == typeCode)
            return kind;
    return std::nullopt;
}

QString AdditionalDataKey(const QString& series, qint64 folio, const QString& origin)
{
    return origin + series.trimmed() + FolioText(folio);
}

QString DocumentBaseName(const QString& series, qint64 folio, const QString& origin)
{
    return series.trimmed() + FolioText(folio) + QLatin1Char('_') + origin;
}

DocumentFiles FilesOf(const QString& xmlFolder, const QString& pdfFolder, const QString& series, qint64 folio,
                      const QString& origin, const QString& base)
{
    const QString name = DocumentBaseName(series, folio, origin);
    const QString xmlDir = ResolvePath(xmlFolder.trimmed(), base);
    const QString pdfDir = ResolvePath(pdfFolder.trimmed(), base);
    DocumentFiles files;
    files.xml = ResolvePath(JoinPath(xmlDir, name + QStringLiteral(".xml")));
    files.log = ResolvePath(JoinPath(xmlDir, name + QStringLiteral(".log")));
    files.qr = files.xml + QStringLiteral(".png");
    files.pdf = ResolvePath(JoinPath(pdfDir, name + QStringLiteral(".pdf")));
    return files;
}

}  // namespace DocumentCodes
