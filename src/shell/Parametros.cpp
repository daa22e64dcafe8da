/*
 * Builds the display texts of catalogue rows and decides whether a guarded action may go on.
 * VALIDAAUTORIZA fetches the stored code and passes the dialog in as a callback; ValidaAutoriza
 * decides, and calls back only when there is a code to compare, so the rule itself depends on no
 * input window.
 */
#include "shell/Parametros.h"

#include "foundation/MsgEdit.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "shell/AppData.h"
#include "shell/ParameterSecrets.h"

QStringList CONVIERTEARREGLOUNI(const QList<QVariantList>& rows)
{
    QStringList texts;
    texts.reserve(rows.size());
    for (const QVariantList& row : rows) {
        // A row ("F", " 01 ", "Servicio ") gives "01 Servicio". A row too short for both columns
        // still yields a single blank, so the result keeps the positions of the input rows.
        const QString key = row.size() > 1 ? row.at(1).toString().trimmed() : QString();
        const QString description = row.size() > 2 ? row.at(2).toString().trimmed() : QString();
        texts.append(key + QLatin1Char(' ') + description);
    }
    return texts;
}

QStringList SatCatalogItems(DataSource& db, const QString& code)
{
    return CONVIERTEARREGLOUNI(db.QueryArray(QString::fromLatin1(kSatCatalogueSql), {code}));
}

bool ValidaAutoriza(const QString& storedCode, const AuthorisationPrompt& prompt)
{
    bool opened = true;
    const QString code = RevealSecret(storedCode, QStringLiteral("AUTORIZA"), &opened).trimmed();
    if (!opened) {
        // Written under another installation's key: nobody can type it here.
        MsgStop(QStringLiteral("La clave de autorización guardada no se puede leer con la clave de "
                               "cifrado de esta instalación."));
        return false;
    }
    // Must come after the `opened` test: a code that cannot be deciphered is also empty and would
    // otherwise let the action through.
    if (code.isEmpty())
        return true;
    QString typed;
    if (!prompt || !prompt(typed))
        return false;
    return typed == code;
}

bool VALIDAAUTORIZA()
{
    TSQLQuery* row = AppData::Get().oDataSetParametros.get();
    const int field = row ? row->FieldIndex(QStringLiteral("AUTORIZA")) : -1;
    // Without the parameters row nothing says that the action is free: refuse.
    if (field < 0 || row->RecordCount() == 0)
        return false;
    const QString stored = row->Value(qMax(row->RecNo(), 0), field).toString();
    return ValidaAutoriza(stored, [](QString& typed) {
        QVariant value = QString();
        if (!MSGEDIT(QStringLiteral("Introduzca su clave"), QStringLiteral("Autorización..."), value,
                     QStringLiteral("codigodeautoriza"), true))
            return false;
        typed = value.toString();
        return true;
    });
}
