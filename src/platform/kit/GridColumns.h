#pragma once
// Grid columns built in one expression, for both grids:
//
//     grid->SetColumns({FieldColumn("Serie", "SERIE").ReadOnly(),
//                       FieldColumn("Folio por Asignar", "FOLIOSIGUIENTE"),
//                       FieldColumn("Tipo", "TIPO").Edit(CellEditor::PickList, {"A", "B"}).Width(60),
//                       FieldColumn("Por Defecto", "DEFECTO").ReadOnly().Hidden()});
//     array->SetColumns({CellColumn("Descripción").Width(300).Edit(CellEditor::Text).Picture("@!")});
//
// A data-grid column that is neither ReadOnly() nor given an editor is edited, when the grid
// allows editing, by the editor its values call for (TDBBrowse).
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/TDBBrowse.h"

#include <concepts>
#include <utility>

template <class Column>
class ColumnBuilder {
public:
    explicit ColumnBuilder(Column column) : m_column(std::move(column)) {}
    operator Column() const { return m_column; }

    ColumnBuilder& Width(int width)
    {
        m_column.width = width;
        return *this;
    }
    ColumnBuilder& Picture(const QString& picture)
    {
        m_column.picture = picture;
        return *this;
    }
    ColumnBuilder& Align(Qt::Alignment alignment)
    {
        m_column.alignment = alignment;
        return *this;
    }
    ColumnBuilder& HeaderAlign(Qt::Alignment alignment)
    {
        m_column.headerAlignment = alignment;
        return *this;
    }
    ColumnBuilder& ToolTip(const QString& toolTip)
    {
        m_column.toolTip = toolTip;
        return *this;
    }
    ColumnBuilder& Hidden(bool hidden = true)
    {
        m_column.visible = !hidden;
        return *this;
    }
    ColumnBuilder& OnButton(std::function<void()> run)
    {
        m_column.onButton = std::move(run);
        return *this;
    }
    // Edited with `editor` (a pick list offers `pickList`); CellEditor::None: never edited.
    ColumnBuilder& Edit(CellEditor editor, const QStringList& pickList = {})
    {
        m_column.editor = editor;
        m_column.pickList = pickList;
        if constexpr (std::same_as<Column, DBColumn>)
            m_column.readOnly = editor == CellEditor::None;
        return *this;
    }
    // Never edited in place, even while the grid allows editing.
    ColumnBuilder& ReadOnly() requires std::same_as<Column, DBColumn>
    {
        m_column.readOnly = true;
        m_column.editor = CellEditor::None;
        return *this;
    }
    ColumnBuilder& PostEdit(std::function<void(const QVariant&)> run) requires std::same_as<Column, ArrayColumn>
    {
        m_column.postEdit = std::move(run);
        return *this;
    }

private:
    Column m_column;
};

// A data-grid column showing field `field` of the grid's query under `header`.
inline ColumnBuilder<DBColumn> FieldColumn(const QString& header, const QString& field)
{
    DBColumn column;
    column.header = header;
    column.field = field;
    return ColumnBuilder<DBColumn>(std::move(column));
}

// An array-grid column under `header`, showing the row's element at its own position.
inline ColumnBuilder<ArrayColumn> CellColumn(const QString& header)
{
    ArrayColumn column;
    column.header = header;
    return ColumnBuilder<ArrayColumn>(std::move(column));
}
