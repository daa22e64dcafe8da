// The series list and the new-series window over a fresh company.
#include "catalogs/TFSeriesFolios.h"

#include "catalogs/TFAgregaSeries.h"
#include "issuer/OpenCompany.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TMaskEdit.h"

#include "platform/kit/TDBBrowse.h"
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Fixture over an open company. The window is not opened in SetUp; each test calls Open() itself,
// so it can count rows beforehand and close the window when it needs to.
class TFSeriesFoliosTest : public OpenCompany {
protected:
    TFSeriesFolios* Open()
    {
        auto* w = new TFSeriesFolios(frame.get());
        w->Show();
        return w;
    }
    // `where` goes into the statement as it is, so callers write their own quotes. The default "1
    // = 1" counts the whole table.
    qint64 Count(const QString& where = QStringLiteral("1 = 1"))
    {
        return company.Value("select count(*) from seriesfolios where " + where).toLongLong();
    }
    // Row of series `serie` in the grid.
    int RowOf(TFSeriesFolios* w, const QString& serie)
    {
        // Column 0 holds the series. With several rows of the same series the first one is
        // returned, and -1 means the series is not listed.
        QAbstractItemModel* m = w->Grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == serie)
                return r;
        return -1;
    }
};

TEST_F(TFSeriesFoliosTest, ListsTheSeriesAndEditsOnlyTheNextFolioAfterTheEditButton)
{
    QPointer<TFSeriesFolios> w = Open();
    EXPECT_FALSE(frame->IsOptionEnabled({4, 2}));
    QAbstractItemModel* m = w->Grid()->model();
    // The grid has as many rows as the table, so no series is filtered out.
    EXPECT_EQ(m->rowCount(), Count());
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Folio por Asignar");
    EXPECT_TRUE(w->Grid()->isColumnHidden(3)) << "Por Defecto";
    const int row = RowOf(w, "A");
    ASSERT_GE(row, 0);
    // Until the edit button is used, the first three columns are read-only.
    for (int c = 0; c < 3; ++c)
        EXPECT_FALSE(m->flags(m->index(row, c)) & Qt::ItemIsEditable) << c;

    w->PermiteEdicion();
    // The button opens column 1, the next folio, while the series itself in column 0 stays locked.
    EXPECT_TRUE(m->flags(m->index(row, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(row, 0)) & Qt::ItemIsEditable);

    // An edit through the grid's editor writes the row at once; a folio of 0 or ten digits is
    // no folio and is not stored.
    struct Case {
        // `stored` is what the table must hold after the edit. The cases run in order on one row:
        // "0" leaves the 41 of the case before, and of "1234567890" the first nine digits are
        // stored, 123456789.
        const char* typed;
        qint64 stored;
    };
    for (const Case& c : {Case{"41", 41}, Case{"0", 41}, Case{"1234567890", 123456789}}) {
        // The index is fetched again for every edit, since a plain QModelIndex must not be kept
        // across changes of the model.
        const QModelIndex cell = m->index(row, 1);
        w->Grid()->setCurrentIndex(cell);
        w->Grid()->edit(cell);
        auto* editor = w->Grid()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, c.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
        EXPECT_EQ(company.Value("select foliosiguiente from seriesfolios where serie = 'A'").toLongLong(), c.stored)
            << c.typed;
    }

    w->Salir();
    Settle();
    EXPECT_TRUE(frame->IsOptionEnabled({4, 2}));
}

TEST_F(TFSeriesFoliosTest, NewSeriesAreAppendedTrimmedOnEverySave)
{
    TFSeriesFolios* w = Open();
    const int before = w->ListQuery()->RecordCount();
    w->AgregaSeries();
    auto* add = frame->findChild<TFAgregaSeries*>();
    // The new-series window may be a child of the frame or a top-level window, so both places are
    // searched. qobject_cast gives null for windows of other types, and `add` stays null if none
    // matches.
    if (!add)
        for (QWidget* top : QApplication::topLevelWidgets())
            if ((add = qobject_cast<TFAgregaSeries*>(top)))
                break;
    ASSERT_TRUE(add);
    // Closing the list may also delete this window, so the final check goes through a QPointer and
    // not through `add`.
    QPointer<TFAgregaSeries> guard(add);
    EXPECT_EQ(add->DocumentoCombo()->Text(), "Facturas");
    add->SerieEdit()->setText(" Z ");
    add->DocumentoCombo()->SetText("Honorarios");
    // Saving does not close the window or clear its fields. Two saves in a row therefore append
    // two equal rows, which shows that a repeated series is accepted. The folio was not touched
    // and is stored as 0.
    add->AgregaGuardaSerie();
    add->AgregaGuardaSerie();
    EXPECT_EQ(Count("serie = 'Z' and documento = 'Honorarios' and foliosiguiente = 0 and defecto is null"), 2);
    EXPECT_EQ(w->ListQuery()->RecordCount(), before + 2) << "the list shows the new rows";
    EXPECT_EQ(add->SerieEdit()->text(), " Z ") << "the fields stay as they were";

    // Only the folio changes, so this third row is again a "Z", now with 500 as its next folio.
    add->FolioEdit()->SetValue(Decimal(500));
    add->AgregaGuardaSerie();
    EXPECT_EQ(Count("serie = 'Z' and foliosiguiente = 500"), 1);

    // The new-series window does not outlive the list it appends to.
    w->Salir();
    Settle();
    // Either outcome will do: the window has been deleted, or it still exists but is closed.
    EXPECT_TRUE(guard.isNull() || guard->IsClosed());
}

TEST_F(TFSeriesFoliosTest, ASeriesTheCfdiOrAFileNameCannotCarryIsRefused)
{
    TFSeriesFolios* w = Open();
    w->AgregaSeries();
    TFAgregaSeries* add = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if ((add = qobject_cast<TFAgregaSeries*>(top)))
            break;
    ASSERT_TRUE(add);
    // A null `refusal` means that the series must be accepted and stored.
    struct Case {
        const char* typed;
        const char* refusal;
    };
    // "../../x" breaks two rules, and the slash is the one reported. The double colon for "C:" is
    // the refused character followed by the punctuation of the message. The two long entries mark
    // the limit: 25 characters pass, 26 do not.
    const QList<Case> cases{
        {"../../x", "La serie no puede contener /: los nombres de archivo de los documentos no lo admiten."},
        {"A\\B", "La serie no puede contener \\: los nombres de archivo de los documentos no lo admiten."},
        {"C:", "La serie no puede contener :: los nombres de archivo de los documentos no lo admiten."},
        {"A..B", "La serie no puede contener \"..\": los nombres de archivo de los documentos no lo admiten."},
        {"A\tB", "La serie no puede contener caracteres de control."},
        {"A|B", "Serie no puede contener |"},
        {"SERIE-DE-VEINTICINCO-LETR", nullptr},  // 25 characters
        {"SERIE-DE-VEINTICINCO-LETRA", "Serie: máximo 25 caracteres"},
        {"F-2026", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const qint64 before = Count();
        answers.records.clear();
        add->SerieEdit()->setText(QString::fromUtf8(c.typed));
        add->AgregaGuardaSerie();
        if (c.refusal) {
            // An ASSERT, because the lines below index the first record, which must exist.
            ASSERT_EQ(answers.records.size(), 1);
            EXPECT_EQ(answers.records[0].text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(answers.records[0].title, "Error...");
            EXPECT_EQ(Count(), before) << "nothing appended";
        } else {
            EXPECT_TRUE(answers.records.isEmpty());
            EXPECT_EQ(Count(QStringLiteral("serie = '%1'").arg(QString::fromUtf8(c.typed))), 1);
        }
    }
    w->Salir();
}

TEST_F(TFSeriesFoliosTest, DeleteAsksFirstWithNoAsDefault)
{
    TFSeriesFolios* w = Open();
    const qint64 before = Count();
    const int row = RowOf(w, "A");
    ASSERT_GE(row, 0);
    // The current row decides which series is deleted and named in the question.
    w->Grid()->setCurrentIndex(w->Grid()->model()->index(row, 0));

    // Refusing must leave the table as it was; the box itself has No preselected.
    answers.answers = {false};
    w->EliminaSeleccion();
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_EQ(answers.records[0].text, "Desea eliminar la Serie A\r\n\r\n(Proceso irreversible)");
    EXPECT_EQ(answers.records[0].title, "Cuidado...");
    EXPECT_FALSE(answers.records[0].defaultYes);
    EXPECT_EQ(Count(), before);

    answers.answers = {true};
    w->EliminaSeleccion();
    // One row fewer in total and none left for "A": the deletion took that series and nothing
    // else.
    EXPECT_EQ(Count(), before - 1);
    EXPECT_EQ(Count("serie = 'A'"), 0);
    EXPECT_EQ(RowOf(w, "A"), -1);
    w->Salir();
}

}  // namespace
