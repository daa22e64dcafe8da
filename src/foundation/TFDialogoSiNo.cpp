/*
 * Asks a yes/no question whose answer travels through the shared AppData flag lSi instead of a
 * dialog result. AskPrintQuestion clears the flag, runs the dialog modally and reads the flag
 * back; only the yes button sets it, so the reset has to come before ShowModal().
 */
#include "foundation/TFDialogoSiNo.h"

#include "foundation/AppDataAccess.h"
#include "foundation/DialogSupport.h"

#include <QLabel>
#include <QPushButton>

namespace {

QString tipWithTitle(const QString& tip)
{
    // The markup makes Qt show the tip as rich text, so the tip itself is escaped to appear
    // literally.
    return QStringLiteral("<b>Información...</b><br>") + tip.toHtmlEscaped();
}

}  // namespace

TFDialogoSiNo::TFDialogoSiNo(QWidget* opener) : TForm(opener, FormKind::Modal)
{
    setObjectName(QStringLiteral("TFDialogoSiNo"));
}

void TFDialogoSiNo::CreateForm()
{
    setWindowTitle(QStringLiteral("Imprimir CFD..."));
    setFixedSize(269, 96);

    auto* question = new QLabel(QStringLiteral("¿Desea imprimir el documento?"), this);
    question->setObjectName(QStringLiteral("pregunta"));
    question->setAlignment(Qt::AlignCenter);
    question->setGeometry(10, 10, 249, 24);

    auto* yes = new QPushButton(Bitmap(QStringLiteral("aceptar")), QStringLiteral("&Sí"), this);
    yes->setObjectName(QStringLiteral("si"));
    yes->setToolTip(tipWithTitle(QStringLiteral("Imprime el documento")));
    yes->setGeometry(40, 46, 90, 32);
    connect(yes, &QPushButton::clicked, this, [this] {
        CurrentAppData().SetlSi(true);
        Close();
    });

    auto* no = new QPushButton(Bitmap(QStringLiteral("salir")), QStringLiteral("&No"), this);
    no->setObjectName(QStringLiteral("no"));
    no->setToolTip(tipWithTitle(QStringLiteral("Cierra la ventana sin imprimir")));
    no->setGeometry(140, 46, 90, 32);
    connect(no, &QPushButton::clicked, this, &TForm::Close);
}

bool AskPrintQuestion(QWidget* opener)
{
    // Without this, an earlier yes would still be returned after No or the close box.
    CurrentAppData().SetlSi(false);
    TFDialogoSiNo dialog(opener);
    dialog.ShowModal();
    return CurrentAppData().lSi();
}
