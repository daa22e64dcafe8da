#pragma once
// A folder on a nearly full disk, for the tests of what a full disk does to a write: a small
// tmpfs mounted for the test when it runs as root (CI does), else a limit on the size of any file
// the process writes (RLIMIT_FSIZE) while a Full scope is alive. Where neither can be had, the
// folder is not made and `whyNot` says why (the caller then GTEST_SKIP()s with it).
#include <QString>
#include <QTemporaryDir>

#include <memory>

class SmallDisk {
public:
    // Room for about `room` more bytes (whole 4 KiB pages on a tmpfs).
    static std::unique_ptr<SmallDisk> Make(qint64 room, QString* whyNot);
    ~SmallDisk();

    QString Folder() const { return m_folder; }
    QString FilePath(const QString& name) const;
    bool Mounted() const { return m_mounted; }

    // While alive, writes beyond the room fail: the tmpfs is filled but for the room (and emptied
    // again after), or the size of a file is limited.
    class Full {
    public:
        explicit Full(const SmallDisk& disk);
        ~Full();
        Full(const Full&) = delete;
        Full& operator=(const Full&) = delete;

    private:
        QString m_filler;
        bool m_limited = false;
        unsigned long long m_old = 0;
        unsigned long long m_oldMax = 0;
    };

private:
    SmallDisk() = default;
    QTemporaryDir m_base;
    QString m_folder;
    bool m_mounted = false;
    qint64 m_room = 0;
};
