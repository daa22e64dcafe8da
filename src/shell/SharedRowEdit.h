#pragma once
// The one edit state of a shared open row (the parameters row, the issuer row). The state is
// the row's own (its dataset's edit mode), so every window that edits the same row through a
// SharedRowEdit shares one edit: an edit begun in one is saved or cancelled from any of them.
// Bound line edits show the row, accept typing only while the row is being edited, and put what
// is typed into the row's edit buffer.
#include "platform/kit/SQLQuery.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;

class SharedRowEdit : public QObject {
    Q_OBJECT
public:
    explicit SharedRowEdit(TSQLQuery* row, QObject* parent = nullptr);

    TSQLQuery* Row() const { return m_row; }
    bool IsEditing() const;

    void Bind(QLineEdit* edit, const QString& column);

    // Starts the edit when the row is browsing, saves it when it is being edited. False when
    // the edit could not start or the save failed; after a failed save the row stays in edit
    // mode with what was typed, so the user can correct it or leave with "&Salir".
    bool Toggle();
    bool Begin();
    bool Save();
    // Discards a pending edit (the row shows its stored values again).
    void CancelPending();
    // True while the row is in the edit that this object began (not one begun elsewhere).
    bool StartedHere() const { return m_startedHere && IsEditing(); }
    // Discards the pending edit only when this object began it: a window that closes leaves an
    // edit begun in another window to that window.
    void CancelIfStartedHere();

signals:
    void editingChanged(bool editing);

private:
    struct Binding {
        QPointer<QLineEdit> edit;
        QString column;
    };
    void refresh();

    QPointer<TSQLQuery> m_row;
    QList<Binding> m_bindings;
    bool m_lastEditing = false;
    bool m_startedHere = false;
};
