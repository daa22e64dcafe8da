/*
 * Draws the login over a background picture, loads the company list and, on "Aceptar", opens the
 * chosen company's database and verifies the user against it. Both ways out set m_closing before
 * CloseWith(), because closeEvent() ignores a close without that flag. Text changes and the
 * password field's focus events all lead to EnterAccepts(), which decides whether Enter presses
 * "Aceptar".
 */
#include "shell/TFClaveAcceso.h"

#include "platform/kit/Bitmaps.h"
#include "platform/kit/DataSource.h"
#include "shell/AppData.h"
#include "shell/ShellBitmaps.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QFont BoldFont(int points)
{
    QFont font;
    font.setPointSize(points);
    font.setBold(true);
    return font;
}

QLabel* FieldLabel(const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(BoldFont(10));
    // Transparent, so that the background picture shows behind the caption.
    label->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); background: transparent;"));
    label->setGeometry(geometry);
    return label;
}

QLineEdit* FieldEdit(const QRect& geometry, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setFont(BoldFont(12));
    edit->setFrame(false);
    edit->setGeometry(geometry);
    return edit;
}

}  // namespace

TFClaveAcceso::TFClaveAcceso(QWidget* opener) : TForm(opener, FormKind::Modal)
{
    setWindowTitle(QStringLiteral("Acceso a CFD..."));
    SetBorderless(true);
    // CreateForm() takes the sizes of the picture and the mark from the window and places the rest
    // at absolute coordinates, so the size must be set first. The fields end at 110 + 256 = 366,
    // which leaves a margin of 20 on the right; a new size means new coordinates.
    setFixedSize(386, 266);
}

void TFClaveAcceso::CreateForm()
{
    // Created first, because later siblings are stacked above earlier ones; created last, it would
    // cover the fields.
    auto* bevel = new QLabel(this);
    bevel->setGeometry(rect());
    bevel->setPixmap(LoginBackground(size()));

    // The product mark, drawn twice for a shadow.
    auto* shadow = new QLabel(QStringLiteral("TALMIRA"), this);
    auto* mark = new QLabel(QStringLiteral("TALMIRA"), this);
    for (QLabel* label : {shadow, mark}) {
        label->setFont(BoldFont(24));
        label->setAlignment(Qt::AlignCenter);
    }
    shadow->setStyleSheet(QStringLiteral("color: rgb(150, 160, 185);"));
    mark->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    // Two pixels right of and below the mark, and underneath it because it was created earlier.
    shadow->setGeometry(2, 12, width(), 46);
    mark->setGeometry(0, 10, width(), 46);

    FieldLabel(QStringLiteral("Empresa"), QRect(20, 92, 88, 26), this);
    oCombobox1 = new QComboBox(this);
    oCombobox1->setEditable(true);
    // Typed text must not join the list: its entries have to keep the same positions as the names
    // in m_companies.
    oCombobox1->setInsertPolicy(QComboBox::NoInsert);
    oCombobox1->setFont(BoldFont(10));
    oCombobox1->setGeometry(110, 92, 256, 26);

    FieldLabel(QStringLiteral("Usuario"), QRect(20, 132, 88, 26), this);
    oEdit1 = FieldEdit(QRect(110, 132, 256, 26), this);

    FieldLabel(QStringLiteral("Password"), QRect(20, 172, 88, 26), this);
    oEdit2 = FieldEdit(QRect(110, 172, 256, 26), this);
    oEdit2->setEchoMode(QLineEdit::Password);

    oBtnBmp1 = new QPushButton(Bitmap(QStringLiteral("aceptar16")), QStringLiteral("Aceptar"), this);
    oBtnBmp1->setGeometry(166, 222, 96, 30);
    // Auto-default is off for both buttons, which leaves the choice of the default button to
    // EnterAccepts().
    oBtnBmp1->setAutoDefault(false);  // shown from the start: the user sees how to go on
    oBtnBmp2 = new QPushButton(Bitmap(QStringLiteral("salir")), QStringLiteral("&Salir"), this);
    oBtnBmp2->setGeometry(270, 222, 96, 30);
    oBtnBmp2->setAutoDefault(false);

    setTabOrder(oCombobox1, oEdit1);
    setTabOrder(oEdit1, oEdit2);
    setTabOrder(oEdit2, oBtnBmp1);
    setTabOrder(oBtnBmp1, oBtnBmp2);

    connect(oBtnBmp1, &QPushButton::clicked, this, &TFClaveAcceso::Aceptar);
    connect(oBtnBmp2, &QPushButton::clicked, this, &TFClaveAcceso::Cancela);
    SetLeaveHandler(oEdit2, [this] { return ActivaAceptar(); });
    // Enter in a filled password field logs in: "Aceptar" is the button Enter presses there.
    oEdit2->installEventFilter(this);
    connect(oEdit1, &QLineEdit::textChanged, this, [this] { EnterAccepts(); });
    connect(oEdit2, &QLineEdit::textChanged, this, [this] { EnterAccepts(); });

    CargaEmpresas();
    oEdit1->setFocus();
}

