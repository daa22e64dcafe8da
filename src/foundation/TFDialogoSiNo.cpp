/*
 * Asks a yes/no question in a modal window and passes the answer through the shared AppData flag
 * lSi rather than a return value of the form. Only the yes button writes the flag, so it must be
 * false before the window opens.
 */
#include "foundation/TFDialogoSiNo.h"

#include "foundation/AppDataAccess.h"
#include "foundation/DialogSupport.h"

#include <QPushButton>

namespace {

// Only the tip is escaped; the heading in front of it is markup that the tool tip has to render.
QString tipWithTitle(const QString& tip)
{
    return QStringLiteral("<b>Información...</b><br>") + tip.toHtmlEscaped();
}

} // namespace

TFDialogoSiNo::TFDialogoSiNo(QWidget* opener) : TForm(opener, FormKind::Modal)
{
    setObjectName(QStringLiteral("TFDialogoSiNo"));
}

void TFDialogoSiNo::CreateForm()
{
    setWindowTitle(QStringLiteral("Imprimir CFD..."));
    setFixedSize(269, 71);

    auto* yes = new QPushButton(Bitmap(QStringLiteral("aceptar")), QStringLiteral("&Si"), this);
    yes->setObjectName(QStringLiteral("si"));
    yes->setToolTip(tipWithTitle(QStringLiteral("Permite editar los Datos")));
    yes->setGeometry(40, 20, 90, 32);
    connect(yes, &QPushButton::clicked, this, [this] {
        CurrentAppData().SetlSi(true);
        Close();
    });

    auto* no = new QPushButton(Bitmap(QStringLiteral("salir")), QStringLiteral("&No"), this);
    no->setObjectName(QStringLiteral("no"));
    no->setToolTip(tipWithTitle(QStringLiteral("Cierra la ventana")));
    no->setGeometry(140, 20, 90, 32);
    connect(no, &QPushButton::clicked, this, &TForm::Close);
}

bool AskPrintQuestion(QWidget* opener)
{
    // Clears an answer left by an earlier question; otherwise "&No" or the close box would return
    // that old true.
    CurrentAppData().SetlSi(false);
    TFDialogoSiNo dialog(opener);
    dialog.ShowModal();
    return CurrentAppData().lSi();
}
