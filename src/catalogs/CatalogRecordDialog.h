#pragma once
// What the record dialogs of the catalogue window share: the catalogue window creates one with
// the page's query, sets nAccion (1 add a row, 0 edit the current row) and shows it modally. The
// dialog copies the current row into its fields when editing (ConfiguraCampos), writes through
// the same query on "&Guardar", so that the page's grid shows the row at once, and closes; a
// save that is refused keeps the dialog open with what was typed. "&Salir" and the close box
// close it without writing.
#include "catalogs/CatalogRowWriter.h"
#include "platform/kit/TForm.h"

class TSQLQuery;

class CatalogRecordDialog : public TForm {
    Q_OBJECT
public:
    CatalogRecordDialog(QWidget* opener, TSQLQuery* pageQuery);

    int nAccion = 1;  // 1 add a row, 0 edit the current row

    void Salir();

protected:
    void OnInitialize() override;
    // Fills the lists and, when editing, copies the current row into the fields.
    virtual void ConfiguraCampos() = 0;

    TSQLQuery* PageQuery() const { return m_query; }
    // The current row's value of `column` when editing; nothing when adding.
    QVariant Current(const QString& column) const;
    bool Editing() const;
    // Writes `values` by the protocol; closes when the row was stored.
    void SaveRecord(const ColumnValues& values);

private:
    TSQLQuery* m_query;
};
