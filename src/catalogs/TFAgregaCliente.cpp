/*
 * Builds the customer dialog from tables of fields and SAT lists, so that most changes of layout
 * are changes of a table row. CreateForm turns the tables into widgets and files them by column
 * name in m_edits and m_lists; ConfiguraCampos fills the lists and then the values of the row
 * being edited. The RFC passes through VALIDARFC twice, in ValidaLong when the focus leaves the
 * field and in GuardaCliente before a save. GuardaCliente also checks the SAT lists, and calls
 * SaveRecord once nothing is refused.
 */
#include "catalogs/TFAgregaCliente.h"

#include "catalogs/SatEntryChoice.h"

#include "catalogs/CatalogQueries.h"
#include "catalogs/RecordForm.h"
#include "foundation/TextHelpers.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// One edit of the form. Labels carry accents and are read as UTF-8, while column names are plain
// ASCII and are read as Latin-1.
struct Field {
    const char* label;
    // Also the key in m_edits and, after "oEdt", the widget's object name.
    const char* column;
    TextCase textCase;
};

// "Dirección": after RFC, name and the three SAT lists the bank, then (beside them) the address;
// then "Datos Adicionales".
const Field kBanco[] = {
    {"Cta. de Banco", "CTABANCO", TextCase::AsTyped},
    {"Banco", "BANCO", TextCase::AsTyped},
    {"R.F.C. Banco", "RFCBANCO", TextCase::Upper},
};
const Field kDomicilio[] = {
    {"Calle", "CALLE", TextCase::Upper},
    {"Núm. Exterior", "NUM_EXTERIOR", TextCase::AsTyped},
    {"Núm. Interior", "NUM_INTERIOR", TextCase::AsTyped},
    {"Cód.Postal", "CODIGO_POSTAL", TextCase::AsTyped},
    {"Colonia", "COLONIA", TextCase::Upper},
    {"Localidad", "LOCALIDAD", TextCase::Upper},
    {"Mpio. o Deleg.", "MCPIO_DELEGA", TextCase::Upper},
    {"Estado", "ESTADO", TextCase::Upper},
    {"País", "PAIS", TextCase::Upper},
    {"Clave País (extranjero)", "PAISEXT", TextCase::Upper},
    {"Id Registro Tributario (extranjeros)", "IDTRIEXT", TextCase::Upper},
};
const Field kAdicionales[] = {
    {"Teléfono 1", "TELEFONO1", TextCase::AsTyped},
    {"Teléfono 2", "TELEFONO2", TextCase::Upper},
    {"Correo", "CORREO", TextCase::Lower},
};

// One list filled from a SAT catalogue; the column is its key in m_lists and the field it is saved
// to.
struct SatList {
    const char* label;
    const char* column;
    // Chooses the catalogue whose texts SatCatalogueTexts returns for the list.
    const char* code;
};
const SatList kListas[] = {
    {"Forma de Pago", "FOPASAT", "J"},
    {"Método de Pago", "MET_PAGO", "D"},
    {"Uso CFDI", "USOCFDI", "U"},
};

// Must equal the column given to the RFC edit in CreateForm: the lookups with this key dereference
// the edit without a null test.
const QString kRfc = QStringLiteral("RFC");

}  // namespace

TFAgregaCliente::TFAgregaCliente(QWidget* opener, TSQLQuery* pageQuery) : CatalogRecordDialog(opener, pageQuery) {}

