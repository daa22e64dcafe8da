#include "platform/kit/TMaskEdit.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QValidator>

#include "platform/kit/Picture.h"

namespace {

// Number of integer digit positions of a picture (the mask before its decimal point).
int IntegerPositions(const QString& picture)
{
    QString mask = picture;
    // Drops a prefix up to the first blank: "@E 999,999.99" leaves "999,999.99", which has 6
    // integer positions.
    if (mask.startsWith(u'@'))
        mask = mask.mid(mask.indexOf(u' ') + 1);
    const int point = mask.indexOf(u'.');
    int n = 0;
    for (QChar c : point < 0 ? mask : mask.left(point))
        if (c == u'9' || c == u'#')
            ++n;
    return n;
}

// Accepts what can become a number of the picture while it is typed.
class NumberValidator : public QValidator {
public:
    // decimals: false for a picture of whole numbers, where no decimal point can be typed.
    NumberValidator(int integerPositions, bool decimals, QObject* parent)
        : QValidator(parent), m_integerPositions(integerPositions), m_decimals(decimals)
    {}

    State validate(QString& input, int&) const override
    {
        int integerDigits = 0;
        bool point = false, digit = false;
        const QString text = input.trimmed();
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.isDigit()) {
                digit = true;
                if (!point && ++integerDigits > m_integerPositions && m_integerPositions > 0)
                    return Invalid;
            } else if (c == u'-' && i == 0) {
            } else if (c == u',' && !point) {
            } else if (c == u'.' && !point && m_decimals) {
                point = true;
            } else {
                return Invalid;
            }
        }
        return digit || text.isEmpty() ? Acceptable : Intermediate;
    }

private:
    int m_integerPositions;
    bool m_decimals;
};

QString InCase(const QString& text, LetterCase letterCase)
{
    return letterCase == LetterCase::Upper ? text.toUpper() : text.toLower();
}

// Replaces each typed key by the same key with its text in the case.
class LetterCaseKeys : public QObject {
public:
    LetterCaseKeys(LetterCase letterCase, QObject* parent) : QObject(parent), m_case(letterCase) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && !edit->isReadOnly() && key->matches(QKeySequence::Paste)) {
            // Pasted in the case, so that the paste too can be undone.
            edit->insert(InCase(QGuiApplication::clipboard()->text(), m_case));
            return true;
        }
        const QString text = key->text();
        const QString wanted = InCase(text, m_case);
        if (text.isEmpty() || wanted == text)
            return false;
        QKeyEvent converted(QEvent::KeyPress, key->key(), key->modifiers(), wanted, key->isAutoRepeat(),
                            ushort(key->count()));
        QCoreApplication::sendEvent(watched, &converted);
        return true;
    }

private:
    LetterCase m_case;
};

}  // namespace

void ForceLetterCase(QLineEdit* edit, LetterCase letterCase)
{
    edit->installEventFilter(new LetterCaseKeys(letterCase, edit));
    // What the key filter did not see (a paste from the context menu, a drop) is brought to the
    // case once it is in; only then is the undo history lost.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, letterCase](const QString& text) {
        const QString wanted = InCase(text, letterCase);
        if (wanted == text)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(wanted);
        edit->setCursorPosition(cursor);
    });
}

TMaskEdit::TMaskEdit(QWidget* parent, const QString& picture) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetPicture(picture);
    connect(this, &QLineEdit::editingFinished, this, &TMaskEdit::finishEdit);
}

void TMaskEdit::SetPicture(const QString& picture)
{
    m_picture = picture;
    delete validator();
    setValidator(
        new NumberValidator(IntegerPositions(picture), picture.isEmpty() || PictureDecimals(picture) > 0, this));
    SetValue(m_value);
}

Decimal TMaskEdit::Rounded(const Decimal& value) const
{
    return m_picture.isEmpty() ? value : value.round(PictureDecimals(m_picture));
}

QString TMaskEdit::DisplayText(const Decimal& value) const
{
    if (m_picture.isEmpty()) {
        QString text = value.toString(Decimal::kPlaces);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return text;
    }
    const QString text = FormatPicture(value, m_picture).trimmed();
    return m_shownDecimals < 0 ? text : ShownDecimals(text, m_shownDecimals);
}

void TMaskEdit::SetShownDecimals(int minimum)
{
    m_shownDecimals = minimum;
    SetValue(m_value);
}

Decimal TMaskEdit::Value() const
{
    bool ok = false;
    const Decimal typed = Decimal::fromString(text(), &ok);
    // Text that is not a number is the picture's overflow mark of a value set from outside.
    return Rounded(ok ? typed : m_value);
}

void TMaskEdit::SetValue(const Decimal& value)
{
    m_value = Rounded(value);
    setText(DisplayText(m_value));
}

void TMaskEdit::finishEdit()
{
    // Taken before SetValue overwrites it. With two decimals, 3.456 typed over 3.46 rounds back to
    // 3.46 and emits nothing.
    const Decimal before = m_value;
    SetValue(Value());
    if (m_value != before)
        emit valueEdited(m_value);
}
