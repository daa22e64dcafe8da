#include "foundation/FoundationReportFunctions.h"

#include "foundation/AppDataAccess.h"
#include "foundation/AppDataReaders.h"
#include "foundation/CheckInternet.h"
#include "foundation/ExtraeGuardada.h"
#include "foundation/ImporteConLetra.h"
#include "foundation/LeeXml.h"
#include "foundation/Monedas.h"
#include "foundation/Notices.h"
#include "foundation/Sound.h"
#include "foundation/TextHelpers.h"
#include "platform/kit/Decimal.h"
#include "platform/report/ReportFunctions.h"

namespace {

// Argument i as text; `def` when it is missing.
QString text(const QVariantList& args, int i, const QString& def = {})
{
    // The default stands in only for a missing or invalid argument; an empty text that was passed
    // is kept as empty.
    return i < args.size() && args.at(i).isValid() ? args.at(i).toString() : def;
}

// Each row stays one element, a QStringList inside a QVariant, so that currencyList can read the
// result back.
QVariant toVariant(const CurrencyList& list)
{
    QVariantList rows;
    for (const QStringList& row : list)
        rows << QVariant(row);
    return rows;
}

// The inverse of toVariant, applied to the first argument. A template can therefore pass the
// result of a CARGAMONEDAS function straight to an OBTIENE one that expects a list.
CurrencyList currencyList(const QVariantList& args)
{
    CurrencyList list;
    if (!args.isEmpty())
        for (const QVariant& row : args.at(0).toList())
            list << row.toStringList();
    return list;
}

}  // namespace

void RegisterFoundationReportFunctions()
{
    using R = ReportFunctions;
    R::Register(QStringLiteral("IMPORTECONLETRA"), [](const QVariantList& a) -> QVariant {
        return IMPORTECONLETRA(Decimal::fromVariant(a.value(0)), text(a, 1, QStringLiteral("M")));
    });
    R::Register(QStringLiteral("ESCAPA"), [](const QVariantList& a) -> QVariant { return ESCAPA(text(a, 0)); });
    R::Register(QStringLiteral("REMPLAZACARAESP"),
                [](const QVariantList& a) -> QVariant { return REMPLAZACARAESP(text(a, 0)); });
    R::Register(QStringLiteral("VALIDARFC"), [](const QVariantList& a) -> QVariant { return VALIDARFC(text(a, 0)); });
    R::Register(QStringLiteral("ASERIECONSEC"), [](const QVariantList& a) -> QVariant {
        const QStringList parts = ASERIECONSEC(text(a, 0));
        return QVariant(QVariantList{parts.value(0), parts.value(1)});
    });
    R::Register(QStringLiteral("LEEXML"), [](const QVariantList& a) -> QVariant {
        return LEEXML(text(a, 0), text(a, 1), text(a, 2, QStringLiteral("0")), text(a, 3, QStringLiteral("0")));
    });
    R::Register(QStringLiteral("SUMXML"), [](const QVariantList& a) -> QVariant {
        return SUMXML(text(a, 0), text(a, 1), text(a, 2), text(a, 3), text(a, 4), text(a, 5));
    });
    R::Register(QStringLiteral("DATOSEMPRESA"),
                [](const QVariantList& a) -> QVariant { return DATOSEMPRESA(text(a, 0)); });
    R::Register(QStringLiteral("DEVUELVECADENA"), [](const QVariantList&) -> QVariant { return DEVUELVECADENA(); });
    R::Register(QStringLiteral("OBTIENEMDP"), [](const QVariantList& a) -> QVariant { return OBTIENEMDP(text(a, 0)); });
    R::Register(QStringLiteral("PLAYSOUND"), [](const QVariantList& a) -> QVariant { return PLAYSOUND(text(a, 0)); });
    R::Register(QStringLiteral("MSGSOUND"), [](const QVariantList& a) -> QVariant {
        MSGSOUND(text(a, 0));
        return QString();
    });
    R::Register(QStringLiteral("CHECKINTERNET"),
                [](const QVariantList& a) -> QVariant { return CHECKINTERNET(text(a, 0)); });
    R::Register(QStringLiteral("CARGAMONEDASFE_INI"),
                [](const QVariantList&) -> QVariant { return toVariant(CARGAMONEDASFE_INI()); });
    R::Register(QStringLiteral("CARGAMONEDASERP_INI"),
                [](const QVariantList&) -> QVariant { return toVariant(CARGAMONEDASERP_INI()); });
    R::Register(QStringLiteral("OBTIENENOMBREMONEDA"),
                [](const QVariantList& a) -> QVariant { return OBTIENENOMBREMONEDA(currencyList(a), text(a, 1)); });
    R::Register(QStringLiteral("OBTIENESIGLASMONEDA"),
                [](const QVariantList& a) -> QVariant { return OBTIENESIGLASMONEDA(currencyList(a), text(a, 1)); });
    R::Register(QStringLiteral("OBTIENESIGLASMONEDAFE"),
                [](const QVariantList& a) -> QVariant { return OBTIENESIGLASMONEDAFE(currencyList(a), text(a, 1)); });
    // A template cannot hold a data source: the middle argument of the three is ignored and the
    // open company database is used; with two arguments they are the key and the condition.
    R::Register(QStringLiteral("EXTRAEGUARDADA"), [](const QVariantList& a) -> QVariant {
        EXTRAEGUARDADA(text(a, 0), CurrentAppData().oDataSourceDatos(), text(a, a.size() >= 3 ? 2 : 1));
        return {};
    });
}
