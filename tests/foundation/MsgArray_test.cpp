/*
 * Checks the window that lets the user pick a row from a list, MSGARRAY, and the printout of such
 * a list. MSGARRAY blocks until its window closes, so each test arms a driver with WhenModal
 * first, reads or operates the window inside it and compares the returned key afterwards. Sorting
 * and filtering change what the grid shows, but neither the key returned nor the printed order.
 * The printout is built as lines, split into pages and painted, and the last tests check these
 * steps without a window.
 */
#include "foundation/ListPrintout.h"
#include "foundation/MsgArray.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/TArrayBrowse.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Plain values, not lists: such rows make a grid of one column.
const QVariantList kPaths{QStringLiteral("C:\\SAT\\a.cer"), QStringLiteral("C:\\SAT\\a.key"),
                          QStringLiteral("C:\\XML\\A1.log")};

// Rows whose second column sorts them differently from the caller's order.
const QVariantList kRows{
    QVariantList{QStringLiteral("A"), 30, QDate(2026, 1, 2)},
    QVariantList{QStringLiteral("B"), 10, QDate(2026, 1, 3)},
    QVariantList{QStringLiteral("C"), 20, QDate(2026, 1, 1)},
};

// The row counts in the grid as shown, after sorting or filtering, and not in the caller's list.
void selectRow(QTableView* grid, int row)
{
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

QString cell(QTableView* grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

TEST(MsgArray, PlainListShowsOneUnnamedColumnAndGivesThePosition)
{
    QStringList headers;
    int columns = -1;
    // A start value other than empty proves that the header was really read as empty.
    QString header = QStringLiteral("unread"), label;
    WhenModal([&](QWidget* w) {
        auto* grid = Child<QTableView>(w, "grid");
        columns = grid->model()->columnCount();
        header = grid->model()->headerData(0, Qt::Horizontal).toString();
        label = Child<QLabel>(w, "label")->text();
        selectRow(grid, 1);
        Child<QPushButton>(w, "accept")->click();
    });
    // Positions count from 1, so grid row 1 gives 2.
    EXPECT_EQ(MSGARRAY(kPaths, &headers, QStringLiteral("Inicia timbrado!!!")), QVariant(2));
    EXPECT_EQ(columns, 1);
    EXPECT_EQ(header, QString());
    EXPECT_EQ(label, QStringLiteral("Inicia timbrado!!!"));
    EXPECT_EQ(headers, QStringList({QString()}));  // the caller's headers grew
}

TEST(MsgArray, AfterSortingTheKeyIsTheOriginalPosition)
{
    for (const bool doubleClick : {false, true}) {
        QStringList headers{QStringLiteral("Serie")};
        QString firstShown, secondColumn;
        WhenModal([&](QWidget* w) {
            auto* grid = Child<QTableView>(w, "grid");
            static_cast<TArrayBrowse*>(grid)->SortBy(1);  // 10, 20, 30
            // Sorting by the second column brings B with its 10 to the top. B is second in the
            // caller's list, hence the key 2 although the first shown row is picked.
            firstShown = cell(grid, 0, 0);
            secondColumn = cell(grid, 0, 1);
            selectRow(grid, 0);
            // A double click must give the same answer as the accept button.
            if (doubleClick)
                emit grid->doubleClicked(grid->currentIndex());
            else
                Child<QPushButton>(w, "accept")->click();
        });
        EXPECT_EQ(MSGARRAY(kRows, &headers), QVariant(2)) << doubleClick;
        EXPECT_EQ(firstShown, QStringLiteral("B"));
        EXPECT_EQ(secondColumn, QStringLiteral("10"));
        // The caller passed one header for three columns; the list is filled up to three.
        EXPECT_EQ(headers.size(), 3);
    }
}

TEST(MsgArray, CancelAndCloseBoxGiveZero)
{
    for (const char* how : {"cancel", "close box"}) {
        WhenModal([&](QWidget* w) {
            // No button is called "close box", so Child gives null and the window is closed
            // directly.
            if (auto* b = Child<QPushButton>(w, how))
                b->click();
            else
                w->close();
        });
        EXPECT_EQ(MSGARRAY(kRows), QVariant(0)) << how;
    }
}

TEST(MsgArray, WithoutIndexTheLastValueIsTheHiddenKey)
{
    const QVariantList rows{QVariantList{QStringLiteral("Factura"), QStringLiteral("FAC")},
                            QVariantList{QStringLiteral("Pago"), QStringLiteral("PAG")}};
    int columns = -1;
    WhenModal([&](QWidget* w) {
        auto* grid = Child<QTableView>(w, "grid");
        columns = grid->model()->columnCount();
        selectRow(grid, 1);
        Child<QPushButton>(w, "accept")->click();
    });
    // With the last argument true, a row's last value is not shown and is returned instead of the
    // position: one column remains and "Pago" gives PAG.
    EXPECT_EQ(MSGARRAY(rows, nullptr, {}, QStringLiteral("Tipos"), true, false, false, true),
              QVariant(QStringLiteral("PAG")));
    EXPECT_EQ(columns, 1);
}

TEST(MsgArray, ButtonsAndFilterFollowTheFlags)
{
    // The start values are the opposite of what is expected, so the checks fail if the driver did
    // not run.
    bool hasCancel = true, hasPrint = true, filterShown = true;
    int rowsAfterFilter = -1;
    WhenModal([&](QWidget* w) {
        hasCancel = Child<QPushButton>(w, "cancel");
        hasPrint = Child<QPushButton>(w, "print");
        auto* grid = Child<TArrayBrowse>(w, "grid");
        filterShown = grid->FilterBarVisible();
        Child<QCheckBox>(w, "filterBox")->setChecked(true);
        EXPECT_TRUE(grid->FilterBarVisible());
        // A small "c" finds the row C, so the filter ignores case. That row is the only one left,
        // and picking grid row 0 still gives its original position, 3.
        grid->SetFilterText(0, QStringLiteral("c"));
        rowsAfterFilter = grid->ShownRowCount();
        selectRow(grid, 0);
        Child<QPushButton>(w, "accept")->click();
    });
    EXPECT_EQ(MSGARRAY(kRows, nullptr, {}, QStringLiteral("T"), false, false, true), QVariant(3));
    EXPECT_FALSE(hasCancel);
    EXPECT_FALSE(hasPrint);
    EXPECT_FALSE(filterShown);
    EXPECT_EQ(rowsAfterFilter, 1);
}

TEST(MsgArray, RefusesEmptyRowsAndValuesThatAreNotLists)
{
    const struct {
        QVariant rows;
        QString text;
    } cases[] = {
        {QVariantList{},
         QStringLiteral("Imposible mostrar ARRAY vacio en MsgArray()\r\nTitulo: Lista\r\nEtiqueta: Etq")},
        {QStringLiteral("abc"),
         QStringLiteral("Imposible mostrar datos que no son un ARRAY en MsgArray()\r\n\r\nTipo de datos C")},
    };
    for (const auto& c : cases) {
        // The answerer takes the message instead of a window. Being local to the loop, it starts
        // with no records for each case.
        ScriptedAnswerer answerer;
        EXPECT_EQ(MSGARRAY(c.rows, nullptr, QStringLiteral("Etq"), QStringLiteral("Lista")), QVariant(0));
        ASSERT_EQ(answerer.records.size(), 1);
        EXPECT_EQ(answerer.records[0].kind, MsgKind::Stop);
        EXPECT_EQ(answerer.records[0].text, c.text);
    }
}

TEST(MsgArray, PrintingAfterSortingKeepsTheCallersOrderAndTheWindowOpen)
{
    QList<ListPrintout> printed;
    const ListPrintHandler previous = SetListPrintHandler([&](const ListPrintout& p) { printed << p; });
    bool openAfterPrint = false;
    QString shownSecond;
    WhenModal([&](QWidget* w) {
        auto* grid = Child<TArrayBrowse>(w, "grid");
        grid->SortBy(1);
        // The second call on the same column reverses the order: 30, 20, 10.
        grid->SortBy(1);  // descending: A, C, B
        shownSecond = cell(grid, 1, 0);
        Child<QPushButton>(w, "print")->click();
        openAfterPrint = w->isVisible();
        Child<QPushButton>(w, "cancel")->click();
    });
    MSGARRAY(kRows, nullptr, {}, QStringLiteral("Listado"));
    // The handler refers to the local `printed`, so the previous one comes back before an ASSERT
    // can end the test.
    SetListPrintHandler(previous);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(openAfterPrint);
    EXPECT_EQ(shownSecond, QStringLiteral("C"));
    EXPECT_EQ(printed[0].title, QStringLiteral("Listado"));
    // The lines follow the caller's A, B, C and not the grid's A, C, B.
    EXPECT_EQ(printed[0].lines, QStringList({"A 30 02/01/2026 ", "B 10 03/01/2026 ", "C 20 01/01/2026 "}));
}

TEST(ListPrintout, LinesPadTextsAlignNumbersAndLeaveOutOtherTypes)
{
    const QVariantList rows{
        QVariantList{QStringLiteral("Café"), 5, QDate(2026, 3, 4), true},
        QVariantList{QStringLiteral("Té verde"), QVariant::fromValue(Decimal::fromString(u"1234.50")), QDate(), false},
    };
    const ListPrintout p =
        BuildListPrintout(rows, {QStringLiteral("Artículo"), QStringLiteral("Precio")}, QStringLiteral("Lista"));
    EXPECT_EQ(p.headerLine, QStringLiteral("Artículo Precio"));
    // Column widths come from the longest text, header included: "Café" is padded to the 8
    // characters of "Artículo" and 5 is set right in the 6 of "Precio". A null date keeps its
    // width as "  /  /    ", and the true and false values are left out.
    EXPECT_EQ(p.lines, QStringList({QStringLiteral("Café          5 04/03/2026 "),
                                    QStringLiteral("Té verde 1234.5   /  /     ")}));

    const ListPrintout plain = BuildListPrintout(kPaths, {}, QStringLiteral("Rutas"));
    EXPECT_EQ(plain.headerLine, QString());
    // Plain values are printed as they are, without padding or a closing blank, even though their
    // lengths differ.
    EXPECT_EQ(plain.lines, QStringList({"C:\\SAT\\a.cer", "C:\\SAT\\a.key", "C:\\XML\\A1.log"}));
}

TEST(ListPrintout, AListThatFillsTwoPagesPrintsTwoPages)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("list.pdf")));
    // The number of lines depends on the printer's page, so the cases below are derived from it
    // and not written as constants.
    const int perPage = ListLinesPerPage(printer);
    ASSERT_GT(perPage, 10);

    const struct {
        int lines;
        // A full page must not start an empty one: 2 * perPage lines take two pages, and one line
        // more takes a third.
        int pages;
    } cases[] = {{1, 1}, {perPage, 1}, {2 * perPage, 2}, {2 * perPage + 1, 3}};
    for (const auto& c : cases) {
        ListPrintout p;
        p.title = QStringLiteral("Lista");
        for (int i = 0; i < c.lines; ++i)
            p.lines << QString::number(i + 1);
        const QList<QStringList> pages = PaginateLines(p.lines, perPage);
        EXPECT_EQ(pages.size(), c.pages) << c.lines;
        // Lines are numbered from 1, so the last one must be the count itself; a line lost at the
        // end would show here.
        EXPECT_EQ(pages.last().last(), QString::number(c.lines));
        // Painting must reach the same number of pages as the splitting.
        EXPECT_EQ(PaintListPrintout(printer, p), c.pages) << c.lines;
    }
}

}  // namespace
