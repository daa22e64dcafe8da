/*
 * Keeps two process-wide tables, one of callable functions and one of plain values, and looks them
 * up by name. Has and Call both go through Find, which tries the registered functions before the
 * built-in ones, so a registration hides a built-in and Unregister brings it back. Names pass
 * through Key on the way in and on the way out, so that writer and reader meet in the same slot.
 */
#include "platform/report/ReportFunctions.h"

#include "platform/report/ReportFormat.h"

#include <QHash>
#include <QStringList>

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
// " unir " and "UNIR" give one key; spaces inside a name are kept.
QString Key(const QString& name)
{
    return name.trimmed().toUpper();
}

// A value as printed without a format, trimmed: numbers keep their own digits.
QString PrintedText(const QVariant& value)
{
    return ReportFormat::Format(value, QString()).trimmed();
}

QVariant JoinNonBlank(const QVariantList& args)
{
    if (args.isEmpty())
        return QString();
    QStringList parts;
    for (qsizetype i = 1; i < args.size(); ++i)
        if (const QString part = PrintedText(args.at(i)); !part.isEmpty())
            parts << part;
    // The separator is formatted but not trimmed, so the space in ", " survives.
    return parts.join(ReportFormat::Format(args.first(), QString()));
}

QVariant LabelIfValue(const QVariantList& args)
{
    // Without a second argument the value counts as blank, and the label goes with it.
    const QString value = args.size() > 1 ? PrintedText(args.at(1)) : QString();
    return value.isEmpty() ? QString() : ReportFormat::Format(args.first(), QString()) + value;
}

const QHash<QString, ReportFunctions::Function>& Builtins()
{
    static const QHash<QString, ReportFunctions::Function> builtins{
        {QStringLiteral("UNIR"), JoinNonBlank},
        {QStringLiteral("ETIQUETA"), LabelIfValue},
    };
    return builtins;
}

// The registered function of that name, else the built-in one, else null.
const ReportFunctions::Function* Find(const QString& name)
{
    const QString key = Key(name);
    // The pointer leads into the hash, so it holds only until the next Register or Unregister.
    if (const auto it = Functions().constFind(key); it != Functions().constEnd())
        return &*it;
    if (const auto it = Builtins().constFind(key); it != Builtins().constEnd())
        return &*it;
    return nullptr;
}
}  // namespace

void ReportFunctions::Register(const QString& name, Function function)
{
    Functions().insert(Key(name), std::move(function));
}
void ReportFunctions::Unregister(const QString& name)
{
    Functions().remove(Key(name));
}
bool ReportFunctions::Has(const QString& name)
{
    return Find(name) != nullptr;
}

QVariant ReportFunctions::Call(const QString& name, const QVariantList& args, bool* found)
{
    const Function* function = Find(name);
    if (found)
        *found = function != nullptr;
    // A name registered with an empty function is reported as found but gives an invalid value;
    // calling it would throw.
    if (!function || !*function)
        return {};
    return (*function)(args);
}

void ReportFunctions::SetValue(const QString& name, const QVariant& value)
{
    Values().insert(Key(name), value);
}
void ReportFunctions::ClearValue(const QString& name)
{
    Values().remove(Key(name));
}

QVariant ReportFunctions::Value(const QString& name, bool* found)
{
    // found tells a stored invalid value from a missing one, as both come back invalid.
    const auto it = Values().constFind(Key(name));
    if (found)
        *found = it != Values().constEnd();
    return it != Values().constEnd() ? *it : QVariant();
}
