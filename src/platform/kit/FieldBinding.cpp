/*
 * Each Bind overload wraps one kind of control in two lambdas, one that shows a value and one that
 * sets writability, and the shared constructor and Refresh drive them. Query signals flow to
 * Refresh and on to the control; the control's own change signal flows back through put to
 * FieldPut. The m_showing flag separates the two directions, so filling a control is not taken for
 * user input.
 */
#include "platform/kit/FieldBinding.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/kit/Decimal.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TMaskEdit.h"

// Being a child of the control, the binding is deleted with it, so the lambdas can hold the raw
// control pointer.
FieldBinding::FieldBinding(QObject* control, TSQLQuery* query, const QString& field,
                           std::function<void(const QVariant&)> show, std::function<void(bool)> setWritable)
    : QObject(control), m_query(query), m_field(field), m_show(std::move(show)), m_setWritable(std::move(setWritable))
{
    connect(query, &TSQLQuery::stateChanged, this, &FieldBinding::Refresh);
    connect(query, &TSQLQuery::dataChanged, this, &FieldBinding::Refresh);
    connect(query, &TSQLQuery::rowChanged, this, &FieldBinding::Refresh);
    // The first fill cannot wait for a signal, since the query may already stand on a row.
    Refresh();
}

void FieldBinding::Refresh()
{
    // The QPointer turns null once the query is destroyed; the control then keeps its last value
    // and state.
    if (!m_query)
        return;
    m_showing = true;
    m_show(m_query->FieldGet(m_field));
    m_setWritable(m_query->InEditMode());
    m_showing = false;
}

void FieldBinding::put(const QVariant& value)
{
    if (m_showing || !m_query || !m_query->InEditMode())
        return;
    m_query->FieldPut(m_field, value);
}

FieldBinding* FieldBinding::Bind(QLineEdit* edit, TSQLQuery* query, const QString& field)
{
    auto* b = new FieldBinding(
        edit, query, field, [edit](const QVariant& v) { edit->setText(v.toString()); },
        [edit](bool writable) { edit->setReadOnly(!writable); });
    connect(edit, &QLineEdit::textEdited, b, [b](const QString& text) { b->put(text); });
    return b;
}

FieldBinding* FieldBinding::Bind(TMaskEdit* edit, TSQLQuery* query, const QString& field)
{
    // A null field gives zero here, so it shows the same as a stored 0.
    auto* b = new FieldBinding(
        edit, query, field, [edit](const QVariant& v) { edit->SetValue(Decimal::fromVariant(v)); },
        [edit](bool writable) { edit->setReadOnly(!writable); });
    connect(edit, &TMaskEdit::valueEdited, b, [b](const Decimal& d) { b->put(QVariant::fromValue(d)); });
    return b;
}

FieldBinding* FieldBinding::Bind(TDateEdit* edit, TSQLQuery* query, const QString& field)
{
    auto* b = new FieldBinding(
        edit, query, field, [edit](const QVariant& v) { edit->SetDate(v.toDate()); },
        [edit](bool writable) { edit->SetReadOnly(!writable); });
    connect(edit, &TDateEdit::dateEdited, b, [b](const QDate& d) { b->put(d); });
    return b;
}

FieldBinding* FieldBinding::Bind(QCheckBox* box, TSQLQuery* query, const QString& field)
{
    auto* b = new FieldBinding(
        box, query, field, [box](const QVariant& v) { box->setChecked(v.toBool()); },
        [box](bool writable) { box->setEnabled(writable); });
    // Unlike textEdited, toggled also fires on setChecked, so m_showing is what stops the echo.
    connect(box, &QCheckBox::toggled, b, [b](bool on) { b->put(on); });
    return b;
}

FieldBinding* FieldBinding::Bind(TComboBox* list, TSQLQuery* query, const QString& field)
{
    auto* b = new FieldBinding(
        list, query, field, [list](const QVariant& v) { list->SetText(v.toString()); },
        [list](bool writable) { list->setEnabled(writable); });
    connect(list, &QComboBox::currentTextChanged, b, [b](const QString& text) { b->put(text); });
    return b;
}

FieldBinding* FieldBinding::Bind(QPlainTextEdit* memo, TSQLQuery* query, const QString& field)
{
    auto* b = new FieldBinding(
        memo, query, field, [memo](const QVariant& v) { memo->setPlainText(v.toString()); },
        [memo](bool writable) { memo->setReadOnly(!writable); });
    // textChanged carries no text, so the whole memo is read and put at each change.
    connect(memo, &QPlainTextEdit::textChanged, b, [b, memo] { b->put(memo->toPlainText()); });
    return b;
}
