#pragma once
// The stamps of the stamping account: how many were bought (the parameters' NUM_TIMBRES, a whole
// number of up to ten digits), how many were used (every stamped document, cancelled ones
// included) and how many are left, which may be negative.
#include <QString>
#include <QVariant>
#include <optional>

class DataSource;

struct StampCount {
    qint64 bought = 0;
    qint64 used = 0;
    qint64 available() const { return bought - used; }
};

inline constexpr int kMaxBoughtDigits = 10;

// Rows of controlfacturas whose STATUS is 'P', of every document type; 0 when the count fails.
qint64 StampsUsed(DataSource& db);
// The stored bought count: a whole number; NULL, empty or unreadable reads as 0.
qint64 StampsBought(const QVariant& stored);
// A typed bought count: digits only, at most ten; empty text is 0; anything else nothing.
std::optional<qint64> BoughtFromText(const QString& text);
