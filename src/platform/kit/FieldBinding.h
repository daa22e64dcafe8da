#pragma once
// Controls bound to a field of a query's current row. A bound control shows the field's value
// (of the edit buffer while the row is being edited), accepts input only while the query is in
// edit or append mode, and puts each value the user enters into the field (FieldPut) in the
// field's own type: text for line edits, memos and drop-down lists, the Decimal a masked edit
// shows for numbers, the date of a date edit, the state of a check box. Every control bound to
// the same query follows the same edit, whichever window it is in.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class TComboBox;
class TDateEdit;
class TMaskEdit;
class TSQLQuery;

class FieldBinding : public QObject {
    Q_OBJECT
public:
    // Each binding lives as long as its control.
    static FieldBinding* Bind(QLineEdit* edit, TSQLQuery* query, const QString& field);
    static FieldBinding* Bind(TMaskEdit* edit, TSQLQuery* query, const QString& field);
    static FieldBinding* Bind(TDateEdit* edit, TSQLQuery* query, const QString& field);
    static FieldBinding* Bind(QCheckBox* box, TSQLQuery* query, const QString& field);
    static FieldBinding* Bind(TComboBox* list, TSQLQuery* query, const QString& field);
    static FieldBinding* Bind(QPlainTextEdit* memo, TSQLQuery* query, const QString& field);

    // Shows the field again and sets whether the control takes input.
    void Refresh();

private:
    FieldBinding(QObject* control, TSQLQuery* query, const QString& field, std::function<void(const QVariant&)> show,
                 std::function<void(bool)> setWritable);
    // Puts a value the user entered into the field (ignored while the control is being filled
    // or the row is not being edited).
    void put(const QVariant& value);

    QPointer<TSQLQuery> m_query;
    QString m_field;
    std::function<void(const QVariant&)> m_show;
    std::function<void(bool)> m_setWritable;
    bool m_showing = false;
};
