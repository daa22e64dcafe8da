#include "platform/kit/GridColumn.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "platform/kit/Decimal.h"
#include "platform/kit/Picture.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TMaskEdit.h"

namespace {

// A text edit with a button beside it, the editor of a CellEditor::TextButton cell. The view
// watches the editor it created, this composite, and the focus is in its edit: the edit's losing
// the focus and its Tab and Backtab are handed to the composite, where the view's filter sees
// them while the view holds the editor open, and nothing sees them once the view has closed it.
class TextButtonEditor : public QWidget {
public:
    explicit TextButtonEditor(QWidget* parent)
        : QWidget(parent), edit(new QLineEdit(this)), button(new QToolButton(this))
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(edit);
        layout->addWidget(button);
        button->setText(QStringLiteral("..."));
        button->setFocusPolicy(Qt::NoFocus);
        setFocusProxy(edit);
        edit->setFrame(false);
        edit->installEventFilter(this);
    }
    QLineEdit* edit;
    QToolButton* button;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object != edit)
            return false;
        if (event->type() == QEvent::FocusOut) {
            QFocusEvent copy(QEvent::FocusOut, static_cast<QFocusEvent*>(event)->reason());
            QCoreApplication::sendEvent(this, &copy);
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
                QCoreApplication::sendEvent(this, &copy);
                return true;
            }
        }
        return false;
    }
};

// Finds the line edit of either text editor. TextButtonEditor has no Q_OBJECT, hence the
// dynamic_cast. A null editor, or one that is not a line edit such as a drop-down, gives nullptr.
QLineEdit* TextOf(QWidget* editor)
{
    if (auto* composite = dynamic_cast<TextButtonEditor*>(editor))
        return composite->edit;
    return qobject_cast<QLineEdit*>(editor);
}

}  // namespace

// A bool is not a number here, nor is a string of digits. Decimal is tested under default because
// its type id is not a constant that a case label could use.
bool IsNumberValue(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return value.metaType() == QMetaType::fromType<Decimal>();
    }
}

// "###,###.##" is numeric; "@!" and an empty picture are not.
bool IsNumericPicture(const QString& picture)
{
    return !picture.isEmpty() && (picture.contains(u'9') || picture.contains(u'#'));
}

QString CellText(const QVariant& value, const QString& picture, int shownDecimals)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (IsNumericPicture(picture) && (IsNumberValue(value) || value.metaType().id() == QMetaType::QString)) {
        bool ok = false;
        const Decimal d = Decimal::fromVariant(value, &ok);
        if (ok) {
            const QString text = FormatPicture(d, picture).trimmed();
            return shownDecimals < 0 ? text : ShownDecimals(text, shownDecimals);
        }
    }
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toString();
    return value.toString();
}

Qt::Alignment CellAlignment(const GridColumn& column, const QVariant& value)
{
    // Alignment flags of zero mean that the column sets none.
    if (column.alignment)
        return column.alignment;
    // A numeric picture is enough, so empty cells of such a column are aligned like the filled
    // ones.
    if (IsNumberValue(value) || IsNumericPicture(column.picture))
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

CellDelegate::CellDelegate(std::function<const GridColumn*(int)> columnOf, QObject* parent)
    : QStyledItemDelegate(parent), m_columnOf(std::move(columnOf))
{}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridColumn* column = m_columnOf(index.column());
    QWidget* editor = nullptr;
    const CellEditor kind = column ? column->editor : CellEditor::Text;
    switch (kind) {
    case CellEditor::None:
        return nullptr;
    case CellEditor::Number:
        editor = new TMaskEdit(parent, column->picture);
        break;
    case CellEditor::PickList: {
        auto* list = new TComboBox(parent);  // its list as wide as its longest entry
        list->addItems(column->pickList);
        editor = list;
        break;
    }
    case CellEditor::TextButton: {
        auto* composite = new TextButtonEditor(parent);
        auto* self = const_cast<CellDelegate*>(this);
        const auto onButton = column->onButton;
        connect(composite->button, &QToolButton::clicked, self, [self, onButton] {
            // The button may open a picker window: the cell edit stays open meanwhile.
            self->m_inButton = true;
            if (onButton)
                onButton();
            self->m_inButton = false;
        });
        editor = composite;
        break;
    }
    case CellEditor::Text:
        if (!column)
            return m_open = QStyledItemDelegate::createEditor(parent, option, index);
        editor = new QLineEdit(parent);
        break;
    }
    if (QLineEdit* text = TextOf(editor); text && column && column->picture == u"@!")
        ForceLetterCase(text, LetterCase::Upper);
    m_open = editor;
    return editor;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (auto* number = qobject_cast<TMaskEdit*>(editor)) {
        number->SetValue(Decimal::fromVariant(value));
        number->selectAll();
    } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // A value the list does not hold stays the cell's value until another is chosen.
        int at = list->findText(value.toString());
        if (at < 0 && !value.toString().isEmpty()) {
            list->insertItem(0, value.toString());
            at = 0;
        }
        list->setCurrentIndex(at >= 0 ? at : (list->count() ? 0 : -1));
    } else if (QLineEdit* text = TextOf(editor)) {
        text->setText(value.toString());
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

// Tests the editor types in the same order as setEditorData; the two must stay in step. A number
// is stored as a Decimal whatever type the model held before.
void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* number = qobject_cast<TMaskEdit*>(editor))
        model->setData(index, QVariant::fromValue(number->Value()), Qt::EditRole);
    else if (auto* list = qobject_cast<QComboBox*>(editor))
        model->setData(index, list->currentText(), Qt::EditRole);
    else if (QLineEdit* text = TextOf(editor))
        model->setData(index, text->text(), Qt::EditRole);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

// Returns false when no editor is open or the open one has no line edit, as with a pick list.
bool CellDelegate::SetEditorText(const QString& text) const
{
    QLineEdit* edit = TextOf(m_open);
    if (!edit)
        return false;
    edit->setText(text);
    return true;
}

bool CellDelegate::eventFilter(QObject* object, QEvent* event)
{
    // While a cell's button runs (a picker window), its edit stays open.
    if (m_inButton && (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide))
        return false;
    return QStyledItemDelegate::eventFilter(object, event);
}
