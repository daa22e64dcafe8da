#pragma once
// Helpers kept with the parameters window that other windows use: the key-and-description texts
// of catalogue rows and the authorisation prompt asked before a cancel mark or a delete.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

// One text per row, in order: the second column trimmed, one blank, the third column trimmed
// (for rows of catalogosat: the key and its description). Rows with fewer columns count the
// missing ones as empty.
QStringList CONVIERTEARREGLOUNI(const QList<QVariantList>& rows);

// The authorisation prompt: asks for the code and gives what was typed; false when cancelled.
using AuthorisationPrompt = std::function<bool(QString& typed)>;

// True when the action may go on: no authorisation code is set (empty or only blanks), or the
// prompt was accepted with exactly the stored code without its surrounding blanks (same length,
// same case; what is typed is not trimmed). The stored code is read through RevealSecret, so a
// protected one and one stored in clear by an older installation both work; a stored code that
// cannot be opened refuses (and says why). Shows no other message.
bool ValidaAutoriza(const QString& storedCode, const AuthorisationPrompt& prompt);

// ValidaAutoriza over AUTORIZA of the open parameters row, asking with the value prompt
// ("Introduzca su clave", "Autorización...", masked).
bool VALIDAAUTORIZA();
