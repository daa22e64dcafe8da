/*
 * Keeps line edits in step with one dataset row and drives that row's edit mode. The dataset's
 * signals and the edit actions lead to refresh, which reloads the texts, sets the read-only state
 * and announces a change of mode; typing goes the other way, through FieldPut.
 */
#include "shell/SharedRowEdit.h"

#include "platform/kit/SQLQuery.h"

#include <QLineEdit>

SharedRowEdit::SharedRowEdit(TSQLQuery* row, QObject* parent) : QObject(parent), m_row(row)
{
    if (!m_row)
        return;
    m_lastEditing = m_row->InEditMode();
    connect(m_row, &TSQLQuery::stateChanged, this, &SharedRowEdit::refresh);
    connect(m_row, &TSQLQuery::dataChanged, this, &SharedRowEdit::refresh);
    connect(m_row, &TSQLQuery::rowChanged, this, &SharedRowEdit::refresh);
}

bool SharedRowEdit::IsEditing() const
{
    return m_row && m_row->InEditMode();
}

void SharedRowEdit::Bind(QLineEdit* edit, const QString& column)
{
    m_bindings.append({edit, column});
    // textEdited is emitted for user typing but not for setText, so the texts that refresh sets
    // are not written back to the row.
    connect(edit, &QLineEdit::textEdited, this, [this, column](const QString& text) {
        if (IsEditing())
            m_row->FieldPut(column, text);
    });
    refresh();
}

bool SharedRowEdit::Toggle()
{
    return IsEditing() ? Save() : Begin();
}

bool SharedRowEdit::Begin()
{
    if (!m_row || m_row->RecordCount() == 0)
        return false;
    const bool wasEditing = IsEditing();
    const bool ok = wasEditing || m_row->Edit();
    if (ok && !wasEditing)
        m_startedHere = true;
    refresh();
    return ok;
}

bool SharedRowEdit::Save()
{
    if (!IsEditing())
        return true;
    const bool ok = m_row->Update();
    refresh();
    return ok;
}

void SharedRowEdit::CancelPending()
{
    if (IsEditing())
        m_row->Cancel();
    refresh();
}

void SharedRowEdit::CancelIfStartedHere()
{
    if (StartedHere())
        CancelPending();
}

void SharedRowEdit::refresh()
{
    const bool editing = IsEditing();
    // Ownership ends with the edit, however it ended, so a later edit begun elsewhere is not taken
    // for this object's.
    if (!editing)
        m_startedHere = false;
    for (const Binding& b : std::as_const(m_bindings)) {
        if (!b.edit)
            continue;
        const QString value = m_row ? m_row->FieldGet(b.column).toString() : QString();
        // setText moves the cursor to the end, so an unchanged text is left alone.
        if (b.edit->text() != value)
            b.edit->setText(value);
        b.edit->setReadOnly(!editing);
    }
    if (editing != m_lastEditing) {
        m_lastEditing = editing;
        emit editingChanged(editing);
    }
}
