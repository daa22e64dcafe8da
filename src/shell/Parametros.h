#pragma once
// Helpers kept with the parameters window that other windows use: the entries of the SAT
// catalogues and their key-and-description texts, and the authorisation prompt asked before a
// cancel mark or a delete.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class DataSource;

// One text per row, in order: the second column trimmed, one blank, the third column trimmed
// (for rows of catalogosat: the key and its description). Rows with fewer columns count the
// missing ones as empty.
QStringList CONVIERTEARREGLOUNI(const QList<QVariantList>& rows);

// The rows of one SAT catalogue of "catalogosat" (CVETAB, CLAVE, DESCRIPCION), its code ('F'
// products, 'G' units, 'D' payment methods, 'J' payment forms, 'U' uses, 'S' relation types, ...)
// bound as the one parameter, ordered by key.
inline constexpr char kSatCatalogueSql[] = "select * from catalogosat where cvetab = ? order by clave";

// The entries of one SAT catalogue ordered by key, each its key and its description trimmed and
// joined by one blank (CONVIERTEARREGLOUNI): the lists the parameters, the capture windows and
// the record dialogs offer.
QStringList SatCatalogItems(DataSource& db, const QString& code);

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
