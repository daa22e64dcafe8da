// The smallest document the road can stamp without any capture window: an invoice of one line
// (1 x 100.00, IVA 16 %) to the general public, in a series and folio of the test's choosing.
// Its PDF is a few bytes, written only when asked. Tests of the road (journal, faults) stamp it
// on a PipelineCompany.
#pragma once

#include "documents/DocumentPipeline.h"

class ProbeSteps : public DocumentSteps {
public:
    ProbeSteps(QString series, qint64 folio)
        : m_identity{QStringLiteral("Facturas"), std::move(series), QString::number(folio), QDate::currentDate(), {}}
    {}

    const DocumentIdentity& Identity() const override { return m_identity; }

    std::optional<CaptureRefusal> Validate(const PipelineEnvironment&) override { return std::nullopt; }
    void SetHeader(int handle, const BuildContext& context) override;
    void SetReceiver(int handle, const BuildContext& context) override;
    void AddBody(int handle, const BuildContext& context) override;
    void FillColumns(StoredColumns& row, const BuildContext& context) override;
    QList<QPair<QString, QString>> AdditionalRows(const BuildContext& context) const override;
    PdfOutcome RenderPdf(const StoredColumns&, const BuildContext& context, PipelineEnvironment&) override;
    void Reset() override { ++resets; }

    int resets = 0;
    bool writesPdf = false;

private:
    DocumentIdentity m_identity;
};
