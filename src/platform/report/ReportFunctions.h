#pragma once
// The names that templates reach besides the report's own variables and datasets: functions
// of the application (registered by the application at start-up, e.g. LEEXML, IMPORTECONLETRA)
// and public values it publishes before rendering (CCBB, NIT, CSUBTITULO...).
// Names are compared without regard to case. Results are data: they are printed, never evaluated.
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
