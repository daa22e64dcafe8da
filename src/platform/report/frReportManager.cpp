#include "platform/report/frReportManager.h"

#include "platform/kit/WindowPlacement.h"

#include <QApplication>

#include "platform/kit/Paths.h"
#include "platform/report/ReportDesignerWindow.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPreviewWindow.h"
#include "platform/report/SmtpMail.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
std::function<int(QWidget*)>& ModalRunner()
{
    static std::function<int(QWidget*)> runner;
    return runner;
}
QString PropertyKey(const QString& exportName, const QString& property)
{
    return exportName.trimmed().toLower() + '.' + property.trimmed().toLower();
}
}  // namespace

frReportManager::frReportManager(QObject* parent) : QObject(parent)
{
    // Exports ask for a file name unless the caller turns this off.
    properties_.insert(PropertyKey("PDFExport", "ShowDialog"), true);
}

frReportManager::~frReportManager() = default;

// Returns false in every case, so callers can store the text and leave in one statement.
bool frReportManager::Fail(const QString& error)
{
    lastError_ = error;
    return false;
}

// Variables, pages and the old error are dropped even if the load then fails; datasets and export
// properties stay.
bool frReportManager::LoadFromFile(const QString& path)
{
    variables_.clear();
    isPrepared_ = false;
    loaded_ = false;
    lastError_.clear();
    const QString local = path.trimmed().isEmpty() ? QString() : ResolvePath(path.trimmed());
    // Set before the checks, so after a failed load ReloadTemplate and DesignReport refer to the
    // new path, not the former one.
    fileName_ = local;
    if (local.isEmpty() || QFileInfo(local).isDir())
        return Fail(QStringLiteral("No se indicó el archivo de la plantilla (%1)").arg(path));
    QString error;
    // Loads straight into template_; on failure loaded_ stays false, so PrepareReport refuses
    // whatever was left there.
    if (!ReportTemplate::Load(local, &template_, &error))
        return Fail(error);
    loaded_ = true;
    return true;
}

// Leaves fileName_ alone: ReloadTemplate and DesignReport keep working on the path last given to
// LoadFromFile, not on this text.
bool frReportManager::LoadFromText(const QByteArray& xml, const QString& folder)
{
    isPrepared_ = false;
    loaded_ = false;
    QString error;
    if (!ReportTemplate::Parse(xml, &template_, &error))
        return Fail(QStringLiteral("Plantilla: %1").arg(error));
    template_.folder = folder;
    loaded_ = true;
    return true;
}

bool frReportManager::ReloadTemplate()
{
    isPrepared_ = false;
    QString error;
    // Read into a local copy first, so an unreadable file leaves the current template in use.
    ReportTemplate tpl;
    if (!ReportTemplate::Load(fileName_, &tpl, &error))
        return Fail(error);
    template_ = tpl;
    loaded_ = true;
    return true;
}

// Being const, it changes neither the prepared pages nor lastError_; the result and error go to
// the caller's arguments. The layout takes the loaded template's name.
bool frReportManager::PrepareFromText(const QByteArray& xml, const QString& folder, PreparedReport* out,
                                      QString* error) const
{
    ReportTemplate tpl;
    if (!ReportTemplate::Parse(xml, &tpl, error))
        return false;
    tpl.folder = folder;
    tpl.name = template_.name;
    ReportLayout layout(tpl, variables_, datasets_);
    return layout.Run(out, error);
}

void frReportManager::SetUserDataSet(const frUserDataSet& dataset)
{
    // A name that differs only in case or outer spaces replaces the earlier dataset; the stored
    // object keeps its own spelling for DataSetNames.
    datasets_.insert(dataset.name.trimmed().toLower(), dataset);
    isPrepared_ = false;
}

void frReportManager::SetUserDataSet(const QString& name, const QString& fieldList, std::function<void()> first,
                                     std::function<void()> next, std::function<void()> prior, std::function<bool()> eof,
                                     std::function<QVariant(const QString&)> value)
{
    frUserDataSet ds;
    ds.name = name;
    ds.fields = frUserDataSet::SplitFields(fieldList);
    ds.first = std::move(first);
    ds.next = std::move(next);
    ds.prior = std::move(prior);
    ds.eof = std::move(eof);
    ds.value = std::move(value);
    SetUserDataSet(ds);
}

bool frReportManager::RemoveDataSet(const QString& name)
{
    isPrepared_ = false;
    return datasets_.remove(name.trimmed().toLower()) > 0;
}

void frReportManager::ClearDataSets()
{
    datasets_.clear();
    isPrepared_ = false;
}

QStringList frReportManager::DataSetNames() const
{
    QStringList names;
    for (const frUserDataSet& ds : datasets_)
        names << ds.name;
    // The hash has no stable order, so the names are sorted to give the same list each time.
    names.sort(Qt::CaseInsensitive);
    return names;
}

// The pointer leads into the hash: do not keep it across a call that adds, removes or clears
// datasets. Unknown names give nullptr.
const frUserDataSet* frReportManager::DataSet(const QString& name) const
{
    const auto it = datasets_.constFind(name.trimmed().toLower());
    return it == datasets_.constEnd() ? nullptr : &*it;
}

// The name alone identifies a variable, compared exactly, case included, unlike dataset names.
// Adding "Total" under category A and then under B leaves one variable, in B with the second
// value.
void frReportManager::AddVariable(const QString& category, const QString& name, const QVariant& value)
{
    isPrepared_ = false;
    for (ReportVariable& v : variables_) {
        if (v.name == name) {
            v.category = category;
            v.value = value;
            return;
        }
    }
    variables_.append({category, name, value});
}

