/*
 * Edits one value in a modal dialog whose control depends on the value's type. The type is reduced
 * to a kind once, and that kind selects the control, the way limits are compared and whether they
 * are checked. Each control supplies a read function, so the accept check and the final assignment
 * need not know which control is in use. Limits arrive packed in a list with the value and are
 * unpacked before anything else.
 */
#include "foundation/MsgEdit.h"

#include "platform/kit/Decimal.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TForm.h"
#include "platform/kit/TMaskEdit.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace {

enum class EditKind { Password, Text, Number, Date, Logical, Other };

// Password mode is tested before the type, so a value of a type that is otherwise refused, or no
// value, can still be edited there as text.
EditKind kindOf(const QVariant& value, bool password)
{
    if (password)
        return EditKind::Password;
    switch (ValueTypeLetter(value).unicode()) {
    case 'C':
        return EditKind::Text;
    case 'N':
        return EditKind::Number;
    case 'D':
        return EditKind::Date;
    case 'L':
        return EditKind::Logical;
    default:
        return EditKind::Other;
    }
}

// <0, 0, >0 as value is below, at or above the limit (both of the value's kind).
int compareToLimit(EditKind kind, const QVariant& value, const QVariant& limit)
{
    // Both sides are converted to the kind before comparing. Texts and passwords take the default
    // branch, which compares character by character and respects case: "10" is below "9".
    switch (kind) {
    case EditKind::Number: {
        const Decimal a = Decimal::fromVariant(value), b = Decimal::fromVariant(limit);
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    case EditKind::Date: {
        const QDate a = value.toDate(), b = limit.toDate();
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    default:
        return value.toString().compare(limit.toString());
    }
}

// Removes white space at the end, tabs included; leading and inner blanks stay.
QString withoutTrailingBlanks(QString text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    text.truncate(n);
    return text;
}

}  // namespace

QString MsgEditLimitText(const QVariant& limit)
{
    if (IsNumberValue(limit)) {
        // The split needs the decimal point in the text. 1500.50 becomes "1500" and "5" once the
        // closing zeros are gone, giving six blanks and "1500.5"; 1500 gives six blanks and "1500"
        // with no point. A whole part longer than ten characters is not cut.
        const QString plain = Decimal::fromVariant(limit).toString(Decimal::kPlaces);
        const qsizetype point = plain.indexOf(u'.');
        QString decimals = plain.mid(point + 1);
        while (decimals.endsWith(u'0'))
            decimals.chop(1);
        const QString whole = plain.left(point).rightJustified(10);
        return decimals.isEmpty() ? whole : whole + u'.' + decimals;
    }
    if (limit.typeId() == QMetaType::QDate)
        return limit.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return limit.toString();
}

bool MSGEDIT(QVariant& value)
{
    return MSGEDIT(QStringLiteral("Introduzca un valor"), kKitTitle, value);
}

bool MSGEDIT(const QString& prompt, const QString& title, QVariant& value, const QString& bitmap, bool password,
             bool acceptOnly, const QString& picture)
{
    QVariant lower, upper;
    // Must precede kindOf(), which would otherwise judge the list instead of the value in it. The
    // list is copied to parts because value is overwritten on the next line. A missing limit
    // becomes an invalid QVariant, which the check below takes as no limit.
    if (value.typeId() == QMetaType::QVariantList) {
        const QVariantList parts = value.toList();
        value = parts.value(0);
        lower = parts.value(1);
        upper = parts.value(2);
    }
    const EditKind kind = kindOf(value, password);
    if (kind == EditKind::Other) {
        MsgAlert(QStringLiteral("No se puede editar un valor de tipo ") + ValueTypeLetter(value));
        return false;
    }

    TForm form(nullptr, FormKind::Modal);
    form.setObjectName(QStringLiteral("MsgEdit"));
    form.setWindowTitle(title);
    form.setFixedSize(320, 150);
    auto* layout = new QVBoxLayout(&form);
    auto* row = new QHBoxLayout;
    layout->addLayout(row, 1);

    QWidget* input = nullptr;
    QLineEdit* selectable = nullptr;  // the text the limit messages select
    // Captures a control owned by the form, so it can be called as long as the form exists, also
    // after the window has closed.
    std::function<QVariant()> read;
    if (kind == EditKind::Logical) {
        auto* check = new QCheckBox(prompt, &form);
        check->setChecked(value.toBool());
        read = [check] { return QVariant(check->isChecked()); };
        input = check;
        row->addWidget(check);
    } else {
        auto* label = new QLabel(prompt, &form);
        label->setWordWrap(kind != EditKind::Date && kind != EditKind::Password);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        row->addWidget(label, 1);
        switch (kind) {
        case EditKind::Password: {
            auto* edit = new QLineEdit(value.isValid() ? value.toString() : QString(), &form);
            edit->setEchoMode(QLineEdit::Password);
            read = [edit] { return QVariant(edit->text()); };
            input = selectable = edit;
            break;
        }
        case EditKind::Text: {
            // The length limit counts the trailing blanks that the display drops: "ABC" followed
            // by three blanks shows as "ABC" and leaves room for six characters.
            const QString text = value.toString();
            auto* edit = new QLineEdit(&form);
            if (!text.isEmpty())
                edit->setMaxLength(int(text.size()));
            edit->setText(withoutTrailingBlanks(text));
            read = [edit] { return QVariant(edit->text()); };
            input = selectable = edit;
            break;
        }
        case EditKind::Number: {
            auto* edit = new TMaskEdit(&form, picture);
            edit->setAlignment(Qt::AlignRight);
            edit->SetValue(Decimal::fromVariant(value));
            read = [edit] { return QVariant::fromValue(edit->Value()); };
            input = selectable = edit;
            break;
        }
        default: {
            auto* edit = new TDateEdit(&form, true);
            edit->SetDate(value.toDate());
            read = [edit] { return QVariant(edit->Date()); };
            input = edit;
            selectable = edit->LineEdit();
            break;
        }
        }
        row->addWidget(input, 1);
    }
    input->setObjectName(QStringLiteral("value"));

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    if (!bitmap.isEmpty()) {
        auto* picture45 = new QLabel(&form);
        picture45->setObjectName(QStringLiteral("bitmap"));
        picture45->setFixedSize(45, 45);
        picture45->setPixmap(Bitmap(bitmap).pixmap(45, 45));
        buttons->addWidget(picture45);
    }
    buttons->addStretch(1);
    bool accepted = false;
    // Returning true accepts the value, false keeps the dialog open. The limits themselves are
    // allowed: with 1 and 10, both 1 and 10 pass, while 11 brings the upper message. A logical
    // value is not compared with limits.
    AddAcceptCancel(form, buttons, !acceptOnly, &accepted, [&] {
        if (kind == EditKind::Logical)
            return true;
        const QVariant edited = read();
        QString message;
        if (lower.isValid() && compareToLimit(kind, edited, lower) < 0)
            message = QStringLiteral("El límite inferior es ") + MsgEditLimitText(lower);
        else if (upper.isValid() && compareToLimit(kind, edited, upper) > 0)
            message = QStringLiteral("El límite superior es ") + MsgEditLimitText(upper);
        if (message.isEmpty())
            return true;
        MsgInfo(message, QStringLiteral("Valor incorrecto"));
        input->setFocus();
        // Null for the check box, which has no text to select.
        if (selectable)
            selectable->selectAll();
        return false;
    });
    // Together with the stretch before the buttons, this centres the lone accept button.
    if (acceptOnly)
        buttons->addStretch(1);

    input->setFocus();
    form.ShowModal();
    if (!accepted)
        return false;
    // The edited value is written back only here, so a cancelled dialog leaves value as it was
    // after unpacking. A text comes back as it stands in the field: trailing blanks removed for
    // display are not restored.
    value = read();
    return true;
}
