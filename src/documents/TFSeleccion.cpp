/*
 * Shows an open query in a grid and copies the chosen row's columns into the window's members. The
 * title steers everything: its beginning picks the headers and widths in CreateForm and the
 * members filled in EligeRenglon. Choose stores the query and the title before the modal run,
 * because both methods read them. A double click, Return or Enter all end in EligeRenglon, which
 * marks the choice and closes.
 */
#include "documents/TFSeleccion.h"

#include <QKeyEvent>

#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Shows a column's texts in capitals (the UUIDs of the folio picker).
class UpperCaseDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Changes only the painted text: EligeRenglon reads the query, so cUUID keeps the letter case
    // it is stored in.
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        return QStyledItemDelegate::displayText(value, locale).toUpper();
    }
};

struct ColumnLayout {
    const char* header;
    int width;  // 0: hidden
};

// Entry i of columns describes the field names[i] of CreateForm, so both must keep the order
// EQUIVALENCIA, NOMBRE, PRECIO.
struct TitleLayout {
    const char* title;  // compared by its beginning
    ColumnLayout columns[3];
};

constexpr TitleLayout kLayouts[] = {
    {"Cliente", {{"Equivalencia", 100}, {"Nombre", 350}, {"", 0}}},
    {"Artículo", {{"Equivalencia", 100}, {"Concepto", 250}, {"Precio Unitario", 100}}},
    {"Folios Fiscales (UUIDs)", {{"Serie", 60}, {"Folio", 80}, {"UUID", 300}}},
};

// Null for a title that begins with none of these; the grid then shows the field names as headers.
const TitleLayout* LayoutOf(const QString& title)
{
    for (const TitleLayout& layout : kLayouts)
        if (title.startsWith(QString::fromUtf8(layout.title)))
            return &layout;
    return nullptr;
}

}  // namespace

TFSeleccion::TFSeleccion(QWidget* opener) : TForm(opener, FormKind::Modal) {}

bool TFSeleccion::Choose(TSQLQuery* query, const QString& title)
{
    oSQLDatos = query;
    cTitulo = title;
    ShowModal();
    return lElegido;
}

