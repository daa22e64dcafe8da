#include "platform/kit/TDateEdit.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "platform/kit/TDropCalendar.h"

namespace {
const QString kFormat = QStringLiteral("dd/MM/yyyy");
}

TDateEdit::TDateEdit(QWidget* parent, bool allowEmpty)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this)), m_allowEmpty(allowEmpty)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    m_edit->setInputMask(QStringLiteral("99/99/9999;_"));
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setArrowType(Qt::DownArrow);
    setFocusProxy(m_edit);
    setFocusPolicy(m_edit->focusPolicy());
    connect(m_edit, &QLineEdit::editingFinished, this, &TDateEdit::finishEdit);
    connect(m_button, &QToolButton::clicked, this, &TDateEdit::DropCalendar);
    if (!allowEmpty)
        SetDate(QDate::currentDate());
}

QDate TDateEdit::ParseDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), kFormat);
}

void TDateEdit::showDate(const QDate& date)
{
    if (date.isValid())
        m_edit->setText(date.toString(kFormat));
    else
        m_edit->clear();
}

void TDateEdit::SetDate(const QDate& date)
{
    if (!date.isValid() && !m_allowEmpty)
        return;
    m_date = date;
    showDate(date);
}

void TDateEdit::SetReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    m_button->setEnabled(!readOnly);
}

void TDateEdit::finishEdit()
{
    const QString typed = m_edit->text();
    const bool blank = std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); });
    QDate date = ParseDate(typed);
    if (!date.isValid() && !(blank && m_allowEmpty)) {
        showDate(m_date);  // not a date: the last one stays
        return;
    }
    if (date == m_date)
        return;
    m_date = date;
    emit dateEdited(m_date);
}

void TDateEdit::DropCalendar()
{
    // Disabling the button does not stop a direct call, so read-only is checked here too.
    if (m_edit->isReadOnly())
        return;
    auto* calendar = new TDropCalendar(this, m_date, [this](const QDate& day) {
        // Compared before SetDate, which overwrites m_date and would hide the change.
        const bool changed = day != m_date;
        SetDate(day);
        m_edit->setFocus(Qt::PopupFocusReason);
        if (changed)
            emit dateEdited(m_date);
    });
    calendar->DropUnder(m_edit);
}
