/*
 * Lets the user add or edit an article: general data, a price and two SAT keys. CreateForm builds
 * the controls and fills the SAT lists, ConfiguraCampos then copies the current row into them when
 * editing, and GuardaArticuloCliente checks the input and hands the column values to SaveRecord.
 * The checks all come before SaveRecord, so a refused input leaves the page's query untouched and
 * the dialog open with what was typed.
 */
#include "catalogs/TFAgregaArticulo.h"

#include "catalogs/SatEntryChoice.h"

#include "catalogs/CatalogQueries.h"
#include "catalogs/RecordForm.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TMaskEdit.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The list's text as stored: nothing while it says "(Por asignar)".
QString SatKey(const TComboBox* list)
{
    const QString text = list->Text();
    // The placeholder becomes empty text, which IsOfferedSatEntry accepts and which is stored as
    // an empty key.
    return text.startsWith(QLatin1String(kPorAsignar)) ? QString() : text;
}

}  // namespace

TFAgregaArticulo::TFAgregaArticulo(QWidget* opener, TSQLQuery* pageQuery) : CatalogRecordDialog(opener, pageQuery) {}

// Must run before ConfiguraCampos, which uses these controls without testing them for null.
void TFAgregaArticulo::CreateForm()
{
    setWindowTitle(QStringLiteral("Artículo"));
    auto* layout = new QVBoxLayout(this);
    QGroupBox* generales = MakeGroup(this, QStringLiteral("Datos Generales"));
    auto* form = new QFormLayout(generales);
    oEdtEquivalencia = MakeCaseEdit(generales, QStringLiteral("oEdtEquivalencia"), TextCase::Upper);
    AddFieldRow(form, QStringLiteral("Equivalencia"), oEdtEquivalencia);
    oEdtDescripcion = MakeCaseEdit(generales, QStringLiteral("oEdtDescripcion"), TextCase::Upper);
    AddFieldRow(form, QStringLiteral("Descripción"), oEdtDescripcion);
    oEdtUnidad = MakeCaseEdit(generales, QStringLiteral("oEdtUnidad"), TextCase::Upper);
    AddFieldRow(form, QStringLiteral("Unidad"), oEdtUnidad, true);
    oMskPrecio = new TMaskEdit(generales, QStringLiteral("9,999,999.99"));
    oMskPrecio->setObjectName(QStringLiteral("oMskPrecio"));
    oMskPrecio->setAlignment(Qt::AlignRight);
    // A new article starts at zero, since ConfiguraCampos leaves the fields alone when adding.
    oMskPrecio->SetValue(Decimal(0));
    auto* precio = new QHBoxLayout;
    precio->addWidget(oMskPrecio);
    precio->addWidget(new QLabel(QStringLiteral("Pesos Mexicanos"), generales));
    form->addRow(QStringLiteral("Precio"), precio);
    layout->addWidget(generales);

    QGroupBox* sat = MakeGroup(this, QStringLiteral("Datos SAT"));
    auto* satForm = new QFormLayout(sat);
    oCbxPrSe = new TComboBox(sat, true);
    oCbxPrSe->setObjectName(QStringLiteral("oCbxPrSe"));
    AddFieldRow(satForm, QStringLiteral("Cve. producto servicio"), oCbxPrSe, true);
    // The list is filled only after its combo box exists, because CargaListaPrSe uses the pointer
    // directly.
    CargaListaPrSe();
    oCbxUnidad = new TComboBox(sat, true);
    oCbxUnidad->setObjectName(QStringLiteral("oCbxUnidad"));
    AddFieldRow(satForm, QStringLiteral("Cve. unidad medida"), oCbxUnidad, true);
    CargaClaveUnidad();
    layout->addWidget(sat);

    const RecordButtons buttons = AddRecordButtons(this, layout);
    connect(buttons.guardar, &QPushButton::clicked, this, &TFAgregaArticulo::GuardaArticuloCliente);
    connect(buttons.salir, &QPushButton::clicked, this, &CatalogRecordDialog::Salir);
}

