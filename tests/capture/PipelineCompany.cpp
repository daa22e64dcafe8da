/*
 * Builds a temporary company that is ready to stamp and connects it to the global application
 * state the pipeline reads. The constructor prepares issuer, certificate, settings, templates,
 * parameters and database in that order, then Reload() derives the pipeline environment from
 * AppData. Views are silenced or recorded, so no test waits for a window. The destructor clears
 * the global state again, so two of these objects should not be alive at once.
 */
#include "PipelineCompany.h"

#include "capture/CaptureValidation.h"
#include "foundation/Monedas.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/InstallationSettings.h"
#include "platform/kit/MessageService.h"
#include "platform/report/frReportManager.h"
#include "shell/AppData.h"
#include "shell/ArranqueAplicacion.h"

#include <QDir>
#include <QFile>

// Each step depends on the ones before it, and the first that fails records its reason and
// returns. After such a return the environment has not been built, so the failure and skip texts
// must be looked at before it is used.
PipelineCompany::PipelineCompany() : m_answers(std::make_unique<ScriptedAnswerer>())
{
    if (!m_company.IsValid()) {
        m_failure = m_company.Error();
        return;
    }
    if (!m_company.FillDemoIssuer()) {
        m_failure = m_company.LastSqlError();
        return;
    }
    if (!m_company.UseSharedTestCertificate()) {
        // Kept apart from a failure: an absent certificate is a matter of the machine, not of the
        // code under test.
        m_skip = QStringLiteral("the shared test certificate (../shared/sat/csd) is absent");
        return;
    }
    m_company.WriteSettings();
    // The settings are reloaded only after they have been written, so that the cached values are
    // those of this company.
    InstallationSettings::Reload();
    m_company.EnterWorkDir();
    for (const char* name : {"Factura.fr3", "FacturaPedimento.fr3", "NotaCredito.fr3", "NotaCargo.fr3"}) {
        const QString file = QString::fromLatin1(name);
        QFile::copy(QStringLiteral(TALMIRA_SOURCE_DIR "/resources/plantillas/") + file,
                    m_company.Path(QStringLiteral("Plantillas/") + file));
    }
    // Sets the IEPS rate to 8 and switches additional data on before the application's data source
    // is opened and the shared members are created.
    if (!m_company.Exec(QStringLiteral("update parametrosconfiguracion set CAP_DIR_IEPS = 8, DATOS_ADICIONALES = 1, "
                                       "MODO_IMP_CFD = 1, INC_SERFOL_FE = 1"))) {
        m_failure = m_company.LastSqlError();
        return;
    }
    AppData& app = AppData::Get();
    QString error;
    app.oDataSourceDatos = DataSource::Open(m_company.DatabasePath(), &error);
    if (!app.oDataSourceDatos) {
        m_failure = error;
        return;
    }
    // Must precede Reload(), which builds the environment from what AppData holds at that moment.
    app.oFR = std::make_shared<frReportManager>();
    Reload();
}

// The body runs before the members are destroyed, so the global state is reset while the temporary
// company still exists.
PipelineCompany::~PipelineCompany()
{
    AppData::Reset();
    InstallationSettings::Reload();
}

// Rebuilds the shared members and the environment; a test calls it after changing parameters in
// the database. It replaces m_env as a whole, so adjustments made to the environment earlier are
// lost.
void PipelineCompany::Reload()
{
    AppData& app = AppData::Get();
    CreateSharedMembers(app);
    m_env = PipelineEnvironment::FromAppData();
    m_env.refresh = {};   // the tests set the environment themselves
    m_env.iniPath = m_company.IniPath();
    m_env.views = PipelineViews::Silent();
    // Both callbacks capture this object, so it must stay at its address for as long as the
    // environment is in use. They record the file shown or count the report instead of opening
    // anything.
    m_env.views.showFile = [this](const QString& title, const QString& text) { filesShown.append({title, text}); };
    m_env.views.showReport = [this](frReportManager&) { ++reportsShown; };
}

QString PipelineCompany::Pesos() const
{
    return CurrencyItems(CARGAMONEDASFE_INI(m_company.IniPath())).value(0);
}

QString PipelineCompany::Dollars() const
{
    // Second entry of the currency list; the text is empty if the list has fewer than two.
    return CurrencyItems(CARGAMONEDASFE_INI(m_company.IniPath())).value(1);
}

QString PipelineCompany::QrAddressBase() const
{
    return InstallationSettings::Value(QStringLiteral("sat_qr_url"));
}

// Line amounts are 1 x 100 = 100 and 2.5 x 20 = 50. With the 10 % discount, 16 % IVA and the 8 %
// IEPS set in the constructor, the total is 150 - 15 + 21.60 + 10.80 = 167.40.
CapturedDocument PipelineCompany::Invoice() const
{
    CapturedDocument doc;
    doc.typeName = QStringLiteral("Facturas");
    doc.series = QStringLiteral("A");
    doc.folioText = QStringLiteral("1");
    // Today's date, so the document does not grow old as the tests are run later.
    doc.date = QDate::currentDate();
    doc.templateFile = QStringLiteral("Factura.fr3");
    doc.currencyItem = Pesos();
    doc.exchangeRateText = QStringLiteral("1");
    doc.customer.key = QStringLiteral("PG");
    doc.customer.name = QStringLiteral("PUBLICO EN GENERAL");
    doc.customer.rfc = QStringLiteral("XAXX010101000");
    doc.customer.country = QStringLiteral("MÉXICO");
    doc.customer.postalCode = QStringLiteral("26015");
    doc.sat.paymentForm = QStringLiteral("01 Efectivo");
    doc.sat.paymentMethod = QStringLiteral("PUE Pago en una sola exhibición");
    doc.sat.use = QStringLiteral("G03 Gastos en general");
    doc.discountPercent = Decimal(10);
    doc.ivaPercent = Decimal(16);
    doc.iepsApplied = true;
    CapturedLine consulting;
    consulting.code = QStringLiteral("CONS");
    consulting.description = QStringLiteral("SERVICIO DE CONSULTORIA");
    consulting.unit = QStringLiteral("SERVICIO");
    consulting.quantityText = QStringLiteral("1");
    consulting.price = Decimal(100);
    consulting.productKey = QStringLiteral("80101500 Servicios de consultoría de negocios y administración corporativa");
    consulting.unitKey = QStringLiteral("E48 Unidad de servicio");
    CapturedLine hours = consulting;
    hours.code = QStringLiteral("HORA");
    hours.description = QStringLiteral("HORAS DE ASESORIA \"ESPECIAL\" <B&C>");
    hours.unit = QStringLiteral("HORA");
    hours.quantityText = QStringLiteral("2.5");
    hours.price = Decimal(20);
    doc.lines = {consulting, hours};
    doc.comments = QStringLiteral("Entrega en almacén");
    // Blanks around both label and value let a test see whether they are trimmed when stored.
    doc.additionalData = {{QStringLiteral("Pedido "), QStringLiteral(" PO-77 ")}};
    return doc;
}
