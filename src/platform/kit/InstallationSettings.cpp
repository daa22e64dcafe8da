/*
 * Looks up settings through one cache shared by the whole process. Value stamps the file on each
 * call and loads it again when the stamp differs from the cached one; Reload loads it regardless.
 * The stamp is taken before the file is read, so that a change in between can still show as a
 * difference at the next call.
 */
#include "platform/kit/InstallationSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace {

// The file's path, size and modification time when it was read; a missing file has no stamp.
struct Stamp {
    QString path;
    // -1 marks a missing file, as against 0 for an empty one, so creating the file changes the
    // stamp.
    qint64 size = -1;
    qint64 modified = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp stampOf(const QString& path)
{
    Stamp stamp{path};
    const QFileInfo info(path);
    if (info.isFile()) {
        stamp.size = info.size();
        stamp.modified = info.lastModified().toMSecsSinceEpoch();
    }
    return stamp;
}

struct Cache {
    QMutex mutex;
    bool loaded = false;
    Stamp stamp;
    QHash<QString, QString> values;
};

Cache& cache()
{
    static Cache c;
    return c;
}

// The caller must hold c.mutex. The stamp is stored before the file is opened, so a missing file
// counts as loaded, without values, until its stamp changes.
void loadLocked(Cache& c, const Stamp& stamp)
{
    c.values.clear();
    c.loaded = true;
    c.stamp = stamp;
    QFile f(stamp.path);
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

}  // namespace

QString InstallationSettings::FilePath()
{
    const QString explicitPath = qEnvironmentVariable("TALMIRA_SETTINGS");
    if (!explicitPath.isEmpty())
        return explicitPath;
    return QDir::homePath() + QStringLiteral("/.config/talmira/settings.ini");
}

QString InstallationSettings::Value(const QString& key)
{
    const Stamp stamp = stampOf(FilePath());
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    if (!c.loaded || !(c.stamp == stamp))
        loadLocked(c, stamp);
    return c.values.value(key);
}

void InstallationSettings::Reload()
{
    const Stamp stamp = stampOf(FilePath());
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    loadLocked(c, stamp);
}
