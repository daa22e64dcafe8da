/*
 * Builds the captured values that tests feed to the document roads, and reads back the XML and
 * text the roads produce. The constructor adds rows to the company its base class prepared, and
 * the receipt builders repeat those rows' keys, RFC and accounts, so the SQL and the builders have
 * to change together. Each builder returns a fresh value that a test may alter before generating.
 * StampInvoice goes further and runs such a value through a DocumentPipeline, while the XML
 * readers parse their text anew on each call and keep nothing between calls.
 */
#include "support/RoadCompany.h"

#include "capture/InvoiceSteps.h"
#include "documents/CaptureChecks.h"
#include "foundation/Monedas.h"

#include <QFile>
#include <pugixml.hpp>

namespace {

// Folio 1 of `series`, dated today.
DocumentIdentity FirstOfToday(const char* kind, const char* series, const char* templateFile)
{
    // The kind is decoded as UTF-8 and may carry accents; series and template file are decoded as
    // Latin-1 and have to stay plain ASCII.
    return {QString::fromUtf8(kind), QString::fromLatin1(series), QStringLiteral("1"), QDate::currentDate(),
            QString::fromLatin1(templateFile)};
}

// A customer of the company, as the "Datos Cliente" group holds it once picked.
CapturedCustomer Customer(const char* key, const char* name, const char* rfc)
{
    CapturedCustomer c;
    c.key = QString::fromLatin1(key);
    c.name = QString::fromLatin1(name);
    c.rfc = QString::fromLatin1(rfc);
    c.country = QStringLiteral("MÉXICO");
    c.postalCode = QStringLiteral("26015");
    return c;
}

// Paid in one go, for general expenses, in the form `form`.
CapturedSatData Sat(const char* form)
{
    CapturedSatData sat;
    sat.paymentForm = QString::fromUtf8(form);
    sat.paymentMethod = QStringLiteral("PUE Pago en una sola exhibición");
    sat.use = QStringLiteral("G03 Gastos en general");
    return sat;
}

// Both keys hold UTF-8 bytes. Line decodes only its product key that way; its other texts pass
// through fromLatin1, where an accented letter would turn into wrong characters.
const char* const kConsulting = "80101500 Servicios de consultoría de negocios y administración corporativa";
const char* const kLease = "80131502 Arrendamiento de instalaciones comerciales o industriales";

// A line of a receipt, in units of service (E48).
ReceiptLine Line(const char* code, const char* description, const char* account, const char* unit, int quantity,
                 int price, const char* productKey)
{
    ReceiptLine line;
    line.code = QString::fromLatin1(code);
    line.description = QString::fromLatin1(description);
    line.account = QString::fromLatin1(account);
    line.unit = QString::fromLatin1(unit);
    // Quantity and price arrive as int, so a receipt line made here has whole amounts only; a
    // fractional one needs its Decimal set afterwards, the way Fee sets `exempt`.
    line.quantity = Decimal(quantity);
    line.price = Decimal(price);
    line.productKey = QString::fromUtf8(productKey);
    line.unitKey = QStringLiteral("E48 Unidad de servicio");
    return line;
}

}  // namespace

RoadCompany::RoadCompany()
{
    // When the base class has already failed or asked to skip, nothing more is added, so its first
    // message is the one a test reports.
    if (!Failure().isEmpty() || !SkipReason().isEmpty())
        return;
    AddTemplates({"Pago.fr3", "Honorarios.fr3", "Arrendamiento.fr3"});
    // The && stops at the first insert that fails, so LastSqlError is read before another
    // statement runs. The two tables are tied by the RFC, which Fee and Lease repeat in their
    // customer.
    const bool leases =
        Company().Exec(QStringLiteral(
            "insert into clientes (EQUIVALENCIA, RFC, NOMBRE, CODIGO_POSTAL, PAIS, FOPASAT, MET_PAGO, USOCFDI) values "
            "('ARR', 'AAA010101AAA', 'INMOBILIARIA DEL NORTE SA DE CV', '26015', 'MÉXICO', "
            "'03 Transferencia electrónica de fondos', 'PUE Pago en una sola exhibición', 'G03 Gastos en general')")) &&
        Company().Exec(QStringLiteral("insert into cuentasprediales (RFC, REFERENCIA, CUENTA_PREDIAL) values "
                                      "('AAA010101AAA', 'LOCAL 1', '0123456789'), "
                                      "('AAA010101AAA', 'BODEGA', '9876543210')"));
    if (!leases)
        Fail(Company().LastSqlError());
}

