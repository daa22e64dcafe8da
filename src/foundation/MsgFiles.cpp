/*
 * Appends text to a file, and copies, moves or recycles files named by path or wildcard. Copying
 * and moving share one routine, which expands each source, works out whether the target is a
 * folder or a full name, creates a missing folder and picks a free name before touching the file.
 * Work stops at the first failure, and what was done up to then is not undone. Saving builds the
 * whole new content in memory and hands it over in one write.
 */
#include "foundation/MsgFiles.h"

#include "foundation/ListPrintout.h"
#include "foundation/WaitWindow.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/Paths.h"
#include "platform/kit/WholeFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The paths a source names: itself, or the entries its wildcard matches.
QStringList expand(const QString& source, bool filesOnly)
{
    // Wildcards count in the last part of the path only. A path without them is returned
    // unchecked, so a missing file shows up later as a failed operation, and a folder named
    // outright passes even with filesOnly. A pattern that matches nothing gives an empty list.
    const QString path = ResolvePath(source);
    const QFileInfo info(path);
    if (!info.fileName().contains(u'*') && !info.fileName().contains(u'?'))
        return {path};
    QDir dir = info.absoluteDir();
    const QDir::Filters filters = filesOnly ? QDir::Files : (QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList paths;
    for (const QString& name : dir.entryList({info.fileName()}, filters, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

// Copies a file, or a folder with its contents, hidden entries included. QFile::copy refuses to
// overwrite, so the target name has to be free. The first failure ends the copy and leaves the
// entries already copied.
bool copyTree(const QString& from, const QString& to)
{
    if (!QFileInfo(from).isDir())
        return QFile::copy(from, to);
    if (!QDir().mkpath(to))
        return false;
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (!copyTree(QDir(from).filePath(name), QDir(to).filePath(name)))
            return false;
    return true;
}

bool removeTree(const QString& path)
{
    return QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
}

void report(bool show, const QString& text)
{
    if (show)
        MsgStop(text);
}

bool transfer(const QStringList& sources, const QStringList& targets, const QString& title, bool filesOnly,
              bool noConfirmation, bool noErrorDisplay, bool move)
{
    if (sources.isEmpty() || targets.isEmpty())
        return false;
    // No progress is shown when a wait window is already open, so the WAITOFF() below does not
    // close that one.
    const bool showProgress = !title.isEmpty() && !WaitWindow();
    bool ok = true;
    for (int i = 0; i < sources.size() && ok; ++i) {
        const QString target = ResolvePath(targets.size() > 1 ? targets.value(i) : targets.first());
        const QStringList paths = expand(sources[i], filesOnly);
        // Decides between "put it in there" and "give it this name". One file to "b.txt" is stored
        // as "b.txt", but a pattern matching two files makes the same target a folder. With
        // several targets, each is taken as the full path of the result.
        const bool intoFolder =
            targets.size() == 1 && (QFileInfo(target).isDir() || sources.size() > 1 || paths.size() > 1 ||
                                    targets.first().endsWith(u'\\') || targets.first().endsWith(u'/'));
        const QString folder = intoFolder ? target : QFileInfo(target).absolutePath();
        if (!QFileInfo(folder).isDir()) {
            // Declining the question ends the whole operation with false and no failure message.
            if (!noConfirmation && !MsgYesNo(QStringLiteral("La carpeta \"%1\" no existe. ¿Desea crearla?").arg(folder),
                                             QStringLiteral("Confirmar")))
                return false;
            if (!QDir().mkpath(folder)) {
                report(!noErrorDisplay, QStringLiteral("No se pudo crear la carpeta ") + folder);
                return false;
            }
        }
        for (const QString& from : paths) {
            if (showProgress)
                WAITON(QFileInfo(from).fileName(), title);
            // The free name is looked up just before each transfer, so results of earlier rounds
            // count: "a.txt" from two folders arrives as "a.txt" and "a (2).txt".
            const QString to = FreeFileName(intoFolder ? QDir(folder).filePath(QFileInfo(from).fileName()) : target);
            // Renaming is tried first because it needs no copy of the data. Where it fails, as it
            // can for a folder going to another drive, the source is copied and then removed, and
            // the removal waits for a complete copy.
            bool done = move ? QFile::rename(from, to) : false;
            if (!done) {
                done = copyTree(from, to);
                if (done && move)
                    done = removeTree(from);
            }
            if (!done) {
                report(!noErrorDisplay, QStringLiteral("No se pudo %1 \"%2\" a \"%3\"")
                                            .arg(move ? QStringLiteral("mover") : QStringLiteral("copiar"), from, to));
                // The break leaves the inner loop; ok being false ends the outer one.
                ok = false;
                break;
            }
        }
    }
    if (showProgress)
        WAITOFF();
    return ok;
}

}  // namespace

QString FreeFileName(const QString& path)
{
    if (!QFileInfo::exists(path))
        return path;
    // The name is split at its first point, so the number goes before a compound extension:
    // "data.tar.gz" becomes "data (2).tar.gz".
    const QFileInfo info(path);
    const QString suffix = info.completeSuffix().isEmpty() ? QString() : u'.' + info.completeSuffix();
    for (int n = 2;; ++n) {
        const QString candidate = info.dir().filePath(info.baseName() + QStringLiteral(" (%1)").arg(n) + suffix);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

bool MSGSAVE(const QVariant& value, const QString& fileName, bool startNew)
{
    // Tested before the deletion below, so an empty text does not cost the caller the existing
    // file, even with startNew.
    const QString text = ListValueText(value);
    if (text.isEmpty())
        return false;
    const QString path = ResolvePath(fileName);
    if (startNew && QFile::exists(path) && !QFile::remove(path)) {
        QApplication::beep();
        return false;
    }
    // Appended whole: the file is the old one or the old one with the new text, never a part of it.
    QFile file(path);
    // Asked after a possible deletion, so a file started anew gets no leading CR LF. An existing
    // file that cannot be read stops the save; going on would replace its content with the new
    // text alone.
    const bool existed = file.exists();
    if (existed && !file.open(QIODevice::ReadOnly)) {
        QApplication::beep();
        return false;
    }
    // "A" followed by a save of "B" gives "A", CR LF, "B". A missing file was not opened, so
    // readAll() adds nothing.
    const QByteArray bytes = file.readAll() + (existed ? QByteArray("\r\n") : QByteArray()) + text.toUtf8();
    // The read handle is released before the same path is written.
    file.close();
    if (!WriteFileWhole(path, bytes, nullptr, FileSync::WholeOnly)) {
        QApplication::beep();
        return false;
    }
    return true;
}

bool MSGCOPY(const QStringList& sources, const QStringList& targets, const QString& title, bool filesOnly,
             bool noConfirmation, bool noErrorDisplay)
{
    return transfer(sources, targets, title, filesOnly, noConfirmation, noErrorDisplay, false);
}

bool MSGMOVE(const QStringList& sources, const QStringList& targets, const QString& title, bool filesOnly,
             bool noConfirmation, bool noErrorDisplay)
{
    return transfer(sources, targets, title, filesOnly, noConfirmation, noErrorDisplay, true);
}

bool MSGDELETE(const QStringList& paths, const QString& title, bool filesOnly, bool noConfirmation, bool noErrorDisplay)
{
    // Wildcards are expanded before the question, so the number it shows counts the matched
    // entries, not the patterns.
    QStringList all;
    for (const QString& p : paths)
        all << expand(p, filesOnly);
    if (all.isEmpty())
        return false;
    if (!noConfirmation &&
        !MsgYesNo(QStringLiteral("¿Desea enviar %1 elemento(s) a la papelera de reciclaje?").arg(all.size()),
                  title.isEmpty() ? QStringLiteral("Confirmar") : title))
        return false;
    // The first failure ends the loop; entries already moved stay in the recycle bin.
    for (const QString& path : all) {
        if (!QFile::moveToTrash(path)) {
            report(!noErrorDisplay, QStringLiteral("No se pudo eliminar \"%1\"").arg(path));
            return false;
        }
    }
    return true;
}
