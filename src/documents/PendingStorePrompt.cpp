/*
 * Decides whether a capture window may close, asking the user first when something would be left
 * behind. Both functions answer true for leave and false for stay. A pending store takes
 * precedence over unsaved capture, so one attempt to close raises at most one question.
 */
#include "documents/PendingStorePrompt.h"

#include "documents/DocumentPipeline.h"
#include "platform/kit/MessageService.h"

#include <QDir>

bool ConfirmLeavingPendingStore(DocumentPipeline* pipeline)
{
    // A null pipeline counts as nothing pending, so the window may close without a question.
    const std::optional<JournalEntry> pendiente = pipeline ? pipeline->PendingStore() : std::nullopt;
    if (!pendiente)
        return true;
    if (!MsgYesNo(QStringLiteral("El documento ") + pendiente->SerieFolio() + QStringLiteral(" está timbrado (UUID ") +
                      pendiente->uuid + QStringLiteral(") y no se ha guardado en la base de datos.\r\n") +
                      QStringLiteral("Su XML: ") + QDir::toNativeSeparators(pendiente->xmlPath) +
                      QStringLiteral("\r\n") +
                      QStringLiteral("Presione \"Genera Documento Fiscal Digital\" para intentar guardarlo de nuevo. "
                                     "Si sale, se intentará guardar al abrir de nuevo la captura o al iniciar el "
                                     "programa.\r\n¿Desea salir de todos modos?"),
                  QStringLiteral("Cuidado..."), false))
        return false;
    // Reached only after the user confirms; answering No returns earlier and leaves the pending
    // entry available for another attempt.
    pipeline->GiveUpPendingStore();
    return true;
}

bool ConfirmLeavingCapture(DocumentPipeline* pipeline, bool holdsCapture)
{
    if (pipeline && pipeline->HasPendingStore())
        return ConfirmLeavingPendingStore(pipeline);
    // The short circuit matters: with `holdsCapture` false the message box is never opened.
    return !holdsCapture ||
           MsgYesNo(QStringLiteral("Hay datos capturados que no se han generado. ¿Desea salir y descartarlos?"),
                    QStringLiteral("Cuidado..."), false);
}
