/*
 * Fills and enables a series list from the folio counter's query, or warns and returns before
 * touching the list when nothing came back.
 */
#include "catalogs/CargaSeries.h"

#include "catalogs/FolioCounter.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/TComboBox.h"

bool CargaSeries(DataSource& db, const QString& kind, TComboBox* list)
{
    const QStringList series = FolioCounter::SeriesOfKind(db, kind);
    if (series.isEmpty()) {
        MsgInfo(QStringLiteral("Capture Previamente sus Series"), QStringLiteral("Cuidado..."));
        return false;
    }
    list->SetItems(series);
    list->setEnabled(true);
    return true;
}
