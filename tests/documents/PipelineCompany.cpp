/*
 * Builds a demo company on disk, with its test certificate, settings and report templates, and
 * connects it to the shared application data so that tests can run the document pipeline against
 * it. The constructor stops at the first problem and leaves the reason as a failure or a skip,
 * with no environment built in either case. Reload() derives the environment from the application
 * data and swaps its windows for silent or recording ones. The destructor resets the shared data.
 */
#include "documents/PipelineCompany.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/InstallationSettings.h"
#include "platform/kit/MessageService.h"
#include "platform/report/frReportManager.h"
#include "shell/AppData.h"
#include "shell/StartUp.h"

#include <QDir>
#include <QFile>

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
        m_skip = QStringLiteral("the shared test certificate (../shared/sat/csd) is absent");
        return;
    }
    m_company.WriteSettings();
    InstallationSettings::Reload();
    m_company.EnterWorkDir();
    AddTemplates({"Factura.fr3", "FacturaPedimento.fr3", "NotaCredito.fr3", "NotaCargo.fr3"});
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
    // The data source and the report manager must be in the application data before Reload()
    // builds the environment from it.
    app.oFR = std::make_shared<frReportManager>();
    Reload();
}

PipelineCompany::~PipelineCompany()
{
    AppData::Reset();
    InstallationSettings::Reload();
}

void PipelineCompany::Reload()
{
    AppData& app = AppData::Get();
    CreateSharedMembers(app);
    m_env = PipelineEnvironment::FromAppData();
    m_env.refresh = {};  // the tests set the environment themselves
    m_env.iniPath = m_company.IniPath();
    m_env.views = PipelineViews::Silent();
    // These callbacks capture this object, so the environment must not be used after it is
    // destroyed.
    m_env.views.showFile = [this](const QString& title, const QString& text) { filesShown.append({title, text}); };
    m_env.views.showReport = [this](frReportManager&) { ++reportsShown; };
    m_env.views.stored = [this](const QString& notice) { notices.append(notice); };
}

void PipelineCompany::AddTemplates(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QString file = QString::fromLatin1(name);
        // QFile::copy does not overwrite, so a template already in the company's folder is kept.
        QFile::copy(QStringLiteral(TALMIRA_SOURCE_DIR "/resources/plantillas/") + file,
                    m_company.Path(QStringLiteral("Plantillas/") + file));
    }
}

QString PipelineCompany::QrAddressBase() const
{
    return InstallationSettings::Value(QStringLiteral("sat_qr_url"));
}
