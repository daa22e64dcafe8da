#include "DocumentRegistry.h"

#include <memory>
#include <mutex>

namespace cfdi {

namespace {
std::mutex g_mutex;
std::map<int, std::shared_ptr<HandleEntry>> g_documents;
int g_lastHandle = 0;
}  // namespace

int openDocument(const std::string& version)
{
    try {
        auto entry = std::make_shared<HandleEntry>();
        entry->document.comprobante[comprobante::Version] = version;
        std::lock_guard lock(g_mutex);
        if (g_lastHandle == 0x7FFFFFFF)
            g_lastHandle = 0;
        const int handle = ++g_lastHandle;
        g_documents[handle] = std::move(entry);
        return handle;
    } catch (...) {
        return 0;
    }
}

void closeDocument(int handle)
{
    std::shared_ptr<HandleEntry> released;  // freed outside the lock, or by a call still working on it
    std::lock_guard lock(g_mutex);
    const auto found = g_documents.find(handle);
    if (found == g_documents.end())
        return;
    released = std::move(found->second);
    g_documents.erase(found);
}

bool withDocument(int handle, const std::function<void(HandleEntry&)>& work)
{
    std::shared_ptr<HandleEntry> entry;
    {
        std::lock_guard lock(g_mutex);
        const auto found = g_documents.find(handle);
        if (found == g_documents.end())
            return false;
        entry = found->second;
    }
    std::lock_guard lock(entry->mutex);
    try {
        work(*entry);
    } catch (...) {
        if (entry->document.callProblem.empty())
            entry->document.callProblem = "Falla interna del motor al recibir un dato del documento.";
    }
    return true;
}

}  // namespace cfdi
