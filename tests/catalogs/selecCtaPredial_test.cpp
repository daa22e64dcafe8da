// The property-tax account picker as a lease line uses it: the customer's accounts, the row it
// opens on, the question when the customer has none, and the pick handed back to the caller.
#include "catalogs/selecCtaPredial.h"

#include "issuer/OpenCompany.h"
#include "platform/kit/TDBBrowse.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

// Fixture with four accounts of two customers. GODE561231GR8 has three of them, two sharing the
// account 001-100, and MAPA800101AB1 has one.
class SelecCtaPredialTest : public OpenCompany {
protected:
    void SetUp() override
    {
        OpenCompany::SetUp();
        // Ordered by reference: two neighbouring rows share one account.
        ASSERT_TRUE(
            company.Exec("insert into cuentasprediales (RFC, REFERENCIA, CUENTA_PREDIAL) values "
                         "('GODE561231GR8', 'BODEGA NORTE', '001-100'), ('GODE561231GR8', 'BODEGA SUR', '001-100'), "
                         "('GODE561231GR8', 'LOCAL 3', '002-300'), ('MAPA800101AB1', 'CASA', '009-900')"));
    }

    // A lease-like caller: its line's description and account, changed only by a pick.
    struct Line {
        QString description;
        QString account;
    };
    void PickFor(Line& line, const QString& rfc)
    {
        // Pick() shows the picker on the row of the line's account. It gives nothing back when the
        // window is closed without a choice or the question is answered No, and the line is then
        // left untouched.
        if (auto pick = selecCtaPredial::Pick(frame.get(), rfc, line.account)) {
            line.description = DescriptionWithReference(line.description, *pick);
            line.account = pick->account;
        }
    }
    static QString Cell(selecCtaPredial* p, int column)
    {
        // Reads from the current row, which right after opening is the row the picker chose by
        // itself.
        const QModelIndex i = p->Grid()->currentIndex();
        return p->Grid()->model()->index(i.row(), column).data().toString();
    }
};

TEST_F(SelecCtaPredialTest, OpensOnTheLinesAccountAndHandsThePickBack)
{
    // `current` is the account already on the line and `openedOn` the reference of the row
    // expected to be current. An account that is not in the list ("777") or an empty one opens on
    // the first row.
    struct Case {
        const char* current;
        const char* openedOn;
    };
    // The row is found one by one: two equal neighbours do not stop the search.
    for (const Case& c : {Case{"002-300", "LOCAL 3"}, Case{"001-100", "BODEGA NORTE"}, Case{"777", "BODEGA NORTE"},
                          Case{"", "BODEGA NORTE"}}) {
        Line line{QStringLiteral("RENTA DE MAYO"), QString::fromLatin1(c.current)};
        QString openedOn;
        // Starts at -1, so a picker that never appeared cannot pass for one with rows.
        int rows = -1;
        // Pick() returns only when the window is done, so the callback that drives it has to be
        // registered before PickFor() is called.
        WhenShown<selecCtaPredial>([&](selecCtaPredial* p) {
            rows = p->Grid()->RowCount();
            openedOn = Cell(p, 1);
            p->Salir();
        });
        PickFor(line, QStringLiteral("GODE561231GR8"));
        EXPECT_EQ(rows, 3) << "only the customer's accounts";
        EXPECT_EQ(openedOn, QString::fromLatin1(c.openedOn)) << c.current;
        EXPECT_EQ(line.account, QString::fromLatin1(c.current)) << "closing without a pick changes nothing";
        EXPECT_EQ(line.description, "RENTA DE MAYO");
    }

    // "Incluir en descripción": the reference is appended once, a second account's as well.
    Line line{QStringLiteral("RENTA DE MAYO"), QStringLiteral("002-300")};
    // Both rounds open on LOCAL 3, the row of the line's account. The second pick finds that
    // reference already in the description and adds nothing.
    for (int i = 0; i < 2; ++i) {
        WhenShown<selecCtaPredial>([](selecCtaPredial* p) {
            p->Incluir()->setChecked(true);
            QPushButton* elegir = p->findChild<QPushButton*>("oBtnSeleccionar");
            ASSERT_TRUE(elegir);
            EXPECT_EQ(elegir->text(), "&Seleccionar");
            QTest::mouseClick(elegir, Qt::LeftButton);
        });
        PickFor(line, QStringLiteral("GODE561231GR8"));
    }
    EXPECT_EQ(line.account, "002-300");
    EXPECT_EQ(line.description, "RENTA DE MAYO LOCAL 3");
    WhenShown<selecCtaPredial>([](selecCtaPredial* p) {
        p->Incluir()->setChecked(true);
        // Row 0 is BODEGA NORTE. The Return key in the grid picks the row just as the button does.
        p->Grid()->SetCurrentRow(0);
        QTest::keyClick(p->Grid(), Qt::Key_Return);
    });
    PickFor(line, QStringLiteral("GODE561231GR8"));
    EXPECT_EQ(line.account, "001-100");
    EXPECT_EQ(line.description, "RENTA DE MAYO LOCAL 3 BODEGA NORTE");
    // The customer has accounts of its own, so no question was asked in any of these picks.
    EXPECT_TRUE(answers.records.isEmpty());
}

