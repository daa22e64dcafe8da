#include "shell/AppData.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/SQLQuery.h"

namespace {
std::unique_ptr<AppData>& Slot()
{
    static std::unique_ptr<AppData> instance;
    return instance;
}
}  // namespace

AppData::AppData() = default;

AppData::~AppData()
{
    // Datasets read through the data source: release them first.
    oDataSetParametros.reset();
    oDataSetDatosFiscales.reset();
    oFR.reset();
    XMLSinSello.reset();
    oDataSourceDatos.reset();
}

AppData& AppData::Get()
{
    auto& slot = Slot();
    if (!slot)
        slot = std::make_unique<AppData>();
    return *slot;
}

void AppData::Reset()
{
    Slot().reset();
}
