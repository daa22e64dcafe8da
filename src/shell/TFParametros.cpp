/*
 * Builds the parameters window and carries one shared row through viewing, editing and saving.
 * CreateForm makes the controls and files them in maps keyed by column name. CargaDatos then walks
 * those maps to bind the controls to the row, so a control must be in its map before CargaDatos
 * runs. From there SharedRowEdit holds the edit state, EditaDatos begins or saves the edit, and
 * showEditState makes the window follow it. The secret fields stay outside the binding: putSecrets
 * moves what was typed into the row just before the save.
 */
#include "shell/TFParametros.h"

#include "platform/kit/Bitmaps.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/FieldBinding.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TMaskEdit.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"
#include "shell/ParameterSecrets.h"
#include "shell/Parametros.h"
#include "shell/SharedRowEdit.h"
#include "shell/TFEditorTexto.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These names serve as column names, as keys of m_secrets and m_clears, as object names and as the
// second argument of ProtectSecret, so one spelling has to hold in all those places.
const QString kClave = QStringLiteral("CLAVE");
const QString kAutoriza = QStringLiteral("AUTORIZA");
const QString kClaveMail = QStringLiteral("CLAVE_MAIL");

// Asks AppData for the row on each call and may return null. CargaDatos, showPrintMode and
// clearStoredSecret test for that. putSecrets and EditaDatos rely on m_shared instead, which is
// set only after CargaDatos has found a row.
TSQLQuery* ParametersRow()
{
    return AppData::Get().oDataSetParametros.get();
}

}  // namespace

TFParametros::TFParametros(QWidget* opener) : TForm(opener, FormKind::MdiChild) {}

