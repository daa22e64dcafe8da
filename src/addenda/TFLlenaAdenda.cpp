/*
 * Builds a modal form with one tab per addenda section, lets the user edit each section's rows in
 * a grid, and fills the addenda template from those rows. CreateForm makes the toolbar and an
 * empty tab folder; OnInitialize then turns aPestana into m_tabs, whose order matches the folder's
 * pages, so the page index finds the tab. The row buttons and the grid keys act on the tab
 * Active() returns. Seccion() and Adenda() read the template again on each run and hand labels and
 * rows to the fill functions; only a complete Adenda() stores cAdenda.
 */
#include "addenda/TFLlenaAdenda.h"

#include "addenda/AddendaFilling.h"
#include "addenda/AddendaTypes.h"
#include "foundation/TFVisorArchivo.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/Paths.h"
#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/TextCodec.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"

#include <QDate>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Tab n keeps its grid (oArrayBrowse1 to oArrayBrowse8), its field names (aEtiquetas1 to
// aEtiquetas8) and its empty line (aLinea1 to aLinea8).
struct TFLlenaAdenda::Tab {
    AddendaSection section;
    TArrayBrowse* grid = nullptr;
    QStringList aEtiquetas;  // per column, the field it fills
    QVariantList aLinea;     // per column, the value of a new cell
};

namespace {

// The names the program gives the parts of tabs 1 to 8; a definition with more sections gets
// further tabs of the same kind.
struct TabNames {
    const char *page, *grid;
    void (TFLlenaAdenda::*cargaColumnas)();
};
// Entry n - 1 belongs to tab n, and its loader reads m_tabs.at(n - 1), so the order here must
// follow the order in which tabs are added.
const TabNames kTabNames[] = {
    {"oFolderPage1", "oArrayBrowse1", &TFLlenaAdenda::CargaColumnas1},
    {"oFolderPage2", "oArrayBrowse2", &TFLlenaAdenda::CargaColumnas2},
    {"oFolderPage3", "oArrayBrowse3", &TFLlenaAdenda::CargaColumnas3},
    {"oFolderPage4", "oArrayBrowse4", &TFLlenaAdenda::CargaColumnas4},
    {"oFolderPage5", "oArrayBrowse5", &TFLlenaAdenda::CargaColumnas5},
    {"oFolderPage6", "oArrayBrowse6", &TFLlenaAdenda::CargaColumnas6},
    {"oFolderPage7", "oArrayBrowse7", &TFLlenaAdenda::CargaColumnas7},
    {"oFolderPage8", "oArrayBrowse8", &TFLlenaAdenda::CargaColumnas8},
};

}  // namespace

namespace {

QLabel* RedNote(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    label->setWordWrap(true);
    return label;
}

// Turns one field definition into a grid column. `initial` is the value a new cell starts with;
// its type settles the editor of a freely typed field.
ArrayColumn ColumnOf(const AddendaField& field, const QVariant& initial)
{
    ArrayColumn c;
    c.header = field.name;
    c.picture = field.picture;
    const ColumnAlignment alignment = ALINEA(field.alignment);
    c.alignment = alignment.cells;
    c.headerAlignment = alignment.header;
    c.toolTip = field.name + QStringLiteral("\r\n") + field.description;
    bool ok = false;
    // The width is stored as text: " 45 " gives 45, while an empty text, "abc", "0" or "-5" falls
    // back to 30.
    const int width = field.width.trimmed().toInt(&ok);
    c.width = ok && width > 0 ? width : 30;
    switch (TIPEDICION(field.editType)) {
    case AddendaEdit::ReadOnly:
        c.editor = CellEditor::None;
        break;
    case AddendaEdit::List:
        c.editor = CellEditor::PickList;
        c.pickList = CADENATOARREGLO(field.values);
        break;
    case AddendaEdit::Free:
        // A free field gets the number editor when its initial value holds a Decimal, and the text
        // editor for any other type.
        c.editor = initial.userType() == qMetaTypeId<Decimal>() ? CellEditor::Number : CellEditor::Text;
        break;
    }
    return c;
}

}  // namespace

TFLlenaAdenda::TFLlenaAdenda(QWidget* opener) : TForm(opener, FormKind::Modal) {}

