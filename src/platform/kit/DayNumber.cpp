#include "platform/kit/DayNumber.h"

int DateToDayNumber(QDate date)
{
    if (!date.isValid())
        return 0;
    return static_cast<int>(date.toJulianDay() - kDayNumberJdnOffset);
}

QDate DayNumberToDate(qint64 dayNumber)
{
    return QDate::fromJulianDay(dayNumber + kDayNumberJdnOffset);
}