void TFParametros::CreateForm()
{
    setWindowTitle(QStringLiteral("Parámetros de Configuración"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MakeBanner(this, QStringLiteral("Parámetros de Configuración")));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(scroll);
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);
    auto* columns = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // A secret's masked field with the button that clears the stored value.
    auto secret = [this](QWidget* parent, const QString& column, int limit) {
        // The edit goes into m_secrets and not into m_edits. CargaDatos therefore never binds it,
        // and the stored value has no way onto the screen. The field and its button start disabled
        // and are switched by showEditState.
        auto* box = new QWidget(parent);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        auto* edit = new QLineEdit(box);
        edit->setObjectName(column);
        edit->setEchoMode(QLineEdit::Password);
        // A limit of 0 leaves QLineEdit's own maximum length in place. Only CLAVE passes a real
        // limit, 50 characters.
        if (limit > 0)
            edit->setMaxLength(limit);
        edit->setEnabled(false);
        // Wide enough for the "(sin cambio)" it shows while the row is edited.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("(sin cambio)")) + 24);
        m_secrets.insert(column, edit);
        auto* clear = new QToolButton(box);
        clear->setObjectName(column + QStringLiteral("_borrar"));
        clear->setText(QStringLiteral("Borrar"));
        clear->setToolTip(TitledToolTip(QStringLiteral("Borra el valor guardado")));
        clear->setEnabled(false);
        m_clears.insert(column, clear);
        // The column is captured by value, because the parameter is a reference that ends with
        // this call while the click can come at any later time.
        connect(clear, &QToolButton::clicked, this, [this, column] { clearStoredSecret(column); });
        line->addWidget(edit, 1);
        line->addWidget(clear);
        return box;
    };
    auto text = [this](QWidget* parent, const QString& column) {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(column);
        // The map key is later handed to the binding as the field name, so it must be the exact
        // column name. The same holds for the number, check and list helpers below.
        m_edits.insert(column, edit);
        return edit;
    };
    auto number = [this](QWidget* parent, const QString& column, const QString& picture, int width) {
        auto* edit = new TMaskEdit(parent, picture);
        edit->setObjectName(column);
        edit->setAlignment(Qt::AlignRight);
        // The length is the picture's width plus three: a "##.##" field passes 5 and takes up to 8
        // characters, the "##.######" field passes 9 and takes up to 12.
        edit->setMaxLength(width + 3);
        edit->setMaximumWidth(90);
        m_numbers.insert(column, edit);
        return edit;
    };
    auto check = [this](QWidget* parent, const QString& column, const QString& caption) {
        auto* box = new QCheckBox(caption, parent);
        box->setObjectName(column);
        m_checks.insert(column, box);
        return box;
    };
    auto list = [this](QWidget* parent, const QString& column) {
        auto* combo = new TComboBox(parent);
        combo->setObjectName(column);
        // Long catalogue items do not widen the column: the list drops down as wide as they need.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(12);
        // A list made here is still empty. VER_EJERCICIO gets its items further down in this
        // method, the three catalogue lists get theirs in CargaDatos.
        m_lists.insert(column, combo);
        return combo;
    };

    // Left column: key password, year and authorisation in a row, the switches, the folders and
    // the mail; right column: the capture defaults and the print mode. At the default size all
    // of it shows without scrolling.
    auto* row = new QHBoxLayout;
    QGroupBox* sat = MakeGroup(page, QStringLiteral("Clave SAT"), true);
    (new QVBoxLayout(sat))->addWidget(secret(sat, kClave, 50));
    row->addWidget(sat, 1);
    QGroupBox* year = MakeGroup(page, QStringLiteral("Ver Ejercicio"));
    TComboBox* years = list(year, QStringLiteral("VER_EJERCICIO"));
    QStringList yearItems{QStringLiteral("Todos")};
    for (int y = 2010; y <= 2050; ++y)
        yearItems << QString::number(y);
    years->SetItems(yearItems);
    (new QVBoxLayout(year))->addWidget(years);
    row->addWidget(year);
    QGroupBox* authorisation = MakeGroup(page, QStringLiteral("Autorización"), true);
    (new QVBoxLayout(authorisation))->addWidget(secret(authorisation, kAutoriza, 0));
    row->addWidget(authorisation, 1);
    left->addLayout(row);

    QGroupBox* extra = MakeGroup(page, QStringLiteral("Incluir Datos Adicionales"), true);
    (new QVBoxLayout(extra))
        ->addWidget(check(extra, QStringLiteral("DATOS_ADICIONALES"), QStringLiteral("Datos Adicionales")));
    auto* switches = new QHBoxLayout;
    switches->addWidget(extra);
    switches->addWidget(
        check(page, QStringLiteral("INC_SERFOL_FE"), QStringLiteral("Incluir Serie-Folio informativo en XML y PDF")));
    switches->addStretch();
    left->addLayout(switches);

    QGroupBox* capture = MakeGroup(page, QStringLiteral("Captura Directa de Documentos"), true);
    auto* captureForm = new QFormLayout(capture);
    captureForm->addRow(QStringLiteral("Método de Pago"), list(capture, QStringLiteral("METODOPAGO")));
    captureForm->addRow(QStringLiteral("Forma de Pago"), list(capture, QStringLiteral("FOPASAT")));
    captureForm->addRow(QStringLiteral("Uso CFDI"), list(capture, QStringLiteral("USOCFDI")));
    // Two rates to a line: the transferred taxes, then the withheld ones.
    auto pair = [&](const QString& first, QWidget* firstEdit, const QString& second, QWidget* secondEdit) {
        // This helper and localTax capture by reference, which holds because both are called only
        // while CreateForm is running. A signal handler could not use them that way.
        auto* line = new QHBoxLayout;
        line->addWidget(firstEdit);
        line->addSpacing(12);
        line->addWidget(new QLabel(second, capture));
        line->addWidget(secondEdit);
        line->addStretch();
        captureForm->addRow(first, line);
    };
    pair(QStringLiteral("% de I.V.A."), number(capture, QStringLiteral("CAP_DIR_IVA"), QStringLiteral("##.##"), 5),
         QStringLiteral("% de I.E.P.S."), number(capture, QStringLiteral("CAP_DIR_IEPS"), QStringLiteral("##.##"), 5));
    pair(QStringLiteral("% Retención I.V.A."),
         number(capture, QStringLiteral("CAP_RET_IVA"), QStringLiteral("##.######"), 9),
         QStringLiteral("% Retención I.S.R."),
         number(capture, QStringLiteral("CAP_RET_ISR"), QStringLiteral("##.##"), 5));
    captureForm->addRow(check(capture, QStringLiteral("INC_IMP_LOCAL"), QStringLiteral("Incluir Impuestos Locales")));
    auto localTax = [&](const QString& caption, const QString& sigla, const QString& rate) {
        auto* line = new QHBoxLayout;
        line->addWidget(text(capture, sigla));
        line->addWidget(new QLabel(QStringLiteral("%"), capture));
        line->addWidget(number(capture, rate, QStringLiteral("##.##"), 5));
        captureForm->addRow(caption, line);
    };
    localTax(QStringLiteral("Trasladado Siglas"), QStringLiteral("SIG_IL_TRASLADADO"),
             QStringLiteral("POR_IL_TRASLADADO"));
    localTax(QStringLiteral("Retenido Siglas"), QStringLiteral("SIG_IL_RETENIDO"), QStringLiteral("POR_IL_RETENIDO"));
    right->addWidget(capture);

    QGroupBox* print = MakeGroup(page, QStringLiteral("Modo de Impresión en Honorarios y Arrendamiento"));
    auto* printLayout = new QVBoxLayout(print);
    m_printMode = new QButtonGroup(print);
    const QStringList modes = {QStringLiteral("NO imprimir CFDI"), QStringLiteral("Impresión automática del CFDI"),
                               QStringLiteral("Mostrar pregunta si desea imprimir")};
    for (int i = 0; i < modes.size(); ++i) {
        auto* radio = new QRadioButton(modes.at(i), print);
        radio->setObjectName(QStringLiteral("MODO_IMP_CFD%1").arg(i + 1));
        // The button's id is the value kept in MODO_IMP_CFD, so the ids run from 1 to 3 in the
        // order of the captions. Reordering the captions would change what rows already stored
        // mean.
        m_printMode->addButton(radio, i + 1);
        printLayout->addWidget(radio);
    }
    right->addWidget(print);
    right->addStretch();

    // Right column: folders and mail.
    QGroupBox* folders = MakeGroup(page, QStringLiteral("Rutas de Alojamiento"), true);
    auto* folderForm = new QFormLayout(folders);
    const QList<QPair<QString, QString>> folderFields = {
        {QStringLiteral("Archivos SAT"), QStringLiteral("RUTA_SAT")},
        {QStringLiteral("Archivos Temporales"), QStringLiteral("RUTA_TMP")},
        {QStringLiteral("Archivos XML"), QStringLiteral("RUTA_XML")},
        {QStringLiteral("Archivos PDF"), QStringLiteral("RUTA_PDF")}};
    for (const auto& [caption, column] : folderFields) {
        auto* line = new QHBoxLayout;
        // Made through the text helper, the folder field also enters m_edits and is bound like the
        // other text columns. Its second entry, in m_folders, is what lets showEditState keep it
        // disabled.
        QLineEdit* edit = text(folders, column);
        auto* button = MakeBitmapButton(folders, column + QStringLiteral("_view"), QStringLiteral("view"), QString(),
                                        QStringLiteral("..."));
        // The folders are shown, never changed here: a company's folders come with the company.
        edit->setEnabled(false);
        button->setEnabled(false);
        connect(button, &QToolButton::clicked, this, [this, edit] { VerCarpeta(edit); });
        m_folders << edit;
        line->addWidget(edit);
        line->addWidget(button);
        folderForm->addRow(caption, line);
    }
    left->addWidget(folders);

    QGroupBox* mail = MakeGroup(page, QStringLiteral("Envío de Correos Electrónicos"), true);
    auto* mailForm = new QFormLayout(mail);
    QLineEdit* port = text(mail, QStringLiteral("PUERTO_MAIL"));
    // Accepts nothing or up to four digits: "465" can be typed, a letter or a fifth digit is
    // refused. An empty port is therefore valid input here.
    port->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), port));
    port->setMaximumWidth(70);
    auto* server = new QHBoxLayout;
    server->addWidget(text(mail, QStringLiteral("SERVIDOR_MAIL")), 1);
    server->addWidget(new QLabel(QStringLiteral("Puerto"), mail));
    server->addWidget(port);
    mailForm->addRow(QStringLiteral("Servidor"), server);
    auto* account = new QHBoxLayout;
    account->addWidget(text(mail, QStringLiteral("USUARIO_MAIL")), 1);
    account->addWidget(new QLabel(QStringLiteral("Clave"), mail));
    account->addWidget(secret(mail, kClaveMail, 0), 1);
    mailForm->addRow(QStringLiteral("Usuario"), account);
    mailForm->addRow(QStringLiteral("Dirección que envía"), text(mail, QStringLiteral("DE_MAIL")));
    mailForm->addRow(QStringLiteral("Asunto"), text(mail, QStringLiteral("ASUNTO_MAIL")));
    oBtnTexto = MakeBitmapButton(mail, QStringLiteral("oBtnTexto"), QStringLiteral("editor24"),
                                 TitledToolTip(QStringLiteral("Plantilla de la carta enviada por correo electrónico")),
                                 QStringLiteral("Carta"));
    oBtnTextoCancelado =
        MakeBitmapButton(mail, QStringLiteral("oBtnTextoCancelado"), QStringLiteral("doccancelados24"),
                         TitledToolTip(QStringLiteral(
                             "Plantilla de la carta enviada por correo electrónico para documentos Cancelados")),
                         QStringLiteral("Carta de cancelados"));
    connect(oBtnTexto, &QToolButton::clicked, this, &TFParametros::TextoEmail);
    connect(oBtnTextoCancelado, &QToolButton::clicked, this, &TFParametros::TextoEmailCancelado);
    auto* templates = new QHBoxLayout;
    templates->addWidget(oBtnTexto);
    templates->addWidget(oBtnTextoCancelado);
    templates->addStretch();
    mailForm->addRow(templates);
    left->addWidget(mail);
    left->addStretch();

    oBtnEditar = MakeCaptionButton(this, QStringLiteral("oBtnEditar"), QStringLiteral("&Editar"),
                                   QStringLiteral("editar"), TitledToolTip(QStringLiteral("Permite editar los Datos")));
    oBtnSalir = MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"),
                                  TitledToolTip(QStringLiteral("Cierra la ventana")));
    connect(oBtnEditar, &QPushButton::clicked, this, &TFParametros::EditaDatos);
    connect(oBtnSalir, &QPushButton::clicked, this, &TFParametros::Salir);
    outer->addLayout(MakeButtonRow({oBtnEditar, oBtnSalir}));
}

