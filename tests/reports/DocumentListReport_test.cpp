// The document-list report over documents of every kind stored directly: the criteria and
// orders, the amounts of cancelled, foreign-currency and credit documents, and the printed list.
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"
#include "platform/report/ReportPageView.h"
#include "reports/ReportsCompany.h"
#include "reports/TFReporteDocumentos.h"

#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>

namespace {

using namespace DocumentListReport;

// Fixture with a small set of documents, each there to settle one question about the list: order,
// currency, sign, status or period. The expected rows of the cases are worked out from these
// values, so a document added here changes several of them.
class DocumentListReportTest : public ReportsCompany {
protected:
    void SetUp() override
    {
        ReportsCompany::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // asked for here before anything is stored.
        if (HasFatalFailure())
            return;
        // Folio 10 is stored before folio 9, so neither insertion order nor text order, where 10
        // sorts before 9, gives the expected list. In national currency it is 100.00 x 19.50 =
        // 1950.00. Its date and that of folio 9 are the two ends of the month, and both must be
        // included.
        Store("FAC", "A", 10, QDate(2018, 11, 30), "VIGENTE", "100.00", "USD", "19.50");
        Store("FAC", "A", 9, QDate(2018, 11, 1), "VIGENTE", "50.00");
        // The cancelled invoice stays in the list but counts 0.00 instead of its 70.00; the credit
        // note after it counts as -10.00.
        Store("FAC", "B", 1, QDate(2018, 11, 15), "CANCELADO", "70.00");
        Store("NCD", "NC", 1, QDate(2018, 11, 20), "VIGENTE", "10.00");
        Store("PAG", "P", 1, QDate(2018, 11, 20), "VIGENTE", "0");
        // One day past the period, so it must not appear in any listing.
        Store("FAC", "A", 11, QDate(2018, 12, 1), "VIGENTE", "1.00");
        // Written by hand with a status of C and a date inside November. No expected listing
        // contains it, so the date alone does not bring a document into the report.
        ASSERT_TRUE(
            company.Exec("insert into controlfacturas (TIPODOCUMENTO, ORISERIE, ORICONSEC, PROFECHA, STATUS, IMPORTE) "
                         "values ('FAC', 'Z', 1, ?, 'C', 5)",
                         {QDate(2018, 11, 2)}));
        // Folio 9 loses its exchange rate. It must still be listed as 50.00 in national currency,
        // so a missing rate counts as 1, not as 0.
        ASSERT_TRUE(company.Exec("update controlfacturas set TIPO_CAMBIO = NULL where ORICONSEC = 9"));
    }
    // Period only; kind, order, direction and currency are set by each case.
    Criteria November() const
    {
        Criteria c;
        c.from = QDate(2018, 11, 1);
        c.to = QDate(2018, 11, 30);
        return c;
    }
    // Turns each row into a short text such as FAC:A10=1950.00MPX: kind, series and folio, amount
    // with two decimals, currency. The numbers are positions in the row that Rows returns, so a
    // change in its columns has to be followed here.
    QStringList Listed(const Criteria& c)
    {
        QStringList out;
        bool ok = false;
        for (const QVariantList& r : Rows(db(), c, &ok))
            out << r.value(0).toString() + ":" + r.value(2).toString() + r.value(3).toString() + "=" +
                       QString::number(r.value(13).toDouble(), 'f', 2) + r.value(12).toString();
        // Tells a failed query from an empty list. It is an EXPECT because the ASSERT macros
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(ok);
        return out;
    }
};

// Every case checks the rows in order and then their total.
TEST_F(DocumentListReportTest, CriteriaAndOrdersAsTheUserChoosesThem)
{
    struct Case {
        const char* name;
        const char* kind;
        Order order;
        Direction direction;
        bool national;
        QStringList rows;
        const char* total;  // "1990.00 MPX"; empty: several currencies, no single total
    };
    // The first total is 50 + 1950 + 0 - 10 + 0 = 1990; invoices alone give 2000. In their own
    // currencies dollars and pesos are mixed, so no total is expected. In the descending case only
    // the folios go down, 10 before 9, while series A still comes before B.
    const Case cases[] = {
        {"all kinds by series and folio, national currency",
         "Todos",
         Order::SeriesFolio,
         Direction::Ascending,
         true,
         {"FAC:A9=50.00MPX", "FAC:A10=1950.00MPX", "FAC:B1=0.00MPX", "NCD:NC1=-10.00MPX", "PAG:P1=0.00MPX"},
         "1990.00 MPX"},
        {"invoices in their own currency, folios descending",
         "Facturas",
         Order::SeriesFolio,
         Direction::Descending,
         false,
         {"FAC:A10=100.00USD", "FAC:A9=50.00MXN", "FAC:B1=0.00MXN"},
         ""},
        // The direction applies to the last order column only: dates ascend, times descend.
        {"by stamp date and time, descending",
         "Facturas",
         Order::StampDate,
         Direction::Descending,
         true,
         {"FAC:A9=50.00MPX", "FAC:B1=0.00MPX", "FAC:A10=1950.00MPX"},
         "2000.00 MPX"},
        {"credit notes",
         "Notas de Crédito",
         Order::DocumentDate,
         Direction::Ascending,
         true,
         {"NCD:NC1=-10.00MPX"},
         "-10.00 MPX"},
        {"a typed kind lists every kind",
         "Otra cosa",
         Order::SeriesFolio,
         Direction::Ascending,
         false,
         {"FAC:A9=50.00MXN", "FAC:A10=100.00USD", "FAC:B1=0.00MXN", "NCD:NC1=-10.00MXN", "PAG:P1=0.00MXN"},
         ""},
    };
    for (const Case& c : cases) {
        Criteria criteria = November();
        // The kind has an accent in one case, so it is read as UTF-8; the totals are plain ASCII.
        criteria.kind = QString::fromUtf8(c.kind);
        criteria.order = c.order;
        criteria.direction = c.direction;
        criteria.nationalCurrency = c.national;
        EXPECT_EQ(Listed(criteria), c.rows) << c.name;
        const GrandTotal total = Total(Rows(db(), criteria));
        // An empty currency is how Total says that the rows have no single currency; the amount is
        // then left out of the comparison.
        EXPECT_EQ(total.currency.isEmpty() ? QString() : total.amount.toString(2) + " " + total.currency,
                  QString::fromLatin1(c.total))
            << c.name;
    }
    EXPECT_EQ(Period(QDate(2018, 11, 1), QDate(2018, 11, 30)), "Periodo 01/11/2018 a 30/11/2018");
    EXPECT_EQ(FieldList().count(';'), 14);
    // Values are found by field name whatever its case: origen gives the second value of the row.
    // A name that is not a field gives an invalid QVariant.
    EXPECT_EQ(DocumentListReport::DATAREPORTE(QVariantList{"FAC", "CD"}, "origen"), QVariant("CD"));
    EXPECT_FALSE(DocumentListReport::DATAREPORTE(QVariantList{"FAC"}, "OTRO").isValid());
}

TEST_F(DocumentListReportTest, TheWindowRefusesMissingDatesAndPrintsTheList)
{
    auto* w = new TFReporteDocumentos(frame.get());
    w->Show();
    Settle();
    EXPECT_FALSE(w->oOrden->isEditable()) << "the order is a choice, not free text";
    // The dates have not been filled in yet, so the button must stop at the message.
    w->findChild<QPushButton*>("oBtnContinuar")->click();
    EXPECT_EQ(answers.texts(), QStringList{"Las Fechas son datos obligados para este reporte"});
    answers.clear();
    w->oFechaIni->SetDate(QDate(2018, 11, 1));
    w->oFechaFin->SetDate(QDate(2018, 11, 30));
    w->oDocumentos->SetText(QStringLiteral("Facturas"));
    // Called directly, not through the button, so that its result can be asserted together with
    // any text shown.
    ASSERT_TRUE(w->AplicaCriterio()) << answers.texts().join('|').toStdString();
    // The whole width of the page is in sight when the preview opens.
    auto* preview = w->findChild<ReportPreviewWindow*>();
    ASSERT_TRUE(preview);
    Settle();
    // A page no wider than the viewport needs no sideways scrolling; the next check keeps the
    // right edge of the window on the screen as well.
    EXPECT_LE(preview->View()->widget()->width(), preview->View()->viewport()->width());
    EXPECT_LE(preview->frameGeometry().right(), preview->screen()->availableGeometry().right());
    // Skipping ends the test at this point, so the checks that need no PDF text are placed before
    // it.
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = ShownReportText(w);
    EXPECT_TRUE(text.contains("Periodo 01/11/2018 a 30/11/2018")) << text.toStdString();
    EXPECT_TRUE(text.contains("1,950.00") || text.contains("1950.00")) << text.toStdString();
    // The credit note falls in the same period, so only the chosen kind keeps it out.
    EXPECT_FALSE(text.contains("NC1"));
    // 50.00 + 1,950.00 + 0.00 for the cancelled invoice. The pattern accepts any three-letter
    // currency and any number of spaces before the amount.
    EXPECT_TRUE(text.contains(QRegularExpression("Total [A-Z]{3} +2,000\\.00"))) << text.toStdString();
    w->Salir();
}

}  // namespace
