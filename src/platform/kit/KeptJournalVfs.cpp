#include "platform/kit/KeptJournalVfs.h"

#include <sqlite3.h>

#include <mutex>

namespace {

sqlite3_vfs* gPlatform = nullptr;
sqlite3_vfs gKept;

int OpenKeptJournal(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    // A journal being created (never an exclusive or temporary one) is first opened as a file
    // that exists; only when there is none is it created, with its folder synced at its first sync.
    const int creating = SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_CREATE;
    if (name && (flags & creating) == creating && (flags & (SQLITE_OPEN_EXCLUSIVE | SQLITE_OPEN_DELETEONCLOSE)) == 0 &&
        gPlatform->xOpen(gPlatform, name, file, flags & ~SQLITE_OPEN_CREATE, outFlags) == SQLITE_OK)
        return SQLITE_OK;
    return gPlatform->xOpen(gPlatform, name, file, flags, outFlags);
}

}  // namespace

const char* KeptJournalVfs()
{
    static std::once_flag registered;
    static const char* name = nullptr;
    std::call_once(registered, [] {
        gPlatform = sqlite3_vfs_find(nullptr);
        if (!gPlatform)
            return;
        // Every other call is the platform's own, with its own data (pAppData) kept.
        gKept = *gPlatform;
        gKept.pNext = nullptr;
        gKept.zName = "talmira-kept-journal";
        gKept.xOpen = OpenKeptJournal;
        if (sqlite3_vfs_register(&gKept, 0) == SQLITE_OK)
            name = gKept.zName;
    });
    return name;
}