void TFAgregaCliente::CreateForm()
{
    setWindowTitle(QStringLiteral("Cliente"));
    auto* layout = new QVBoxLayout(this);
    QGroupBox* direccion = MakeGroup(this, QStringLiteral("Dirección"));
    // Two columns: the customer and its bank on the left, the address on the right.
    auto* columns = new QHBoxLayout(direccion);
    auto* form = new QFormLayout;
    auto* address = new QFormLayout;
    for (QFormLayout* f : {form, address}) {
        f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        columns->addLayout(f, 1);
    }
    // Makes an edit, adds its row to the given layout and registers it in m_edits. An edit made
    // without this helper would be neither loaded nor saved, since both steps walk the map.
    auto addEdit = [this](QFormLayout* f, QWidget* parent, const Field& field, bool required = false,
                          int maxLength = 0) {
        const QString column = QString::fromLatin1(field.column);
        QLineEdit* edit = MakeCaseEdit(parent, QStringLiteral("oEdt") + column, field.textCase, maxLength);
        AddFieldRow(f, QString::fromUtf8(field.label), edit, required);
        m_edits.insert(column, edit);
        return edit;
    };
    addEdit(form, direccion, {"Equivalencia", "EQUIVALENCIA", TextCase::AsTyped});
    // Kept in a variable because the leave check at the end of the method needs this edit.
    QLineEdit* rfc = addEdit(form, direccion, {"R.F.C.", "RFC", TextCase::Upper}, true, 13);
    addEdit(form, direccion, {"Nombre", "NOMBRE", TextCase::Upper});
    for (const SatList& list : kListas) {
        auto* combo = new TComboBox(direccion, true);
        combo->setObjectName(QStringLiteral("oCbx") + QString::fromLatin1(list.column));
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(24);
        AddFieldRow(form, QString::fromUtf8(list.label), combo);
        m_lists.insert(QString::fromLatin1(list.column), combo);
    }
    for (const Field& field : kBanco)
        addEdit(form, direccion, field);
    // These edits have to exist before the validator is set below, because m_edits.value gives a
    // null pointer for a column not yet inserted.
    for (const Field& field : kDomicilio)
        addEdit(address, direccion, field);
    // At most five digits.
    m_edits.value(QStringLiteral("CODIGO_POSTAL"))
        ->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), this));
    layout->addWidget(direccion);

    QGroupBox* adicionales = MakeGroup(this, QStringLiteral("Datos Adicionales"));
    auto* form2 = new QFormLayout(adicionales);
    for (const Field& field : kAdicionales)
        addEdit(form2, adicionales, field);
    layout->addWidget(adicionales);

    const RecordButtons buttons = AddRecordButtons(this, layout);
    // Kept as a member and passed to the leave check together with the RFC edit.
    oBtnSalir = buttons.salir;
    connect(buttons.guardar, &QPushButton::clicked, this, &TFAgregaCliente::GuardaCliente);
    connect(buttons.salir, &QPushButton::clicked, this, &CatalogRecordDialog::Salir);
    setMinimumWidth(900);
    SetLeaveCheck(this, rfc, oBtnSalir, [this] { return ValidaLong(); });
}

void TFAgregaCliente::ConfiguraCampos()
{
    // The lists are filled before the row's values are set below, so that filling them cannot
    // disturb a value already shown. Without a data source they stay empty.
    if (DataSource* db = AppData::Get().oDataSourceDatos.get())
        for (const SatList& list : kListas)
            m_lists.value(QString::fromLatin1(list.column))
                ->SetItems(SatCatalogueTexts(*db, QString::fromLatin1(list.code)));
    // The map keys are the column names, so these two loops load whatever CreateForm registered.
    if (Editing()) {
        for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
            it.value()->setText(Current(it.key()).toString());
        for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it)
            it.value()->SetText(Current(it.key()).toString());
    }
    // Long entries show their key.
    for (TComboBox* list : std::as_const(m_lists))
        if (QLineEdit* edit = list->lineEdit())
            edit->setCursorPosition(0);
}

// Tests the trimmed text, so blanks around the RFC do not count, and leaves the field's own text
// as it is. It returns false after telling the user, which is the refusal for the leave check.
bool TFAgregaCliente::ValidaLong()
{
    if (VALIDARFC(m_edits.value(kRfc)->text().trimmed()))
        return true;
    MsgInfo(QStringLiteral("Únicamente de 12 a 13 caracteres sin espacios y sin el carácter '-' "),
            QStringLiteral("Revise su R.F.C..."));
    return false;
}

// Runs the checks from the RFC to the SAT lists and stops at the first refusal, with one message
// and nothing written.
void TFAgregaCliente::GuardaCliente()
{
    const QString rfc = m_edits.value(kRfc)->text().trimmed();
    // Tested apart from the format so that a missing RFC gets its own message.
    if (rfc.isEmpty()) {
        MsgStop(QStringLiteral("El R.F.C. es un dato obligado"), QStringLiteral("Error..."));
        return;
    }
    // Repeated here because the check in ValidaLong depends on the focus leaving the field, which
    // a save cannot count on.
    if (!VALIDARFC(rfc)) {
        MsgStop(QStringLiteral("Revise el R.F.C., es incorrecto"), QStringLiteral("Error..."));
        return;
    }
    // Each SAT list takes one of its entries, nothing, or the value the row had.
    for (const SatList& sat : kListas) {
        // The stored value is accepted as well, so a customer whose row holds an entry that its
        // catalogue does not offer can still be saved with that entry unchanged.
        const QString column = QString::fromLatin1(sat.column);
        TComboBox* list = m_lists.value(column);
        if (!IsOfferedSatEntry(list->Text(), list->Items(), Current(column).toString())) {
            // The label names the refused list in the message, and the focus then goes to that
            // list.
            MsgAlert(SatEntryRefusal(QString::fromUtf8(sat.label), list->Text()), QStringLiteral("Verifique"));
            list->setFocus();
            return;
        }
    }
    // The edits come first and then the lists, each group sorted by column name. The RFC is
    // replaced by its trimmed copy, so " ABC010101XY9 " goes out without its blanks; the other
    // texts go as their widgets hold them.
    ColumnValues values;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        values.append({it.key(), it.key() == kRfc ? rfc : it.value()->text()});
    for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it)
        values.append({it.key(), it.value()->Text()});
    SaveRecord(values);
}
