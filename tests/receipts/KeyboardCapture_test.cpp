// The fee and the lease receipt windows as a user types a line through the article picker with
// the keyboard: the keys stay in the grid, nothing outside it changes, the totals follow the
// picked line, Qt's item views write nothing; leaving with the typed line asks first; a key
// outside the catalogue list is never replaced by passing its cell. The lease quantity takes no
// decimals.
#include "ReceiptWindowTest.h"

#include "capture/KeyboardLine.h"
#include "receipts/TFCapturaArre.h"
#include "receipts/TFCapturaHono.h"

namespace {

template <class W>
class KeyboardCaptureTest : public ReceiptWindowTest<W> {};

using Windows = ::testing::Types<TFCapturaHono, TFCapturaArre>;
TYPED_TEST_SUITE(KeyboardCaptureTest, Windows);

TYPED_TEST(KeyboardCaptureTest, KeysOfALineThroughThePickerStayInTheGrid)
{
    using E = TypeParam;
    TypeParam* w = this->Open();
    this->FillDocument(w->Serie()->Items().value(0), w->Formato()->Items().value(0));
    ItemViewMessages messages;
    // The totals follow the lines, and the memo shows the current line's description.
    QList<QWidget*> totals{w->Concepto()};
    for (const char* name : {"Suma", "IVA", "Subtotal", "RetIVA", "RetISR", "Total"})
        totals << w->Importe(QString::fromLatin1(name));
    this->Click(w->Boton(QStringLiteral("agregar")));
    const QMap<QString, QString> before = FieldsOutside(w, w->Partidas(), totals);
    KeyLineThroughPicker(w->Partidas(), E::kCantidad - E::kCodigo, QStringLiteral("7"), [this] { this->Activate(); });
    EXPECT_TRUE(FocusInside(w->Partidas())) << this->Focused().toStdString();
    EXPECT_EQ(w->Partidas()->Cell(0, E::kCantidad).template value<Decimal>(), Decimal(7));
    const Decimal amount = w->Partidas()->Cell(0, E::kImporte).template value<Decimal>();
    EXPECT_GT(amount, Decimal());
    EXPECT_EQ(w->Importe(QStringLiteral("Suma"))->Value(), amount.round(2)) << "the totals follow the picked line";
    EXPECT_TRUE(w->Boton(QStringLiteral("docfiscaldigital"))->isEnabled());
    // On to the last cell of the line, every cell on the way; then Tab leaves the grid, for no
    // rate field.
    PressTab(w->Partidas()->ColumnCount() - 1 - E::kPrecio);
    EXPECT_TRUE(FocusInside(w->Partidas())) << this->Focused().toStdString();
    EXPECT_EQ(w->Partidas()->CurrentColumn(), w->Partidas()->ColumnCount() - 1);
    PressTab(1);
    EXPECT_NE(this->Focused(), "oMskPorIVA");
    EXPECT_EQ(Changed(before, FieldsOutside(w, w->Partidas(), totals)), QStringList());
    EXPECT_EQ(messages.lines(), QStringList());

    // Leaving with the typed line asks first; No keeps the window and its line.
    this->company.Answers().clear();
    this->company.Answers().answers = {false, true};
    w->Salir();
    QApplication::processEvents();
    ASSERT_TRUE(this->w);
    EXPECT_EQ(this->company.Answers().texts(),
              QStringList{"Hay datos capturados que no se han generado. ¿Desea salir y descartarlos?"});
    EXPECT_EQ(w->Partidas()->RowCount(), 1);
}

// A key the catalogue list does not hold stays the line's when its cell is opened and left.
TYPED_TEST(KeyboardCaptureTest, AKeyOutsideTheListStaysWhenItsCellIsPassed)
{
    using E = TypeParam;
    TypeParam* w = this->Open();
    w->AgregaPartida();
    const QString key = QStringLiteral("99999999 Clave fuera del catálogo");
    w->Partidas()->SetCell(0, E::kCvePS, key);
    this->Activate();
    w->Partidas()->SetCurrent(0, E::kCvePS);
    w->Partidas()->EditCurrentCell();
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->currentText(), key);
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w->Partidas()->Cell(0, E::kCvePS).toString(), key);
}

using LeaseKeys = ReceiptWindowTest<TFCapturaArre>;

TEST_F(LeaseKeys, AQuantityTakesNoDecimals)
{
    Open();
    w->AgregaPartida();
    TypeCell(0, TFCapturaArre::kPrecio, QStringLiteral("100"));
    TypeCell(0, TFCapturaArre::kCantidad, QStringLiteral("2.5"));
    EXPECT_EQ(w->Partidas()->Cell(0, TFCapturaArre::kCantidad).value<Decimal>(), Decimal(25))
        << "the point is not taken: 2.5 is never rounded to 3";
    EXPECT_EQ(w->Partidas()->Cell(0, TFCapturaArre::kImporte).value<Decimal>(), Decimal(2500));
}

}  // namespace
