#pragma once
// Saving a text to a file, and copying, moving and deleting files the way the desktop shell does.
#include <QString>
#include <QStringList>
#include <QVariant>

// Appends the value as text to the file (relative to the working folder): nothing when the text is
// empty; the file is deleted first when `startNew`; a missing file is created with the text, an
// existing one gets CR LF and then the text. Beeps on failure. True when written.
bool MSGSAVE(const QVariant& value, const QString& fileName = QStringLiteral("Message.Txt"), bool startNew = false);

// Copies each source (a path, wildcards allowed in the file name) to the target: into it when it
// is a folder, or when several sources go to one target; to the target at the same position when
// several targets are given. A name that already exists gets " (2)", " (3)" ... before its
// extension. A missing target folder is created, after a question unless `noConfirmation`.
// `filesOnly` leaves folders out of wildcards. Failures are shown unless `noErrorDisplay`.
// True when everything was copied and nothing was refused.
bool MSGCOPY(const QStringList& sources, const QStringList& targets, const QString& title = QString(),
             bool filesOnly = true, bool noConfirmation = true, bool noErrorDisplay = false);
// As MSGCOPY, removing each source once it has been copied.
bool MSGMOVE(const QStringList& sources, const QStringList& targets, const QString& title = QString(),
             bool filesOnly = true, bool noConfirmation = true, bool noErrorDisplay = false);
// Moves the files (wildcards allowed) to the desktop's recycle bin, after a question unless
// `noConfirmation`.
bool MSGDELETE(const QStringList& paths, const QString& title = QString(), bool filesOnly = true,
               bool noConfirmation = true, bool noErrorDisplay = false);

// The first free name for `path`: itself when free, else "name (2).ext", "name (3).ext" ...
QString FreeFileName(const QString& path);