QString RoadCompany::Pesos() const
{
    // The item is picked by position: pesos have to come first in the list and dollars second. A
    // list that is too short gives an empty string, not an error.
    return CurrencyItems(CARGAMONEDASFE_INI(Company().IniPath())).value(0);
}

QString RoadCompany::Dollars() const
{
    return CurrencyItems(CARGAMONEDASFE_INI(Company().IniPath())).value(1);
}

CapturedDocument RoadCompany::Invoice() const
{
    CapturedDocument doc;
    // The cast assigns just the identity part (kind, series, folio, date, template); the other
    // fields keep their defaults until set below.
    static_cast<DocumentIdentity&>(doc) = FirstOfToday("Facturas", "A", "Factura.fr3");
    doc.currencyItem = Pesos();
    doc.exchangeRateText = QStringLiteral("1");
    doc.customer = Customer("PG", "PUBLICO EN GENERAL", "XAXX010101000");
    doc.sat = Sat("01 Efectivo");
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
    // Copied from the first line after its keys are set, so both lines share the product key and
    // the unit key. The quotes, angle brackets and ampersand in the description are characters
    // that XML has to escape.
    CapturedLine hours = consulting;
    hours.code = QStringLiteral("HORA");
    hours.description = QStringLiteral("HORAS DE ASESORIA \"ESPECIAL\" <B&C>");
    hours.unit = QStringLiteral("HORA");
    hours.quantityText = QStringLiteral("2.5");
    hours.price = Decimal(20);
    doc.lines = {consulting, hours};
    doc.comments = QStringLiteral("Entrega en almacén");
    // The blanks around the name and the value are part of the input; tidying them changes what
    // the road receives.
    doc.additionalData = {{QStringLiteral("Pedido "), QStringLiteral(" PO-77 ")}};
    return doc;
}

CapturedPayment RoadCompany::Payment(const QString& paidUuid) const
{
    CapturedPayment p;
    static_cast<DocumentIdentity&>(p) = FirstOfToday("Pago", "P", "Pago.fr3");
    p.paidSeries = QStringLiteral("A");
    p.paidFolioText = QStringLiteral("1");
    p.amount = Decimal(400);
    p.shownUuid = paidUuid;
    // With 400 paid against a balance of 1000, this first part leaves 600 owing.
    p.shownBalance = Decimal(1000);
    p.shownPart = 1;
    CapturedPaymentData& pay = p.payment;
    pay.date = QDate::currentDate();
    pay.time = QStringLiteral("09:15:00");
    pay.form = QStringLiteral("03 Transferencia electrónica de fondos");
    pay.operationNumber = QStringLiteral("OP-7");
    pay.bank = {QStringLiteral("BANCO ORDENANTE"), QStringLiteral("012180001234567891"), QStringLiteral("BBA830831LJ2"),
                QStringLiteral("1234567890"), QStringLiteral("BDE010101AA1")};
    return p;
}

CapturedMultiPayment RoadCompany::MultiPayment(const QList<CapturedPaidRow>& rows) const
{
    CapturedMultiPayment p;
    static_cast<DocumentIdentity&>(p) = FirstOfToday("Pago", "P", "Pago.fr3");
    p.currency = QStringLiteral("MXN");
    p.exchangeRate = Decimal(1);
    p.customerName = QStringLiteral("PUBLICO EN GENERAL");
    p.customerRfc = QStringLiteral("XAXX010101000");
    p.payment.date = QDate::currentDate();
    p.payment.time = QStringLiteral("10:00:00");
    p.payment.form = QStringLiteral("01 Efectivo");
    // The rows go in as given, unchecked against customer or currency; an empty list makes a
    // receipt that pays no document.
    p.rows = rows;
    return p;
}

CapturedFeeLease RoadCompany::Fee() const
{
    CapturedFeeLease r;
    r.kind = ReceiptKind::Fee;
    static_cast<DocumentIdentity&>(r) = FirstOfToday("Honorarios", "H", "Honorarios.fr3");
    r.currencyItem = Pesos();
    r.exchangeRateText = QStringLiteral("1");
    r.customer = Customer("ARR", "INMOBILIARIA DEL NORTE SA DE CV", "AAA010101AAA");
    r.sat = Sat("03 Transferencia electrónica de fondos");
    r.withholdIva = true;
    r.withholdIsr = true;
    ReceiptLine expenses = Line("VIAT", "GASTOS DE VIAJE", "", "SERVICIO", 1, 500, kConsulting);
    // Only the 500 line is exempt, which leaves 1000 as the taxable part. The IVA rate stays at
    // the struct's default here; Lease sets its own.
    expenses.exempt = true;
    r.lines = {Line("CONS", "HONORARIOS POR ASESORIA FISCAL", "", "SERVICIO", 1, 1000, kConsulting), expenses};
    r.additionalData = {{QStringLiteral("Expediente "), QStringLiteral(" EXP-12 ")}};
    return r;
}

