#pragma once
// The program's own plugins: libraries built and installed beside the executable that their users
// load the first time they need them (the engines of the embedded views, the mail transport), so
// that the libraries only a plugin uses never load at start.
#include <QObject>
#include <QString>

// The interface `iid` of the plugin file `fileName` (its name with the platform's suffix) in the
// executable's folder, loaded on the first call for that file; later calls, from any thread, give
// the same answer. nullptr when it cannot be loaded or is another plugin, and *error then says
// why, in Spanish, naming the file and the folder it was looked for in.
void* LoadProgramPluginInterface(const QString& fileName, const char* iid, QString* error);

// The same, as the interface the plugin implements (declared with Q_DECLARE_INTERFACE).
template <class Interface>
Interface* LoadProgramPlugin(const QString& fileName, QString* error = nullptr)
{
    return static_cast<Interface*>(LoadProgramPluginInterface(fileName, qobject_interface_iid<Interface*>(), error));
}
