#include "foundation/AppDataAccess.h"

namespace {

AppDataAccess& defaultAccess()
{
    static AppDataAccess instance;
    return instance;
}

AppDataAccess* g_access = nullptr;

}  // namespace

AppDataAccess::~AppDataAccess() = default;

void SetAppDataAccess(AppDataAccess* access)
{
    g_access = access;
}

AppDataAccess& CurrentAppData()
{
    return g_access ? *g_access : defaultAccess();
}
