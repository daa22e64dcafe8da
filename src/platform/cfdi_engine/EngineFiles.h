// Files of the engine, named by UTF-8 paths.
#pragma once

#include <fstream>
#include <string>

namespace cfdi {

bool readFile(const std::string& path, std::string& contents);

// Size, modification time and file number (inode; 0 where the system gives none) of a file, to
// tell whether a file read earlier is still the same, also when another file of the same size and
// time was put in its place; an invalid stamp when the file cannot be seen.
struct FileStamp {
    long long size = -1;
    long long modified = 0;
    unsigned long long file = 0;
    bool valid() const { return size >= 0; }
    bool operator==(const FileStamp&) const = default;
};
FileStamp fileStamp(const std::string& path);
// Writes beside the target and renames over it, so a failure never leaves a partial file and a
// reader sees the old file or the whole new one; the folder is created when missing. Gives the
// reason on failure. The data is not forced to the disk (no fsync): the stamped XML is made
// durable by its caller, which stores the text in the company database in the same step, and that
// commit is synchronous; forcing this file as well would cost about two milliseconds here, more
// than the document's two signatures.
// With Existing::Keep an existing file at path is never replaced, not even one that appears while
// the new one is written: the write then fails. Where the system allows it (Linux) that file is
// written without a name in the target's folder and named once whole, so no temporary name is made
// and removed.
enum class Existing { Replace, Keep };
class OpenFile;
// unnamed, when given, is a file made ahead by unnamedFileFor(path) for Existing::Keep.
bool writeFileReplacing(const std::string& path, const std::string& contents, std::string* error = nullptr,
                        Existing existing = Existing::Replace, OpenFile* unnamed = nullptr);
// Whether anything (a file, a folder) is at path.
bool pathExists(const std::string& path);
// Writes the whole file directly (folder created when missing), for files whose partial state
// harms nothing: logs and images.
bool writeFileDirectly(const std::string& path, const std::string& contents);
// An open file (a descriptor of the system), closed when it goes; the descriptor calls below are
// those of Linux, and elsewhere make no file (their callers then write through streams).
class OpenFile {
public:
    OpenFile() = default;
    explicit OpenFile(int descriptor) : m_descriptor(descriptor) {}
    OpenFile(OpenFile&& other) noexcept : m_descriptor(other.release()) {}
    OpenFile& operator=(OpenFile&& other) noexcept;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { close(); }
    bool valid() const { return m_descriptor >= 0; }
    int descriptor() const { return m_descriptor; }
    // Writes all of contents at the file's position.
    bool writeAll(const std::string& contents) const;
    // Closes the file; false when the system reports a failure of writing it.
    bool close();

private:
    int release();
    int m_descriptor = -1;
};
// How making a named file went.
enum class Made { Done, Exists, Failed, Unsupported };
// A file without a name in the folder of path (Linux O_TMPFILE), to be named path by writeAndName
// once written; invalid where the folder is missing or the system does not allow it.
OpenFile unnamedFileFor(const std::string& path);
// Writes contents into an unnamed file and gives it the name path; a file already at path is never
// replaced (Exists). Unsupported where the system cannot name it: nothing is made then.
Made writeAndName(OpenFile& unnamed, const std::string& path, const std::string& contents);
// Opens path as an empty file to write, its folder made when missing: Existing::Replace empties a
// file there, Existing::Keep never touches one (Exists).
OpenFile createFile(const std::string& path, Existing existing, Made& made);
// A small counter file: a whole number in decimal digits, with spaces or line breaks around it; a
// missing file counts 0. Anything else is broken, and a count that cannot grow by one is full:
// neither is ever read as some other number.
struct Counter {
    enum class State { Counted, Broken, Full, Unwritable };
    State state = State::Counted;
    long long value = 0;  // the count, when Counted
    bool ok() const { return state == State::Counted; }
};
// A counter file opened once, read when opened and rewritten in place by increment(), which
// reads it again first; nothing is written unless the file held a count that can grow. The file
// is padded to its old length, which avoids the flush some file systems force on every replace; a
// missing file is created with the count 1.
class CounterFile {
public:
    explicit CounterFile(const std::string& path);
    // The count when the file was opened (Full when it cannot be incremented).
    const Counter& counter() const { return m_counter; }
    // Adds one to the count the file holds now and gives the new one.
    Counter increment();

private:
    bool isOpen() const;
    std::string readAll();
    bool writeAtStart(const std::string& text);
    std::string m_path;
#if defined(__linux__)
    OpenFile m_file;  // read and written at its start, without a stream's buffer
#else
    std::fstream m_file;
#endif
    Counter m_counter;
};

}  // namespace cfdi