// Needs the controls and the maps that CreateForm fills, since CargaDatos reads them at once.
void TFParametros::OnInitialize()
{
    OptionGuard::Attach(this, kOption);
    CargaDatos();
}

// Without a row nothing is bound and m_shared stays null, which in turn makes EditaDatos and
// OnDestroy do nothing. It is meant to run once per window, as every call would add another set of
// bindings and connections.
void TFParametros::CargaDatos()
{
    TSQLQuery* row = ParametersRow();
    if (!row)
        return;
    // The drop-downs are filled before they are bound, so that filling them writes nothing.
    if (DataSource* db = row->Source()) {
        // Each pair joins a column with the catalogue key that SatCatalogItems takes. When the row
        // has no data source the three lists stay empty but are bound all the same.
        const QList<QPair<QString, QString>> catalogues = {{QStringLiteral("METODOPAGO"), QStringLiteral("D")},
                                                           {QStringLiteral("FOPASAT"), QStringLiteral("J")},
                                                           {QStringLiteral("USOCFDI"), QStringLiteral("U")}};
        for (const auto& [column, table] : catalogues)
            m_lists.value(column)->SetItems(SatCatalogItems(*db, table));
    }
    // The bindings come from the three maps of fields, checks and lists plus the numbers. Secrets
    // are in none of them, and that absence is what keeps their stored values off the screen.
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        FieldBinding::Bind(it.value(), row, it.key());
        GiveReadOnlyLook(it.value());
    }
    for (auto it = m_numbers.cbegin(); it != m_numbers.cend(); ++it) {
        FieldBinding::Bind(it.value(), row, it.key());
        GiveReadOnlyLook(it.value());
    }
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it)
        FieldBinding::Bind(it.value(), row, it.key());
    for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it)
        FieldBinding::Bind(it.value(), row, it.key());
    // Moving from one radio button to another toggles both. Going from 1 to 3 reports 1 as
    // unchecked and 3 as checked, and the test on checked lets only the 3 be written. The row
    // pointer is captured as it is, so the row has to live as long as this window.
    connect(m_printMode, &QButtonGroup::idToggled, this, [row](int id, bool checked) {
        if (checked && row->InEditMode())
            row->FieldPut(QStringLiteral("MODO_IMP_CFD"), id);
    });
    // Both signals are needed: the state decides whether the radio buttons are enabled, the data
    // decides which one is marked. The direct call afterwards shows the present values, since
    // neither signal need come on opening.
    connect(row, &TSQLQuery::stateChanged, this, &TFParametros::showPrintMode);
    connect(row, &TSQLQuery::dataChanged, this, &TFParametros::showPrintMode);
    showPrintMode();

    // Created only once the row is known and the controls are bound. A non-null m_shared is
    // therefore the sign, for the rest of the class, that there is a row to work on.
    m_shared = new SharedRowEdit(row, this);
    connect(m_shared, &SharedRowEdit::editingChanged, this, &TFParametros::showEditState);
    // Opened while another window edits the same row: this one shows that edit too.
    if (m_shared->IsEditing())
        showEditState(true);
}

