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

// Writes the entry's XML file when it is missing, whole and forced to the disk, and reads it back:
// true only when the file holds the whole stamped XML. An existing stamped XML of the same UUID is
// left as it is, a cut copy of this very text is written again, and any other file there is never
// replaced (false).
bool WriteStampedXml(const JournalEntry& entry, QString* error);

// The UUID of the stamp of a whole stamped XML (its TimbreFiscalDigital); empty when the text is
// not one.
QString StampedXmlUuid(const QByteArray& xml);

// Why an entry read back from the journal cannot be trusted, or empty when it agrees with itself
// and with its XML: its XML goes to the name the road gives the document in the company's folder
// of its kind (`xmlFolder` as stored, or the payments folder), its UUID, series, folio, origin and
// kind are those of its columns and rows, and its text is the stamped XML of its UUID with that
// series and folio.
QString EntryDisagreement(const JournalEntry& entry, const QString& xmlFolder);

// What StoreWaitingDocuments found and did.
struct WaitingDocuments {
    struct Waiting {
        JournalEntry entry;
        QString reason;  // why it is still waiting
    };
    struct SetAside {
        QString path;     // the journal file as it was found
        QString movedTo;  // where it was set aside (empty when it could not be moved)
        QString reason;   // why it is not stored
    };
    QList<JournalEntry> stored;        // stored now
    QList<JournalEntry> filesWritten;  // the row was stored before; its XML file written now
    QList<Waiting> waiting;            // still in the journal
    QStringList unreadable;            // journal files that are no entry (kept as they are)
    QList<SetAside> setAside;          // entries that disagree with themselves or their XML

    bool nothingFound() const
    {
        return stored.isEmpty() && filesWritten.isEmpty() && waiting.isEmpty() && unreadable.isEmpty() &&
               setAside.isEmpty();
    }
};

// Works through the journal: each entry that agrees with itself and its XML (EntryDisagreement,
// with the company's XML folder as stored) has its row stored and its XML file written, and is
// removed once both hold; one that disagrees stores nothing and is set aside. An entry whose UUID
// is in `skip` is left alone (a window still retries it).
WaitingDocuments StoreWaitingDocuments(DataSource& db, const StampJournal& journal, const QString& xmlFolder,
                                       const QStringList& skip = {});

// Tells the user what was stored and what is waiting, one box each (nothing when nothing was found).
void TellWaitingDocuments(const WaitingDocuments& found, const StampJournal& journal,
                          const std::function<bool(const MsgRecord&)>& tell = {});
