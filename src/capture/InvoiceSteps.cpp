/*
 * Turns one captured invoice, credit note or debit note into its checks, the body of its CFDI, its
 * stored columns and its PDF. Everything rests on m_doc and m_amounts: the amounts are computed at
 * construction and again in Validate, and the CFDI, the row and the report then read the same
 * values, so they agree with each other. The rates come partly from the document and partly from
 * the parameters (the IEPS rate and the local-taxes switch). Preview is static and works without a
 * steps object, from amounts it computes itself.
 */
#include "capture/InvoiceSteps.h"

#include "capture/CaptureValidation.h"
#include "capture/InvoiceReportData.h"
#include "cfdi_library/VirtualXmlBindings.h"
#include "documents/EngineText.h"
#include "documents/TaxCodes.h"
#include "foundation/Monedas.h"
#include "platform/kit/DataSource.h"

using EngineText::RightTrimmed;
using EngineText::SixDecimals;
using EngineText::TwoDecimals;

InvoiceSteps::InvoiceSteps(const CapturedDocument& document, const PipelineEnvironment& env)
    : m_doc(document), m_amounts(AmountsOf(document, env.parameters))
{}

AmountRates InvoiceSteps::RatesOf(const CapturedDocument& doc, const RowValues& parameters)
{
    AmountRates rates;
    rates.discountPercent = doc.discountPercent;
    rates.ivaPercent = doc.ivaPercent;
    rates.iepsApplied = doc.iepsApplied;
    // Copied even when the document does not apply IEPS; iepsApplied decides whether the
    // computation uses it.
    rates.iepsPercent = parameters.number(QStringLiteral("CAP_DIR_IEPS"));
    rates.localTaxes = parameters.flag(QStringLiteral("INC_IMP_LOCAL"));
    rates.localTransferredPercent = doc.localTransferredPercent;
    rates.localWithheldPercent = doc.localWithheldPercent;
    return rates;
}

InvoiceAmounts InvoiceSteps::AmountsOf(const CapturedDocument& doc, const RowValues& parameters)
{
    // One amount per line in the order of the document's lines, which is what lets AddBody pair
    // lines and amounts by index.
    QList<Decimal> lineAmounts;
    for (const CapturedLine& line : doc.lines)
        lineAmounts << LineAmount(line.quantity(), line.price);
    return ComputeInvoiceAmounts(lineAmounts, RatesOf(doc, parameters));
}

std::optional<CaptureRefusal> InvoiceSteps::Validate(const PipelineEnvironment& env)
{
    // Computed again so that the checks and all later steps follow the parameters as they are now,
    // not as they were at construction.
    m_amounts = AmountsOf(m_doc, env.parameters);
    if (std::optional<CaptureRefusal> refusal =
            ValidateCapturedDocument(m_doc, m_amounts, CARGAMONEDASFE_INI(env.IniPath())))
        return refusal;
    if (std::optional<CaptureRefusal> refusal =
            ValidateCapturedValues(m_doc, m_amounts, env.parameters.flag(QStringLiteral("INC_SERFOL_FE"))))
        return refusal;
    // The IEPS rate is passed only when the document applies the tax; otherwise nullopt keeps an
    // unused parameter out of the check.
    return ValidateTaxRates(m_doc.ivaPercent,
                            m_doc.iepsApplied
                                ? std::optional<Decimal>(env.parameters.number(QStringLiteral("CAP_DIR_IEPS")))
                                : std::nullopt);
}

CustomerDocumentSteps::HeaderTotals InvoiceSteps::Totals() const
{
    return {m_amounts.subtotal, m_amounts.discount, m_amounts.total, EngineText::AmountWidth::Long};
}

bool InvoiceSteps::LocalTaxesOn(const BuildContext& c) const
{
    return c.env->parameters.flag(QStringLiteral("INC_IMP_LOCAL"));
}