void TFClaveAcceso::CargaEmpresas()
{
    // Kept as a member because Aceptar() looks up the chosen company in it later.
    m_companies = ReadCompanies(CfdiIniPath());
    aConexiones = m_companies.paths;
    oCombobox1->clear();
    oCombobox1->addItems(m_companies.names);
    if (oCombobox1->count() > 0)
        oCombobox1->setCurrentIndex(0);
    oCombobox1->lineEdit()->setCursorPosition(0);  // long names show their beginning
}

bool TFClaveAcceso::BothFieldsFilled() const
{
    // Blanks alone count as empty. The trimming serves this test only; Aceptar() passes both texts
    // on as typed.
    return !oEdit1->text().trimmed().isEmpty() && !oEdit2->text().trimmed().isEmpty();
}

void TFClaveAcceso::EnterAccepts()
{
    if (oBtnBmp1)
        oBtnBmp1->setDefault(oEdit2->hasFocus() && BothFieldsFilled());
}

// Runs when the password field is left and chooses the next focus: "Aceptar" when both fields are
// filled, "&Salir" otherwise.
bool TFClaveAcceso::ActivaAceptar()
{
    if (BothFieldsFilled()) {
        oBtnBmp1->show();
        oBtnBmp1->setFocus(Qt::OtherFocusReason);
    } else {
        oBtnBmp2->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void TFClaveAcceso::Aceptar()
{
    AppData& app = AppData::Get();
    cNombreEmpresa = oCombobox1->currentText();
    // A new connection on every press: a refused attempt and a change of company connect anew.
    app.oDataSourceDatos.reset();
    // The company field is editable, so its text may differ from the selected entry; the lookup
    // therefore gets both the text and the index.
    app.oDataSourceDatos =
        OpenCompanyDatabase(m_companies, CompanyPosition(m_companies, cNombreEmpresa, oCombobox1->currentIndex()));
    if (!app.oDataSourceDatos) {
        Refused();
        return;
    }
    const qint64 id = VerifyUser(*app.oDataSourceDatos, oEdit1->text(), oEdit2->text());
    // Zero alone means refusal; any other value is stored as the user's id.
    if (id == 0) {
        Refused();
        return;
    }
    app.nId_Usuario = id;
    // Must come before CloseWith(), or closeEvent() could reject the close.
    m_closing = true;
    CloseWith(1);
}

// Common end of both failures: clears the id, so that none from an earlier attempt remains, and
// returns to the user name. The typed texts stay.
void TFClaveAcceso::Refused()
{
    AppData::Get().nId_Usuario = 0;
    oEdit1->setFocus(Qt::OtherFocusReason);
}

void TFClaveAcceso::Cancela()
{
    // A value of its own, so the caller can tell leaving the login from a refused attempt, which
    // sets 0.
    AppData::Get().nId_Usuario = AppData::CancelledLoginId;
    m_closing = true;
    CloseWith(0);
}

void TFClaveAcceso::closeEvent(QCloseEvent* event)
{
    if (!m_closing) {
        event->ignore();
        return;
    }
    TForm::closeEvent(event);
}

bool TFClaveAcceso::eventFilter(QObject* watched, QEvent* event)
{
    // Qt has already moved the focus when it delivers these events, so hasFocus() in
    // EnterAccepts() gives the new state.
    if (watched == oEdit2 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        EnterAccepts();
    return TForm::eventFilter(watched, event);
}

void TFClaveAcceso::keyPressEvent(QKeyEvent* event)
{
    // Swallowed here, so the base class never gets to act on Escape.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    TForm::keyPressEvent(event);
}
