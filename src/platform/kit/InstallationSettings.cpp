#include "platform/kit/InstallationSettings.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QProcessEnvironment>

namespace {

struct Cache {
    QMutex mutex;
    bool loaded = false;
    QHash<QString, QString> values;
};

Cache& cache()
{
    static Cache c;
    return c;
}

void loadLocked(Cache& c)
{
    c.values.clear();
    c.loaded = true;
    QFile f(InstallationSettings::FilePath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QString text = QString::fromUtf8(f.readAll());
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const int eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        c.values.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
}

} // namespace

QString InstallationSettings::FilePath()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString explicitPath = env.value(QStringLiteral("TALMIRA_SETTINGS"));
    if (!explicitPath.isEmpty())
        return explicitPath;
    return QDir::homePath() + QStringLiteral("/.config/talmira/settings.ini");
}

QString InstallationSettings::Value(const QString& key)
{
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    if (!c.loaded)
        loadLocked(c);
    return c.values.value(key);
}

void InstallationSettings::Reload()
{
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    loadLocked(c);
}
