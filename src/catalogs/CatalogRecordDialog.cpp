/*
 * Runs the steps the record dialogs share: initialization hands over to ConfiguraCampos, and
 * saving goes through WriteCatalogRow on the opener's query.
 */
#include "catalogs/CatalogRecordDialog.h"

#include "platform/kit/SQLQuery.h"

CatalogRecordDialog::CatalogRecordDialog(QWidget* opener, TSQLQuery* pageQuery)
    : TForm(opener, FormKind::Modal), m_query(pageQuery)
{}

void CatalogRecordDialog::OnInitialize()
{
    ConfiguraCampos();
}

bool CatalogRecordDialog::Editing() const
{
    return nAccion == 0 && m_query;
}

QVariant CatalogRecordDialog::Current(const QString& column) const
{
    return Editing() ? m_query->FieldGet(column) : QVariant();
}

void CatalogRecordDialog::SaveRecord(const ColumnValues& values)
{
    // A null query writes nothing and leaves the dialog open.
    if (m_query && WriteCatalogRow(*m_query, nAccion == 1, values))
        Close();
}

void CatalogRecordDialog::Salir()
{
    Close();
}
