/*
 * Provides a folder where writes run out of space, through one of two mechanisms that Make chooses
 * and `m_mounted` records. Full reads that choice to decide between filling the mount and lowering
 * the process limit, and its destructor undoes whichever was done. A Full has to end before its
 * SmallDisk, whose destructor detaches the mount.
 */
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>

#include <csignal>

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr qint64 kDiskSize = 64 * 1024;

}  // namespace

std::unique_ptr<SmallDisk> SmallDisk::Make(qint64 room, QString* whyNot)
{
    std::unique_ptr<SmallDisk> disk(new SmallDisk);
    if (!disk->m_base.isValid()) {
        *whyNot = QStringLiteral("no temporary folder");
        return nullptr;
    }
    disk->m_room = room;
    disk->m_folder = disk->m_base.filePath(QStringLiteral("disk"));
    QDir().mkpath(disk->m_folder);
    const QByteArray folder = QFile::encodeName(disk->m_folder);
    const QByteArray options = "size=" + QByteArray::number(kDiskSize) + ",mode=0777";
    if (::geteuid() == 0 && ::mount("tmpfs", folder.constData(), "tmpfs", 0, options.constData()) == 0) {
        disk->m_mounted = true;
        return disk;
    }
    rlimit limit{};
    // A soft limit cannot be set above the hard one, so a larger room is refused here and not
    // later in Full.
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || (limit.rlim_max != RLIM_INFINITY && rlim_t(room) > limit.rlim_max)) {
        *whyNot = QStringLiteral("neither a tmpfs can be mounted (not root) nor the file size limited (RLIMIT_FSIZE)");
        return nullptr;
    }
    return disk;
}

SmallDisk::~SmallDisk()
{
    // Runs before `m_base` is destroyed, so the temporary folder is removed once the mount is off
    // it.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

QString SmallDisk::FilePath(const QString& name) const
{
    return QDir(m_folder).filePath(name);
}

SmallDisk::Full::Full(const SmallDisk& disk)
{
    if (disk.m_mounted) {
        // Filled but for the room asked.
        m_filler = disk.FilePath(QStringLiteral(".filler"));
        QFile filler(m_filler);
        if (filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            const QByteArray page(4096, 'x');
            // Stops while the room is still free: with 8192 asked of 65536, 14 pages (57344 bytes)
            // are written and 8192 remain.
            for (qint64 used = 0; used + disk.m_room + 4096 <= kDiskSize && filler.write(page) == page.size();)
                used += page.size();
        }
        return;
    }
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_old = limit.rlim_cur;
    m_oldMax = limit.rlim_max;
    std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the process
    // Only the soft limit drops, so the destructor can raise it again without privileges. It holds
    // for the whole process, not just this folder.
    limit.rlim_cur = rlim_t(disk.m_room);
    m_limited = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

SmallDisk::Full::~Full()
{
    if (!m_filler.isEmpty())
        QFile::remove(m_filler);
    if (!m_limited)
        return;
    rlimit limit{rlim_t(m_old), rlim_t(m_oldMax)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}
