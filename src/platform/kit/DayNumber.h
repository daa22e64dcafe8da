#pragma once
// Dates as the company database stores them: the day number, that is the Julian Day Number
// minus 2415019 (day 0 = 1899-12-30). Only the data source converts between the two forms.
#include <QDate>

constexpr qint64 kDayNumberJdnOffset = 2415019;
// The dates a stored day number may name: 0001-01-01 to 9999-12-31.
constexpr qint64 kFirstDayNumber = -693593;
constexpr qint64 kLastDayNumber = 2958465;

int DateToDayNumber(QDate date);  // 0 for an invalid date
// An invalid QDate for a day number outside kFirstDayNumber..kLastDayNumber.
QDate DayNumberToDate(qint64 dayNumber);
// A day number stored as a REAL: its whole part; NaN, an infinity or a number out of range gives
// an invalid QDate.
QDate DayNumberValueToDate(double dayNumber);
