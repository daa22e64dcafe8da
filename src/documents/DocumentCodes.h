#pragma once
// The record every stamped document leaves: document kinds and their codes, the status values of
// "controlfacturas", the key of its additional data and the names of its files.
#include <QString>
#include <optional>

namespace DocumentCodes {

inline const QString kOriginDirect = QStringLiteral("CD");        // ORIGEN of every document made here
inline const QString kStatusProcessed = QStringLiteral("P");      // STATUS when appended
inline const QString kDocumentValid = QStringLiteral("VIGENTE");  // STATUS_DOCUMENTO when appended
inline const QString kDocumentCancelled = QStringLiteral("CANCELADO");
inline const QString kCommentsLabel = QStringLiteral("Observaciones");  // reserved datosadicionales label

struct DocumentKind {
    QString displayName;  // key of series, templates and regimes: "Facturas"
    QString typeCode;     // TIPODOCUMENTO: "FAC"
    QString cfdiType;     // TipoDeComprobante: "I", "E", "P"
    QString regimeKind;   // row of "regimen" used: payments use "Facturas"
};

// The kind with that display name (exact); nullopt for an unknown name.
std::optional<DocumentKind> KindByName(const QString& displayName);
// The kind with that type code (exact); nullopt for an unknown code.
std::optional<DocumentKind> KindByCode(const QString& typeCode);

// "CDA125": origin + series (trimmed) + folio in digits; the key of "datosadicionales".
QString AdditionalDataKey(const QString& series, qint64 folio, const QString& origin = kOriginDirect);

// A stored value as part of a file name: characters a file name cannot carry (control
// characters, separators, the characters Windows reserves) and "%" written as %XX of their UTF-8
// bytes, so that no value leaves its folder and two values never share a name.
QString FileNamePart(const QString& value);

// "A125_CD": the base name of a document's files. Characters a file name cannot carry are
// written as %XX ("../x" gives "..%2Fx125_CD"), so the files stay in their folders.
QString DocumentBaseName(const QString& series, qint64 folio, const QString& origin = kOriginDirect);

// The files of one document, as native absolute paths.
struct DocumentFiles {
    QString xml;  // <xml folder>/A125_CD.xml
    QString log;  // <xml folder>/A125_CD.log
    QString qr;   // <xml folder>/A125_CD.xml.png
    QString pdf;  // <pdf folder>/A125_CD.pdf
};

// The files of series + folio, from the stored folders (RUTA_XML, RUTA_PDF; trimmed and resolved
// against the working folder, or against base when given).
DocumentFiles FilesOf(const QString& xmlFolder, const QString& pdfFolder, const QString& series, qint64 folio,
                      const QString& origin = kOriginDirect, const QString& base = QString());

}  // namespace DocumentCodes
