#pragma once
// The statements of the monthly-report window that are not part of the monthly file itself.
#include <QString>

namespace MonthlyReportQueries {

// Every control row of the generated files, for the window's grid.
QString ControlRowsSql();

}  // namespace MonthlyReportQueries
