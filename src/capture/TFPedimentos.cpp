/*
 * Shows one text box modally and turns the button pressed into two public results, NumeroPed and
 * TipoMovimiento. The number travels both ways: OnInitialize copies NumeroPed into the box and
 * Acepta copies the box back. The three action buttons must pass Requerido before they reach
 * Acepta, and the two that concern every line also ask for confirmation. No line is changed here;
 * the caller acts on the movement code once the form has closed.
 */
#include "capture/TFPedimentos.h"

#include "platform/kit/Bitmaps.h"
#include "platform/kit/MessageService.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFPedimentos::TFPedimentos(QWidget* opener) : TForm(opener, FormKind::Modal) {}

void TFPedimentos::CreateForm()
{
    setWindowTitle(QStringLiteral("Información Aduanal"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Número de Pedimento"), this);
    auto* groupLayout = new QHBoxLayout(group);
    oEdtNumero = new QLineEdit(group);
    oEdtNumero->setObjectName(QStringLiteral("oEdtNumero"));
    // Qt cuts longer text at this limit, whether typed, pasted or set from NumeroPed in
    // OnInitialize, so Acepta never returns more than 21 characters.
    oEdtNumero->setMaxLength(21);
    oEdtNumero->setMinimumWidth(200);
    groupLayout->addWidget(oEdtNumero);
    auto* hint = new QLabel(QStringLiteral("(21 caracteres)"), group);
    hint->setStyleSheet(QStringLiteral("color: blue"));
    groupLayout->addWidget(hint);
    layout->addWidget(group);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption, const char* bitmap, const QString& tip) {
        auto* b = new QPushButton(Bitmap(QString::fromLatin1(bitmap)), caption, this);
        b->setObjectName(QString::fromLatin1(name));
        if (!tip.isEmpty())
            b->setToolTip(tip);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* articulo =
        button("oBtnArticulo", QStringLiteral("&Artículo"), "package_preferences",
               QStringLiteral("<b>Información...</b><br>Guarda Pedimento del artículo seleccionado."));
    QPushButton* todos = button(
        "oBtnTodos", QStringLiteral("&Todos"), "package_ok",
        QStringLiteral("<b>Información.</b><br>Guarda Pedimento en todos los artículos registrados hasta el momento."));
    QPushButton* elimina =
        button("oBtnElimina", QStringLiteral("&Elimina"), "package_delete",
               QStringLiteral(
                   "<b>Información...</b><br>Elimina Pedimento de todos los artículos capturados hasta el momento."));
    QPushButton* salir = button("oBtnSalir", QStringLiteral("&Salir"), "salir", QString());
    connect(articulo, &QPushButton::clicked, this, &TFPedimentos::Articulo);
    connect(todos, &QPushButton::clicked, this, &TFPedimentos::Todos);
    connect(elimina, &QPushButton::clicked, this, &TFPedimentos::Elimina);
    // Bypasses Acepta, so both results keep the values they had before the button was pressed.
    connect(salir, &QPushButton::clicked, this, &TForm::Close);
    layout->addLayout(buttons);
}

void TFPedimentos::OnInitialize()
{
    oEdtNumero->setText(NumeroPed);
}

bool TFPedimentos::Requerido() const
{
    if (!oEdtNumero->text().isEmpty())
        return true;
    // No title of its own: the box shows the application's title.
    MsgAlert(QStringLiteral("El número de pedimento es requerido"), QApplication::applicationName());
    // The handlers stop on false, so the form stays open with both results untouched.
    return false;
}

void TFPedimentos::Acepta(int movimiento)
{
    // Both results are stored before Close, so they are in place when the caller resumes.
    NumeroPed = oEdtNumero->text();
    TipoMovimiento = movimiento;
    Close();
}

void TFPedimentos::Articulo()
{
    if (Requerido())
        Acepta(1);
}

void TFPedimentos::Todos()
{
    // The question appears only once the box is filled; answering no leaves the form open and
    // stores nothing.
    if (Requerido() &&
        MsgYesNo(QStringLiteral("Seguro que desea afectar todos los artículos\r\ncon la información de Pedimento."),
                 QStringLiteral("Cuidado..."), false))
        Acepta(2);
}

void TFPedimentos::Elimina()
{
    // Removal needs a filled box too, and its text still goes back in NumeroPed along with code 3.
    if (Requerido() &&
        MsgYesNo(QStringLiteral("Seguro que desea eliminar la información de\r\nPedimentos en todos los artículos."),
                 QStringLiteral("Cuidado..."), false))
        Acepta(3);
}