CapturedFeeLease RoadCompany::Lease() const
{
    // Starts from Fee, so folio 1, today's date, the customer, the payment data, pesos and both
    // withholdings carry over; a change to those in Fee also changes leases. The accounts on the
    // lines are the two the constructor registers, and the lines add up to 2 x 5000 + 3000 =
    // 13000.
    CapturedFeeLease r = Fee();
    r.kind = ReceiptKind::Lease;
    r.typeName = QStringLiteral("Arrendamiento");
    r.series = QStringLiteral("R");
    r.templateFile = QStringLiteral("Arrendamiento.fr3");
    r.ivaPercent = Decimal(16);
    r.additionalData.clear();
    r.lines = {Line("RENTA", "RENTA DEL LOCAL 1", "0123456789", "MES", 2, 5000, kLease),
               Line("RENTA", "RENTA DE LA BODEGA", "9876543210", "MES", 1, 3000, kLease)};
    return r;
}

GenerationResult RoadCompany::StampInvoice(int folio, const QString& price, int ivaPercent, const QString& method,
                                           const QString& currencyItem, const QString& exchangeRate)
{
    CapturedDocument doc = Invoice();
    doc.folioText = QString::number(folio);
    // Without discount and IEPS the total is just price plus IVA: 862.07 x 1.16 = 1000.0012, or
    // 1000.00 in cents.
    doc.discountPercent = Decimal(0);
    doc.ivaPercent = Decimal(ivaPercent);
    doc.iepsApplied = false;
    doc.sat.paymentMethod = method;
    // The form follows the first three letters of the method: a text starting with PPD gets form
    // 99, and whatever else is passed counts as paid in cash.
    doc.sat.paymentForm =
        method.startsWith(QLatin1String("PPD")) ? QStringLiteral("99 Por definir") : QStringLiteral("01 Efectivo");
    // An empty item keeps pesos at rate 1, and `exchangeRate` is then ignored.
    if (!currencyItem.isEmpty()) {
        doc.currencyItem = currencyItem;
        doc.exchangeRateText = exchangeRate;
    }
    CapturedLine line = doc.lines.first();
    line.quantityText = QStringLiteral("1");
    line.price = Decimal::fromString(price);
    doc.lines = {line};
    InvoiceSteps steps(doc, Env());
    DocumentPipeline pipeline(Env());
    return pipeline.Generate(steps);
}

namespace {

pugi::xml_node NthElement(const pugi::xml_document& doc, const char* element, int n)
{
    // Matches the name as written, prefix included, without resolving namespaces. The name is
    // pasted between single quotes, so it must not contain one. `n` counts down over the matches:
    // for n = 2 the tests see 2, 1, 0 and the third is returned. The node points into `doc` and
    // must not outlive it.
    for (pugi::xpath_node found :
         doc.select_nodes((QStringLiteral("//*[name()='") + QString::fromLatin1(element) + QStringLiteral("']"))
                              .toUtf8()
                              .constData()))
        if (n-- == 0)
            return found.node();
    return {};
}

}  // namespace

QString XmlAttribute(const QString& xml, const char* element, const char* attribute, int n)
{
    pugi::xml_document doc;
    const QByteArray bytes = xml.toUtf8();
    // Text that does not parse gives the same answer as a missing element.
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size())))
        return QStringLiteral("<none>");
    const pugi::xml_node node = NthElement(doc, element, n);
    const pugi::xml_attribute a = node ? node.attribute(attribute) : pugi::xml_attribute();
    return a ? QString::fromUtf8(a.value()) : QStringLiteral("<none>");
}

int XmlCount(const QString& xml, const char* element)
{
    pugi::xml_document doc;
    const QByteArray bytes = xml.toUtf8();
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size())))
        return 0;
    int count = 0;
    // Asks for index 0, 1, 2 and so on until none is found, so the first missing index is the
    // count. The query runs again each round, which suits small documents.
    while (NthElement(doc, element, count))
        ++count;
    return count;
}

QString ReadText(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty text, just like an empty file.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
