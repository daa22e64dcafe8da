#pragma once
// What the two grids (TArrayBrowse, TDBBrowse) share about a column: its header, width,
// picture, alignment and how its cells are edited; and the cell delegate that shows values by
// the column's picture and builds the editors.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVariant>
#include <functional>

enum class CellEditor {
    None,        // not editable
    Text,        // a line edit; picture "@!" turns typed letters to capitals
    Number,      // a TMaskEdit with the column's picture; the value is a Decimal
    PickList,    // a drop-down list of `pickList`
    TextButton,  // a line edit with a button that runs `onButton`
};

struct GridColumn {
    QString header;                // "\n" separates the lines of a header of two lines
    int width = 0;                 // 0: as wide as its contents
    QString picture;               // numbers: "###,###.##" etc.; text: "@!" or empty
    Qt::Alignment alignment = {};  // empty: numbers right, anything else left
    bool visible = true;
    CellEditor editor = CellEditor::None;
    QStringList pickList;
    std::function<void()> onButton;
    QString toolTip;                     // shown over the header
    Qt::Alignment headerAlignment = {};  // empty: the view's default
    int shownDecimals = -1;              // numbers shown without trailing zeros beyond this many decimals
};

// The text a cell shows: numbers formatted by a numeric picture (no leading blanks), dates as
// dd/mm/yyyy, other values as text.
// shownDecimals >= 0: the trailing zeros of the decimals beyond that many are not shown.
QString CellText(const QVariant& value, const QString& picture, int shownDecimals = -1);
bool IsNumberValue(const QVariant& value);
bool IsNumericPicture(const QString& picture);
Qt::Alignment CellAlignment(const GridColumn& column, const QVariant& value);

// Builds and fills the editors of a grid's cells from its columns; `columnOf` gives the column
// of a model column (nullptr: the default editor).
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CellDelegate(std::function<const GridColumn*(int modelColumn)> columnOf, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The cell editor that is open, if any; SetEditorText replaces the text it holds.
    QWidget* OpenEditor() const { return m_open; }
    bool SetEditorText(const QString& text) const;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    std::function<const GridColumn*(int)> m_columnOf;
    mutable QPointer<QWidget> m_open;
    bool m_inButton = false;
};
