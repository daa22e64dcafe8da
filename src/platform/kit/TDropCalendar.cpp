#include "platform/kit/TDropCalendar.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

TDropCalendar::TDropCalendar(QWidget* opener, const QDate& date, std::function<void(const QDate&)> chosen)
    : TForm(opener, FormKind::Plain), m_date(date), m_chosen(std::move(chosen))
{
}

void TDropCalendar::CreateForm()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setSelectedDate(m_date.isValid() ? m_date : QDate::currentDate());
    layout->addWidget(m_calendar);
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& day) {
        const auto chosen = m_chosen;
        Close();
        if (chosen)
            chosen(day);
    });
}

void TDropCalendar::DropUnder(QWidget* anchor)
{
    EnsureCreated();
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_DeleteOnClose);
    adjustSize();
    if (anchor)
        move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    show();
    m_calendar->setFocus();
}