void InvoiceSteps::AddBody(int handle, const BuildContext& c)
{
    const RowValues& params = c.env->parameters;
    // The engine takes rates as fractions with six decimals, while the document holds percentages:
    // 16 percent is written 0.160000.
    const Decimal ivaRate = PercentToFraction(m_doc.ivaPercent);
    const Decimal iepsRate = PercentToFraction(params.number(QStringLiteral("CAP_DIR_IEPS")));
    for (qsizetype i = 0; i < m_doc.lines.size(); ++i) {
        const CapturedLine& line = m_doc.lines.at(i);
        // Needs an entry in m_amounts for each line of m_doc; this holds because AmountsOf builds
        // one from the other and m_doc does not change in between.
        const LineAmounts& a = m_amounts.lines.at(i);
        // The quantity goes with the decimals typed, so that Importe = Cantidad x ValorUnitario holds.
        VIRTUALXML_ADDCONCEPTO_CFDI33(handle, line.productKeyCode(), line.code,
                                      EngineText::TypedPrecision(line.quantityText), line.unitKeyCode(),
                                      RightTrimmed(line.unit), RightTrimmed(line.description), TwoDecimals(line.price),
                                      TwoDecimals(a.amount), TwoDecimals(a.discount));
        // The tax calls name no line, so they must follow the concept they belong to. IVA is added
        // to each line, even at rate 0. Two pieces at 50.00 with a 10 percent discount give a base
        // of 90.00 and, at 16 percent, an IVA of 14.40.
        VIRTUALXML_ADDCONCEPTOTRASLADO_CFDI33(handle, TwoDecimals(a.base), kTaxIva, kFactorRate, SixDecimals(ivaRate),
                                              TwoDecimals(a.iva));
        if (m_doc.iepsApplied)
            VIRTUALXML_ADDCONCEPTOTRASLADO_CFDI33(handle, TwoDecimals(a.base), kTaxIeps, kFactorRate,
                                                  SixDecimals(iepsRate), TwoDecimals(a.ieps));
        if (!line.customsNumber.isEmpty())
            VIRTUALXML_ADDCONCEPTOINFORMACIONADUANERA_CFDI33(handle, line.customsNumber);
    }
    // These totals are sums of the rounded line taxes, not a rate applied to the document's base,
    // so they match the concepts above: three lines with an IVA of 0.33 give 0.99.
    VIRTUALXML_SETIMPUESTOSINFO_CFDI33(handle, TwoDecimals(m_amounts.iva + m_amounts.ieps), nullptr);
    VIRTUALXML_ADDTRASLADO_CFDI33(handle, kTaxIva, kFactorRate, SixDecimals(ivaRate), TwoDecimals(m_amounts.iva));
    if (m_doc.iepsApplied)
        VIRTUALXML_ADDTRASLADO_CFDI33(handle, kTaxIeps, kFactorRate, SixDecimals(iepsRate),
                                      TwoDecimals(m_amounts.ieps));

    // Local taxes enter the total, so the document carries them in the local-taxes complement.
    if (LocalTaxesOn(c) && (!m_amounts.localTransferred.isZero() || !m_amounts.localWithheld.isZero())) {
        // Both totals are set even if one is zero; the detail entries below are added only for the
        // tax that has an amount.
        VIRTUALXML_SETIMPUESTOSLOCALESINFO(handle, TwoDecimals(m_amounts.localWithheld),
                                           TwoDecimals(m_amounts.localTransferred));
        if (!m_amounts.localWithheld.isZero())
            VIRTUALXML_ADDIMPUESTOLOCALRETENIDO(handle, params.trimmed(QStringLiteral("SIG_IL_RETENIDO")),
                                                TwoDecimals(m_doc.localWithheldPercent),
                                                TwoDecimals(m_amounts.localWithheld));
        if (!m_amounts.localTransferred.isZero())
            VIRTUALXML_ADDIMPUESTOLOCALTRASLADADO(handle, params.trimmed(QStringLiteral("SIG_IL_TRASLADADO")),
                                                  TwoDecimals(m_doc.localTransferredPercent),
                                                  TwoDecimals(m_amounts.localTransferred));
    }
}

