#include "platform/kit/Paths.h"

#include <QDir>

namespace {

bool isDrivePath(const QString& p)
{
    return p.size() >= 2 && p[1] == u':' && p[0].isLetter();
}

} // namespace

QString ToSlashes(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

QString ResolvePath(const QString& stored, const QString& base)
{
    QString p = ToSlashes(stored.trimmed());
    const QString root = base.isEmpty() ? QDir::currentPath() : ToSlashes(base);
    QString joined;
    if (p.isEmpty()) {
        joined = root;
    } else if (p.startsWith(u'/')) {
        joined = p;                                   // "/abs", "\\server\share", "\X"
    } else if (isDrivePath(p)) {
#ifdef Q_OS_WIN
        joined = p.size() == 2 ? p + u'/' : p;
#else
        joined = u'/' + p;                            // "C:\X" -> "/C:/X"
#endif
    } else {
        joined = root + u'/' + p;
    }
    if (!QDir::isAbsolutePath(joined))
        joined = QDir::currentPath() + u'/' + joined;
    QString clean = QDir::cleanPath(joined);
    return QDir::toNativeSeparators(clean);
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