TEST_F(SelecCtaPredialTest, ACustomerWithoutAccountsIsAskedAboutAllOfThem)
{
    const QString question =
        QStringLiteral("El cliente XAXX010101000 no tiene cuentas prediales asociadas\r\n¿Desea ver todas?");
    Line line{QStringLiteral("RENTA"), QStringLiteral("001-100")};
    answers.answers = {false};
    // No callback is registered for this call, since the picker is not expected to open.
    PickFor(line, QStringLiteral("XAXX010101000"));  // No: the picker never shows
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_EQ(answers.records.at(0).text, question);
    EXPECT_FALSE(answers.records.at(0).defaultYes);
    EXPECT_EQ(line.account, "001-100");

    answers.clear();
    answers.answers = {true};
    int rows = -1;
    WhenShown<selecCtaPredial>([&rows](selecCtaPredial* p) {
        rows = p->Grid()->RowCount();
        // By reference the four rows are BODEGA NORTE, BODEGA SUR, CASA and LOCAL 3, so the last
        // one carries 002-300.
        p->Grid()->SetCurrentRow(rows - 1);
        // Mind the case of the letter: salir() picks the current row, Salir() closes the window
        // without a pick.
        p->salir();
    });
    PickFor(line, QStringLiteral("XAXX010101000"));
    EXPECT_EQ(rows, 4) << "every account";
    EXPECT_EQ(line.account, "002-300") << "the last row by reference is LOCAL 3";
    // The box for including the reference was not ticked, so the account changes and the
    // description does not.
    EXPECT_EQ(line.description, "RENTA");

    // No account at all: an empty grid picks nothing.
    ASSERT_TRUE(company.Exec("delete from cuentasprediales"));
    answers.answers = {true};
    WhenShown<selecCtaPredial>([](selecCtaPredial* p) {
        // With no current row salir() leaves the window open. The callback then has to close it
        // with Salir(), or Pick() would not return.
        p->salir();
        EXPECT_FALSE(p->IsClosed());
        p->Salir();
    });
    PickFor(line, QStringLiteral("XAXX010101000"));
    EXPECT_EQ(line.account, "002-300");
}

TEST(DescriptionWithReference, AppendsTheReferenceOnceAndNeverAnEmptyOne)
{
    struct Case {
        const char* description;
        const char* reference;
        bool include;
        const char* expected;
    };
    // The joining space is added even to an empty description, which gives " LOCAL 3". An empty
    // reference adds nothing, not even the space.
    const Case cases[] = {
        {"RENTA", "LOCAL 3", true, "RENTA LOCAL 3"}, {"RENTA LOCAL 3", "LOCAL 3", true, "RENTA LOCAL 3"},
        {"RENTA", "LOCAL 3", false, "RENTA"},        {"RENTA", "", true, "RENTA"},
        {"", "LOCAL 3", true, " LOCAL 3"},
    };
    for (const Case& c : cases) {
        // The account "1" is a filler: it plays no part in the resulting text.
        PropertyAccountPick pick{QStringLiteral("1"), QString::fromUtf8(c.reference), c.include};
        EXPECT_EQ(DescriptionWithReference(QString::fromUtf8(c.description), pick), QString::fromUtf8(c.expected))
            << c.description << " / " << c.reference;
    }
}

}  // namespace
