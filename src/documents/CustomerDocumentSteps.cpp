/*
 * Feeds the engine and the stored row from the captured value that Document() returns and the
 * amounts that Totals() returns; derived classes supply both. While stamping, the pipeline calls
 * the header, related and receiver steps in that order on one engine handle, and it fills the
 * columns only once the stamp exists. Apart from the reset callback these methods keep no state,
 * so a copy of the object can still print and store the document after the window has changed.
 */
#include "documents/CustomerDocumentSteps.h"

#include "catalogs/Folio.h"
#include "cfdi_library/VirtualXmlBindings.h"
#include "documents/PipelineEnvironment.h"

using EngineText::RightTrimmed;

void CustomerDocumentSteps::SetHeader(int handle, const BuildContext& c)
{
    const CustomerDocument& d = Document();
    const bool serieFolio = c.env->parameters.flag(QStringLiteral("INC_SERFOL_FE"));
    // For pesos the typed rate is ignored: an item beginning "MXN" sends "1", while one beginning
    // "USD" sends the text of the edit. FillCaptureColumns applies the same rule to TIPO_CAMBIO,
    // so change both together.
    const QString exchangeRate =
        d.currencyCode() == QLatin1String("MXN") ? QStringLiteral("1") : EngineText::TypedPrecision(d.exchangeRateText);
    // Computed once, so that subtotal, discount and total come from one calculation and share one
    // width.
    const HeaderTotals t = Totals();
    VIRTUALXML_SETCOMPROBANTEINFO_CFDI33(
        handle, serieFolio ? c.series : QString(""), serieFolio ? FolioText(c.folio) : QString(""), c.cfdiDate,
        d.sat.paymentFormKey(), d.sat.paymentConditions.trimmed(), EngineText::Amount(t.subtotal, t.width),
        EngineText::Amount(t.discount, t.width), d.currencyCode(), exchangeRate, EngineText::Amount(t.total, t.width),
        c.kind.cfdiType, d.sat.paymentMethodKey(), c.env->issuer.trimmed(QStringLiteral("LUGAREXPEDICION")),
        QString(""));
}

void CustomerDocumentSteps::SetRelated(int handle, const BuildContext&)
{
    const CapturedSatData& sat = Document().sat;
    // A relation type without a UUID, or a UUID without a type, adds nothing to the CFDI.
    if (sat.relationType.isEmpty() || sat.relatedUuid.isEmpty())
        return;
    VIRTUALXML_SETCFDIRELACIONADOS_CFDI33(handle, sat.relationTypeKey());
    VIRTUALXML_ADDCFDIRELACIONADO_CFDI33(handle, sat.relatedUuid.trimmed());
}

void CustomerDocumentSteps::SetReceiver(int handle, const BuildContext&)
{
    const CustomerDocument& d = Document();
    VIRTUALXML_SETRECEPTORINFO_CFDI33(handle, RightTrimmed(d.customer.rfc), RightTrimmed(d.customer.name), QString(""),
                                      QString(""), d.sat.useKey());
}

void CustomerDocumentSteps::Reset()
{
    // Calling an empty std::function throws, and clones have theirs emptied.
    if (onReset)
        onReset();
}

void CustomerDocumentSteps::FillCustomerColumns(StoredColumns& row) const
{
    const CustomerDocument& d = Document();
    FillCaptureColumns(row, d.customer, d.templateFile, d.currencyCode(), d.exchangeRateText, d.sat);
}

void CustomerDocumentSteps::FillReportInput(StampedReportInput& input, const RowValues& stored, const BuildContext& c,
                                            const PipelineEnvironment& env)
{
    // These are pointers to the caller's objects: env and stored must outlive the use of input.
    input.parameters = &env.parameters;
    input.issuer = &env.issuer;
    input.regime = c.regime.regimen;
    input.stored = &stored;
    input.stamp = c.stamp;
}

QList<QPair<QString, QString>> CustomerDocumentSteps::AdditionalData(const BuildContext& c) const
{
    QList<QPair<QString, QString>> rows;
    if (c.env->parameters.flag(QStringLiteral("DATOS_ADICIONALES")))
        for (const auto& [label, value] : Document().additionalData)
            rows.append({label.trimmed(), value.trimmed()});
    return rows;
}
