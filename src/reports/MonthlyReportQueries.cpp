/*
 * Returns one fixed select whose column names the window's grid relies on.
 */
#include "reports/MonthlyReportQueries.h"

namespace MonthlyReportQueries {

QString ControlRowsSql()
{
    return QStringLiteral("select * from controlreportemensual");
}

}  // namespace MonthlyReportQueries
