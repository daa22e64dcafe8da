#pragma once
// The message board shared by the workstations of one folder: the dBase table "Messages.Dbf" of
// the current folder, with the fields Date (D 8), Time (C 5, hh:mm), From (C 30), Message (C 250),
// ValidDays (N 2) and IP (C 400: the read marks, one per workstation that has read the message,
// each the last number of its address enclosed by dots, ".23.15.").
#include <QDate>
#include <QString>

class QWidget;

// Asks for a new message ("Nuevo mensaje": text, author, days of validity) and stores it,
// creating the board when it is missing.
void NEWMSG2ALL();
// Shows, one window each, the messages this workstation has not read, and deletes the expired
// ones.
void MSG2ALL();
// Prints one message (title and text) with a preview.
void MSG2ALLPRN(const QString& title, const QString& text);

// --- the parts of the board, for the functions above and for tests ----------------------------
QString MessageBoardPath();  // ".\Messages.Dbf" of the current folder
bool CreateMessageBoard(const QString& path);
// Appends a message with today's date and the time; the read marks start empty.
bool AddBoardMessage(const QString& path, const QString& text, const QString& author, int validDays,
                     const QDateTime& now);
// This workstation's read mark for an address: ".15." for "192.168.0.15"; empty for no address.
QString WorkstationMark(const QString& address);
// The read marks after a workstation has read: ".23." + ".15." -> ".23.15.".
QString AddReadMark(const QString& marks, const QString& mark);
// What MSG2ALL does for workstation `mark` on `today`: expired messages (date plus valid days
// before today) are deleted; each unread one is shown (window "Mensaje de ..." with "Imprimir",
// accept, which marks it read, and "&Posponer", which leaves it for next time).
void RunMessageBoard(const QString& path, const QString& mark, const QDate& today);
