// Controls bound to a shared row: read-only while browsing, typed values put into the row in
// their own types while editing, and every bound control following the one edit.
#include <QCheckBox>
#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/kit/Decimal.h"
#include "platform/kit/FieldBinding.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TMaskEdit.h"
#include "support/QtPrinters.h"
#include "support/ScratchDatabase.h"

namespace {

// Each test gets a new scratch table holding one row, and one control of each kind bound to a
// column of that row. Tests act on the controls and on `row`, then read the table through stored()
// to see what was really written.
class ParametersRow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on an
        // open, filled and bound row.
        ASSERT_TRUE(ds);
        // The values follow the column order of the CREATE TABLE text below; the two must be
        // changed together.
        ASSERT_TRUE(ds->Execute(
            QStringLiteral("INSERT INTO parametros VALUES (?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("Demo"), 16.0, QDate(2020, 1, 1), false, QStringLiteral("MXN"), QStringLiteral("uno")}));
        row = std::make_unique<TSQLQuery>(ds.get(), QStringLiteral("select * from parametros"));
        ASSERT_TRUE(row->Open());
        // The list is filled before it is bound, so that the row's MXN is found among the items
        // and not taken for a value outside the list.
        moneda.SetItems({QStringLiteral("MXN"), QStringLiteral("USD")});
        FieldBinding::Bind(&nombre, row.get(), QStringLiteral("NOMBRE"));
        FieldBinding::Bind(&iva, row.get(), QStringLiteral("IVA"));
        FieldBinding::Bind(&inicio, row.get(), QStringLiteral("INICIO"));
        FieldBinding::Bind(&activo, row.get(), QStringLiteral("ACTIVO"));
        FieldBinding::Bind(&moneda, row.get(), QStringLiteral("MONEDA"));
        FieldBinding::Bind(&notas, row.get(), QStringLiteral("NOTAS"));
    }

    // Reads the table with a query of its own instead of going through `row`, so values still
    // being edited are not mistaken for saved ones. The name is placed in the SQL text as it is,
    // so it must be a column name.
    QVariant stored(const char* field) const
    {
        return ds->QueryValue(QStringLiteral("select %1 from parametros").arg(QLatin1String(field)));
    }

    ScriptedAnswerer answerer;
    // Members are destroyed in reverse order: the controls first, then `row`, then the database
    // that `row` was given a pointer to. Keep this order of declaration.
    ScratchDatabase ds{"CREATE TABLE parametros (NOMBRE TEXT, IVA NUMERIC, INICIO DATE, ACTIVO LOGICAL,"
                       " MONEDA TEXT, NOTAS TEXT)"};
    std::unique_ptr<TSQLQuery> row;
    QLineEdit nombre;
    TMaskEdit iva{nullptr, QStringLiteral("##.##")};
    TDateEdit inicio;
    QCheckBox activo;
    TComboBox moneda;
    QPlainTextEdit notas;
};

// Opening and binding are enough to fill the controls. Until Edit() is called they show the row
// but accept no change.
TEST_F(ParametersRow, BrowsingShowsTheRowAndTakesNoTyping)
{
    EXPECT_EQ(nombre.text(), QStringLiteral("Demo"));
    EXPECT_EQ(iva.text(), QStringLiteral("16.00"));
    EXPECT_EQ(inicio.Date(), QDate(2020, 1, 1));
    EXPECT_FALSE(activo.isChecked());
    EXPECT_EQ(moneda.Text(), QStringLiteral("MXN"));
    EXPECT_EQ(notas.toPlainText(), QStringLiteral("uno"));

    QTest::keyClicks(&nombre, QStringLiteral("X"));
    EXPECT_EQ(nombre.text(), QStringLiteral("Demo"));
    EXPECT_TRUE(iva.isReadOnly());
    EXPECT_TRUE(inicio.LineEdit()->isReadOnly());
    // Qt's check boxes and drop-down lists have no read-only state, so these two are disabled,
    // while the text controls become read-only and stay enabled.
    EXPECT_FALSE(activo.isEnabled());
    EXPECT_FALSE(moneda.isEnabled());
    EXPECT_TRUE(notas.isReadOnly());
}

// Edit() unlocks the controls, each one is changed in its own way, and Update() writes the row and
// locks them again.
TEST_F(ParametersRow, EditedValuesGoIntoTheRowInTheirOwnTypes)
{
    ASSERT_TRUE(row->Edit());
    EXPECT_FALSE(nombre.isReadOnly());
    nombre.selectAll();
    QTest::keyClicks(&nombre, QStringLiteral("Empresa"));
    iva.selectAll();
    QTest::keyClicks(&iva, QStringLiteral("8.005"));
    // The masked edit and the date edit turn their text into a value when the edit ends, so both
    // need this signal before Update().
    emit iva.editingFinished();
    inicio.LineEdit()->selectAll();
    QTest::keyClicks(inicio.LineEdit(), QStringLiteral("15062021"));
    emit inicio.LineEdit()->editingFinished();
    activo.setChecked(true);
    moneda.setCurrentIndex(1);
    notas.setPlainText(QStringLiteral("dos"));
    ASSERT_TRUE(row->Update());

    EXPECT_EQ(stored("NOMBRE").toString(), QStringLiteral("Empresa"));
    // Comparing as Decimal makes the check independent of the type the database returns for the
    // number. The typed 8.005 was rounded to 8.01 by the two decimals of the picture.
    EXPECT_EQ(Decimal::fromVariant(stored("IVA")), Decimal::fromString(u"8.01")) << "the value the edit shows";
    EXPECT_EQ(stored("INICIO").toDate(), QDate(2021, 6, 15));
    EXPECT_TRUE(stored("ACTIVO").toBool());
    EXPECT_EQ(stored("MONEDA").toString(), QStringLiteral("USD"));
    EXPECT_EQ(stored("NOTAS").toString(), QStringLiteral("dos"));
    EXPECT_TRUE(nombre.isReadOnly()) << "saved: browsing again";
}

// A bound list shows a stored value that it does not offer as an extra, marked entry. The entry
// lasts as long as the row holds that value, and it is not counted among the list's own items.
TEST_F(ParametersRow, AStoredValueOutsideTheListShowsAsItIsUntilAnotherIsPicked)
{
    // The table is changed behind the row's back, and Requery() then brings the new value to the
    // bound controls.
    ASSERT_TRUE(ds->Execute(QStringLiteral("update parametros set MONEDA = 'EUR'")));
    ASSERT_TRUE(row->Requery());
    EXPECT_EQ(moneda.Text(), QStringLiteral("EUR")) << "never the first item for a value it does not hold";
    EXPECT_TRUE(moneda.ShowsValueOutsideList());
    EXPECT_EQ(moneda.itemData(moneda.currentIndex(), Qt::ToolTipRole).toString(),
              QStringLiteral("Valor guardado que no está en la lista"));
    EXPECT_TRUE(moneda.itemData(moneda.currentIndex(), Qt::FontRole).value<QFont>().italic());
    // Items() leaves the extra entry out, although it is the current one at this moment.
    EXPECT_EQ(moneda.Items(), QStringList({"MXN", "USD"}));

    // Editing and saving without touching it keeps the stored value.
    ASSERT_TRUE(row->Edit());
    // Another field is changed so that there is something to save while the list is left alone.
    nombre.selectAll();
    QTest::keyClicks(&nombre, QStringLiteral("Otra"));
    ASSERT_TRUE(row->Update());
    EXPECT_EQ(stored("MONEDA").toString(), QStringLiteral("EUR"));

    // Picking an item stores it and the extra entry goes.
    ASSERT_TRUE(row->Edit());
    // Index 1 is still USD with the extra entry present, so that entry must not be put in front of
    // the items.
    moneda.setCurrentIndex(1);
    ASSERT_TRUE(row->Update());
    EXPECT_EQ(stored("MONEDA").toString(), QStringLiteral("USD"));
    EXPECT_FALSE(moneda.ShowsValueOutsideList());
    EXPECT_EQ(moneda.count(), 2);
}

// Edit and Cancel belong to the row and not to a control, so every control bound to it is
// unlocked, locked and refilled together.
TEST_F(ParametersRow, CancelShowsTheStoredValuesAgainInEveryBoundControl)
{
    // Being local to the test, this control is destroyed before the fixture's row.
    QLineEdit otherWindowsNombre;
    FieldBinding::Bind(&otherWindowsNombre, row.get(), QStringLiteral("NOMBRE"));
    ASSERT_TRUE(row->Edit());
    EXPECT_FALSE(otherWindowsNombre.isReadOnly()) << "one edit for every window over the row";
    nombre.selectAll();
    QTest::keyClicks(&nombre, QStringLiteral("Otra"));
    row->Cancel();
    EXPECT_EQ(nombre.text(), QStringLiteral("Demo"));
    EXPECT_TRUE(otherWindowsNombre.isReadOnly());
    // The typed text never reached the table, because only Update() writes it.
    EXPECT_EQ(stored("NOMBRE").toString(), QStringLiteral("Demo"));
}

}  // namespace
