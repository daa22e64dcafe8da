/*
 * Builds the valid invoice that tests start from and returns it by value, so a test can alter its
 * copy without touching another's. The currency texts are read from the company's own settings
 * file at each call, the first list item serving as pesos and the second as dollars.
 */
#include "InvoiceCompany.h"

#include "capture/CaptureValidation.h"
#include "foundation/Monedas.h"

QString InvoiceCompany::Pesos() const
{
    // A list without this item gives an empty text rather than a failure here, so a broken
    // settings file shows up later as a document without currency.
    return CurrencyItems(CARGAMONEDASFE_INI(Company().IniPath())).value(0);
}

QString InvoiceCompany::Dollars() const
{
    return CurrencyItems(CARGAMONEDASFE_INI(Company().IniPath())).value(1);
}

CapturedDocument InvoiceCompany::Invoice() const
{
    CapturedDocument doc;
    doc.typeName = QStringLiteral("Facturas");
    doc.series = QStringLiteral("A");
    doc.folioText = QStringLiteral("1");
    doc.date = QDate::currentDate();
    doc.templateFile = QStringLiteral("Factura.fr3");
    doc.currencyItem = Pesos();
    doc.exchangeRateText = QStringLiteral("1");
    doc.customer.key = QStringLiteral("PG");
    doc.customer.name = QStringLiteral("PUBLICO EN GENERAL");
    doc.customer.rfc = QStringLiteral("XAXX010101000");
    doc.customer.country = QStringLiteral("MÉXICO");
    doc.customer.postalCode = QStringLiteral("26015");
    doc.sat.paymentForm = QStringLiteral("01 Efectivo");
    doc.sat.paymentMethod = QStringLiteral("PUE Pago en una sola exhibición");
    doc.sat.use = QStringLiteral("G03 Gastos en general");
    doc.discountPercent = Decimal(10);
    doc.ivaPercent = Decimal(16);
    doc.iepsApplied = true;
    CapturedLine consulting;
    consulting.code = QStringLiteral("CONS");
    consulting.description = QStringLiteral("SERVICIO DE CONSULTORIA");
    consulting.unit = QStringLiteral("SERVICIO");
    consulting.quantityText = QStringLiteral("1");
    consulting.price = Decimal(100);
    consulting.productKey =
        QStringLiteral("80101500 Servicios de consultoría de negocios y administración corporativa");
    consulting.unitKey = QStringLiteral("E48 Unidad de servicio");
    // Copied after both keys are set, so this line shares the product and unit keys of the first.
    CapturedLine hours = consulting;
    hours.code = QStringLiteral("HORA");
    // Quotes, angle brackets and an ampersand are characters that XML has to escape, so each
    // document built from this invoice exercises that.
    hours.description = QStringLiteral("HORAS DE ASESORIA \"ESPECIAL\" <B&C>");
    hours.unit = QStringLiteral("HORA");
    hours.quantityText = QStringLiteral("2.5");
    hours.price = Decimal(20);
    doc.lines = {consulting, hours};
    doc.comments = QStringLiteral("Entrega en almacén");
    doc.additionalData = {{QStringLiteral("Pedido "), QStringLiteral(" PO-77 ")}};
    return doc;
}
