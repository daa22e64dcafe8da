#pragma once
// Storing a stamped document: its "controlfacturas" row and its "datosadicionales" rows in one
// transaction, and its XML file; and the documents of the journal that were stamped but never
// stored (the process was killed, the database was locked or full), stored when they can be or
// named to the user with what keeps them waiting.
#include "documents/StampJournal.h"
#include "platform/kit/MessageService.h"

#include <QString>
#include <QStringList>
#include <functional>

class DataSource;

// Inserts the entry's row (with its XML text) and additional rows in one transaction. A row with
// the entry's UUID already stored counts as stored and inserts nothing, so a store retried from
// two places never stores a document twice. False with the database's reason otherwise.
bool StoreStampedRow(DataSource& db, const JournalEntry& entry, QString* error);

// Writes the entry's XML file when it is missing. An existing file that holds the same UUID is
// left as it is; a file there that holds another document is never replaced (false).
bool WriteStampedXml(const JournalEntry& entry, QString* error);

// What StoreWaitingDocuments found and did.
struct WaitingDocuments {
    struct Waiting {
        JournalEntry entry;
        QString reason;        // why it is still waiting
    };
    QList<JournalEntry> stored;        // stored now
    QList<JournalEntry> filesWritten;  // the row was stored before; its XML file written now
    QList<Waiting> waiting;            // still in the journal
    QStringList unreadable;            // journal files that are no entry (kept as they are)

    bool nothingFound() const { return stored.isEmpty() && filesWritten.isEmpty() && waiting.isEmpty() && unreadable.isEmpty(); }
};

// Works through the journal: each entry's row stored, its XML file written, the entry removed
// once both hold. An entry whose UUID is in `skip` is left alone (a window still retries it).
WaitingDocuments StoreWaitingDocuments(DataSource& db, const StampJournal& journal, const QStringList& skip = {});

// Tells the user what was stored and what is waiting, one box each (nothing when nothing was found).
void TellWaitingDocuments(const WaitingDocuments& found, const StampJournal& journal,
                          const std::function<bool(const MsgRecord&)>& tell = {});
