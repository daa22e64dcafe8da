/*
 * Finds the CFDI library on the first request for one of its functions, then hands out function
 * addresses and remembers which documents met a failure. Requests enter through function(), which
 * loads the library, looks the name up once and notes a failure against the document handle. The
 * status, error and log methods read those notes, and they last until forget() is called for the
 * handle.
 */
#include "VirtualXmlLibrary.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLibrary>

namespace {

QStringList defaultCandidates()
{
    QStringList candidates;
    // applicationDirPath() needs an application object; before one exists only the plain name is
    // tried.
    if (QCoreApplication::instance())
        candidates << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("VirtualXML"));
    candidates << QStringLiteral("VirtualXML");
    return candidates;
}

}  // namespace

VirtualXmlLibrary& VirtualXmlLibrary::instance()
{
    static auto* library = new VirtualXmlLibrary;  // lives as long as the process
    return *library;
}

void VirtualXmlLibrary::resetForTesting(const QStringList& candidates)
{
    VirtualXmlLibrary& self = instance();
    self.m_candidates = candidates;
    self.m_library = nullptr;  // the earlier one stays loaded, as in a real run
    self.m_tried = false;
    self.m_loadAttempts = 0;
    self.m_loadError.clear();
    self.m_functions.clear();
    self.m_problems.clear();
    self.m_logPaths.clear();
}

bool VirtualXmlLibrary::load()
{
    // A failed search is final for the process: a library put in place later is found only after a
    // restart.
    if (m_tried)
        return m_library != nullptr;
    m_tried = true;
    ++m_loadAttempts;
    const QStringList candidates = m_candidates.isEmpty() ? defaultCandidates() : m_candidates;
    QStringList reasons;
    for (const QString& candidate : candidates) {
        auto* library = new QLibrary(candidate);
        if (library->load()) {
            m_library = library;
            return true;
        }
        reasons << library->errorString();
        delete library;
    }
    // Reached only when every candidate failed; the joined reasons are quoted in each document's
    // explanation.
    m_loadError = reasons.join(QStringLiteral("; "));
    return false;
}

void* VirtualXmlLibrary::function(const char* name, int handle)
{
    if (!load()) {
        note(handle, QStringLiteral(VIRTUALXML_STATUS_NO_LIBRARY),
             QStringLiteral("BIBLIOTECA: No se encontró la biblioteca CFDI VirtualXML; el documento no se "
                            "procesó. (%1)")
                 .arg(m_loadError));
        return nullptr;
    }
    const QByteArray key(name);
    auto found = m_functions.constFind(key);
    // A name that does not resolve is cached as null, so it is not looked up again, yet each
    // handle that asks for it still gets its own note below.
    if (found == m_functions.constEnd())
        found = m_functions.insert(key, reinterpret_cast<void*>(m_library->resolve(name)));
    if (!found.value())
        note(handle, QStringLiteral(VIRTUALXML_STATUS_NO_FUNCTION),
             QStringLiteral("FUNCION: La biblioteca CFDI no tiene la función %1; el documento no se procesó.")
                 .arg(QString::fromLatin1(name)));
    return found.value();
}

void VirtualXmlLibrary::note(int handle, const QString& status, const QString& error)
{
    // The first problem of a handle is kept, since later ones usually follow from it. Without the
    // library a new document gets handle 0, so its later calls are all noted under 0.
    if (!m_problems.contains(handle))
        m_problems.insert(handle, {status, error});
}

QString VirtualXmlLibrary::layerStatus(int handle) const
{
    return m_problems.value(handle).status;
}

QString VirtualXmlLibrary::layerError(int handle) const
{
    return m_problems.value(handle).error;
}

void VirtualXmlLibrary::writeProblemToLog(int handle) const
{
    const QString path = m_logPaths.value(handle);
    if (path.isEmpty() || !m_problems.contains(handle))
        return;
    // Truncating leaves the log with this one line; when the file cannot be opened the problem
    // stays readable through layerStatus() and layerError().
    QFile log(path);
    if (log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        log.write((QDateTime::currentDateTime().toString(Qt::ISODate) + QStringLiteral("  ") + layerError(handle) +
                   QLatin1Char('\n'))
                      .toUtf8());
}

void VirtualXmlLibrary::forget(int handle)
{
    // A note left behind would make a later document with the same handle number count as failed
    // before it began.
    m_problems.remove(handle);
    m_logPaths.remove(handle);
}