// Defaulted here because destroying the unique_ptr elements of m_tabs needs the complete Tab,
// which the header only declares.
TFLlenaAdenda::~TFLlenaAdenda() = default;

TArrayBrowse* TFLlenaAdenda::Grid(int tab) const
{
    return tab >= 1 && tab <= int(m_tabs.size()) ? m_tabs.at(tab - 1)->grid : nullptr;
}

TFLlenaAdenda::Tab* TFLlenaAdenda::Active()
{
    // There is no active tab before the folder exists, while it has no page, or when addTab() has
    // made a page current whose Tab is not yet in m_tabs.
    const int i = oFolder1 ? oFolder1->currentIndex() : -1;
    return i >= 0 && i < int(m_tabs.size()) ? m_tabs.at(i).get() : nullptr;
}

void TFLlenaAdenda::CreateForm()
{
    setWindowTitle(QStringLiteral("Adenda..."));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    QList<QToolButton*> made;
    QHBoxLayout* tools = MakeToolRow(
        this,
        {BitmapTool(QStringLiteral("oBtnAgregar"), QStringLiteral("agregar"),
                    QStringLiteral("Agrega partida\r\n(Ctrl + Insert)"), [this] { AgregaPartida(); }),
         BitmapTool(QStringLiteral("oBtnEliminar"), QStringLiteral("eliminar"),
                    QStringLiteral("Elimina partida seleccionada\r\n(Ctrl + Supr)"), [this] { EliminaPartida(); }),
         BitmapTool(QStringLiteral("oBtnEditar"), QStringLiteral("editar"),
                    QStringLiteral("Edita partida seleccionada"), [this] { EditaPartida(); }),
         BitmapTool(QStringLiteral("oBtnSeccion"), QStringLiteral("verifica"),
                    QStringLiteral("Verifica únicamente el llenado de la Sección activa,\r\n"), [this] { Seccion(); }),
         BitmapTool(QStringLiteral("oBtnAdenda"), QStringLiteral("verificatodo"),
                    QStringLiteral("Verifica llenado de toda la Adenda"), [this] { Adenda(); })},
        &made);
    // Index 3 is oBtnSeccion's position in the list above; a button inserted before it must move
    // this index too.
    m_checkSection = made[3];
    tools->addWidget(RedNote(this, QStringLiteral("El vaciado de datos Comunes, solo se podrá ver en \"Llenado de toda "
                                                  "la Adenda\" únicamente.")),
                     1);
    layout->addLayout(tools);

    oFolder1 = new QTabWidget(this);
    oFolder1->setObjectName(QStringLiteral("oFolder1"));
    oFolder1->setMinimumSize(640, 300);
    connect(oFolder1, &QTabWidget::currentChanged, this, &TFLlenaAdenda::ActDesSeccion);
    layout->addWidget(oFolder1, 1);
    layout->addWidget(
        RedNote(this, QStringLiteral("Para obtener más información de los datos a introducir, solo pase\r\n"
                                     "el puntero del mouse por el título de las columnas.")));
    QPushButton* salir =
        MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(salir, &QPushButton::clicked, this, &TFLlenaAdenda::Salir);
    layout->addLayout(MakeButtonRow({salir}));
}

void TFLlenaAdenda::OnInitialize()
{
    if (aPestana.isEmpty()) {
        MsgStop(QStringLiteral("NO Existen Secciones registradas"), QStringLiteral("Error..."));
        // The close is posted to the event loop, so it runs after this method has returned. m_tabs
        // stays empty, and the actions that need a tab find none.
        QTimer::singleShot(0, this, [this] { CloseWith(0); });
        return;
    }
    ConfiguraPestanas();
}

