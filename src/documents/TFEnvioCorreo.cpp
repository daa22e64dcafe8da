/*
 * Asks for one address in a modal dialog, composes a mail about a stored document and sends it
 * through the report manager held in AppData. The caller fills the public members before the form
 * is created, because CreateForm ends by copying the proposed address into its box. MandaCorreo
 * then gets a plan from DocumentMail, fills the body template and sends. The dialog closes with 1
 * for a sent mail and 0 otherwise.
 */
#include "documents/TFEnvioCorreo.h"

#include "documents/DocumentMail.h"
#include "documents/PipelineEnvironment.h"
#include "foundation/WaitWindow.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/Paths.h"
#include "platform/kit/TextCodec.h"
#include "platform/kit/WindowParts.h"
#include "platform/report/frReportManager.h"
#include "shell/AppData.h"
#include "shell/ParameterSecrets.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFEnvioCorreo::TFEnvioCorreo(QWidget* opener) : TForm(opener, FormKind::Modal) {}

void TFEnvioCorreo::CreateForm()
{
    setWindowTitle(QStringLiteral("Envío de Correo Electrónico"));
    auto* layout = new QVBoxLayout(this);
    QGroupBox* group = MakeGroup(this, QStringLiteral("Dirección de correo electrónico destino"));
    auto* groupLayout = new QVBoxLayout(group);
    oCorreo = new QLineEdit(group);
    oCorreo->setObjectName(QStringLiteral("oCorreo"));
    oCorreo->setMinimumWidth(320);
    // textEdited fires for the user's typing but not for setText, so lowering the text here does
    // not call the slot again. setText moves the cursor to the end, so its position is saved and
    // put back; otherwise a letter typed in the middle would throw the cursor to the end.
    connect(oCorreo, &QLineEdit::textEdited, oCorreo, [this](const QString& text) {
        const int at = oCorreo->cursorPosition();
        oCorreo->setText(text.toLower());
        oCorreo->setCursorPosition(at);
    });
    groupLayout->addWidget(oCorreo);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_continuar = MakeCaptionButton(this, QStringLiteral("oBtnContinuar"), QStringLiteral("&Continuar"),
                                    QStringLiteral("correo"));
    m_salir = MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(m_continuar, &QPushButton::clicked, this, &TFEnvioCorreo::MandaCorreo);
    connect(m_salir, &QPushButton::clicked, this, &TFEnvioCorreo::Salir);
    buttons->addWidget(m_continuar);
    buttons->addWidget(m_salir);
    layout->addLayout(buttons);
    // Comes last because it writes into oCorreo, which must exist by then.
    CargaCorreo();
}

void TFEnvioCorreo::CargaCorreo()
{
    if (!Correo.isEmpty())
        oCorreo->setText(Correo);
}

void TFEnvioCorreo::MandaCorreo()
{
    const QString recipient = oCorreo->text().trimmed();
    const PipelineEnvironment env = PipelineEnvironment::FromAppData();
    auto param = [&env](const char* column) {
        return env.parameters.value(QString::fromLatin1(column)).toString().trimmed();
    };
    auto field = [this](const char* column) { return aDocumento.value(QString::fromLatin1(column)); };
    const QString series = field("ORISERIE").toString().trimmed();
    const qint64 folio = field("ORICONSEC").toLongLong();
    // The plan settles the body template and the attachments from the payment flag, the status and
    // the configured folders. It is asked for before the buttons are disabled, so a refusal leaves
    // the dialog open and usable.
    const DocumentMail::Plan plan = DocumentMail::PlanFor(lPago, Estado, param("RUTA_XML"), param("RUTA_PDF"), series,
                                                          folio, field("ORIGEN").toString().trimmed());
    if (!plan.ok) {
        MsgStop(plan.error);
        return;
    }
    // From here until the dialog closes the buttons stay disabled; a path that returns without
    // closing must enable both again and take down the wait window, as the missing template does
    // below.
    m_continuar->setEnabled(false);
    m_salir->setEnabled(false);
    WAITON(QStringLiteral("Enviando correo"), QStringLiteral("Espere un momento"));
    QFile body(ResolvePath(plan.bodyTemplate));
    if (!body.open(QIODevice::ReadOnly)) {
        WAITOFF();
        MsgInfo(QStringLiteral("NO Existe el Archivo TXT del cuerpo del Correo"), QStringLiteral("Error..."));
        m_continuar->setEnabled(true);
        m_salir->setEnabled(true);
        return;
    }
    const QString issuerName = env.issuer.value(QStringLiteral("EMISORNOMBRE")).toString().trimmed();
    // The template's bytes go through DecodeDatabaseText before the document's values are filled
    // in.
    const QString text = DocumentMail::ComposeBody(
        DecodeDatabaseText(body.readAll()), DocumentMail::BodyValues(issuerName, field("CLIENTE_NOMBRE").toString(),
                                                                     series, folio, field("UUID").toString(), cDocu));
    // An empty result means the mail was sent; other text is the error to show. Starting with an
    // error text makes an absent report manager count as a failure.
    QString result = QStringLiteral("No hay un generador de reportes disponible.");
    if (AppData::Get().oFR)
        result = AppData::Get().oFR->SendMail(param("SERVIDOR_MAIL"), DocumentMail::Port(param("PUERTO_MAIL")),
                                              param("USUARIO_MAIL"), ParameterSecret(QStringLiteral("CLAVE_MAIL")),
                                              param("DE_MAIL"), recipient, param("ASUNTO_MAIL"), issuerName, text,
                                              plan.attachments.join(QStringLiteral("\r\n")));
    WAITOFF();
    if (result.isEmpty())
        MsgInfo(QStringLiteral("Correo enviado"), QStringLiteral("Información..."));
    else
        MsgInfo(result, QStringLiteral("Error en el envío..."));
    // A failed send closes the dialog too, so the buttons need no enabling here; to try again the
    // user opens it anew.
    CloseWith(result.isEmpty() ? 1 : 0);
}

void TFEnvioCorreo::Salir()
{
    CloseWith(0);
}