void frReportManager::SetVariable(const QString& category, const QString& name, const QVariant& value)
{
    AddVariable(category, name, value);
}

// Never adds: an unknown name returns false and leaves the prepared pages valid.
bool frReportManager::SetVariable(const QString& name, const QVariant& value)
{
    for (ReportVariable& v : variables_) {
        if (v.name == name) {
            v.value = value;
            isPrepared_ = false;
            return true;
        }
    }
    return false;
}

void frReportManager::ClearVariables()
{
    variables_.clear();
    isPrepared_ = false;
}

QVariant frReportManager::Variable(const QString& name) const
{
    for (const ReportVariable& v : variables_)
        if (v.name == name)
            return v.value;
    // An invalid QVariant, so an unknown name looks the same as a variable holding an invalid
    // value.
    return {};
}

// Call this directly when rows behind the dataset callbacks have changed: nothing here notices
// that, and DoExport and ShowReport would reuse the old pages.
bool frReportManager::PrepareReport()
{
    isPrepared_ = false;
    prepared_ = PreparedReport();
    // Repeats a stored error, such as why the load failed, before falling back to the general
    // text.
    if (!loaded_)
        return Fail(lastError_.isEmpty() ? QStringLiteral("No hay plantilla cargada") : lastError_);
    ReportLayout layout(template_, variables_, datasets_);
    QString error;
    if (!layout.Run(&prepared_, &error)) {
        // A failed run may have left some pages; they are discarded so that Prepared() does not
        // return part of a report.
        prepared_ = PreparedReport();
        return Fail(error);
    }
    isPrepared_ = true;
    lastError_.clear();
    return true;
}

// Does not clear isPrepared_, since properties affect the export and not the layout.
void frReportManager::SetProperty(const QString& exportName, const QString& property, const QVariant& value)
{
    properties_.insert(PropertyKey(exportName, property), value);
}

QVariant frReportManager::Property(const QString& exportName, const QString& property) const
{
    return properties_.value(PropertyKey(exportName, property));
}

bool frReportManager::DoExport(const QString& exportName)
{
    if (exportName.trimmed().compare("PDFExport", Qt::CaseInsensitive) != 0)
        return Fail(QStringLiteral("Exportación desconocida: %1").arg(exportName));
    // Comes before the dialog, so nobody is asked for a file name when the layout fails.
    if (!isPrepared_ && !PrepareReport())
        return false;
    QString path = Property(exportName, "FileName").toString().trimmed();
    if (!path.isEmpty())
        path = ResolvePath(path);
    // The FileName property is then only the dialog's starting value, and the user's choice
    // replaces it.
    if (Property(exportName, "ShowDialog").toBool()) {
        path = QFileDialog::getSaveFileName(nullptr, QStringLiteral("Exportar a PDF"), path,
                                            QStringLiteral("Archivos PDF (*.pdf)"));
        // Cancelling counts as a failure: the caller gets false and LastError() says so.
        if (path.isEmpty())
            return Fail(QStringLiteral("Exportación cancelada"));
    }
    if (path.isEmpty())
        return Fail(QStringLiteral("No se indicó el archivo PDF"));
    QString error;
    if (!prepared_.exportPdf(path, &error))
        return Fail(error);
    lastError_.clear();
    return true;
}

// Returns nullptr when the layout fails, with the reason in LastError().
ReportPreviewWindow* frReportManager::ShowReport(QWidget* parent)
{
    if (!isPrepared_ && !PrepareReport())
        return nullptr;
    auto* window = new ReportPreviewWindow(prepared_, parent);
    PlaceWindow(window, parent ? parent->window() : QApplication::activeWindow());
    window->show();
    return window;
}

bool frReportManager::DesignReport(QWidget* parent)
{
    if (fileName_.isEmpty())
        return Fail(QStringLiteral("No hay plantilla cargada"));
    // Lives on the stack, so a runner set through SetModalRunner must be done with the window
    // before it returns. The result comes from Saved(), not from the runner's code.
    ReportDesignerWindow designer(this, fileName_, parent);
    RunModal(&designer);
    return designer.Saved();
}

QString frReportManager::SendMail(const QString& server, int port, const QString& user, const QString& password,
                                  const QString& senderAddress, const QString& recipient, const QString& subject,
                                  const QString& senderName, const QString& body, const QString& attachments)
{
    MailRequest request;
    request.server = server;
    request.port = port;
    request.user = user;
    request.password = password;
    request.senderAddress = senderAddress;
    request.recipient = recipient;
    request.subject = subject;
    request.senderName = senderName;
    request.body = body;
    // One path per line; runs of line breaks count as one, so "a.pdf\r\n\r\nb.xml" gives two
    // paths. The request's implicitTls keeps its default, leaving port 465 as the way to get TLS
    // from the start.
    request.attachments = attachments.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    lastError_ = SmtpMail::Send(request);
    return lastError_;
}

void frReportManager::SetModalRunner(std::function<int(QWidget*)> runner)
{
    ModalRunner() = std::move(runner);
}

// A set runner takes precedence. Otherwise a QDialog blocks in exec(), while another widget is
// just shown and 0 returned at once.
int frReportManager::RunModal(QWidget* window)
{
    if (ModalRunner())
        return ModalRunner()(window);
    if (auto* dialog = qobject_cast<QDialog*>(window))
        return dialog->exec();
    window->show();
    return 0;
}
