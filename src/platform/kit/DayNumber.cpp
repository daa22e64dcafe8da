#include "platform/kit/DayNumber.h"

#include <cmath>

int DateToDayNumber(QDate date)
{
    if (!date.isValid())
        return 0;
    return static_cast<int>(date.toJulianDay() - kDayNumberJdnOffset);
}

QDate DayNumberToDate(qint64 dayNumber)
{
    if (dayNumber < kFirstDayNumber || dayNumber > kLastDayNumber)
        return {};
    return QDate::fromJulianDay(dayNumber + kDayNumberJdnOffset);
}

QDate DayNumberValueToDate(double dayNumber)
{
    // Compared as doubles first: converting a double out of qint64's range is undefined.
    if (!(dayNumber >= double(kFirstDayNumber) && dayNumber < double(kLastDayNumber + 1)))
        return {};
    return DayNumberToDate(static_cast<qint64>(std::trunc(dayNumber)));
}