void TFLlenaAdenda::ConfiguraPestanas()
{
    for (const AddendaSection& section : aPestana) {
        auto tab = std::make_unique<Tab>();
        tab->section = section;
        const int n = int(m_tabs.size()) + 1;
        // From the ninth section on there is no table entry: n = 9 gives "oFolderPage9" and
        // "oArrayBrowse9" and loads through CargaColumnas directly.
        const TabNames* names = n <= int(std::size(kTabNames)) ? &kTabNames[n - 1] : nullptr;
        auto* page = new QWidget(oFolder1);
        page->setObjectName(names ? QString::fromLatin1(names->page) : QStringLiteral("oFolderPage%1").arg(n));
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        tab->grid = new TArrayBrowse(page);
        tab->grid->setObjectName(names ? QString::fromLatin1(names->grid) : QStringLiteral("oArrayBrowse%1").arg(n));
        pageLayout->addWidget(tab->grid);
        tab->grid->setAlternatingRowColors(true);
        TArrayBrowse* grid = tab->grid;
        grid->SetKeyHandler([this](QKeyEvent* event) {
            const bool ctrl = event->modifiers() & Qt::ControlModifier;
            if (event->key() == Qt::Key_Insert && ctrl) {
                AgregaPartida();
                return true;
            }
            if (event->key() == Qt::Key_Delete) {
                EliminaPartida();
                return true;
            }
            return false;
        });
        oFolder1->addTab(page, section.name);
        // The tab must be in m_tabs before its loader runs: CargaColumnas1 to CargaColumnas8 fetch
        // it with at(), which throws when the entry is not there.
        m_tabs.push_back(std::move(tab));
        if (names)
            (this->*names->cargaColumnas)();
        else
            CargaColumnas(*m_tabs.back());
    }
    oFolder1->setCurrentIndex(0);
    // setCurrentIndex() emits no signal when page 0 is already current, so the button's state is
    // set explicitly.
    ActDesSeccion();
}

void TFLlenaAdenda::CargaColumnas1()
{
    CargaColumnas(*m_tabs.at(0));
}
void TFLlenaAdenda::CargaColumnas2()
{
    CargaColumnas(*m_tabs.at(1));
}
void TFLlenaAdenda::CargaColumnas3()
{
    CargaColumnas(*m_tabs.at(2));
}
void TFLlenaAdenda::CargaColumnas4()
{
    CargaColumnas(*m_tabs.at(3));
}
void TFLlenaAdenda::CargaColumnas5()
{
    CargaColumnas(*m_tabs.at(4));
}
void TFLlenaAdenda::CargaColumnas6()
{
    CargaColumnas(*m_tabs.at(5));
}
void TFLlenaAdenda::CargaColumnas7()
{
    CargaColumnas(*m_tabs.at(6));
}
void TFLlenaAdenda::CargaColumnas8()
{
    CargaColumnas(*m_tabs.at(7));
}

// Loads a tab's field definitions and builds three parallel lists from them: grid columns, labels
// and initial values, where index k means the same field in each. Call it once per tab, since
// labels and initial values are appended to what the tab already holds.
void TFLlenaAdenda::CargaColumnas(Tab& tab)
{
    const QList<AddendaField> fields =
        AddendaDefinitions(AppData::Get().oDataSourceDatos.get()).Fields(nAdenda, tab.section.name);
    QList<ArrayColumn> columns;
    QList<QPair<int, int>> mapped;
    for (int k = 0; k < fields.size(); ++k) {
        const AddendaField& field = fields.at(k);
        const QVariant initial = INICILIZALINEA(field.dataType, field.defaultValue);
        columns << ColumnOf(field, initial);
        tab.aEtiquetas << field.name;
        tab.aLinea << initial;
        bool ok = false;
        // Pairs the column index with the parsed lineField: the third field with lineField "4"
        // adds {2, 4}. Text that is no integer, the empty text included, adds no pair.
        const int number = field.lineField.trimmed().toInt(&ok);
        if (ok)
            mapped.append({k, number});
    }
    tab.grid->SetColumns(columns);
    // Only the exact value "S" prefills the grid from the document's lines; for another value the
    // grid starts without rows.
    tab.grid->SetArray(tab.section.articles == QLatin1String("S") ? CARGAARTICULOS(mapped, tab.aLinea, aDatos)
                                                                  : QList<QVariantList>());
}

void TFLlenaAdenda::ActDesSeccion()
{
    // The common data show only in the whole build, so the first tab is not checked alone.
    if (m_checkSection)
        m_checkSection->setEnabled(oFolder1->currentIndex() > 0);
}

