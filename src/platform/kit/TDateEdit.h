#pragma once
// TDateEdit: a date typed as dd/mm/yyyy, with a button that drops a calendar (TDropCalendar).
// An edit that allows it may be left empty (Date() is then an invalid QDate); a typed text that
// is not a date is not kept: the edit goes back to its last date when the edit ends.
#include <QDate>
#include <QWidget>

class QLineEdit;
class QToolButton;

class TDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr, bool allowEmpty = false);

    QDate Date() const { return m_date; }
    // An invalid date empties the edit when it may be empty; otherwise it is ignored.
    void SetDate(const QDate& date);
    void SetAllowEmpty(bool allow) { m_allowEmpty = allow; }
    bool AllowEmpty() const { return m_allowEmpty; }
    void SetReadOnly(bool readOnly);

    QLineEdit* LineEdit() const { return m_edit; }
    QToolButton* CalendarButton() const { return m_button; }
    // Opens the drop-down calendar under the edit.
    void DropCalendar();

    // The date of a text typed as dd/mm/yyyy (invalid when it is none).
    static QDate ParseDate(const QString& text);

signals:
    // The user changed the date (typing or the calendar).
    void dateEdited(const QDate& date);

private:
    void finishEdit();
    void showDate(const QDate& date);

    QLineEdit* m_edit;
    QToolButton* m_button;
    QDate m_date;
    bool m_allowEmpty;
};
