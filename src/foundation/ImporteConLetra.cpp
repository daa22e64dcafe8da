#include "foundation/ImporteConLetra.h"

namespace {

constexpr qint64 kUnit = Decimal::kScale;  // one peso in micro-units
constexpr qint64 kThousand = 1000 * kUnit;
constexpr qint64 kMillion = 1000 * kThousand;
constexpr qint64 kLimit = 1000000 * kMillion;  // 10^12: out of range from here on

const char* const kUnits[30] = {"",
                                "UN ",
                                "DOS ",
                                "TRES ",
                                "CUATRO ",
                                "CINCO ",
                                "SEIS ",
                                "SIETE ",
                                "OCHO ",
                                "NUEVE ",
                                "DIEZ ",
                                "ONCE ",
                                "DOCE ",
                                "TRECE ",
                                "CATORCE ",
                                "QUINCE ",
                                "DIECISEIS ",
                                "DIECISIETE ",
                                "DIECIOCHO ",
                                "DIECINUEVE ",
                                "VEINTE ",
                                "VEINTIUN ",
                                "VEINTIDOS ",
                                "VEINTITRES ",
                                "VEINTICUATRO ",
                                "VEINTICINCO ",
                                "VEINTISEIS ",
                                "VEINTISIETE ",
                                "VEINTIOCHO ",
                                "VEINTINUEVE "};
const char* const kTens[10] = {"",           "DIEZ ",    "VEINTE ",  "TREINTA ", "CUARENTA ",
                               "CINCUENTA ", "SESENTA ", "SETENTA ", "OCHENTA ", "NOVENTA "};
const char* const kHundreds[10] = {"",
                                   "CIENTO ",
                                   "DOSCIENTOS ",
                                   "TRESCIENTOS ",
                                   "CUATROCIENTOS ",
                                   "QUINIENTOS ",
                                   "SEISCIENTOS ",
                                   "SETECIENTOS ",
                                   "OCHOCIENTOS ",
                                   "NOVECIENTOS "};

// Words of a whole count below 1,000,000 ("UN MIL DOSCIENTOS "), used for the millions.
QString countWords(qint64 count)
{
    QString words;
    if (count >= 1000)
        words = GENERAIMPORTE(count / 1000 * kUnit) + QStringLiteral("MIL ");
    return words + GENERAIMPORTE(count % 1000 * kUnit);
}

}  // namespace

QString GENERAIMPORTE(qint64 micros)
{
    if (micros <= 0 || micros >= kThousand)
        return {};
    const qint64 hundreds = micros / (100 * kUnit);
    qint64 below = micros - hundreds * 100 * kUnit;  // may carry a fraction
    QString words;
    if (hundreds == 1 && below / kUnit == 0)
        words += QStringLiteral("CIEN ");
    else if (hundreds > 0)
        words += QLatin1String(kHundreds[hundreds]);
    const qint64 tens = below / kUnit / 10;
    if (tens > 2) {
        words += QLatin1String(kTens[tens]);
        below -= tens * 10 * kUnit;
        if (below >= kUnit)
            words += QStringLiteral("Y ");
    }
    const qint64 units = below / kUnit;
    if (units >= 1 && units <= 29)
        words += QLatin1String(kUnits[units]);
    return words;
}

QString IMPORTECONLETRA(const Decimal& amount, const QString& currency)
{
    if (amount.isZero() || amount.isNegative() || amount.isOverflow() || amount.micros() >= kLimit - kUnit / 200)
        return {};
    const QChar letter = currency.isEmpty() ? QChar() : currency.at(0).toUpper();
    const QString cents = amount.round(2).toString(2).right(2);

    qint64 rest = amount.micros() + kUnit / 200;  // the amount plus 0.005
    const qint64 millions = rest / kMillion;
    rest -= millions * kMillion;
    const qint64 thousands = rest / kThousand;
    rest -= thousands * kThousand;

    QString tail;  // what follows the millions
    if (thousands > 0)
        tail = GENERAIMPORTE(thousands * kUnit) + QStringLiteral("MIL ");
    tail += GENERAIMPORTE(rest);

    QString words;
    if (millions > 0) {
        words = countWords(millions) + (millions == 1 ? QStringLiteral("MILLON ") : QStringLiteral("MILLONES "));
        if (tail.isEmpty())
            words += QStringLiteral("DE ");
        words += tail;
    } else if (tail.isEmpty()) {
        words = QStringLiteral(" CERO ");
    } else {
        words = tail;
    }

    if (letter == u'U')
        return u'(' + words + QStringLiteral("DOLARES ") + cents + QStringLiteral("/100 U.S.D.)");
    if (letter == u'E')
        return u'(' + words + QStringLiteral("EUROS   ") + cents + QStringLiteral("/100 E.D.)");
    return u'(' + words + QStringLiteral("PESOS ") + cents + QStringLiteral("/100 M.N.)");
}
