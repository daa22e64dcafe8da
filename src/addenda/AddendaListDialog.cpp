/*
 * Runs a modal window around one query and one grid, leaving the SQL, the columns and the reaction
 * to an edited cell to the derived dialog. CreateForm makes the widgets, then OnInitialize has
 * CargaDatos open the query and hand it to the grid. The button actions use m_query and m_grid
 * without checking them, so they need both steps done first.
 */
#include "addenda/AddendaListDialog.h"

#include "addenda/AddendaDefinitions.h"
#include "addenda/TFConfigAdendas.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

AddendaListDialog::AddendaListDialog(QWidget* opener, Texts texts)
    : TForm(opener, FormKind::Modal), m_texts(std::move(texts))
{
    // Number and caption are copied once, here, so the dialog keeps to the page that was selected
    // when it was constructed. With an opener of another class nAdenda stays 0 and the caption
    // stays empty.
    if (auto* config = qobject_cast<TFConfigAdendas*>(opener)) {
        nAdenda = config->nAdenda();
        m_caption = config->cAdenda();
    }
}

AddendaListDialog::~AddendaListDialog() = default;

void AddendaListDialog::CreateForm()
{
    // Without a caption the number stands in for it, so the title still ends in something: "0"
    // when no addenda was taken from the opener.
    if (m_caption.isEmpty())
        m_caption = QString::number(nAdenda);
    setWindowTitle(m_texts.titlePrefix + m_caption);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(MakeToolRow(this, {BitmapTool(QStringLiteral("oBtnAgregar"), QStringLiteral("agregar"),
                                                    m_texts.addTip, [this] { AgregaPartida(); }),
                                         BitmapTool(QStringLiteral("oBtnEliminar"), QStringLiteral("eliminar"),
                                                    m_texts.deleteTip, [this] { EliminaPartida(); }),
                                         BitmapTool(QStringLiteral("oBtnEditar"), QStringLiteral("editar"),
                                                    m_texts.editTip, [this] { EditarPartida(); })}));

    m_grid = new TDBBrowse(this);
    m_grid->setObjectName(QStringLiteral("oDBBrowse1"));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumSize(460, 240);
    layout->addWidget(m_grid, 1);
    if (!m_texts.note.isEmpty()) {
        auto* note = new QLabel(m_texts.note, this);
        note->setWordWrap(true);
        note->setStyleSheet(QStringLiteral("color: red;"));
        layout->addWidget(note);
    }
    QPushButton* salir =
        MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(salir, &QPushButton::clicked, this, &AddendaListDialog::Salir);
    layout->addLayout(MakeButtonRow({salir}));
}

void AddendaListDialog::OnInitialize()
{
    CargaDatos();
}

void AddendaListDialog::CargaDatos()
{
    // The dialog owns the query and the grid only gets a raw pointer to it, so the query has to
    // live as long as the grid shows it.
    m_query =
        std::make_unique<TSQLQuery>(AppData::Get().oDataSourceDatos.get(), Sql(), AddendaDefinitions::Params(nAdenda));
    m_query->setObjectName(m_texts.queryName);
    m_query->Open();
    m_grid->SetColumns(Columns());
    m_grid->SetQuery(m_query.get());
    m_grid->SetEditable(true);
    // The view writes a committed cell edit first; the check then sees the value stored.
    connect(m_grid->itemDelegate(), &QAbstractItemDelegate::commitData, this, [this] {
        const QModelIndex cell = m_grid->currentIndex();
        if (cell.isValid())
            CellEdited(cell.column(), cell.data(Qt::EditRole));
    });
}

// The row is stored with nothing but its addenda number and is named afterwards in the grid. If
// Update refuses it, Cancel drops the appended row and the grid stays as it was.
void AddendaListDialog::AgregaPartida()
{
    if (!m_query->Append())
        return;
    m_query->FieldPut(QStringLiteral("ADENDA"), AddendaDefinitions::NumberText(nAdenda));
    if (!m_query->Update()) {
        m_query->Cancel();
        return;
    }
    m_query->Requery();
    // Rows count from 0, so with 5 records this selects row 4. It is the new row only if the
    // derived dialog's Sql() puts the newest row last.
    m_grid->SetCurrentRow(m_query->RecordCount() - 1);
    EditarPartida();
}

void AddendaListDialog::EditarPartida()
{
    if (m_grid->CurrentRow() < 0)
        return;
    // Editing starts in the current cell if that one can be edited, otherwise in column 1 of the
    // same row.
    QModelIndex cell = m_grid->currentIndex();
    if (!cell.isValid() || !(cell.flags() & Qt::ItemIsEditable))
        cell = m_grid->model()->index(m_grid->CurrentRow(), 1);
    m_grid->setCurrentIndex(cell);
    m_grid->setFocus();
    m_grid->edit(cell);
}

void AddendaListDialog::EliminaPartida()
{
    if (m_query->RecordCount() == 0 || m_query->RecNo() < 0)
        return;
    const QVariant name = m_query->FieldGet(m_texts.nameField);
    const QString question = m_texts.deleteQuestion + (name.isNull() ? QString() : name.toString());
    // The question is captured by value because the grid keeps the function after this method's
    // locals may be gone.
    m_grid->SetBeforeDelete([question] { return MsgYesNo(question, QStringLiteral("Cuidado..."), false); });
    m_grid->DeleteCurrent();
}

void AddendaListDialog::Salir()
{
    Close();
}