// Does for the radio buttons what the bindings do for the other controls: copies the row's value
// to the screen and follows its edit mode.
void TFParametros::showPrintMode()
{
    TSQLQuery* row = ParametersRow();
    if (!row)
        return;
    // Marking a button from here must not pass for a choice of the user. Without the blocker,
    // idToggled would put the value just read back into the row during an edit.
    const QSignalBlocker blocker(m_printMode);
    // An empty field converts to 0. No button has that id, so the marks are then left as they
    // were, while a value of 2 marks the automatic printing.
    const int mode = int(row->FieldGet(QStringLiteral("MODO_IMP_CFD")).toLongLong());
    if (QAbstractButton* button = m_printMode->button(mode))
        button->setChecked(true);
    for (QAbstractButton* button : m_printMode->buttons())
        button->setEnabled(row->InEditMode());
}

// Reached through editingChanged and also called directly by EditaDatos, so it can run twice for
// one change. It sets everything from its argument and keeps no state of its own.
void TFParametros::showEditState(bool editing)
{
    for (QLineEdit* field : std::as_const(m_secrets)) {
        field->setEnabled(editing);
        field->setPlaceholderText(editing ? QStringLiteral("(sin cambio)") : QString());
    }
    for (QToolButton* clear : std::as_const(m_clears))
        clear->setEnabled(editing);
    // Typed secrets are wiped whenever the edit ends, saved or dropped, so that no plain text
    // stays in a field or slips into the next edit.
    if (!editing)
        clearSecrets();
    // Beginning an edit may enable bound fields, and the folders are bound. They are switched off
    // again here in either state.
    for (QLineEdit* folder : std::as_const(m_folders))
        folder->setEnabled(false);
    // One button serves both steps. Only its look changes here; what a click does is decided in
    // EditaDatos by the state of the shared row, not by the caption.
    if (editing) {
        oBtnEditar->setText(QStringLiteral("Guardar"));
        oBtnEditar->setToolTip(TitledToolTip(QStringLiteral("Impide editar los Datos.")));
        oBtnEditar->setIcon(Bitmap(QStringLiteral("aceptar")));
    } else {
        oBtnEditar->setText(QStringLiteral("Editar"));
        oBtnEditar->setToolTip(TitledToolTip(QStringLiteral("Permite editar los Datos.")));
        oBtnEditar->setIcon(Bitmap(QStringLiteral("Editar")));
    }
}

