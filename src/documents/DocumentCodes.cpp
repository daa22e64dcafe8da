/*
 * Holds the table of document kinds with its two lookups and derives the keys and file names of a
 * document from series, folio and origin. File names pass through one chain: DocumentBaseName
 * joins the parts, FileNamePart escapes the result, and FilesOf puts it under the resolved
 * folders. Documents already on disk are found again by recomputing these names, so a change in
 * the format loses sight of them.
 */
#include "documents/DocumentCodes.h"

#include "catalogs/Folio.h"
#include "platform/kit/Paths.h"

#include <array>

namespace DocumentCodes {

namespace {

const std::array<DocumentKind, 6>& Kinds()
{
    // Each row is display name, type code, CFDI type and regime kind. The payment row differs in
    // the last: it takes the regime of "Facturas". The table is built on the first call and shared
    // afterwards.
    static const std::array<DocumentKind, 6> kinds{{
        {QStringLiteral("Facturas"), QStringLiteral("FAC"), QStringLiteral("I"), QStringLiteral("Facturas")},
        {QStringLiteral("Notas de Crédito"), QStringLiteral("NCD"), QStringLiteral("E"),
         QStringLiteral("Notas de Crédito")},
        {QStringLiteral("Notas de Cargo"), QStringLiteral("NCG"), QStringLiteral("I"),
         QStringLiteral("Notas de Cargo")},
        {QStringLiteral("Honorarios"), QStringLiteral("RHO"), QStringLiteral("I"), QStringLiteral("Honorarios")},
        {QStringLiteral("Arrendamiento"), QStringLiteral("RAR"), QStringLiteral("I"), QStringLiteral("Arrendamiento")},
        {QStringLiteral("Pago"), QStringLiteral("PAG"), QStringLiteral("P"), QStringLiteral("Facturas")},
    }};
    return kinds;
}

}  // namespace

std::optional<DocumentKind> KindByName(const QString& displayName)
{
    // The comparison is exact, accents and case included; the kind is returned as a copy.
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

// A stored value as part of a file name: every character a file name cannot carry (control
// characters, separators, the characters Windows reserves) and the escape character itself are
// written as %XX of their UTF-8 bytes, so that no value leaves its folder and two values never
// share a name.
QString FileNamePart(const QString& value)
{
    // The percent sign belongs to the set because it starts an escape: "A/" becomes "A%2F", and a
    // literal "A%2F" becomes "A%252F", so the two stay apart.
    static const QString kReserved = QStringLiteral("/\\:*?\"<>|%");
    QString part;
    for (const QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || kReserved.contains(c)) {
            // The characters escaped here are all ASCII, so each gives one byte and two hex
            // digits. Only the escape is put in capitals; the other letters of the value keep
            // their case.
            for (const char byte : QString(c).toUtf8())
                part += QStringLiteral("%%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper();
        } else {
            part += c;
        }
    }
    return part;
}

QString DocumentBaseName(const QString& series, qint64 folio, const QString& origin)
{
    // The joined text is escaped as a whole, so the origin is covered as well as the series.
    return FileNamePart(series.trimmed() + FolioText(folio) + QLatin1Char('_') + origin);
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
    // The extension is added to the full XML name, giving "A125_CD.xml.png".
    files.qr = files.xml + QStringLiteral(".png");
    files.pdf = ResolvePath(JoinPath(pdfDir, name + QStringLiteral(".pdf")));
    return files;
}

}  // namespace DocumentCodes
