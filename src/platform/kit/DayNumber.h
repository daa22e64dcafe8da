#pragma once
// Dates as the company database stores them: the day number, that is the Julian Day Number
// minus 2415019 (day 0 = 1899-12-30). Only the data source converts between the two forms.
#include <QDate>

constexpr qint64 kDayNumberJdnOffset = 2415019;

int DateToDayNumber(QDate date);        // 0 for an invalid date
QDate DayNumberToDate(qint64 dayNumber);
