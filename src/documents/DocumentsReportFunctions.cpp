/*
 * Computes the values that print templates ask for by name: the keys of a register page, the
 * amount in a stamped XML and a month title. RegisterDocumentsReportFunctions files each function
 * under its name, behind a lambda that unpacks the template's argument list. The functions meet in
 * AppData: the page keys read the parameters data set there, and EXTRAETOTAL leaves its parsed
 * document there for the XML readers.
 */
#include "documents/DocumentsReportFunctions.h"

#include "foundation/LeeXml.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/SQLQuery.h"
#include "platform/report/ReportFunctions.h"
#include "shell/AppData.h"

#include <QDate>
#include <QLocale>
#include <pugixml.hpp>

namespace {

// Pages count from 1 and the list from 0, so page 2 of the customer keys is keys.at(1), "CNC". The
// list must hold five keys, one for each page the range check lets through.
QString PageKey(int page, const char* all, const QStringList& keys)
{
    if (page < 1 || page > 5)
        return {};
    const AppData& app = AppData::Get();
    // Without a parameters data set this is false and the page's own key is used.
    const bool everyone =
        app.oDataSetParametros && app.oDataSetParametros->FieldGet(QStringLiteral("CLIENTES_TODOS")).toBool();
    return everyone ? QString::fromLatin1(all) : keys.at(page - 1);
}

}  // namespace

QString DATOSCLIENTESTOMAR(int page)
{
    return PageKey(page, "CST",
                   {QStringLiteral("CFA"), QStringLiteral("CNC"), QStringLiteral("CNG"), QStringLiteral("CHO"),
                    QStringLiteral("CAR")});
}

QString DATOSADICIONALESTOMAR(int page)
{
    return PageKey(page, "AST",
                   {QStringLiteral("AFA"), QStringLiteral("ANC"), QStringLiteral("ANG"), QStringLiteral("AHO"),
                    QStringLiteral("AAR")});
}

Decimal EXTRAETOTAL(const QString& stampedXml)
{
    auto document = std::make_shared<pugi::xml_document>();
    document->load_string(stampedXml.toUtf8().constData());
    // AppData's shared pointer keeps the parsed tree alive after this function returns; the next
    // call replaces it.
    AppData::Get().XMLSinSello = document;
    // "importe" is the attribute's name in the older versions of the CFDI; version 3.3 writes it
    // "Importe", which is read when the other is absent.
    const QString amount = LEEXML(*document, QStringLiteral("cfdi:Concepto"), QStringLiteral("importe"));
    return Decimal::fromString(amount.trimmed().isEmpty()
                                   ? LEEXML(*document, QStringLiteral("cfdi:Concepto"), QStringLiteral("Importe"),
                                            QStringLiteral("0"), QStringLiteral("0"))
                                   : amount);
}

QString MESFAC(const QString& yyyymmdd)
{
    const QDate date = QDate::fromString(yyyymmdd.trimmed(), QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        return {};
    // The locale is fixed so that the month comes out in Spanish whatever the system's language.
    return QLocale(QLocale::Spanish, QLocale::Mexico).standaloneMonthName(date.month()) + QLatin1Char(' ') +
           QString::number(date.year());
}

void RegisterDocumentsReportFunctions()
{
    using R = ReportFunctions;
    // A template that passes no argument gets page 0 here, since value(0) of an empty list is an
    // invalid QVariant; the result is then the empty key.
    R::Register(QStringLiteral("DATOSCLIENTESTOMAR"),
                [](const QVariantList& a) -> QVariant { return DATOSCLIENTESTOMAR(a.value(0).toInt()); });
    R::Register(QStringLiteral("DATOSADICIONALESTOMAR"),
                [](const QVariantList& a) -> QVariant { return DATOSADICIONALESTOMAR(a.value(0).toInt()); });
    R::Register(QStringLiteral("EXTRAETOTAL"), [](const QVariantList& a) -> QVariant {
        return QVariant::fromValue(EXTRAETOTAL(a.value(0).toString()));
    });
    R::Register(QStringLiteral("MESFAC"),
                [](const QVariantList& a) -> QVariant { return MESFAC(a.value(0).toString()); });
}
