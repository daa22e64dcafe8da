// The texts Qt writes itself are Spanish once the program has turned its language on: the
// calendar of a date field, the context menu of an edit, the file dialog and standard buttons.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

#include "platform/kit/SpanishLanguage.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TDropCalendar.h"
#include "platform/kit/TForm.h"

namespace {

// Collects the texts of all labels and buttons below root at any depth, labels first, so the order
// is not that on screen. Shortcut marks stay in; HasText() takes them out.
QStringList TextsOf(QWidget* root)
{
    QStringList texts;
    for (QLabel* l : root->findChildren<QLabel*>())
        texts << l->text();
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        texts << b->text();
    return texts;
}

// Compares whole texts, without the '&' that marks a shortcut letter and without outer blanks, so
// "&Abrir" counts as "Abrir". The loop copies each text because remove() changes it in place.
bool HasText(const QStringList& texts, const QString& wanted)
{
    for (QString t : texts) {
        if (t.remove(QLatin1Char('&')).trimmed() == wanted)
            return true;
    }
    return false;
}

class SpanishLanguage : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, since the language is set for the whole
    // program. The result is kept for the first test, which reports missing translations with a
    // hint; the others would just find English texts.
    static void SetUpTestSuite() { loaded = UseSpanishLanguage(); }
    static inline bool loaded = false;
};

TEST_F(SpanishLanguage, QtTranslationsAndTheMexicanLocaleAreInUse)
{
    ASSERT_TRUE(loaded) << "Qt's Spanish translations (qtbase_es.qm) are missing; scripts/setup installs them";
    EXPECT_EQ(QLocale().language(), QLocale::Spanish);
    EXPECT_EQ(QLocale().territory(), QLocale::Mexico);
    EXPECT_TRUE(UseSpanishLanguage()) << "a second call changes nothing";
}

TEST_F(SpanishLanguage, DateFieldCalendarNamesMonthsAndDaysInSpanish)
{
    TForm form(nullptr, FormKind::Plain);
    auto* date = new TDateEdit(&form);
    date->SetDate(QDate(2024, 12, 2));
    form.show();
    date->DropCalendar();
    TDropCalendar* drop = nullptr;
    // The drop-down calendar is a window of its own, so it is looked for among the top-level
    // widgets and not under the form. Only a visible one counts.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<TDropCalendar*>(w); c && c->isVisible())
            drop = c;
    ASSERT_TRUE(drop);
    QCalendarWidget* calendar = drop->Calendar();
    // These are the object names Qt gives to the inner parts of QCalendarWidget; there is no
    // public function that returns them.
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_TRUE(month);
    EXPECT_EQ(month->text().toLower(), QStringLiteral("diciembre"));
    // The row of day names: Monday is "lun." (or "lun") in Mexican Spanish.
    auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_TRUE(view);
    QStringList days;
    // Row 0 of the calendar's model holds the day names. All columns are gathered, so the check
    // doesn't depend on which day the week starts with.
    for (int c = 0; c < view->model()->columnCount(); ++c)
        days << view->model()->index(0, c).data().toString().toLower();
    EXPECT_TRUE(days.contains(QStringLiteral("lun.")) || days.contains(QStringLiteral("lun")))
        << days.join(u' ').toStdString();
    EXPECT_FALSE(days.contains(QStringLiteral("mon")));
    drop->Close();
}

TEST_F(SpanishLanguage, FileDialogAndContextMenuSpeakSpanish)
{
    QFileDialog dialog(nullptr, QStringLiteral("Seleccione un archivo"));
    // The system's own dialog has no Qt widgets to search and follows the system's language, so
    // Qt's dialog is asked for.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.show();
    const QStringList texts = TextsOf(&dialog);
    EXPECT_TRUE(HasText(texts, QStringLiteral("Ver en:"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(HasText(texts, QStringLiteral("Nombre de archivo:")))
        << "Mexico says archivo: " << texts.join(u'|').toStdString();
    // Leaving out the first letter catches both "Fichero" and "fichero", in the singular and the
    // plural.
    for (const QString& t : texts)
        EXPECT_FALSE(t.contains(QStringLiteral("ichero"))) << t.toStdString();
    EXPECT_TRUE(HasText(texts, QStringLiteral("Abrir"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(HasText(texts, QStringLiteral("Cancelar"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(HasText(texts, QStringLiteral("Look in:")));
    dialog.reject();

    QLineEdit edit;
    edit.setText(QStringLiteral("texto"));
    // createStandardContextMenu() hands the menu over to the caller, who has to delete it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList actions;
    // An action's text may carry its key after a tab, as in "&Copiar\tCtrl+C"; dropping the '&'
    // and keeping the part before the tab leaves "Copiar".
    for (QAction* a : menu->actions())
        actions << QString(a->text()).remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(actions.contains(QStringLiteral("Deshacer"))) << actions.join(u'|').toStdString();
    EXPECT_TRUE(actions.contains(QStringLiteral("Copiar")));
    EXPECT_TRUE(actions.contains(QStringLiteral("Pegar")));

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
}

TEST(MexicanWords, SpainsWordsTakeTheirMexicanForm)
{
    // The replacement keeps a capital and the plural, so "Ficheros" becomes "Archivos", and it
    // leaves the '&' and the placeholder %1 where they were. Text without the word comes back
    // unchanged.
    const struct {
        const char* spain;
        const char* mexico;
    } cases[] = {
        {"Nombre de &fichero:", "Nombre de &archivo:"},
        {"Ficheros de tipo:", "Archivos de tipo:"},
        {"El fichero %1 ya existe.", "El archivo %1 ya existe."},
        {"Carpeta", "Carpeta"},
        {"ficherosX", "ficherosX"},  // whole words only
    };
    for (const auto& c : cases)
        EXPECT_EQ(MexicanWords(QString::fromUtf8(c.spain)), QString::fromUtf8(c.mexico)) << c.spain;
}

}  // namespace
