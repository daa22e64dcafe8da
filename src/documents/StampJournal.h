#pragma once
// The journal of stamped documents, a folder beside the company database ("EMPRESA.db" keeps
// its journal in "EMPRESA.db.timbrados"). A document the engine stamped is written here, one
// file per document, as soon as the engine hands it over (while its row is being stored); the
// entry goes once the row is stored and the XML file is on disk. So a stamp outlives a failed
// store, a full disk or a killed process: whatever finds an entry later stores it, or writes its
// XML file, or says exactly what is waiting.
//
// Each entry is written whole or not at all (a temporary file renamed over the old one).
#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>

// A row of another table stored with the document, in the same transaction (the documents a
// payment receipt pays, for one).
struct JournalRow {
    QString table;
    QList<QPair<QString, QVariant>> columns;
};

struct JournalEntry {
    QString kindName;  // display name of the kind ("Facturas")
    QString origin;    // "CD"
    QString series;    // trimmed
    qint64 folio = 0;
    QString uuid;
    QString xmlPath;                            // where the stamped XML belongs
    QString xmlText;                            // the stamped XML as it was stamped
    QList<QPair<QString, QVariant>> columns;    // the "controlfacturas" row, XML column aside
    QString additionalKey;                      // ID_DOCUMENTO of its "datosadicionales" rows
    QList<QPair<QString, QString>> additional;  // {label, value}, the comments row last
    QList<JournalRow> rows;                     // further rows, stored after the additional data
    QMap<QString, QString> stamp;               // the values read back from the engine
    bool stored = false;                        // the row is stored; only the XML file is missing

    QString Name() const;        // "A125_CD": one entry per document
    QString SerieFolio() const;  // "A-125"
};

// An entry being written on another thread while its writer goes on (the road stores the
// document's row meanwhile, so that the two waits for the disk overlap). Wait answers what
// StampJournal::Write would have; the entry is as durable as Write makes it once Wait returns.
// Whoever started one waits for it before telling its outcome or removing the entry.
class JournalWrite {
public:
    JournalWrite() = default;  // none started: Wait answers false, with no reason

    // Waits for the write (at once when it is done); the same answer every time.
    bool Wait(QString* error = nullptr) const;

private:
    friend class StampJournal;
    struct State;
    std::shared_ptr<State> m_state;
};

class StampJournal {
public:
    explicit StampJournal(QString folder = QString());

    // The journal of a company database: its path + ".timbrados".
    static StampJournal ForDatabase(const QString& databasePath);

    QString Folder() const { return m_folder; }
    bool IsSet() const { return !m_folder.isEmpty(); }

    // Writes (or rewrites) the entry durably. False with the reason when it could not.
    bool Write(const JournalEntry& entry, QString* error) const;
    // Write, started on another thread; the entry is copied first.
    JournalWrite WriteBeside(const JournalEntry& entry) const;
    // Removes the entry of that document; true when none is left.
    bool Remove(const JournalEntry& entry, QString* error = nullptr) const;

    // Every entry, in name order. Files that cannot be read as an entry are listed in
    // `unreadable` (their paths) and never removed.
    QList<JournalEntry> Entries(QStringList* unreadable = nullptr) const;
    // An entry (readable or not, set aside or not) exists for that series and folio.
    bool Holds(const QString& origin, const QString& series, qint64 folio) const;

    // Moves a journal file that cannot be trusted into the sub-folder "apartados", under its own
    // name (a number added when one is there already); it still holds its folio. The new path, or
    // false with the reason.
    bool SetAside(const QString& path, QString* movedTo, QString* error) const;
    QString SetAsideFolder() const;

    QString PathOf(const QString& name) const;

private:
    QString m_folder;
};

// The entry as text and back (nullopt-like: false when the text is no entry).
QByteArray JournalEntryToJson(const JournalEntry& entry);
bool JournalEntryFromJson(const QByteArray& json, JournalEntry* entry);

// A stamped XML exists at `path`: a file that holds a stamp, or a file that cannot be read (a
// file that might hold one counts as one).
bool StampedXmlExists(const QString& path);
