#pragma once
// The names that templates reach besides the report's own variables and datasets: functions
// of the application (registered by the application at start-up, e.g. LEEXML, IMPORTECONLETRA)
// and public values it publishes before rendering (CCBB, NIT, CSUBTITULO...).
// Names are compared without regard to case. Results are data: they are printed, never evaluated.
//
// Built into the layer, for every template (a registered function of the same name wins):
//   UNIR(separator, part, part, ...)  the parts that are not blank, trimmed, joined by separator:
//                                     UNIR(', ', 'Centro', '', 'León') -> "Centro, León"
//   ETIQUETA(label, value)            label followed by the value, or nothing when the value is
//                                     blank: ETIQUETA('C.P. ', '') -> ""
// so that an address with empty parts prints no dangling labels or separators.
#include <QString>
#include <QVariant>
#include <functional>

class ReportFunctions {
public:
    using Function = std::function<QVariant(const QVariantList& args)>;

    static void Register(const QString& name, Function function);
    static void Unregister(const QString& name);
    static bool Has(const QString& name);
    // Calls a registered function; *found tells whether it exists.
    static QVariant Call(const QString& name, const QVariantList& args, bool* found = nullptr);

    static void SetValue(const QString& name, const QVariant& value);
    static void ClearValue(const QString& name);
    static QVariant Value(const QString& name, bool* found = nullptr);
};