void TFSeleccion::CreateForm()
{
    setWindowTitle(QStringLiteral("Seleccione un ") + cTitulo);
    setWindowFlag(Qt::Tool);
    resize(560, 400);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    oBrowse = new TDBBrowse(this);
    oBrowse->setObjectName(QStringLiteral("oBrowse"));
    oBrowse->verticalHeader()->setVisible(true);
    oBrowse->setSelectionBehavior(QAbstractItemView::SelectRows);
    oBrowse->SetSortable(true);
    oBrowse->SetFilterBarVisible(true);
    oBrowse->horizontalHeader()->setStretchLastSection(true);  // no unpainted band at the right
    layout->addWidget(oBrowse);

    const QStringList fields = oSQLDatos ? oSQLDatos->FieldNames() : QStringList();
    const TitleLayout* titleLayout = LayoutOf(cTitulo);
    const char* const names[3] = {"EQUIVALENCIA", "NOMBRE", "PRECIO"};
    QList<DBColumn> columns;
    for (int i = 0; i < 3; ++i) {
        const QString field = QString::fromLatin1(names[i]);
        // Fields the query lacks are skipped, and without a query the grid gets no columns.
        if (!fields.contains(field, Qt::CaseInsensitive))
            continue;  // a customer query needs no PRECIO
        DBColumn column;
        column.field = field;
        column.readOnly = true;
        column.header = field;
        if (titleLayout) {
            column.header = QString::fromUtf8(titleLayout->columns[i].header);
            column.width = titleLayout->columns[i].width;
            column.visible = column.width > 0;
        }
        // Under a "Folios" title PRECIO carries the UUID, a text that a number picture would not
        // suit.
        if (i == 2 && !cTitulo.startsWith(QStringLiteral("Folios"))) {
            column.picture = QStringLiteral("9,999,999.99");
            column.alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        columns.append(column);
    }
    oBrowse->SetColumns(columns);
    if (oSQLDatos)
        oBrowse->SetQuery(oSQLDatos);
    // The grid's model columns are the query's fields.
    for (const DBColumn& column : std::as_const(columns)) {
        // The model column can differ from the position in columns: with the fields RFC,
        // EQUIVALENCIA, NOMBRE, the first column described here is model column 1.
        int modelColumn = -1;
        for (int f = 0; f < fields.size() && modelColumn < 0; ++f)
            if (fields.at(f).compare(column.field, Qt::CaseInsensitive) == 0)
                modelColumn = f;
        if (modelColumn < 0)
            continue;
        if (column.width > 0)
            oBrowse->setColumnWidth(modelColumn, column.width);
        // A Qt view does not own its delegates, so the grid is made the parent and deletes it.
        if (column.field == QLatin1String("PRECIO") && cTitulo.startsWith(QStringLiteral("Folios")))
            oBrowse->setItemDelegateForColumn(modelColumn, new UpperCaseDelegate(oBrowse));
    }
    connect(oBrowse, &QAbstractItemView::doubleClicked, this, [this] { EligeRenglon(); });
    // Enter on the highlighted row chooses it, as a double click does.
    oBrowse->SetKeyHandler([this](QKeyEvent* event) {
        // Return is the main key and Enter the keypad's; other keys are reported as not handled.
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            return false;
        EligeRenglon();
        return true;
    });
}

// NULL comes back as an empty text. The query must be set, which EligeRenglon checks first.
QString TFSeleccion::Field(const char* name) const
{
    const QVariant value = oSQLDatos->FieldGet(QString::fromLatin1(name));
    return value.isNull() ? QString() : value.toString();
}

void TFSeleccion::EligeRenglon()
{
    // With no query, no rows or no current row nothing is chosen and the window stays open.
    if (!oSQLDatos || oSQLDatos->RecordCount() == 0 || oBrowse->CurrentRow() < 0)
        return;
    // The beginnings tested match those of kLayouts, so a new kind of title needs an entry there
    // and a branch here.
    if (cTitulo.startsWith(QStringLiteral("Cliente"))) {
        cNombre = Field("NOMBRE");
        cRFC = Field("RFC");
        cCalle = Field("CALLE");
        cNumExt = Field("NUM_EXTERIOR");
        cNumInt = Field("NUM_INTERIOR");
        cColonia = Field("COLONIA");
        cCP = Field("CODIGO_POSTAL");
        cLocalidad = Field("LOCALIDAD");
        cMD = Field("MCPIO_DELEGA");
        cEstado = Field("ESTADO");
        cPais = Field("PAIS");
        cMetPago = Field("MET_PAGO");
        cNumCtaPago = Field("NUM_CUENTA");
        cFopASAT = Field("FOPASAT");
        cUso = Field("USOCFDI");
        cBanco = Field("BANCO");
        cCtaBanco = Field("CTABANCO");
        cRFCBanco = Field("RFCBANCO");
        cEquivalencia = Field("EQUIVALENCIA");
    } else if (cTitulo.startsWith(QStringLiteral("Artículo"))) {
        cEquivalencia = Field("EQUIVALENCIA");
        cDescripcion = Field("NOMBRE");
        cUnidad = Field("UNIDAD");
        cPrecio = Field("PRECIO");
        cClPrSAT = Field("CLPRSAT");
        cClUnSAT = Field("CLUNSAT");
    } else if (cTitulo.startsWith(QStringLiteral("Folios Fiscales (UUIDs)"))) {
        // The folio query delivers its values under the generic aliases: the UUID as PRECIO, the
        // series as EQUIVALENCIA, the folio as NOMBRE.
        cUUID = Field("PRECIO");
        cSerie = Field("EQUIVALENCIA");
        cFolio = Field("NOMBRE");
    }
    // Set before closing, since Choose returns this flag as soon as the modal run ends.
    lElegido = true;
    Close();
}
