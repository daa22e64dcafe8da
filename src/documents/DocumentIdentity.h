#pragma once
// The identity of a captured document, carried by every road's captured value and read by its
// steps: its kind, series, folio, date and print template, as the window's identity row holds
// them. The series is trimmed and the folio read here, and "serie-folio" written here, for every
// road.
#include <QDate>
#include <QString>
#include <optional>

struct DocumentIdentity {
    QString typeName;      // display name of the kind ("Facturas", "Honorarios", "Pago", ...)
    QString series;        // series list text, as chosen
    QString folioText;     // folio edit text
    QDate date;            // invalid when the date edit is empty
    QString templateFile;  // print-template file name (relative to the template folder)

    QString Series() const { return series.trimmed(); }
    // nullopt: the folio text is no folio.
    std::optional<qint64> Folio() const;
};

// "A-125": the series and folio as every message and notice writes them (blanks around the
// series and a typed folio left out).
QString SerieFolio(const QString& series, qint64 folio);
QString SerieFolio(const QString& series, const QString& folioText);
