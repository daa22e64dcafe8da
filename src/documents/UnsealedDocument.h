#pragma once
// The temporary file of a document captured but never sealed (RUTA_TMP, "A12_CD.tmp") as the
// register re-seals it: a CFDI 3.3 written as the engine would write it, without Sello,
// NoCertificado, Certificado and stamp. Reading it checks that it is whole and that it is the
// row's document; replaying it hands each of its parts to the engine through the same calls the
// capture windows make, so that the engine checks, seals and stamps it as any other document.
#include <QString>
#include <memory>

namespace pugi {
class xml_document;
}

namespace UnsealedDocument {

struct Reading {
    QString error;                            // why the file cannot be sealed; empty when it can
    std::shared_ptr<pugi::xml_document> xml;  // the document read
    QString currency;                         // Moneda
    QString exchangeRate;                     // TipoCambio ("1" when absent)
    bool ok() const { return error.isEmpty(); }
};

// Reads the text of the temporary file; refuses a text that is no CFDI 3.3, one already sealed
// or stamped, one of another series or folio, and one holding a part the engine cannot be given
// (naming it), so that nothing is dropped on the way.
Reading Read(const QByteArray& text, const QString& series, const QString& folio);

// Hands the document read to the engine document `handle` (header, related documents, issuer,
// receiver, concepts with their taxes, customs and property-tax numbers, taxes, local taxes and
// payments).
void Replay(int handle, const Reading& reading);

}  // namespace UnsealedDocument
