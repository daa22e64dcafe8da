// The related-document dialog of the payment window: the UUID goes back with the series and
// folio of the same document, and only through "&Salir".
#include "payments/TFDocRelacionado.h"

#include "documents/TFSeleccion.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDBBrowse.h"
#include "support/FreshCompanyDb.h"
#include "support/ModalDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using DocRelacionadoTest = FreshCompanyDb;

// Runs the dialog five times over the same two stored rows, each time with a new dialog holding
// old values that must be replaced together or left alone together.
TEST_F(DocRelacionadoTest, TheUuidGoesBackWithItsOwnSeriesAndFolio)
{
    // Asserted because the cases below depend on these rows: FAC A 1 is expected at row 0 and PAG
    // P 4 at row 1.
    ASSERT_TRUE(
        db->Execute("insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, UUID, STATUS_DOCUMENTO) "
                    "values ('FAC', 'CD', 'A', 1, 'AAAAAAAA-0000-0000-0000-000000000001', 'VIGENTE'), "
                    "('PAG', 'CD', 'P', 4, 'BBBBBBBB-0000-0000-0000-000000000004', 'CANCELADO')"));
    enum Action { PickSalir, PickCloseBox, Type, Empty };
    struct Case {
        const char* name;
        Action action;
        // -1 where nothing is picked; those cases set the text field instead.
        int row;  // the picked row
        const char* typed;
        const char* uuid;  // what comes back
        const char* series;
        const char* folio;
    };
    // Matches neither inserted row, and neither do series Z and folio 9, so a value left over from
    // before the dialog ran is recognisable.
    const char* const before = "CCCCCCCC-0000-0000-0000-000000000009";
    // The typed UUID is the stored one in lower case: it must still find A 1, yet come back as
    // typed. An unknown or emptied UUID must clear Z and 9 instead of keeping them beside it.
    const Case cases[] = {
        {"a pick", PickSalir, 1, "", "BBBBBBBB-0000-0000-0000-000000000004", "P", "4"},
        {"a pick closed by the close box", PickCloseBox, 0, "", before, "Z", "9"},
        {"a UUID typed", Type, -1, "aaaaaaaa-0000-0000-0000-000000000001", "aaaaaaaa-0000-0000-0000-000000000001", "A",
         "1"},
        {"a UUID no document has", Type, -1, "DDDDDDDD-0000-0000-0000-000000000001",
         "DDDDDDDD-0000-0000-0000-000000000001", "", ""},
        {"the UUID taken out", Empty, -1, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFDocRelacionado dialog(nullptr, db.get());
        dialog.cTipRel = QStringLiteral("04 Sustitución de los CFDI previos");
        dialog.cUUIDDR = QString::fromLatin1(before);
        dialog.cSerie = QStringLiteral("Z");
        dialog.cConsec = QStringLiteral("9");
        int listed = 0;
        // Registered before ShowModal, which blocks until the dialog closes. The lambda holds
        // references to c and listed, so it has to run within this iteration.
        WhenShown<TFDocRelacionado>([&](TFDocRelacionado* d) {
            EXPECT_EQ(d->TipoRelacion()->Text(), "04 Sustitución de los CFDI previos");
            EXPECT_FALSE(d->TipoRelacion()->isEnabled());
            EXPECT_EQ(d->Uuid()->text(), QString::fromLatin1(before));
            if (c.action == PickSalir || c.action == PickCloseBox) {
                // The picker is modal too, so its handler must be in place before BsucaUUID opens
                // it.
                WhenShown<TFSeleccion>([&](TFSeleccion* picker) {
                    listed = picker->Grid()->RowCount();
                    picker->Grid()->SetCurrentRow(c.row);
                    picker->EligeRenglon();
                });
                d->BsucaUUID();
            } else {
                d->Uuid()->setText(QString::fromLatin1(c.typed));
            }
            // Closing this way discards even a completed pick: row 0 was chosen, but Z and 9 are
            // expected afterwards.
            if (c.action == PickCloseBox)
                d->close();
            else
                d->findChild<QPushButton*>(QStringLiteral("oBtnBmp2"))->click();
        });
        dialog.ShowModal();
        // In the typed cases the picker never opens and listed stays 0.
        if (c.action == PickSalir || c.action == PickCloseBox) {
            EXPECT_EQ(listed, 2) << "every stored document, cancelled ones and receipts too";
        }
        EXPECT_EQ(dialog.cUUIDDR, QString::fromLatin1(c.uuid));
        EXPECT_EQ(dialog.cSerie, QString::fromLatin1(c.series));
        EXPECT_EQ(dialog.cConsec, QString::fromLatin1(c.folio));
        EXPECT_EQ(dialog.cTipRel, "04 Sustitución de los CFDI previos");
    }
}

}  // namespace
