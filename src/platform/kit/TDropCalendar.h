#pragma once
// TDropCalendar: the calendar dropped under a date edit; a click on a day (or Enter on it) hands
// it back and closes the calendar; a click elsewhere closes it without a choice.
#include <QDate>
#include <functional>

#include "platform/kit/TForm.h"

class QCalendarWidget;

class TDropCalendar : public TForm {
    Q_OBJECT
public:
    TDropCalendar(QWidget* opener, const QDate& date, std::function<void(const QDate&)> chosen);
    // Shows the calendar as a pop-up under `anchor`.
    void DropUnder(QWidget* anchor);
    QCalendarWidget* Calendar() const { return m_calendar; }

protected:
    void CreateForm() override;

private:
    QCalendarWidget* m_calendar = nullptr;
    QDate m_date;
    std::function<void(const QDate&)> m_chosen;
};
