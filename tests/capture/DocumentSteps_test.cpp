// The hooks a receipt overrides to reuse the pipeline: the order in which they run, its own
// folder and folio guard, a document without additional data, and its own reset.
#include "documents/StampingCompanyTest.h"
#include "support/RoadCompany.h"

#include "capture/InvoiceSteps.h"
#include "documents/DocumentPipeline.h"
#include "documents/SerieFolioRegistrado.h"
#include "platform/kit/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace {

// An invoice stored like a receipt of its own: files in ".\Pagos", a marker name of its own, no
// additional data, and every hook recorded.
class ReceiptLikeSteps : public InvoiceSteps {
public:
    using InvoiceSteps::InvoiceSteps;
    // Each recording hook adds its name before it calls the base class, so the list gives the
    // order of entry. Files leaves no entry here. The const hooks write through a const_cast,
    // which is valid because the tests create these objects as non-const.
    QStringList calls;

    std::optional<CaptureRefusal> Validate(const PipelineEnvironment& env) override
    {
        calls << "Validate";
        return InvoiceSteps::Validate(env);
    }
    FirstFreeFolio FolioGuard(const PipelineEnvironment& env, const QString& series) const override
    {
        const_cast<ReceiptLikeSteps*>(this)->calls << "FolioGuard";
        DataSource& db = *env.db;
        // The guard runs after this method has returned, so it copies the series and keeps just a
        // reference to the database, which has to outlive it.
        return [&db, series](qint64 from) -> std::optional<qint64> {
            qint64 folio = from;
            // Steps over the folios that have a marker on disk before the registered ones are
            // looked up. Asked for 2 with A2_PAGO.tmp present, it goes on from 3.
            while (QFileInfo::exists(
                ResolvePath(JoinPath(QStringLiteral(".\\Pagos"), series + FolioText(folio) + "_PAGO.tmp"))))
                ++folio;
            return FirstUnregisteredFolio(db, QStringLiteral("CD"), series, folio, true);
        };
    }
    DocumentCodes::DocumentFiles Files(const PipelineEnvironment&, const QString& series, qint64 folio) const override
    {
        return DocumentCodes::FilesOf(QStringLiteral(".\\Pagos"), QStringLiteral(".\\Pagos"), series, folio);
    }
    void SetHeader(int handle, const BuildContext& c) override
    {
        calls << "SetHeader";
        InvoiceSteps::SetHeader(handle, c);
    }
    void SetRelated(int handle, const BuildContext& c) override
    {
        calls << "SetRelated";
        InvoiceSteps::SetRelated(handle, c);
    }
    void SetReceiver(int handle, const BuildContext& c) override
    {
        calls << "SetReceiver";
        InvoiceSteps::SetReceiver(handle, c);
    }
    void AddBody(int handle, const BuildContext& c) override
    {
        calls << "AddBody";
        InvoiceSteps::AddBody(handle, c);
    }
    void FillColumns(StoredColumns& row, const BuildContext& c) override
    {
        calls << "FillColumns";
        InvoiceSteps::FillColumns(row, c);
        // Set after the base class has filled the row; the test reads it back from the stored
        // document.
        row.set(QStringLiteral("NUMPAG"), 1);
    }
    QList<QPair<QString, QString>> AdditionalRows(const BuildContext&) const override
    {
        const_cast<ReceiptLikeSteps*>(this)->calls << "AdditionalRows";
        // An empty list must leave no additional rows in the database, even though the invoice
        // used here has an additional entry and comments.
        return {};
    }
    PdfOutcome RenderPdf(const StoredColumns& row, const BuildContext& c, PipelineEnvironment& env) override
    {
        calls << "RenderPdf";
        return InvoiceSteps::RenderPdf(row, c, env);
    }
    // Does not call the base class, so the document is not cleared by this step.
    void Reset() override { calls << "Reset"; }
};

class DocumentStepsTest : public StampingCompanyTest<RoadCompany> {};

TEST_F(DocumentStepsTest, HooksRunInOrderWithTheReceiptsOwnFolderGuardAndColumns)
{
    DocumentPipeline pipeline(company.Env());
    const CapturedDocument doc = company.Invoice();
    ReceiptLikeSteps steps(doc, company.Env());
    const GenerationResult r = pipeline.Generate(steps);
    ASSERT_TRUE(r.stored()) << r.engineError.toStdString();
    // The whole list is compared, so a hook that runs twice, too early or not at all fails the
    // test. Reset comes last, once the document is stored and its PDF rendered.
    EXPECT_EQ(steps.calls, (QStringList{"Validate", "FolioGuard", "SetHeader", "SetRelated", "SetReceiver", "AddBody",
                                        "FillColumns", "AdditionalRows", "RenderPdf", "Reset"}));
    EXPECT_EQ(r.files.xml, company.Company().Path("Pagos/A1_CD.xml"));
    EXPECT_TRUE(QFileInfo::exists(company.Company().Path("Pagos/A1_CD.xml")));
    EXPECT_TRUE(QFileInfo::exists(company.Company().Path("Pagos/A1_CD.pdf")));
    EXPECT_EQ(company.Company().Value("select NUMPAG from controlfacturas").toLongLong(), 1);
    EXPECT_EQ(AdditionalCount(), 0);

    // Its own marker refuses the next folio; the invoice marker name does not.
    QFile marker(company.Company().Path("Pagos/A2_PAGO.tmp"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    CapturedDocument second = doc;
    // Folio 2 is not stored yet, as A1 is the one document in the table, so a refusal can come
    // from the marker file alone.
    second.folioText = QStringLiteral("2");
    ReceiptLikeSteps refused(second, company.Env());
    const GenerationResult taken = pipeline.Generate(refused);
    EXPECT_EQ(taken.outcome, GenerationResult::Outcome::FolioTaken);
    EXPECT_EQ(taken.proposedFolio, 3);
    // A refused folio stops the run right after the guard: no part of the document is built, and
    // Reset is not called.
    EXPECT_EQ(refused.calls, (QStringList{"Validate", "FolioGuard"}));
}

}  // namespace