void TFParametros::clearSecrets()
{
    for (QLineEdit* field : std::as_const(m_secrets))
        field->clear();
}

// An empty secret field keeps the stored value, so clearing one is its own confirmed step: the
// row's value becomes empty text, written with the rest of the edit (an empty AUTORIZA asks for
// no authorisation); "&Salir" drops it with the edit.
void TFParametros::clearStoredSecret(const QString& column)
{
    TSQLQuery* row = ParametersRow();
    // The button is enabled only while editing, but the row is shared, so its state is asked again
    // before anything is put into it.
    if (!row || !row->InEditMode())
        return;
    // Supplies the words for the question. A further secret column needs its entry here too, or
    // the question would be asked without naming what is erased.
    static const QMap<QString, QString> what = {
        {kClave, QStringLiteral("la contraseña de la llave privada (Clave SAT)")},
        {kAutoriza, QStringLiteral("el código de autorización (sin él no se pide autorización para cancelar o "
                                   "eliminar documentos)")},
        {kClaveMail, QStringLiteral("la clave del correo electrónico")}};
    if (!MsgYesNo(QStringLiteral("¿Desea borrar ") + what.value(column) + QStringLiteral("?\r\nSe borrará al guardar."),
                  QStringLiteral("Cuidado..."), false))
        return;
    row->FieldPut(column, QString());
    QLineEdit* field = m_secrets.value(column);
    // Text typed before the click has to go, because putSecrets would otherwise write it over the
    // value just emptied. The other way round, a secret typed after the click does replace the
    // empty value on saving.
    field->clear();
    field->setPlaceholderText(QStringLiteral("(se borrará)"));
}

