#include "platform/kit/TDropCalendar.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

TDropCalendar::TDropCalendar(QWidget* opener, const QDate& date, std::function<void(const QDate&)> chosen)
    : TForm(opener, FormKind::Plain), m_date(date), m_chosen(std::move(chosen))
{}

void TDropCalendar::CreateForm()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setSelectedDate(m_date.isValid() ? m_date : QDate::currentDate());
    layout->addWidget(m_calendar);
    // A click on a day, or Enter on the day reached with the keys, chooses it.
    const auto choose = [this](const QDate& day) {
        // The callback is copied and the pop-up closed first, so the receiver can take the focus
        // and needs nothing from this object.
        const auto chosen = m_chosen;
        Close();
        if (chosen)
            chosen(day);
    };
    connect(m_calendar, &QCalendarWidget::clicked, this, choose);
    connect(m_calendar, &QCalendarWidget::activated, this, choose);
}

void TDropCalendar::DropUnder(QWidget* anchor)
{
    // Must come first: CreateForm sets m_calendar and the layout that adjustSize measures.
    EnsureCreated();
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_DeleteOnClose);
    adjustSize();
    if (anchor)
        move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    show();
    m_calendar->setFocus();
}