void TFAgregaArticulo::CargaListaPrSe()
{
    // With no data source the list is not filled; saving can then accept little more than empty
    // text or the value the row had.
    if (DataSource* db = AppData::Get().oDataSourceDatos.get())
        oCbxPrSe->SetItems(ArticleSatEntries(*db, QStringLiteral("F"), 8));
}

void TFAgregaArticulo::CargaClaveUnidad()
{
    if (DataSource* db = AppData::Get().oDataSourceDatos.get())
        oCbxUnidad->SetItems(ArticleSatEntries(*db, QStringLiteral("G"), 3));
}

void TFAgregaArticulo::ConfiguraCampos()
{
    if (!Editing())
        return;
    oEdtEquivalencia->setText(Current(QStringLiteral("EQUIVALENCIA")).toString());
    oEdtDescripcion->setText(Current(QStringLiteral("DESCRIPCION")).toString());
    oEdtUnidad->setText(Current(QStringLiteral("UNIDAD")).toString());
    oMskPrecio->SetValue(Decimal::fromVariant(Current(QStringLiteral("PRECIO"))));
    // The stored text is shown even if the catalogue has dropped it; the check on saving compares
    // with the same column, so an untouched value passes.
    oCbxPrSe->SetText(Current(QStringLiteral("CLPRSAT")).toString());
    oCbxUnidad->SetText(Current(QStringLiteral("CLUNSAT")).toString());
}

void TFAgregaArticulo::GuardaArticuloCliente()
{
    if (oEdtUnidad->text().isEmpty()) {
        MsgAlert(QStringLiteral("La unidad de medida es obligatoria"), QStringLiteral("Verifique"));
        return;
    }
    // Read once, so the amount tested is the amount saved.
    const Decimal precio = oMskPrecio->Value();
    if (precio.isNegative()) {
        MsgAlert(QStringLiteral("El precio no puede ser negativo"), QStringLiteral("Verifique"));
        return;
    }
    // Each SAT list takes one of its entries, "(Por asignar)" or the value the row had.
    const struct {
        TComboBox* list;
        const char* label;
        const char* column;
    } kSatLists[] = {{oCbxPrSe, "Cve. producto servicio", "CLPRSAT"}, {oCbxUnidad, "Cve. unidad medida", "CLUNSAT"}};
    // The lists are checked in screen order and the first refusal stops the save, with the focus
    // put on the list to correct.
    for (const auto& sat : kSatLists) {
        const QString text = SatKey(sat.list);
        // When adding, Current gives an empty QVariant, so only an entry or empty text passes.
        // When editing, a row holding "81111500 Ingeniería de software" may keep it even if it is
        // no longer offered, but changing it to "8111" is refused unless that is an entry.
        if (!IsOfferedSatEntry(text, sat.list->Items(), Current(QString::fromLatin1(sat.column)).toString())) {
            MsgAlert(SatEntryRefusal(QString::fromLatin1(sat.label), text), QStringLiteral("Verifique"));
            sat.list->setFocus();
            return;
        }
    }
    // The keys go through SatKey again, so what is stored is the text that was checked and never
    // the placeholder. The price is rounded to two decimals, as many as its mask shows.
    const ColumnValues values = {
        {QStringLiteral("EQUIVALENCIA"), oEdtEquivalencia->text()},
        {QStringLiteral("DESCRIPCION"), oEdtDescripcion->text()},
        {QStringLiteral("UNIDAD"), oEdtUnidad->text()},
        {QStringLiteral("PRECIO"), QVariant::fromValue(precio.round(2))},
        {QStringLiteral("CLPRSAT"), SatKey(oCbxPrSe)},
        {QStringLiteral("CLUNSAT"), SatKey(oCbxUnidad)},
    };
    // Closes the dialog only if the row was stored; otherwise the fields stay as typed for another
    // attempt.
    SaveRecord(values);
}
