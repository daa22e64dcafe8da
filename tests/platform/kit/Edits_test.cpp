// Masked numeric edits, date edits and drop-down lists.
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/kit/FocusHandlers.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TDropCalendar.h"
#include "platform/kit/TMaskEdit.h"

namespace {

// Expected values are parsed from text, so no floating-point literal comes between the table and
// the comparison.
Decimal D(const char* text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

// Types `text` into the edit as a user does and ends the edit.
void typeAndFinish(QLineEdit* edit, const QString& text)
{
    // With everything selected, the first key replaces the old text instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // These edits are not shown and never lose the focus, so the signal that ends an edit is
    // emitted by hand. The conversion and rounding the tests look for are checked only after it.
    emit edit->editingFinished();
}

// `shown` is compared as text and `value` as a Decimal, so a case can show "0.00" and still give
// its value as "0".
struct MaskCase {
    const char* picture;
    const char* typed;
    const char* shown;
    const char* value;
};

// Typing a number and ending the edit must leave text and value in agreement. With two decimals in
// the picture, 1234.565 is shown as 1,234.57 and Value() gives 1234.57, not the 1234.565 that was
// typed.
TEST(TMaskEdit, GivesBackTheValueItShowsRoundedToItsPicture)
{
    // The cases cover halves on both sides of zero, commas typed by the user, a value that rounds
    // away to zero, and padding: "16" under six decimals is shown as 16.000000. The seven decimals
    // of 0.1600005 round up to 0.160001.
    const MaskCase cases[] = {
        {"##,###,###.##", "1234.565", "1,234.57", "1234.57"},
        {"##,###,###.##", "-1234.565", "-1,234.57", "-1234.57"},  // half away from zero
        {"##,###,###.##", "12,345,678.994", "12,345,678.99", "12345678.99"},
        {"9,999,999.99", "0.005", "0.01", "0.01"},
        {"9,999,999.99", "0.004", "0.00", "0"},
        {"@E 999,999.99", "999999.99", "999,999.99", "999999.99"},
        {"##.######", "0.1600005", "0.160001", "0.160001"},
        {"##.######", "16", "16.000000", "16"},
    };
    for (const MaskCase& c : cases) {
        // A new edit for each case keeps a value or text from carrying over to the next one.
        TMaskEdit edit(nullptr, QString::fromLatin1(c.picture));
        typeAndFinish(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << c.picture << " " << c.typed;
        EXPECT_EQ(edit.Value(), D(c.value)) << c.picture << " " << c.typed;
    }
}

// SetValue formats and rounds at once, without editingFinished. Overflow is treated differently
// from extra decimals: decimals are rounded in the value too, while a number too wide for the
// picture changes only what is shown.
TEST(TMaskEdit, ValueSetFromOutsideIsRoundedAndTooWideValueIsKept)
{
    TMaskEdit edit(nullptr, QStringLiteral("9,999,999.99"));
    edit.SetValue(D("2.345"));
    EXPECT_EQ(edit.text(), QStringLiteral("2.35"));
    EXPECT_EQ(edit.Value(), D("2.35"));

    // The picture has room for seven integer digits and this number has nine.
    edit.SetValue(D("123456789"));
    EXPECT_TRUE(edit.text().startsWith(u'*')) << "the picture marks the overflow";
    EXPECT_EQ(edit.Value(), D("123456789")) << "the value itself is not lost";
}

// Keys are filtered one at a time as they arrive, so a refused key does not stop the ones after
// it.
TEST(TMaskEdit, RefusesLettersAndMoreIntegerDigitsThanThePictureHolds)
{
    TMaskEdit edit(nullptr, QStringLiteral("##.######"));
    edit.clear();
    // The 1 is taken, the a refused, the 2 taken, the 3 refused as a third integer digit, and ".5"
    // still fits, which leaves 12.5.
    QTest::keyClicks(&edit, QStringLiteral("1a23.5"));
    EXPECT_EQ(edit.text(), QStringLiteral("12.5"));

    int edits = 0;
    // Counts the signal that reports a user's change, as opposed to the plain end of an edit.
    QObject::connect(&edit, &TMaskEdit::valueEdited, [&](const Decimal&) { ++edits; });
    emit edit.editingFinished();
    emit edit.editingFinished();  // nothing changed the second time
    EXPECT_EQ(edits, 1);
}

// Text that gives no date puts back the last accepted one, in the value and in the line edit
// alike, and is not reported as a change.
TEST(TDateEdit, TakesTypedDatesAndKeepsTheLastOneForOtherText)
{
    TDateEdit edit(nullptr);
    EXPECT_EQ(edit.Date(), QDate::currentDate()) << "a date that may not be empty starts today";
    QList<QDate> edited;
    // Collects every reported date, so the last check can tell that the two rejected inputs
    // reported nothing.
    QObject::connect(&edit, &TDateEdit::dateEdited, [&](const QDate& d) { edited << d; });

    // Eight digits are typed without separators as day, month and year. 2024 is a leap year, so 29
    // February is accepted, and the slashes appear in the text.
    typeAndFinish(edit.LineEdit(), QStringLiteral("29022024"));
    EXPECT_EQ(edit.Date(), QDate(2024, 2, 29));
    EXPECT_EQ(edit.LineEdit()->text(), QStringLiteral("29/02/2024"));

    typeAndFinish(edit.LineEdit(), QStringLiteral("31022023"));  // no such day
    EXPECT_EQ(edit.Date(), QDate(2024, 2, 29));
    EXPECT_EQ(edit.LineEdit()->text(), QStringLiteral("29/02/2024"));

    edit.LineEdit()->clear();  // emptied although it may not be
    emit edit.LineEdit()->editingFinished();
    EXPECT_EQ(edit.Date(), QDate(2024, 2, 29));
    // Three edits were ended but only the first changed the date, so one entry is expected.
    EXPECT_EQ(edited, QList<QDate>{QDate(2024, 2, 29)});
}

// The second constructor argument allows an empty date. Such an edit starts empty instead of with
// today, and clearing it by typing or through SetDate gives an invalid QDate.
TEST(TDateEdit, MayBeLeftEmptyWhereAllowed)
{
    TDateEdit edit(nullptr, true);
    EXPECT_FALSE(edit.Date().isValid());
    // A real date is set first; otherwise the edit would already be empty and clearing it would
    // show nothing.
    edit.SetDate(QDate(2019, 12, 31));
    edit.LineEdit()->clear();
    emit edit.LineEdit()->editingFinished();
    EXPECT_FALSE(edit.Date().isValid());

    edit.SetDate(QDate(2019, 12, 31));
    // A null QDate is the way for the program to empty the edit.
    edit.SetDate(QDate());
    EXPECT_FALSE(edit.Date().isValid());
}

// The calendar opens on the edit's date, passes a clicked day back and then goes away by itself,
// so callers must not hold on to its pointer.
TEST(TDateEdit, DroppedCalendarHandsBackTheClickedDay)
{
    TDateEdit edit(nullptr);
    edit.SetDate(QDate(2020, 5, 10));
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    edit.DropCalendar();
    // The calendar is looked up among the edit's child objects, so it has to stay parented
    // somewhere below the edit.
    auto* calendar = edit.findChild<TDropCalendar*>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->Calendar()->selectedDate(), QDate(2020, 5, 10));
    // A QPointer turns null when its object is destroyed, which a plain pointer could not show.
    QPointer<TDropCalendar> watched(calendar);
    // Emitting the signal avoids depending on where the calendar draws the 21st.
    emit calendar->Calendar()->clicked(QDate(2020, 5, 21));
    EXPECT_EQ(edit.Date(), QDate(2020, 5, 21));
    // The date is there as soon as the signal returns, but the deletion may wait for the event
    // loop, so this check keeps processing events until the pointer is null.
    QTRY_VERIFY(watched.isNull());
}

TEST(TComboBox, FillingSelectsTheFirstItem)
{
    TComboBox list(nullptr);
    list.SetItems({QStringLiteral("MXN Pesos"), QStringLiteral("USD Dólares")});
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(list.Text(), QStringLiteral("MXN Pesos"));
    // The selection is moved off the first item so that the refill has something to reset.
    list.setCurrentIndex(1);
    list.SetItems({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(list.Text(), QStringLiteral("A")) << "filling again selects the first item again";
    list.SetItems({});
    // An empty list has no current item, which Qt reports as index -1.
    EXPECT_EQ(list.currentIndex(), -1);
}

// The typed text is the value, even when it differs from an item only by its case.
TEST(TComboBox, EditableKindKeepsTheTypedText)
{
    SetEnterMovesFocus(false);  // Enter reaches the list itself
    TComboBox list(nullptr, true);
    // Both items begin with the letters typed below, so a completion or a match that ignores case
    // would show up as ABC or ABCD.
    list.SetItems({QStringLiteral("ABC"), QStringLiteral("ABCD")});
    EXPECT_EQ(list.Text(), QStringLiteral("ABC"));
    list.lineEdit()->clear();
    QTest::keyClicks(list.lineEdit(), QStringLiteral("abc"));
    // An editable QComboBox by default adds the typed text to its items on Return; the count of 2
    // at the end shows that this list does not.
    QTest::keyClick(list.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(list.Text(), QStringLiteral("abc"));
    // Typing goes on after Return at the end of the same text, so Return must neither clear nor
    // select it.
    QTest::keyClicks(list.lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(list.Text(), QStringLiteral("abcx"));
    EXPECT_EQ(list.count(), 2) << "typed text is not added to the items";
}

}  // namespace

namespace {

// Letters take the field's case as they are typed or pasted; typing keeps the undo history, so
// "Deshacer" undoes the last typing instead of being greyed out.
TEST(ForceLetterCase, TypedAndPastedLettersTakeTheCaseAndTypingCanBeUndone)
{
    // The accented case checks that Ñ and Ó-like letters outside ASCII change case too, and the
    // digits, the @ and the dot check that other characters pass unchanged.
    const struct {
        LetterCase letterCase;
        const char* typed;
        const char* shown;
    } cases[] = {
        {LetterCase::Upper, "gode561231gr8", "GODE561231GR8"},
        {LetterCase::Upper, "Peña ñu", "PEÑA ÑU"},
        {LetterCase::Lower, "Ana@Correo.MX", "ana@correo.mx"},
    };
    for (const auto& c : cases) {
        QLineEdit edit;
        ForceLetterCase(&edit, c.letterCase);
        edit.setText(QStringLiteral("Dado"));  // set by the program: shown as it is
        EXPECT_EQ(edit.text(), "Dado");
        // Without this the typed text would be added to "Dado".
        edit.clear();
        const QString typed = QString::fromUtf8(c.typed);
        bool ascii = true;
        for (QChar ch : typed)
            ascii = ascii && ch.unicode() < 128;
        if (!ascii) {  // QTest types ASCII only: the rest goes in as pasted
            // insert() goes in as an edit, unlike setText(), so the case rule applies to it.
            edit.insert(typed);
            EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown)) << c.typed;
            continue;
        }
        QTest::keyClicks(&edit, typed);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown)) << c.typed;
        // setText() clears a line edit's undo history, so changing the case by setting the whole
        // text again would leave nothing to undo here.
        EXPECT_TRUE(edit.isUndoAvailable()) << c.typed;
        edit.undo();
        EXPECT_NE(edit.text(), QString::fromUtf8(c.shown)) << "the last typing is undone: " << c.typed;
    }
}

// The drop-down list is as wide as its longest entry, within the screen, and cuts at the right
// only what the screen cannot hold.
TEST(TComboBox, ItsListIsAsWideAsItsLongestEntry)
{
    TComboBox box;
    box.SetItems({QStringLiteral("D01 Honorarios médicos, dentales y gastos hospitalarios."),
                  QStringLiteral("D02 Gastos médicos por incapacidad o discapacidad"),
                  QStringLiteral("G03 Gastos en general")});
    // The box is made only 120 wide, so a list that merely copied the width of its box would cut
    // the entries.
    box.resize(120, box.sizeHint().height());
    box.show();
    box.showPopup();
    QAbstractItemView* view = box.view();
    EXPECT_EQ(view->textElideMode(), Qt::ElideRight);
    // Entry 0 is the longest of the three. It is measured with the view's own font, since that is
    // the one the entries are drawn in.
    const int longest = view->fontMetrics().horizontalAdvance(box.itemText(0));
    EXPECT_GE(view->width(), longest) << "no entry is cut";
    EXPECT_LE(view->width(), box.screen()->availableGeometry().width());
    box.hidePopup();

    TComboBox huge;
    // Two thousand letters are wider than a screen, so here the screen's limit decides the width
    // and not the entry.
    huge.SetItems({QString(2000, QChar(u'X'))});
    huge.show();
    huge.showPopup();
    EXPECT_LE(huge.view()->width(), huge.screen()->availableGeometry().width()) << "never wider than the screen";
    huge.hidePopup();
}

}  // namespace
