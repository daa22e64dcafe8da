/*
 * Shows a list of rows in a modal grid and returns the key of the row the user picks. The rows are
 * copied into a table that keeps each key as its last, undisplayed element, with a parallel list
 * of keys in the same order. Sorting and filtering move rows in the view, so a pick is first
 * turned into a row number of the table and then looked up in the keys. The caller's own rows stay
 * untouched and feed the print-out.
 */
#include "foundation/MsgArray.h"

#include "foundation/DialogSupport.h"
#include "foundation/ListPrintout.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/TForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Gives the refusal message, or empty text when the rows can be shown. The type test comes first
// because a value that is not a list would also convert to an empty list and get the wrong
// message.
QString stopText(const QVariant& rows, const QString& title, const QString& label)
{
    if (rows.typeId() != QMetaType::QVariantList)
        return QStringLiteral("Imposible mostrar datos que no son un ARRAY en MsgArray()\r\n\r\nTipo de datos ") +
               ValueTypeLetter(rows);
    if (rows.toList().isEmpty())
        return QStringLiteral("Imposible mostrar ARRAY vacio en MsgArray()\r\nTitulo: ") + title +
               QStringLiteral("\r\nEtiqueta: ") + label;
    return {};
}

}  // namespace

QVariant MSGARRAY(const QVariant& rows, QStringList* headers, const QString& label, const QString& title,
                  bool cancelButton, bool printButton, bool filterBox, bool noIndex)
{
    if (const QString stop = stopText(rows, title, label); !stop.isEmpty()) {
        MsgStop(stop);
        return 0;
    }
    // Set after the refusals, so that their early return cannot leave the application busy.
    SetApplicationBusy(true);
    const QVariantList original = rows.toList();
    // The first element decides for the whole list whether the elements are plain values or rows.
    const bool plain = original.first().typeId() != QMetaType::QVariantList;

    QList<QVariantList> table;
    for (const QVariant& row : original)
        table << (plain ? QVariantList{row} : row.toList());
    QStringList localHeaders;
    QStringList& heads = headers ? *headers : localHeaders;
    // The padding runs before the keys are appended, so the key column gets no header. It works on
    // the caller's list when one is given, which therefore grows.
    while (heads.size() < table.first().size())
        heads << QString();

    QVariantList keys;
    // keys[r] belongs to table[r], and choose() relies on that pairing. Appended positions start
    // at 1, so they stay distinct from the 0 that stands for a cancelled window.
    for (int r = 0; r < table.size(); ++r) {
        if (noIndex) {
            keys << table[r].value(table[r].size() - 1);
        } else {
            table[r] << r + 1;
            keys << r + 1;
        }
    }
    // Rows of three values have four elements once the position is appended, and three columns
    // show. With noIndex they keep three elements, and two columns show.
    const int shown = qMax(0, int(table.first().size()) - 1);  // every column but the key

    TForm form(nullptr, FormKind::Modal);
    form.setObjectName(QStringLiteral("MsgArray"));
    form.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&form);

    auto* caption = new QLabel(label, &form);
    caption->setObjectName(QStringLiteral("label"));
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(caption);

    QList<ArrayColumn> columns;
    for (int c = 0; c < shown; ++c) {
        ArrayColumn column;
        column.header = heads.value(c);
        column.element = c;
        columns << column;
    }
    auto* grid = new TArrayBrowse(&form);
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetColumns(columns);
    grid->SetArray(table);
    grid->SetSortable(true);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    QPalette palette = grid->palette();
    palette.setColor(QPalette::AlternateBase, QColor(192, 192, 192));  // colour value 12632256
    grid->setPalette(palette);
    layout->addWidget(grid, 1);
    if (grid->RowCount() > 0)
        grid->SetCurrent(0);

    if (filterBox) {
        auto* check = new QCheckBox(QStringLiteral("Permitir búsquedas por filtro"), &form);
        check->setObjectName(QStringLiteral("filterBox"));
        QObject::connect(check, &QCheckBox::toggled, grid, &TArrayBrowse::SetFilterBarVisible);
        layout->addWidget(check);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* accept = new QPushButton(kKitAccept, &form);
    accept->setObjectName(QStringLiteral("accept"));
    buttons->addWidget(accept);
    if (cancelButton) {
        auto* cancel = new QPushButton(kKitCancel, &form);
        cancel->setObjectName(QStringLiteral("cancel"));
        QObject::connect(cancel, &QPushButton::clicked, &form, [&form] { form.Close(); });
        buttons->addWidget(cancel);
    }
    if (printButton) {
        auto* print = new QPushButton(kKitPrint, &form);
        print->setObjectName(QStringLiteral("print"));
        // Capturing locals by reference works here because ShowModal() holds this function until
        // the window closes. The print-out takes the original rows, so the appended positions do
        // not appear in it.
        QObject::connect(print, &QPushButton::clicked, &form,
                         [&] { PrintList(BuildListPrintout(original, heads, title)); });
        buttons->addWidget(print);
    }
    layout->addLayout(buttons);
    form.SetDefaultButton(accept);

    int columnsWidth = 0;
    for (int c = 0; c < shown; ++c)
        columnsWidth += grid->columnWidth(c) + 9;  // every column is as wide as its contents
    // The screen limit is applied last and wins over the minimum: columns needing 1000 on a screen
    // 1024 wide give 924, and a screen 700 wide gives 600, below 666.
    int width = qMax(666, columnsWidth);
    if (const QScreen* screen = QApplication::primaryScreen())
        width = qMin(width, screen->geometry().width() - 100);
    form.resize(width, 427);

    // Stays 0 unless choose() runs with a row, which is how cancel and the close box come to
    // return 0.
    QVariant result = 0;
    // Takes a row number of the table, not of the view. A negative one, meaning no row, leaves the
    // window open.
    auto choose = [&](int arrayRow) {
        if (arrayRow < 0)
            return;
        result = keys.value(arrayRow);
        form.Close();
    };
    QObject::connect(accept, &QPushButton::clicked, &form, [&] { choose(grid->CurrentRow()); });
    // The clicked index counts rows as displayed, so it is translated to the table's row first;
    // without that, a sorted grid would return another row's key.
    QObject::connect(grid, &QTableView::doubleClicked, &form,
                     [&](const QModelIndex& index) { choose(index.isValid() ? grid->ArrayRowAt(index.row()) : -1); });

    // Released before the modal loop starts, since the user has to work in the window.
    SetApplicationBusy(false);
    form.ShowModal();
    return result;
}
