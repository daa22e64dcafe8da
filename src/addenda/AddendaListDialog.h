#pragma once
// What the sections dialog and the RFC dialog of the addenda configuration share: the rows of
// one table for the addenda of the opener's selected page, in a grid edited in place; add
// appends a row holding only the addenda number and starts editing it, delete asks first.
#include "platform/kit/TForm.h"

#include <memory>

class TDBBrowse;
class TSQLQuery;

class AddendaListDialog : public TForm {
    Q_OBJECT
public:
    int nAdenda = 0;

    TDBBrowse* Grid() const { return m_grid; }
    TSQLQuery* Query() const { return m_query.get(); }

    void AgregaPartida();
    void EliminaPartida();
    void EditarPartida();
    void Salir();

protected:
    struct Texts {
        QString titlePrefix;  // "Secciones de "
        QString addTip, deleteTip, editTip;
        QString deleteQuestion;  // followed by the row's name
        QString nameField;       // the field that names a row
        QString note;            // shown in red under the grid; may be empty
        QString queryName;       // the name of the dialog's query ("oSQLDataSetSeccion")
    };
    AddendaListDialog(QWidget* opener, Texts texts);
    ~AddendaListDialog() override;

    virtual QString Sql() const = 0;
    virtual QList<struct DBColumn> Columns() const = 0;
    // After a cell of the grid was edited, with the value it now holds.
    virtual void CellEdited(int column, const QVariant& value) {}

    void CreateForm() override;
    void OnInitialize() override;

private:
    void CargaDatos();

    Texts m_texts;
    QString m_caption;
    std::unique_ptr<TSQLQuery> m_query;
    TDBBrowse* m_grid = nullptr;
};
