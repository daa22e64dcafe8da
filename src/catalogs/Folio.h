#pragma once
// A folio is a positive whole number of at most nine digits, written as plain decimal digits
// wherever it appears (file names, document keys, counters, messages).
#include <QString>
#include <QStringView>
#include <optional>

inline constexpr qint64 kMaxFolio = 999'999'999;

inline bool IsValidFolio(qint64 folio)
{
    return folio >= 1 && folio <= kMaxFolio;
}

// The folio typed or stored as text: blanks around it are ignored; anything but one to nine
// digits (after leading zeros) giving a number from 1 to kMaxFolio is no folio.
std::optional<qint64> FolioFromText(QStringView text);

// Plain digits, no blanks, no leading zeros, no grouping.
inline QString FolioText(qint64 folio)
{
    return QString::number(folio);
}
