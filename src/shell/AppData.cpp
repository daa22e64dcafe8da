/*
 * Creates the shared AppData on first use and tears it down in a fixed order. Get also registers
 * an adapter through which helpers outside the shell reach the same state; the adapter holds no
 * data and asks Get at each call, so it follows a new instance after Reset.
 */
#include "shell/AppData.h"

#include "foundation/AppDataAccess.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/SQLQuery.h"

#include <pugixml.hpp>

namespace {

std::unique_ptr<AppData>& Slot()
{
    static std::unique_ptr<AppData> instance;
    return instance;
}

// What the shared helpers and dialogs (which cannot include the shell) read of AppData.
class ShellAppDataAccess : public AppDataAccess {
public:
    const pugi::xml_document* XMLSinSello() const override { return AppData::Get().XMLSinSello.get(); }
    QString cCadena() const override { return AppData::Get().cCadena; }
    TSQLQuery* oDataSetDatosFiscales() const override { return AppData::Get().oDataSetDatosFiscales.get(); }
    DataSource* oDataSourceDatos() const override { return AppData::Get().oDataSourceDatos.get(); }
    QStringList aMetodos() const override { return AppData::Get().aMetodos; }
    bool lSi() const override { return AppData::Get().lSi; }
    void SetlSi(bool value) override { AppData::Get().lSi = value; }
};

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
    if (!slot) {
        slot = std::make_unique<AppData>();
        // Static, so it outlives the instance: the first Get after a Reset registers this same
        // object again.
        static ShellAppDataAccess access;
        SetAppDataAccess(&access);
    }
    return *slot;
}

void AppData::Reset()
{
    // Only destroys the instance; the next Get builds the new one, and references obtained earlier
    // are then dangling.
    Slot().reset();
}
