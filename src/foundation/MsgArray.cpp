#include "foundation/MsgArray.h"

#include "foundation/DialogSupport.h"
#include "foundation/ListPrintout.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/TForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kSortRole = Qt::UserRole + 2;

// The value by which a cell sorts: numbers as numbers, dates as dates, the rest as text.
QVariant sortValue(const QVariant& value)
{
    if (IsNumberValue(value))
        return Decimal::fromVariant(value).toDouble();
    if (value.typeId() == QMetaType::QDate)
        return value;
    return ListValueText(value);
}

QString stopText(const QVariant& rows, const QString& title, const QString& label)
{
    if (rows.typeId() != QMetaType::QVariantList)
        return QStringLiteral("Imposible mostrar datos que no son un ARRAY en MsgArray()\r\n\r\nTipo de datos ")
               + ValueTypeLetter(rows);
    if (rows.toList().isEmpty())
        return QStringLiteral("Imposible mostrar ARRAY vacio en MsgArray()\r\nTitulo: ") + title
               + QStringLiteral("\r\nEtiqueta: ") + label;
    return {};
}

} // namespace

QVariant MSGARRAY(const QVariant& rows, QStringList* headers, const QString& label, const QString& title,
                  bool cancelButton, bool printButton, bool filterBox, bool noIndex)
{
    if (const QString stop = stopText(rows, title, label); !stop.isEmpty()) {
        MsgStop(stop);
        return 0;
    }
    SetApplicationBusy(true);
    const QVariantList original = rows.toList();
    const bool plain = original.first().typeId() != QMetaType::QVariantList;

    QList<QVariantList> table;
    for (const QVariant& row : original)
        table << (plain ? QVariantList{row} : row.toList());
    QStringList localHeaders;
    QStringList& heads = headers ? *headers : localHeaders;
    while (heads.size() < table.first().size())
        heads << QString();

    QVariantList keys;
    for (int r = 0; r < table.size(); ++r) {
        if (noIndex) {
            keys << table[r].value(table[r].size() - 1);
        } else {
            table[r] << r + 1;
            keys << r + 1;
        }
    }
    const int shown = qMax(0, int(table.first().size()) - 1);    // every column but the key

    TForm form(nullptr, FormKind::Modal);
    form.setObjectName(QStringLiteral("MsgArray"));
    form.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&form);

    auto* caption = new QLabel(label, &form);
    caption->setObjectName(QStringLiteral("label"));
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(caption);

    auto* model = new QStandardItemModel(int(table.size()), shown, &form);
    for (int c = 0; c < shown; ++c)
        model->setHeaderData(c, Qt::Horizontal, heads.value(c));
    for (int r = 0; r < table.size(); ++r) {
        for (int c = 0; c < shown; ++c) {
            const QVariant v = table[r].value(c);
            auto* item = new QStandardItem(ListValueText(v));
            item->setEditable(false);
            item->setData(sortValue(v), kSortRole);
            if (IsNumberValue(v))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            model->setItem(r, c, item);
        }
        if (shown > 0)
            model->item(r, 0)->setData(r, kKeyRole);
    }
    auto* proxy = new QSortFilterProxyModel(&form);
    proxy->setSourceModel(model);
    proxy->setSortRole(kSortRole);
    proxy->setFilterKeyColumn(-1);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);

    auto* filterLine = new QLineEdit(&form);
    filterLine->setObjectName(QStringLiteral("filter"));
    filterLine->setPlaceholderText(QStringLiteral("Filtro"));
    filterLine->setVisible(false);
    QObject::connect(filterLine, &QLineEdit::textChanged, proxy, &QSortFilterProxyModel::setFilterFixedString);
    layout->addWidget(filterLine);

    auto* grid = new QTableView(&form);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(proxy);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    QPalette palette = grid->palette();
    palette.setColor(QPalette::AlternateBase, QColor(192, 192, 192));   // colour value 12632256
    grid->setPalette(palette);
    grid->setSortingEnabled(true);
    grid->sortByColumn(-1, Qt::AscendingOrder);                         // the caller's order first
    grid->resizeColumnsToContents();
    layout->addWidget(grid, 1);
    if (proxy->rowCount() > 0)
        grid->setCurrentIndex(proxy->index(0, 0));

    if (filterBox) {
        auto* check = new QCheckBox(QStringLiteral("Permitir búsquedas por filtro"), &form);
        check->setObjectName(QStringLiteral("filterBox"));
        QObject::connect(check, &QCheckBox::toggled, filterLine, [filterLine](bool on) {
            filterLine->setVisible(on);
            if (!on)
                filterLine->clear();
        });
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
        QObject::connect(print, &QPushButton::clicked, &form,
                         [&] { PrintList(BuildListPrintout(original, heads, title)); });
        buttons->addWidget(print);
    }
    layout->addLayout(buttons);
    form.SetDefaultButton(accept);

    int columnsWidth = 0;
    for (int c = 0; c < shown; ++c)
        columnsWidth += grid->columnWidth(c) + 9;
    int width = qMax(666, columnsWidth);
    if (const QScreen* screen = QApplication::primaryScreen())
        width = qMin(width, screen->geometry().width() - 100);
    form.resize(width, 427);

    QVariant result = 0;
    auto choose = [&](const QModelIndex& index) {
        if (!index.isValid())
            return;
        const QModelIndex source = proxy->mapToSource(index);
        result = keys.value(source.row());
        form.Close();
    };
    QObject::connect(accept, &QPushButton::clicked, &form, [&] { choose(grid->currentIndex()); });
    QObject::connect(grid, &QTableView::doubleClicked, &form, choose);

    SetApplicationBusy(false);
    form.ShowModal();
    return result;
}
