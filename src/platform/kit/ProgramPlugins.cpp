/*
 * Loads plugin files from the executable's folder and answers with the interface asked for. The
 * outcome of a file's first load, good or bad, is kept under its file name. Later calls ask the
 * kept root object or repeat the kept failure.
 */
#include "platform/kit/ProgramPlugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPluginLoader>

namespace {

struct Loaded {
    QObject* root = nullptr;
    QString failure;
};

// The plugin's file in the executable's folder, loaded once.
Loaded Load(const QString& fileName)
{
    const QDir folder(QCoreApplication::applicationDirPath());
    const QString where = QDir::toNativeSeparators(folder.absolutePath());
    const QString path = folder.filePath(fileName);
    Loaded result;
    if (!QFileInfo(path).isFile()) {
        result.failure =
            QStringLiteral("no se encontró el archivo %1 en la carpeta del programa (%2)").arg(fileName, where);
        return result;
    }
    QPluginLoader loader(path);
    // The loader is destroyed on return, but QPluginLoader does not unload the library then, so
    // the root object stays valid.
    result.root = loader.instance();
    if (!result.root)
        result.failure = QStringLiteral("el archivo %1 de la carpeta del programa (%2) no se pudo cargar: %3")
                             .arg(fileName, where, loader.errorString());
    return result;
}

}  // namespace

void* LoadProgramPluginInterface(const QString& fileName, const char* iid, QString* error)
{
    static QMutex mutex;
    static QHash<QString, Loaded> loaded;
    // Held during the load as well, so two threads cannot load the same file at once.
    const QMutexLocker lock(&mutex);
    auto known = loaded.find(fileName);
    if (known == loaded.end())
        known = loaded.insert(fileName, Load(fileName));
    void* plugin = known->root ? known->root->qt_metacast(iid) : nullptr;
    if (!plugin && error)
        *error = known->root ? QStringLiteral("el archivo %1 de la carpeta del programa (%2) no es el módulo esperado")
                                   .arg(fileName, QDir::toNativeSeparators(QCoreApplication::applicationDirPath()))
                             : known->failure;
    return plugin;
}
