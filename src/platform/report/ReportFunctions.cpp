#include "platform/report/ReportFunctions.h"

#include <QHash>

namespace {
// The application runs on one thread; the registry is filled at start-up.
QHash<QString, ReportFunctions::Function>& Functions()
{
    static QHash<QString, ReportFunctions::Function> functions;
    return functions;
}
QHash<QString, QVariant>& Values()
{
    static QHash<QString, QVariant> values;
    return values;
}
QString Key(const QString& name) { return name.trimmed().toUpper(); }
} // namespace

void ReportFunctions::Register(const QString& name, Function function) { Functions().insert(Key(name), std::move(function)); }
void ReportFunctions::Unregister(const QString& name) { Functions().remove(Key(name)); }
bool ReportFunctions::Has(const QString& name) { return Functions().contains(Key(name)); }

QVariant ReportFunctions::Call(const QString& name, const QVariantList& args, bool* found)
{
    const auto it = Functions().constFind(Key(name));
    if (found) *found = it != Functions().constEnd();
    if (it == Functions().constEnd() || !*it)
        return {};
    return (*it)(args);
}

void ReportFunctions::SetValue(const QString& name, const QVariant& value) { Values().insert(Key(name), value); }
void ReportFunctions::ClearValue(const QString& name) { Values().remove(Key(name)); }

QVariant ReportFunctions::Value(const QString& name, bool* found)
{
    const auto it = Values().constFind(Key(name));
    if (found) *found = it != Values().constEnd();
    return it != Values().constEnd() ? *it : QVariant();
}
