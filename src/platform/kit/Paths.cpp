#include "platform/kit/Paths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QString ToSlashes(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

namespace {

bool isDrivePath(const QString& p)
{
    return p.size() >= 2 && p[1] == u':' && p[0].isLetter();
}

// A stored path made absolute against root (itself absolute, in slash form).
QString anchored(const QString& slashed, const QString& root)
{
    if (slashed.startsWith(u'/'))
        return slashed;  // "/abs", "\\server\share", "\X"
    if (isDrivePath(slashed)) {
#ifdef Q_OS_WIN
        return slashed.size() == 2 ? slashed + u'/' : slashed;
#else
        return u'/' + slashed;  // "C:\X" -> "/C:/X"
#endif
    }
    return root + u'/' + slashed;
}

// Stored paths come from a system whose file names ignore case (".\PLANTILLAS\x.png" names
// "Plantillas/x.png"). Where the path does not exist as written, each component is matched
// without case against what exists; components that match nothing are kept as written.
QString matchExistingCase(const QString& clean)
{
#ifdef Q_OS_WIN
    return clean;
#else
    if (QFileInfo::exists(clean))
        return clean;
    const QStringList parts = clean.split(u'/', Qt::SkipEmptyParts);
    QString path;
    bool matching = true;
    for (const QString& part : parts) {
        const QString exact = path + u'/' + part;
        if (matching && !QFileInfo::exists(exact)) {
            const QStringList entries =
                QDir(path.isEmpty() ? QStringLiteral("/") : path)
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            const auto it = std::find_if(entries.begin(), entries.end(),
                                         [&](const QString& e) { return e.compare(part, Qt::CaseInsensitive) == 0; });
            if (it != entries.end()) {
                path += u'/' + *it;
                continue;
            }
            matching = false;
        }
        path = exact;
    }
    return path.isEmpty() ? QStringLiteral("/") : path;
#endif
}

}  // namespace

QString ResolvePath(const QString& stored, const QString& base)
{
    const QString cwd = QDir::currentPath();
    const QString root = base.trimmed().isEmpty() ? cwd : anchored(ToSlashes(base.trimmed()), cwd);
    const QString p = ToSlashes(stored.trimmed());
    const QString joined = p.isEmpty() ? root : anchored(p, root);
    return QDir::toNativeSeparators(matchExistingCase(QDir::cleanPath(joined)));
}

QString JoinPath(const QString& folder, const QString& fileName)
{
    if (folder.isEmpty())
        return fileName;
    if (fileName.isEmpty())
        return folder;
    const bool windowsStyle = folder.contains(u'\\') && !folder.contains(u'/');
    const QChar sep = windowsStyle ? u'\\' : u'/';
    QString f = folder;
    while (f.size() > 1 && (f.endsWith(u'/') || f.endsWith(u'\\')))
        f.chop(1);
    QString n = fileName;
    while (n.startsWith(u'/') || n.startsWith(u'\\'))
        n.remove(0, 1);
    if (windowsStyle)
        n.replace(u'/', u'\\');
    else
        n.replace(u'\\', u'/');
    if (f == u"/" || f == u"\\")
        return f + n;
    return f + sep + n;
}
