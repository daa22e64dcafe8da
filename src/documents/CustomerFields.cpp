/*
 * Builds the customer's edits into a grid and keeps them in one map keyed by column name, through
 * which reading, filling and clearing reach them. Build must run first: the lookups return a null
 * pointer for a column that was not built, and Read and Fill use the result without testing it.
 * The key of the picked customer is not held here; the caller passes it to Read.
 */
#include "documents/CustomerFields.h"

#include "documents/TFSeleccion.h"
#include "platform/kit/Bitmaps.h"
#include "platform/kit/TForm.h"
#include "platform/kit/TMaskEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The address edits below name and RFC: caption, clientes column, maximum length (0: none, in
// capitals as typed).
struct AddressField {
    const char* caption;
    const char* column;
    int maxLength;
};
// The order here is the order on screen, since Build derives each place from the index. The column
// names must match those used in Fill, which finds the edits by them.
constexpr AddressField kAddress[] = {
    {"País", "PAIS", 0},
    {"Calle", "CALLE", 0},
    {"No. Exterior", "NUM_EXTERIOR", 0},
    {"No. Interior", "NUM_INTERIOR", 0},
    {"Colonia", "COLONIA", 0},
    {"Localidad", "LOCALIDAD", 0},
    {"Municipio ó\nDelegación", "MCPIO_DELEGA", 0},
    {"Estado", "ESTADO", 0},
    {"C.P.", "CODIGO_POSTAL", 5},
};

QLineEdit* NewEdit(QWidget* parent, const char* column)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("oEdt") + QString::fromLatin1(column));
    return edit;
}

}  // namespace

void CustomerFields::Build(TForm* form, QGridLayout* grid, int perRow, std::function<void()> pick,
                           std::function<bool()> checkRfc)
{
    QWidget* group = grid->parentWidget();
    auto* name = NewEdit(group, "NOMBRE");
    // Replaces the name NewEdit derived from the column, "oEdtNOMBRE", with mixed case; the map
    // key stays "NOMBRE".
    name->setObjectName(QStringLiteral("oEdtNombre"));
    ForceLetterCase(name, LetterCase::Upper);
    m_pick = new QToolButton(group);
    m_pick->setObjectName(QStringLiteral("oBtnCliente"));
    m_pick->setIcon(Bitmap(QStringLiteral("seleccionar")));
    QObject::connect(m_pick, &QToolButton::clicked, form, std::move(pick));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(name);
    nameRow->addWidget(m_pick);
    grid->addWidget(new QLabel(QStringLiteral("Nombre"), group), 0, 0);
    // Each field takes two grid columns, so a row has 2 * perRow of them and the name gets all but
    // the caption's. With perRow 3 it spans 5 columns, 1 to 5.
    grid->addLayout(nameRow, 0, 1, 1, 2 * perRow - 1);
    m_edits.insert(QStringLiteral("NOMBRE"), name);

    auto* rfc = NewEdit(group, "RFC");
    rfc->setObjectName(QStringLiteral("oEdtRfc"));
    rfc->setMaxLength(13);
    ForceLetterCase(rfc, LetterCase::Upper);
    auto* rfcLabel = new QLabel(QStringLiteral("R.F.C."), group);
    rfcLabel->setStyleSheet(QStringLiteral("color: red"));
    grid->addWidget(rfcLabel, 1, 0);
    grid->addWidget(rfc, 1, 1);
    auto* hint = new QLabel(QStringLiteral("(12 a 13 caracteres)"), group);
    hint->setStyleSheet(QStringLiteral("color: blue"));
    grid->addWidget(hint, 1, 2, 1, 2);
    m_edits.insert(QStringLiteral("RFC"), rfc);
    form->SetLeaveHandler(rfc, std::move(checkRfc));

    int index = 0;
    for (const AddressField& field : kAddress) {
        auto* edit = NewEdit(group, field.column);
        // A field with a length limit is not forced to capitals; in this table that is just the
        // postal code.
        if (field.maxLength > 0)
            edit->setMaxLength(field.maxLength);
        else
            ForceLetterCase(edit, LetterCase::Upper);
        // With perRow 3, "PAIS" (index 0) has place 2 and lands in row 1, column 4, right after
        // the hint in columns 2 and 3; "CALLE" has place 3 and starts row 2 at column 0.
        const int place = index + 2;  // the RFC and its hint take the first two places of row 1
        const int row = 1 + place / perRow;
        const int column = (place % perRow) * 2;
        grid->addWidget(new QLabel(QString::fromUtf8(field.caption), group), row, column);
        grid->addWidget(edit, row, column + 1);
        m_edits.insert(QString::fromLatin1(field.column), edit);
        ++index;
    }
}

CapturedCustomer CustomerFields::Read(const QString& key) const
{
    // CustomerFromFields names the columns it wants; each must be one that Build inserted.
    return CustomerFromFields(key, [this](const char* column) { return Edit(QString::fromLatin1(column))->text(); });
}

void CustomerFields::Fill(const TFSeleccion& p)
{
    const QPair<const char*, QString> values[] = {
        {"NOMBRE", p.cNombre},       {"RFC", p.cRFC},         {"CALLE", p.cCalle},      {"NUM_EXTERIOR", p.cNumExt},
        {"NUM_INTERIOR", p.cNumInt}, {"COLONIA", p.cColonia}, {"CODIGO_POSTAL", p.cCP}, {"LOCALIDAD", p.cLocalidad},
        {"MCPIO_DELEGA", p.cMD},     {"ESTADO", p.cEstado},   {"PAIS", p.cPais},
    };
    // Overwrites every edit, so a value the picker has empty also clears what was typed before.
    for (const auto& [column, value] : values)
        Edit(QString::fromLatin1(column))->setText(value);
}

void CustomerFields::Clear()
{
    // The const view keeps the loop from detaching the implicitly shared map.
    for (QLineEdit* edit : std::as_const(m_edits))
        edit->clear();
}
