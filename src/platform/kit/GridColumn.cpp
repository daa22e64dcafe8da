#include "platform/kit/GridColumn.h"

#include <QComboBox>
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

// A text edit with a button beside it, the editor of a CellEditor::TextButton cell.
class TextButtonEditor : public QWidget {
public:
    explicit TextButtonEditor(QWidget* parent) : QWidget(parent), edit(new QLineEdit(this)), button(new QToolButton(this))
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
    }
    QLineEdit* edit;
    QToolButton* button;
};

QLineEdit* TextOf(QWidget* editor)
{
    if (auto* composite = dynamic_cast<TextButtonEditor*>(editor))
        return composite->edit;
    return qobject_cast<QLineEdit*>(editor);
}

} // namespace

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
    if (column.alignment)
        return column.alignment;
    if (IsNumberValue(value) || IsNumericPicture(column.picture))
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

CellDelegate::CellDelegate(std::function<const GridColumn*(int)> columnOf, QObject* parent)
    : QStyledItemDelegate(parent), m_columnOf(std::move(columnOf))
{
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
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
        auto* list = new TComboBox(parent);    // its list as wide as its longest entry
        list->addItems(column->pickList);
        editor = list;
        break;
    }
    case CellEditor::TextButton: {
        auto* composite = new TextButtonEditor(parent);
        auto* self = const_cast<CellDelegate*>(this);
        composite->edit->installEventFilter(self);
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
        const int at = list->findText(value.toString());
        list->setCurrentIndex(at >= 0 ? at : (list->count() ? 0 : -1));
    } else if (QLineEdit* text = TextOf(editor)) {
        text->setText(value.toString());
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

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
    QObject* editor = object;
    // Keys and focus of the edit inside a TextButton editor count as the editor's own.
    if (auto* edit = qobject_cast<QLineEdit*>(object); edit && dynamic_cast<TextButtonEditor*>(edit->parentWidget()))
        editor = edit->parentWidget();
    if (m_inButton && (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide))
        return false;
    if (editor != object) {
        // An editor the view has closed is hidden before its edit loses the focus: it is no
        // longer the view's, and nothing more is committed from it.
        if (event->type() == QEvent::FocusOut)
            return static_cast<QWidget*>(editor)->isHidden() ? false : QStyledItemDelegate::eventFilter(editor, event);
        // Tab and Backtab end the composite's edit as they end any other, and the view moves to
        // the next cell; other keys go on to the edit, and from it to the composite.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                return QStyledItemDelegate::eventFilter(editor, event);
        }
        return false;
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}