// Puts every newly typed secret into the row, protected. False (with the reason shown) when a
// secret cannot be protected; then nothing is put.
bool TFParametros::putSecrets()
{
    TSQLQuery* row = ParametersRow();
    // Works in two passes: all typed values are protected first, and only then is the row touched.
    // If AUTORIZA succeeds and CLAVE fails, the AUTORIZA value is still only in this map and is
    // dropped with it.
    QMap<QString, QString> protectedValues;
    for (auto it = m_secrets.cbegin(); it != m_secrets.cend(); ++it) {
        // The text is taken as typed, without trimming, so a single space already counts as a new
        // secret.
        const QString typed = it.value()->text();
        if (typed.isEmpty())
            continue;
        QString error;
        const QString value = ProtectSecret(typed, it.key(), &error);
        // What was typed is not empty at this point, so an empty result can only mean failure.
        if (value.isEmpty()) {
            MsgStop(error + QStringLiteral("\r\nNo se guardó ningún cambio."), QStringLiteral("Error..."));
            return false;
        }
        protectedValues.insert(it.key(), value);
    }
    for (auto it = protectedValues.cbegin(); it != protectedValues.cend(); ++it)
        row->FieldPut(it.key(), it.value());
    return true;
}

// The first click begins the edit, the next one saves it. The question is put to the shared row,
// so when the edit was begun in another window, a click here goes straight to saving it.
void TFParametros::EditaDatos()
{
    if (!m_shared)
        return;
    if (!m_shared->IsEditing()) {
        if (m_shared->Begin())
            m_secrets.value(kClave)->setFocus();
        // The state is read back and not assumed, because Begin can refuse, and the button must
        // then still offer "Editar".
        showEditState(m_shared->IsEditing());
        return;
    }
    // The secrets are unbound, so they have to be in the row before Save writes it. On failure the
    // edit stays open with the typed text in place, and the user can correct it and try again.
    if (!putSecrets())
        return;
    if (!m_shared->Save()) {
        // Refused by the optimistic check (the data source has said so): the edit is dropped and
        // the row shows what is stored now.
        m_shared->CancelPending();
        // Runs after the pending edit is dropped, so that what is read replaces the refused
        // values. The row cannot be null here, as m_shared was checked above.
        ParametersRow()->Requery();
    }
    showEditState(m_shared->IsEditing());
}

// Cancels nothing itself; an open edit is dealt with in OnDestroy.
void TFParametros::Salir()
{
    Close();
}

// m_shared is null when the window opened without a parameters row.
void TFParametros::OnDestroy()
{
    if (m_shared)
        m_shared->CancelIfStartedHere();
}

void TFParametros::openTemplate(const QString& file)
{
    // The editor lives on the stack and is gone when this method returns. It is given the file
    // before it is shown, and both letter templates come through here.
    TFEditorTexto editor(this);
    editor.Cuerpo = file;
    editor.ShowModal();
}

void TFParametros::TextoEmail()
{
    openTemplate(QStringLiteral(".\\Plantillas\\Machote_email.txt"));
}

void TFParametros::TextoEmailCancelado()
{
    openTemplate(QStringLiteral(".\\Plantillas\\Machote_email_canc.txt"));
}

void TFParametros::VerCarpeta(QLineEdit* field)
{
    // The first dialog starts at the root folder. Later ones start at the last folder chosen,
    // whichever of the four fields it was for, as long as this window lives.
    const QString start = m_lastFolder.isEmpty() ? QDir::rootPath() : m_lastFolder;
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Seleccione una carpeta"), start);
    // A cancelled dialog returns an empty text, which leaves both the field and the remembered
    // folder as they were.
    if (chosen.isEmpty() || !field)
        return;
    m_lastFolder = chosen;
    // Qt returns the path with forward slashes; on Windows "C:/SAT/xml" is shown as "C:\SAT\xml".
    field->setText(QDir::toNativeSeparators(chosen));
}
