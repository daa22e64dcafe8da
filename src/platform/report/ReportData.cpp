/*
 * Turns rows held in memory into a dataset whose callbacks share one cursor, so copies of the
 * dataset move together.
 */
#include "platform/report/ReportData.h"

#include <memory>

QStringList frUserDataSet::SplitFields(const QString& fieldList)
{
    QStringList fields = fieldList.split(';');
    // "A;B;" splits into A, B and an empty name; just that last one goes, so the columns of
    // "A;;B;" keep their positions.
    if (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

frUserDataSet frUserDataSet::FromRows(const QString& name, const QString& fieldList, QList<QVariantList> rows)
{
    struct State {
        QList<QVariantList> rows;
        qsizetype row = 0;
    };
    auto state = std::make_shared<State>();
    state->rows = std::move(rows);
    frUserDataSet ds;
    ds.name = name;
    ds.fields = SplitFields(fieldList);
    const QStringList fields = ds.fields;
    ds.first = [state] { state->row = 0; };
    ds.next = [state] { ++state->row; };
    ds.prior = [state] {
        if (state->row > 0)
            --state->row;
    };
    ds.eof = [state] { return state->row >= state->rows.size(); };
    // Past the last row, for an unknown field or in a row shorter than the field list, the value
    // is an invalid QVariant.
    ds.value = [state, fields](const QString& field) -> QVariant {
        if (state->row < 0 || state->row >= state->rows.size())
            return {};
        const qsizetype k = fields.indexOf(field);
        const QVariantList& r = state->rows.at(state->row);
        return k >= 0 && k < r.size() ? r.at(k) : QVariant();
    };
    return ds;
}
