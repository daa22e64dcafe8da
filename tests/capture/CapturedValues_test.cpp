// Captured documents the engine would refuse are refused by the road's checks before the folio is
// reserved: each with its box, the control that takes the focus, and nothing changed (no counter
// moved, nothing stored, no file written).
#include "documents/StampingCompanyTest.h"
#include "support/RoadCompany.h"

#include "capture/InvoiceSteps.h"
#include "documents/DocumentPipeline.h"
#include "platform/kit/Paths.h"

#include <QDir>
#include <functional>

namespace {

// Runs captured documents through the real pipeline of a test company and compares the company's
// state before and after.
class CapturedValuesTest : public StampingCompanyTest<RoadCompany> {
protected:
    // Puts the counters of all series into one text, such as "A=1", with commas between several,
    // so a single comparison notices a move in any of them. The fixed order by rowid keeps two
    // snapshots comparable.
    QString Counters()
    {
        QStringList counters;
        for (const QVariantList& row :
             company.Company().Rows(QStringLiteral("select SERIE, FOLIOSIGUIENTE from seriesfolios order by rowid")))
            counters << row.value(0).toString() + QLatin1Char('=') + row.value(1).toString();
        return counters.join(QLatin1Char(','));
    }
};

// One altered value and the refusal it must cause. The text is compared as a beginning, so it may
// stop before details that follow. Rows count from 0 while the message counts from 1, so "Partida
// 2" goes with row 1; both positions stay -1 when the refusal is not about a line.
struct Bad {
    const char* name;
    std::function<void(CapturedDocument&)> breakIt;
    const char* text;  // the refusal's text
    CaptureFocus focus;
    int row = -1;
    int column = -1;
};

TEST_F(CapturedValuesTest, EachBadValueIsRefusedBeforeTheFolioIsReserved)
{
    const QString pipe = QStringLiteral("A|B");
    // Each case changes the company's good invoice, which must have at least two lines, since some
    // cases alter the second. In the case of a price of 0 the other line still has an amount, so
    // the document total is not zero and only a check of each line can find it.
    const QList<Bad> cases{
        {"quantity 0", [](CapturedDocument& d) { d.lines[1].quantityText = "0"; },
         "Partida 2: La cantidad debe ser mayor que 0.", CaptureFocus::Line, 1, CapturedLine::kQuantity},
        {"negative quantity", [](CapturedDocument& d) { d.lines[0].quantityText = "-2"; },
         "Partida 1: La cantidad debe ser mayor que 0.", CaptureFocus::Line, 0, CapturedLine::kQuantity},
        {"negative price", [](CapturedDocument& d) { d.lines[1].price = Decimal(-20); },
         "Partida 2: El precio unitario debe ser mayor que 0.", CaptureFocus::Line, 1, CapturedLine::kPrice},
        {"price 0 beside a priced line", [](CapturedDocument& d) { d.lines[1].price = Decimal(); },
         "Partida 2: El precio unitario debe ser mayor que 0.", CaptureFocus::Line, 1, CapturedLine::kPrice},
        {"discount 150 %", [](CapturedDocument& d) { d.discountPercent = Decimal(150); },
         "El porcentaje de descuento debe estar entre 0 y 100.", CaptureFocus::Discount},
        {"negative discount", [](CapturedDocument& d) { d.discountPercent = Decimal(-1); },
         "El porcentaje de descuento debe estar entre 0 y 100.", CaptureFocus::Discount},
        {"unit of 28 characters", [](CapturedDocument& d) { d.lines[0].unit = "SERVICIO PROFESIONAL EXTERNO"; },
         "Partida 1: Unidad: máximo 20 caracteres", CaptureFocus::Line, 0, CapturedLine::kUnit},
        {"code of 120 characters", [](CapturedDocument& d) { d.lines[1].code = QString(120, QLatin1Char('X')); },
         "Partida 2: NoIdentificacion: máximo 100 caracteres", CaptureFocus::Line, 1, CapturedLine::kCode},
        {"| in a description", [](CapturedDocument& d) { d.lines[0].description = "SERVICIO | EXTRA"; },
         "Partida 1: Descripcion no puede contener |", CaptureFocus::Line, 0, CapturedLine::kDescription},
        {"malformed customs number", [](CapturedDocument& d) { d.lines[1].customsNumber = "12345"; },
         "Partida 2: NumeroPedimento", CaptureFocus::Line, 1, CapturedLine::kCustomsNumber},
        {"quantity x price beyond an amount",
         [](CapturedDocument& d) {
             // The price of 1,000,000 is allowed by itself, but 9,999,999 x 1,000,000 =
             // 9,999,999,000,000 is above 99,999,999,999.99. The refusal therefore concerns the
             // product and points at the quantity cell, whereas the next case exceeds the limit
             // with the price alone.
             d.lines[0].quantityText = "9999999";
             d.lines[0].price = Decimal(1000000);
         },
         "Partida 1: El importe (cantidad por precio unitario) excede el máximo que admite el documento "
         "(99,999,999,999.99).",
         CaptureFocus::Line, 0, CapturedLine::kQuantity},
        {"price of twelve digits", [](CapturedDocument& d) { d.lines[0].price = Decimal::fromString(u"100000000000"); },
         "Partida 1: El precio unitario excede el máximo que admite el documento (99,999,999,999.99).",
         CaptureFocus::Line, 0, CapturedLine::kPrice},
        {"| in the receiver's name", [](CapturedDocument& d) { d.customer.name = "PUBLICO | GENERAL"; },
         "Cliente: Nombre no puede contener |", CaptureFocus::Name},
        {"| in the series", [pipe](CapturedDocument& d) { d.series = pipe; }, "Serie no puede contener |",
         CaptureFocus::Series},
        {"series of 30 characters", [](CapturedDocument& d) { d.series = QString(30, QLatin1Char('S')); },
         "Serie: máximo 25 caracteres", CaptureFocus::Series},
        {"payment conditions of 1,200 characters",
         [](CapturedDocument& d) { d.sat.paymentConditions = QString(1200, QLatin1Char('c')); },
         "Datos del SAT: CondicionesDePago: máximo 1000 caracteres", CaptureFocus::SatData},
        {"related UUID without relation type",
         [](CapturedDocument& d) { d.sat.relatedUuid = "11111111-2222-3333-4444-555555555555"; },
         "Datos del SAT: Indique el tipo de relación del UUID relacionado.", CaptureFocus::SatData},
        {"related UUID cut short",
         [](CapturedDocument& d) {
             // The relation type is filled in so that its absence, the subject of the case before,
             // is not what gets reported. The UUID lacks the last 8 of its 36 characters, which
             // leaves the 28 named in the message.
             d.sat.relationType = "04 Sustitución de los CFDI previos";
             d.sat.relatedUuid = "11111111-2222-3333-4444-5555";
         },
         "Datos del SAT: El UUID relacionado debe tener 36 caracteres; tiene 28.", CaptureFocus::SatData},
        {"payment form not in the catalogue", [](CapturedDocument& d) { d.sat.paymentForm = "77 Trueque"; },
         "Datos del SAT: FormaPago", CaptureFocus::SatData},
        {"use not in the catalogue", [](CapturedDocument& d) { d.sat.use = "Z99 Otro"; }, "Datos del SAT: UsoCFDI",
         CaptureFocus::SatData},
        {"personal deduction for a company",
         [](CapturedDocument& d) {
             // An R.F.C. of 12 characters belongs to a company and one of 13 to a person. D01 is a
             // deduction for persons, so the key exists in the catalogue but does not fit this
             // receiver.
             d.customer.rfc = "AAA010101AAA";
             d.sat.use = "D01 Honorarios médicos, dentales y gastos hospitalarios";
         },
         "Datos del SAT: La clave del campo UsoCFDI (D01) no corresponde al tipo de persona del receptor",
         CaptureFocus::SatData},
        {"IVA at 15 %", [](CapturedDocument& d) { d.ivaPercent = Decimal(15); },
         "El porcentaje de I.V.A. (15.00 %) no es válido", CaptureFocus::IvaRate},
    };
    // Taken once before the first case. Each case is compared with this same snapshot, so a
    // counter moved by one case cannot become the starting value of the next.
    const QString counters = Counters();
    // The folder is read from the company's own settings, so the test watches the place where the
    // pipeline writes. isEmpty() is also true for a folder that does not exist, which is why the
    // stamped document at the end must fill this same folder.
    const QDir xmlFolder(ResolvePath(
        company.Company().Value(QStringLiteral("select RUTA_XML from parametrosconfiguracion")).toString().trimmed()));
    for (const Bad& c : cases) {
        // Adds the case's name to each failure inside the loop body, including those of the
        // assertion.
        SCOPED_TRACE(c.name);
        // Each case begins with a new invoice, a cleared record of boxes and its own pipeline. The
        // break is applied before the steps are built from the document.
        CapturedDocument doc = company.Invoice();
        c.breakIt(doc);
        company.Answers().clear();
        DocumentPipeline pipeline(company.Env());
        InvoiceSteps steps(doc, company.Env());
        const GenerationResult r = pipeline.Generate(steps);
        EXPECT_EQ(r.outcome, GenerationResult::Outcome::Refused);
        // An assertion, because the refusal is dereferenced from here on. When it fails it ends
        // the whole test, so the remaining cases do not run.
        ASSERT_TRUE(r.refusal.has_value());
        EXPECT_TRUE(r.refusal->text.startsWith(QString::fromUtf8(c.text))) << r.refusal->text.toStdString();
        EXPECT_EQ(r.refusal->title, "Error...");
        EXPECT_EQ(r.refusal->focus, c.focus);
        // The rate was captured with the document, so the message must not send the user to the
        // parameters to correct it.
        if (c.focus == CaptureFocus::IvaRate) {
            EXPECT_FALSE(r.refusal->text.contains(QStringLiteral("Parámetros"))) << "the rate is the window's own";
        }
        EXPECT_EQ(r.refusal->row, c.row);
        EXPECT_EQ(r.refusal->column, c.column);
        // Comparing the whole list proves that the refusal was shown once and that no other box
        // came before or after it.
        EXPECT_EQ(company.Answers().texts(), QStringList{r.refusal->text}) << "one box, the refusal";
        EXPECT_EQ(Counters(), counters) << "no counter moved";
        EXPECT_EQ(StoredCount(), 0);
    }
    EXPECT_TRUE(xmlFolder.isEmpty()) << "no XML nor log written";

    // The document those cases started from passes and is stamped.
    CapturedDocument good = company.Invoice();
    good.sat.relationType = "04 Sustitución de los CFDI previos";
    good.sat.relatedUuid = "11111111-2222-3333-4444-555555555555";
    good.lines[1].customsNumber = "21  47  3807  8003832";
    DocumentPipeline pipeline(company.Env());
    InvoiceSteps steps(good, company.Env());
    const GenerationResult r = pipeline.Generate(steps);
    EXPECT_EQ(r.outcome, GenerationResult::Outcome::Stored) << company.Answers().texts().join('|').toStdString();
    EXPECT_FALSE(xmlFolder.isEmpty()) << "the folder watched above is the one written";
}

}  // namespace
