#include "DocumentRegistry.h"

#include <memory>
#include <mutex>

namespace cfdi {

namespace {
std::mutex g_mutex;
std::map<int, std::unique_ptr<HandleEntry>> g_documents;
int g_lastHandle = 0;
}  // namespace

int openDocument(const std::string &version)
{
    try {
        auto entry = std::make_unique<HandleEntry>();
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
    std::unique_ptr<HandleEntry> released;
    std::lock_guard lock(g_mutex);
    const auto found = g_documents.find(handle);
    if (found == g_documents.end())
        return;
    released = std::move(found->second);
    g_documents.erase(found);
}

bool withDocument(int handle, const std::function<void(HandleEntry &)> &work)
{
    std::lock_guard lock(g_mutex);
    const auto found = g_documents.find(handle);
    if (found == g_documents.end())
        return false;
    try {
        work(*found->second);
    } catch (...) {
        if (found->second->document.callProblem.empty())
            found->second->document.callProblem = "Falla interna del motor al recibir un dato del documento.";
    }
    return true;
}

}  // namespace cfdi
