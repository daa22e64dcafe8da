#include "receipts/ReceiptSteps.h"

#include "catalogs/Folio.h"
#include "cfdi_library/VirtualXmlBindings.h"
#include "documents/EngineText.h"
#include "documents/TaxCodes.h"
#include "receipts/ReceiptReportData.h"
#include "receipts/ReceiptValidation.h"

using EngineText::RightTrimmed;
using EngineText::SixDecimals;
using Amount = QString (*)(const Decimal&);

namespace {

// Amounts of a receipt go to the engine with at most eight integer digits.
const Amount Short = &EngineText::TwoDecimalsShort;

}  // namespace

// Computing here as well lets Amounts() be read before Validate has run.
ReceiptSteps::ReceiptSteps(const CapturedFeeLease& receipt, const PipelineEnvironment& env) : m_doc(receipt)
{
    Compute(env.parameters);
}

// Both members come from the same parameters, so the rates written to the XML are those the
// amounts were computed with.
void ReceiptSteps::Compute(const RowValues& parameters)
{
    m_rates = ReceiptRatesOf(m_doc, parameters);
    m_amounts = ReceiptAmountsOf(m_doc, parameters);
}

std::optional<CaptureRefusal> ReceiptSteps::Validate(const PipelineEnvironment& env)
{
    // The parameters were read again for this run: their rates are the ones the receipt carries.
    Compute(env.parameters);
    if (std::optional<CaptureRefusal> refusal =
            ValidateCapturedReceipt(m_doc, m_amounts, CARGAMONEDASFE_INI(env.IniPath())))
        return refusal;
    if (std::optional<CaptureRefusal> refusal =
            ValidateReceiptValues(m_doc, m_amounts, m_rates, env.parameters.flag(QStringLiteral("INC_SERFOL_FE"))))
        return refusal;
    // Amounts typed by hand passed the engine's arithmetic: they are the ones stored, printed and sent.
    if (const std::optional<TypedReceiptAmounts>& t = m_doc.typedAmounts) {
        m_amounts.subtotal = t->sum;
        m_amounts.iva = t->iva;
        m_amounts.ivaWithheld = t->ivaWithheld;
        m_amounts.isrWithheld = t->isrWithheld;
        m_amounts.total = t->total;
    }
    return std::nullopt;
}

CustomerDocumentSteps::HeaderTotals ReceiptSteps::Totals() const
{
    return {m_amounts.subtotal, Decimal(), m_amounts.total, EngineText::AmountWidth::Short};
}

void ReceiptSteps::AddBody(int handle, const BuildContext&)
{
    const QString ivaRate = SixDecimals(PercentToFraction(m_rates.ivaPercent));
    const QString ivaWithheldRate = SixDecimals(PercentToFraction(m_rates.ivaWithheldPercent));
    const QString isrWithheldRate = SixDecimals(PercentToFraction(m_rates.isrWithheldPercent));
    for (qsizetype i = 0; i < m_doc.lines.size(); ++i) {
        const ReceiptLine& line = m_doc.lines.at(i);
        const ReceiptLineAmounts& a = m_amounts.lines.at(i);
        VIRTUALXML_ADDCONCEPTO_CFDI33(handle, line.productKeyCode(), line.code, Short(line.quantity),
                                      line.unitKeyCode(), RightTrimmed(line.unit), RightTrimmed(line.description),
                                      Short(line.price), Short(a.amount), Short(Decimal()));
        VIRTUALXML_ADDCONCEPTOTRASLADO_CFDI33(handle, Short(a.amount), kTaxIva, kFactorRate, ivaRate, Short(a.iva));
        if (a.bearsIvaWithholding)
            VIRTUALXML_ADDCONCEPTORETENCION_CFDI33(handle, Short(a.amount), kTaxIva, kFactorRate, ivaWithheldRate,
                                                   Short(a.ivaWithheld));
        if (a.bearsIsrWithholding)
            VIRTUALXML_ADDCONCEPTORETENCION_CFDI33(handle, Short(a.amount), kTaxIsr, kFactorRate, isrWithheldRate,
                                                   Short(a.isrWithheld));
        if (m_doc.lease())
            VIRTUALXML_ADDCONCEPTOCUENTAPREDIAL_CFDI33(handle, line.account.trimmed());
    }
    // The withheld total and the withholdings of the document go with the lines that bear them:
    // one per tax withheld, even when its sum rounds to 0.00, and none when no line withholds.
    const QString withheld = Short(m_amounts.withheld());
    VIRTUALXML_SETIMPUESTOSINFO_CFDI33(handle, Short(m_amounts.iva), m_amounts.anyWithholding() ? withheld : QString());
    VIRTUALXML_ADDTRASLADO_CFDI33(handle, kTaxIva, kFactorRate, ivaRate, Short(m_amounts.iva));
    if (m_amounts.anyIvaWithholding())
        VIRTUALXML_ADDRETENCION_CFDI33(handle, kTaxIva, Short(m_amounts.ivaWithheld));
    if (m_amounts.anyIsrWithholding())
        VIRTUALXML_ADDRETENCION_CFDI33(handle, kTaxIsr, Short(m_amounts.isrWithheld));
}

void ReceiptSteps::FillColumns(StoredColumns& row, const BuildContext&)
{
    FillCustomerColumns(row);
    const ReceiptAmounts& a = m_amounts;
    auto number = [&row](const char* column, const Decimal& value) {
        row.set(QString::fromLatin1(column), QVariant::fromValue(value));
    };
    number("SUMA", a.subtotal);
    number("DESCUENTO", Decimal());
    // A fee receipt stores its fees plus IVA as the subtotal; a lease receipt the rent alone.
    number("SUBTOTAL", m_doc.lease() ? a.subtotal : a.subtotalWithIva());
    number("IMPORTE", a.total);
    number("IM_IVATR", a.iva);
    number("TA_IVATR", m_rates.ivaPercent);
    for (const char* column : {"IM_IEPSTR", "TA_IEPSTR", "IM_LOCALTR", "TA_LOCALTR", "IM_LOCALRE", "TA_LOCALRE"})
        number(column, Decimal());
    number("IM_IVARE", a.ivaWithheld);
    number("TA_IVARE", m_rates.withholdIva ? m_rates.ivaWithheldPercent : Decimal());
    number("IM_ISRRE", a.isrWithheld);
    number("TA_ISRRE", m_rates.withholdIsr ? m_rates.isrWithheldPercent : Decimal());
}

QList<QPair<QString, QString>> ReceiptSteps::AdditionalRows(const BuildContext& c) const
{
    // A receipt has no comments field; a lease receipt stores no additional data either.
    return m_doc.lease() ? QList<QPair<QString, QString>>() : AdditionalData(c);
}

PdfOutcome ReceiptSteps::RenderPdf(const StoredColumns& row, const BuildContext& c, PipelineEnvironment& env)
{
    const RowValues stored = row.row();
    ReceiptReportInput input;
    input.receipt = &m_doc;
    FillReportInput(input, stored, c, env);
    input.additionalRows = AdditionalRows(c);
    return RenderDocumentPdf(ReceiptReportData(input), env, c.files.pdf);
}
