#pragma once
// Writing a file whole, or not at all: the bytes go to a temporary file in the target's folder,
// every write is checked as it is made (unbuffered: a full disk is seen at once, never hidden in
// a buffer flushed later), the size on disk is checked, and only then is the temporary renamed
// over the target. A failure leaves the old file (or no file) and gives the reason; success means
// the whole file is there.
#include <QByteArray>
#include <QString>

#include <memory>

enum class FileSync {
    Durable,    // forced to the disk, with its folder entry, before success is told: a stamp depends on it
    WholeOnly,  // whole or absent, not forced: a file that can be made again (a PDF, an exported text)
};

enum class ExistingFile {
    Replace,  // the target is replaced
    Keep,     // a file already at the target is never replaced (not even one that appears meanwhile)
};

// Writes `bytes` to `path` as above. The folder must exist. False with the reason (Spanish, with
// the system's own text) in `error` when given.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                    FileSync sync = FileSync::Durable, ExistingFile existing = ExistingFile::Replace);

// A file about to be written whole, its temporary made ahead on another thread while the caller
// goes on (making a file can take a while on a disk where many were deleted lately): the next
// WriteFileWhole of that same path writes into it. A temporary not taken goes with the handle.
class FileMadeAhead {
public:
    explicit FileMadeAhead(const QString& path);
    ~FileMadeAhead();
    FileMadeAhead(const FileMadeAhead&) = delete;
    FileMadeAhead& operator=(const FileMadeAhead&) = delete;

    struct State;

private:
    QString m_key;
    std::shared_ptr<State> m_state;  // null when another handle makes that path's temporary
};

// The file at `path` holds exactly `bytes` (read back from the disk).
bool FileHolds(const QString& path, const QByteArray& bytes);
