#pragma once
// TMaskEdit: a numeric edit with a picture ("##,###,###.##", "9,999,999.99", "@E 999,999.99",
// "##.######"). It shows its value formatted by the picture and gives back the value it shows:
// typed text is rounded to the picture's decimals (half away from zero) when the edit ends.
// Typing accepts digits, grouping commas, one decimal point and a leading minus sign; no more
// integer digits than the picture has positions for.
#include <QLineEdit>

#include "platform/kit/Decimal.h"

class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget* parent = nullptr, const QString& picture = {});

    void SetPicture(const QString& picture);
    QString Picture() const { return m_picture; }
    // Shows the value without the trailing zeros of its decimals beyond `minimum` (the value
    // keeps the picture's decimals): 1 -> "1.00" rather than "1.000000". -1: as the picture.
    void SetShownDecimals(int minimum);

    // The value shown, rounded to the picture.
    Decimal Value() const;
    void SetValue(const Decimal& value);

    // The picture's rounding of `value`, and its text as this edit shows it (no leading blanks).
    Decimal Rounded(const Decimal& value) const;
    QString DisplayText(const Decimal& value) const;

signals:
    // The user finished an edit that changed the value.
    void valueEdited(const Decimal& value);

private:
    void finishEdit();

    QString m_picture;
    Decimal m_value;
    int m_shownDecimals = -1;
};

// A text edit whose letters take one case (the "@!" picture of upper-case fields): typed letters
// come in already in that case, so the edit's undo history keeps every step ("Deshacer" undoes
// the last typing); pasted or dropped text is brought to the case as it comes in. Text set by the
// program is shown as it is.
enum class LetterCase { Upper, Lower };
void ForceLetterCase(QLineEdit* edit, LetterCase letterCase);