void TFLlenaAdenda::AgregaPartida()
{
    Tab* tab = Active();
    if (!tab)
        return;
    tab->grid->AppendRow(tab->aLinea);
    // EditCurrentCell() acts on the current cell, so the new row is made current first; its index
    // is RowCount() - 1 because rows count from 0.
    tab->grid->SetCurrent(tab->grid->RowCount() - 1, 0);
    tab->grid->setFocus();
    tab->grid->EditCurrentCell();
}

void TFLlenaAdenda::EditaPartida()
{
    Tab* tab = Active();
    if (tab && tab->grid->CurrentRow() >= 0)
        tab->grid->EditCurrentCell();
}

void TFLlenaAdenda::EliminaPartida()
{
    Tab* tab = Active();
    if (tab && tab->grid->CurrentRow() >= 0)
        tab->grid->DeleteRow(tab->grid->CurrentRow());
}

std::optional<QString> TFLlenaAdenda::ReadTemplate() const
{
    QFile file(ResolvePath(tAdenda));
    // The empty path is tested before open(), so whatever ResolvePath() gives for it is not
    // opened; an empty path and an unreadable file end in the same message.
    if (tAdenda.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        MsgStop(QStringLiteral("NO Existe la Plantilla") + MissingTemplateHint(tAdenda), QStringLiteral("Error..."));
        return std::nullopt;
    }
    return DecodeDatabaseText(file.readAll());
}

void TFLlenaAdenda::Seccion()
{
    Tab* tab = Active();
    // Both ways to end up without text return quietly: with no active tab there is nothing to
    // check, and ReadTemplate() has already told the user about a failure.
    const std::optional<QString> text = tab ? ReadTemplate() : std::nullopt;
    if (!text)
        return;
    // Labels and rows travel together because cell j of a row belongs to label j. The filled text
    // is only shown or dropped here; cAdenda is left alone.
    const AddendaFill fill =
        FillAddendaSection(*text, nAdenda, {tab->section.name, tab->aEtiquetas, tab->grid->Array()});
    const QString name = oFolder1->tabText(oFolder1->currentIndex());
    switch (fill.status) {
    case AddendaFill::Status::Failed:
        MsgStop(fill.error, QStringLiteral("Error..."));
        break;
    case AddendaFill::Status::Pending: {
        TFVisorArchivo viewer(this);
        viewer.cTitulo = QStringLiteral("Error - Hay elementos pendientes de sustituir en la Sección ") + name;
        viewer.cTexto = fill.text;
        viewer.ShowModal();
        break;
    }
    case AddendaFill::Status::Complete:
        MsgInfo(QStringLiteral("La Sección ") + name +
                    QStringLiteral(" verificada,\r\nno tiene campos pendientes por llenar"),
                QStringLiteral("Validación Correcta..."));
        break;
    }
}

void TFLlenaAdenda::Adenda()
{
    const std::optional<QString> text = ReadTemplate();
    if (!text)
        return;
    // Sections go in tab order with the rows the grids hold now, the first tab's included, which
    // has no check of its own.
    QList<AddendaSectionRows> sections;
    for (const auto& tab : m_tabs)
        sections.append({tab->section.name, tab->aEtiquetas, tab->grid->Array()});
    const AddendaFill fill = FillAddenda(*text, nAdenda, sections);
    switch (fill.status) {
    case AddendaFill::Status::Failed:
        MsgStop(fill.error, QStringLiteral("Error..."));
        return;
    case AddendaFill::Status::Pending: {
        TFVisorArchivo viewer(this);
        viewer.cTitulo = QStringLiteral("Error - Hay elementos pendientes de sustituir en la Adenda");
        viewer.cTexto = fill.text;
        viewer.ShowModal();
        return;
    }
    case AddendaFill::Status::Complete:
        // Stored before the question, so answering No keeps both the text and the form open. A
        // later failed or pending run does not clear it.
        cAdenda = fill.text;
        if (MsgYesNo(QStringLiteral("La Adenda esta completa, desea salir\r\ny continuar con el sellado"),
                     QStringLiteral("LLenando de Adenda..."), true))
            CloseWith(1);
        return;
    }
}

// Closes with 0, where Adenda() closes with 1. cAdenda keeps the text of an earlier complete run,
// so the result code alone does not tell whether there is one.
void TFLlenaAdenda::Salir()
{
    CloseWith(0);
}
