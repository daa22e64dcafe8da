/*
 * Writes a file under a temporary name in the target's folder and gives it the target's name only
 * when its content is complete. WriteFileWhole() first takes a temporary that a FileMadeAhead
 * prepared for the path, and otherwise makes its own. The registry g_ahead, guarded by its mutex,
 * hands each prepared temporary to one taker: the write, or the destructor of the handle that made
 * it. System errors travel in errno, so clean-up code saves it before calling anything that may
 * change it.
 */
#include "platform/kit/WholeFile.h"

#include "platform/kit/SideTask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Returns false in every case, so a caller can report and leave in one statement. The code is a
// parameter because errno may have changed by the time the text is built.
bool Fail(QString* error, const QString& what, const QString& path, int code)
{
    if (error)
        *error = what + QLatin1Char(' ') + QDir::toNativeSeparators(path) + QStringLiteral(": ") + SystemText(code);
    return false;
}

// Opens a new file beside the target, under a name no other file has.
int OpenTemporary(const QString& path, QByteArray* name, mode_t mode)
{
    // The same folder means the same file system, which rename and link need.
    const QFileInfo info(path);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString candidate = info.dir().filePath(
            QStringLiteral(".") + info.fileName() +
            QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
        *name = QFile::encodeName(candidate);
        // O_EXCL makes the call fail if the name exists, so no other file is opened by mistake.
        // Only that clash is worth another random name; other errors go back at once.
        const int fd = ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

// A temporary being made ahead for one target path.
struct FileMadeAhead::State {
    // The task fills fd and name from its own thread; wait for it before reading either.
    SideTask task;
    int fd = -1;  // set by the task, read once it is done
    QByteArray name;
};

namespace {

using Ahead = FileMadeAhead::State;

// The temporaries made ahead and not taken yet, by target path.
std::mutex g_aheadMutex;
QHash<QString, std::shared_ptr<Ahead>> g_ahead;

QString AheadKey(const QString& path)
{
    // A relative and an absolute spelling of one path give the same key, as long as the working
    // folder does not change between the calls. Symbolic links are not resolved.
    return QFileInfo(path).absoluteFilePath();
}

// Takes the temporary of `key` out of the registry: any, or only `own`.
std::shared_ptr<Ahead> TakeAhead(const QString& key, const Ahead* own = nullptr)
{
    const std::lock_guard lock(g_aheadMutex);
    const auto found = g_ahead.constFind(key);
    // With `own` given, a handle whose temporary was already taken cannot remove one that a later
    // handle registered for the same path.
    if (found == g_ahead.cend() || (own && found->get() != own))
        return nullptr;
    return g_ahead.take(key);
}

// The temporary made ahead for `path`, its name in `name`; -1 when none was.
int TakeTemporary(const QString& path, QByteArray* name, mode_t mode)
{
    const std::shared_ptr<Ahead> ahead = TakeAhead(AheadKey(path));
    if (!ahead)
        return -1;
    // Waits after TakeAhead() has released the mutex, so slow file creation does not hold up other
    // paths.
    ahead->task.Wait();
    // The temporary was created with 0666 less the process's mask, before the target's mode was
    // known. If the mode cannot be set, it is dropped and -1 makes the caller create a new one.
    if (ahead->fd >= 0 && mode != 0666 && ::fchmod(ahead->fd, mode) != 0) {
        ::close(ahead->fd);
        ::unlink(ahead->name.constData());
        return -1;
    }
    *name = ahead->name;
    return ahead->fd;
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // A write may accept only part: of 100 bytes it may take 60, and the next round sends the
        // other 40.
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so one is supplied for the message.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

bool SyncFolder(const QString& path)
{
    const int fd =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Forcing the folder makes the new name itself last, not only the file's content.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // a folder some systems cannot force
    const int code = errno;
    ::close(fd);
    errno = code;
    return ok;
}

}  // namespace

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error, FileSync sync, ExistingFile existing)
{
    const QByteArray target = QFile::encodeName(path);
    mode_t mode = 0666;  // narrowed by the process's mask
    struct stat old {};
    if (::stat(target.constData(), &old) == 0) {
        // Spares the writing when the file is already there. The link further down covers one that
        // appears later.
        if (existing == ExistingFile::Keep)
            return Fail(error, QStringLiteral("Ya existe el archivo"), path, EEXIST);
        // Keeps the permission bits and drops the file type: 0100640 becomes 0640.
        mode = old.st_mode & 07777;
    }
    QByteArray temporary;
    int fd = TakeTemporary(path, &temporary, mode);
    if (fd < 0)
        fd = OpenTemporary(path, &temporary, mode);
    if (fd < 0)
        return Fail(error, QStringLiteral("No se pudo crear el archivo"), path, errno);
    auto abandon = [&](const QString& what) {
        const int code = errno;
        ::close(fd);
        ::unlink(temporary.constData());
        return Fail(error, what, path, code);
    };
    if (!WriteAll(fd, bytes))
        return abandon(QStringLiteral("No se pudo escribir completo el archivo"));
    struct stat written {};
    if (::fstat(fd, &written) != 0)
        return abandon(QStringLiteral("No se pudo comprobar el archivo"));
    if (written.st_size != bytes.size()) {
        errno = ENOSPC;
        return abandon(QStringLiteral("No se pudo escribir completo el archivo"));
    }
    // Must come before the rename; otherwise a power cut could leave the target's name on content
    // that never reached the disk.
    if (sync == FileSync::Durable && ::fsync(fd) != 0)
        return abandon(QStringLiteral("No se pudo asegurar en el disco el archivo"));
    // Closing can still report a write error. The descriptor is not to be closed twice, so
    // `abandon` is not used here.
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.constData());
        return Fail(error, QStringLiteral("No se pudo escribir completo el archivo"), path, code);
    }
    bool placed = false;
    // rename would silently replace an existing target, while link refuses. After a successful
    // link the file has two names, and removing the temporary one leaves the target.
    if (existing == ExistingFile::Keep) {
        // A link fails when a file took the name meanwhile; the temporary name then goes.
        placed = ::link(temporary.constData(), target.constData()) == 0;
        const int code = errno;
        if (!placed && code != EEXIST && ::access(target.constData(), F_OK) != 0)
            placed = ::rename(temporary.constData(), target.constData()) == 0;  // a system without links
        else
            ::unlink(temporary.constData());
        if (!placed && code == EEXIST)
            return Fail(error, QStringLiteral("Ya existe el archivo"), path, EEXIST);
    } else {
        placed = ::rename(temporary.constData(), target.constData()) == 0;
    }
    if (!placed) {
        const int code = errno;
        ::unlink(temporary.constData());
        return Fail(error, QStringLiteral("No se pudo dar su nombre al archivo"), path, code);
    }
    if (sync == FileSync::Durable && !SyncFolder(path))
        return Fail(error, QStringLiteral("No se pudo asegurar en el disco la carpeta del archivo"), path, errno);
    return true;
}

FileMadeAhead::FileMadeAhead(const QString& path) : m_key(AheadKey(path))
{
    const std::lock_guard lock(g_aheadMutex);
    if (g_ahead.contains(m_key))
        return;  // one is being made already; its own handle lets it go
    auto ahead = std::make_shared<Ahead>();
    // Started and registered under the lock, so whoever finds the entry has a task to wait for.
    // The captured pointer keeps the state alive while the task runs.
    ahead->task = SideTask::Start([ahead, path] { ahead->fd = OpenTemporary(path, &ahead->name, 0666); });
    g_ahead.insert(m_key, ahead);
    m_state = ahead;
}

FileMadeAhead::~FileMadeAhead()
{
    if (!m_state)
        return;
    // A null result means a write already took the temporary and now owns its descriptor and name.
    const std::shared_ptr<Ahead> ahead = TakeAhead(m_key, m_state.get());
    if (!ahead)
        return;  // taken by its write
    ahead->task.Wait();
    if (ahead->fd >= 0) {
        ::close(ahead->fd);
        ::unlink(ahead->name.constData());
    }
}

bool FileHolds(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Comparing sizes first avoids reading a file that cannot match.
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    return file.readAll() == bytes;
}
