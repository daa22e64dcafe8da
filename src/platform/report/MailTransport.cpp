/*
 * Loads the mail module and, when that fails, wraps the loader's reason in a Spanish message for
 * callers that passed `error`.
 */
#include "platform/report/MailTransport.h"

#include "platform/kit/ProgramPlugins.h"

MailTransport* LoadMailTransport(QString* error)
{
    QString why;
    MailTransport* transport = LoadProgramPlugin<MailTransport>(QStringLiteral(TALMIRA_MAIL_TRANSPORT_FILE), &why);
    if (!transport && error)
        *error = QStringLiteral("No se pudo cargar el módulo de envío de correo: %1. Reinstale el programa.").arg(why);
    return transport;
}
