// The CFDI library as the application reaches it: loaded by its plain name ("VirtualXML") at the
// first call, from the application's own folder first and then wherever the system loader finds
// it, and kept loaded until the process ends. When the library or one of its functions cannot be
// found nothing crashes: the document's status says so and its log records it.
#pragma once

#include "platform/cfdi_engine/VirtualXML.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QLibrary;

// Statuses (value 1) of a document that met a missing library or function: the layer's own.
#define VIRTUALXML_STATUS_NO_LIBRARY VIRTUALXML_STATUS_ERROR " BIBLIOTECA"
#define VIRTUALXML_STATUS_NO_FUNCTION VIRTUALXML_STATUS_ERROR " FUNCION"

class VirtualXmlLibrary {
public:
    static VirtualXmlLibrary& instance();

    // Address of an exported function; null when the library or the function is missing, which is
    // then noted against the document handle the call was for.
    void* function(const char* name, int handle);

    // Status (value 1) and explanation (value 2) of a document that met a missing library or
    // function; empty when it met none.
    QString layerStatus(int handle) const;
    QString layerError(int handle) const;
    // Whether the document met a missing function or library while it was built.
    bool hasProblem(int handle) const { return m_problems.contains(handle); }

    // The log path given for a document, kept so that the layer can record its own failure there.
    void rememberLogPath(int handle, const QString& path) { m_logPaths.insert(handle, path); }
    void writeProblemToLog(int handle) const;
    void forget(int handle);

    int loadAttempts() const { return m_loadAttempts; }

    // Tests: forget the loaded library and load from these files (plain names or paths) next time.
    static void resetForTesting(const QStringList& candidates);

private:
    VirtualXmlLibrary() = default;
    bool load();
    void note(int handle, const QString& status, const QString& error);

    QStringList m_candidates;
    QLibrary* m_library = nullptr;  // never unloaded
    bool m_tried = false;
    int m_loadAttempts = 0;
    QString m_loadError;
    QHash<QByteArray, void*> m_functions;
    struct Problem {
        QString status, error;
    };
    QHash<int, Problem> m_problems;
    QHash<int, QString> m_logPaths;
};