void InvoiceSteps::FillColumns(StoredColumns& row, const BuildContext& c)
{
    const RowValues& params = c.env->parameters;
    const bool localOn = LocalTaxesOn(c);
    const InvoiceAmounts& a = m_amounts;
    FillCustomerColumns(row);
    auto money = [&](const char* column, const Decimal& value) {
        row.set(QString::fromLatin1(column), QVariant::fromValue(value.round(2)));
    };
    money("SUMA", a.subtotal);
    money("DESCUENTO", a.discount);
    // Rounded before subtracting, so that SUBTOTAL equals SUMA less DESCUENTO as those columns are
    // stored.
    money("SUBTOTAL", a.subtotal.round(2) - a.discount.round(2));
    money("IMPORTE", a.total);
    money("IM_IVATR", a.iva);
    row.set(QStringLiteral("TA_IVATR"), QVariant::fromValue(m_doc.ivaPercent));
    // A tax that is off is stored with amount 0 and rate 0, so the row never shows a rate that was
    // not charged.
    money("IM_IEPSTR", m_doc.iepsApplied ? a.ieps : Decimal());
    row.set(QStringLiteral("TA_IEPSTR"),
            QVariant::fromValue(m_doc.iepsApplied ? params.number(QStringLiteral("CAP_DIR_IEPS")) : Decimal()));
    money("IM_LOCALTR", localOn ? a.localTransferred : Decimal());
    row.set(QStringLiteral("TA_LOCALTR"), QVariant::fromValue(localOn ? m_doc.localTransferredPercent : Decimal()));
    money("IM_LOCALRE", localOn ? a.localWithheld : Decimal());
    row.set(QStringLiteral("TA_LOCALRE"), QVariant::fromValue(localOn ? m_doc.localWithheldPercent : Decimal()));
    // No withheld IVA or ISR is computed for these documents, so their amounts and rates are
    // stored as 0.
    for (const char* column : {"IM_IVARE", "TA_IVARE", "IM_ISRRE", "TA_ISRRE"})
        money(column, Decimal());
}

QList<QPair<QString, QString>> InvoiceSteps::AdditionalRows(const BuildContext& c) const
{
    QList<QPair<QString, QString>> rows = AdditionalData(c);
    // Appended even when the comments are empty, so the last row is the comments row.
    rows.append({DocumentCodes::kCommentsLabel, m_doc.comments});
    return rows;
}

PdfOutcome InvoiceSteps::RenderPdf(const StoredColumns& row, const BuildContext& c, PipelineEnvironment& env)
{
    // The report input works with pointers, so this local row, like m_doc and m_amounts, has to
    // live until InvoiceReportData has returned.
    const RowValues stored = row.row();
    InvoiceReportInput input;
    input.document = &m_doc;
    input.amounts = &m_amounts;
    FillReportInput(input, stored, c, env);
    return RenderDocumentPdf(InvoiceReportData(input), env, c.files.pdf);
}

bool InvoiceSteps::Preview(const CapturedDocument& document, PipelineEnvironment& env)
{
    // Comes first because the database, the parameters and the issuer used below are all read from
    // env after it.
    env.Refresh();
    if (!env.db)
        return false;
    const RegimeLookup regime = LookupRegime(*env.db, document.typeName);
    if (!regime.found()) {
        MsgInfo(regime.refusal, RegimeRefusalTitle());
        return false;
    }
    // No steps object exists here and Validate does not run, so an unfinished document can be
    // previewed too.
    const InvoiceAmounts amounts = AmountsOf(document, env.parameters);
    InvoiceReportInput input;
    input.document = &document;
    input.amounts = &amounts;
    input.parameters = &env.parameters;
    input.issuer = &env.issuer;
    input.regime = regime.regimen;
    RenderDocumentPdf(InvoiceReportData(input), env, QString());
    return true;
}
