#include "platform/kit/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#ifndef Q_OS_WIN
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <vector>
#endif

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

// The names of the folders listed while a FolderNamesScope is alive: for each folder, each name
// without case (folded) with the first entry in plain order that has it.
thread_local FolderNamesScope::Names* tNames = nullptr;

}  // namespace

struct FolderNamesScope::Names {
    QHash<QString, QHash<QString, QString>> folders;
    // Of folders not listed, the names looked up by their spellings: by folder, by folded name, the
    // entry found (empty: none).
    QHash<QString, QHash<QString, QString>> spelled;
};

FolderNamesScope::FolderNamesScope()
{
    if (!tNames)
        tNames = m_names = new Names;
}

FolderNamesScope::~FolderNamesScope()
{
    if (m_names) {
        tNames = nullptr;
        delete m_names;
    }
}

namespace {

#ifndef Q_OS_WIN
bool isAscii(const char* text, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool asciiEqualWithoutCase(const char* a, const QByteArray& b, std::size_t size)
{
    if (size != std::size_t(b.size()))
        return false;
    for (std::size_t i = 0; i < size; ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

bool isDotEntry(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Every entry name of the folder, by its name without case.
QHash<QString, QString> namesWithoutCase(const QString& folder)
{
    QHash<QString, QString> names;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        if (isDotEntry(entry->d_name))
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        QString& first = names[name.toCaseFolded()];
        if (first.isEmpty() || name < first)
            first = name;
    }
    closedir(dir);
    return names;
}

// The spellings an ASCII name can have without case: each letter in either case, and k and s also
// as the two signs that fold to them (KELVIN SIGN, LATIN SMALL LETTER LONG S, in UTF-8); empty when
// there would be more than `most`.
std::vector<QByteArray> spellingsOf(const QByteArray& name, std::size_t most)
{
    std::vector<QByteArray> spellings{QByteArray()};
    for (const char c : name) {
        QList<QByteArray> forms{QByteArray(1, c)};
        const char lower = asciiLower(c);
        if (lower >= 'a' && lower <= 'z') {
            forms = {QByteArray(1, lower), QByteArray(1, char(lower - 'a' + 'A'))};
            if (lower == 'k')
                forms << QByteArrayLiteral("\xE2\x84\xAA");
            if (lower == 's')
                forms << QByteArrayLiteral("\xC5\xBF");
        }
        if (spellings.size() * std::size_t(forms.size()) > most)
            return {};
        std::vector<QByteArray> longer;
        longer.reserve(spellings.size() * std::size_t(forms.size()));
        for (const QByteArray& start : spellings)
            for (const QByteArray& form : forms)
                longer.push_back(start + form);
        spellings.swap(longer);
    }
    return spellings;
}

// The entry of the folder whose name is `name` without case, found by asking for each spelling
// the name can have, where that costs less than reading the folder's names: a folder of the files
// of thousands of documents, where a new document's names (none of them there yet) are looked up.
// Reading a name of a folder costs about a sixteenth of asking for one name; the folder's size
// tells about how many names it holds (some 32 bytes each, or fewer). Nothing when the name is not
// ASCII, has too many spellings or the folder cannot be asked.
std::optional<QString> entryBySpellings(const QString& folder, const QString& name)
{
    const QByteArray folderPath = QFile::encodeName(folder), wanted = QFile::encodeName(name);
    struct stat status;
    if (!isAscii(wanted.constData(), std::size_t(wanted.size())) || isDotEntry(wanted.constData()) ||
        ::stat(folderPath.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_size <= 0)
        return std::nullopt;
    const std::vector<QByteArray> spellings = spellingsOf(wanted, std::size_t(status.st_size) / 32 / 16);
    if (spellings.empty())
        return std::nullopt;
    const int dir = ::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return std::nullopt;
    QString found;
    for (const QByteArray& spelling : spellings) {
        struct stat entry;
        if (::fstatat(dir, spelling.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const QString candidate = QFile::decodeName(spelling);
        if (found.isEmpty() || candidate < found)
            found = candidate;
    }
    ::close(dir);
    return found;
}

// The entry of the folder whose name is `name` without case (the first in plain order where
// several are); empty when none is. The names are read straight from the folder and nothing more
// is asked of each entry: a folder holding the files of many thousands of documents, where each
// new document's names are looked up, costs one pass over its names (and, in a FolderNamesScope,
// one pass for all the names looked up there).
QString entryWithoutCase(const QString& folder, const QString& name)
{
    if (tNames) {
        auto it = tNames->folders.find(folder);
        if (it == tNames->folders.end()) {
            QHash<QString, QString>& known = tNames->spelled[folder];
            const QString folded = name.toCaseFolded();
            if (const auto k = known.constFind(folded); k != known.cend())
                return *k;
            if (const std::optional<QString> spelled = entryBySpellings(folder, name))
                return known.insert(folded, *spelled).value();
            it = tNames->folders.insert(folder, namesWithoutCase(folder));
        }
        return it->value(name.toCaseFolded());
    }
    if (const std::optional<QString> spelled = entryBySpellings(folder, name))
        return *spelled;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return {};
    const QByteArray wanted = QFile::encodeName(name);
    const bool asciiWanted = isAscii(wanted.constData(), std::size_t(wanted.size()));
    QString found;
    while (const dirent* entry = readdir(dir)) {
        const char* entryName = entry->d_name;
        if (isDotEntry(entryName))
            continue;
        const std::size_t size = std::strlen(entryName);
        // An ASCII name equals another without case only byte by byte; other names (a name with
        // accents, or one that folds to ASCII) are compared as texts.
        const bool same = asciiWanted && isAscii(entryName, size)
                              ? asciiEqualWithoutCase(entryName, wanted, size)
                              : QFile::decodeName(entryName).compare(name, Qt::CaseInsensitive) == 0;
        if (!same)
            continue;
        const QString candidate = QFile::decodeName(entryName);
        if (found.isEmpty() || candidate < found)
            found = candidate;
    }
    closedir(dir);
    return found;
}
#endif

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
    // Most often only the last name is missing (a file about to be written in its folder).
    const qsizetype slash = clean.lastIndexOf(u'/');
    if (slash > 0 && QFileInfo::exists(clean.left(slash))) {
        const QString entry = entryWithoutCase(clean.left(slash), clean.mid(slash + 1));
        return entry.isEmpty() ? clean : clean.left(slash + 1) + entry;
    }
    const QStringList parts = clean.split(u'/', Qt::SkipEmptyParts);
    QString path;
    bool matching = true;
    for (const QString& part : parts) {
        const QString exact = path + u'/' + part;
        if (matching && !QFileInfo::exists(exact)) {
            const QString entry = entryWithoutCase(path.isEmpty() ? QStringLiteral("/") : path, part);
            if (!entry.isEmpty()) {
                path += u'/' + entry;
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
    // A relative base is itself anchored to the working folder, since anchored needs an absolute
    // root.
    const QString root = base.trimmed().isEmpty() ? cwd : anchored(ToSlashes(base.trimmed()), cwd);
    const QString p = ToSlashes(stored.trimmed());
    const QString joined = p.isEmpty() ? root : anchored(p, root);
    // Cleaning comes before the case match, so that no "." or ".." is looked up as a name:
    // "..\PDF\" against "/srv/app" becomes "/srv/PDF" first.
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
    // Stops at one character so that a root folder keeps its only separator; the root case below
    // then adds no second one. "C:\X\" with "/a/b" gives "C:\X\a\b".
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
