/*
 * Prepares a test company for receipts and builds the two captures the tests alter and generate.
 * The constructor adds the templates, one customer and its two property accounts to what the base
 * class has set up. Fee() and Lease() repeat those keys, names and account numbers as literals, so
 * a change on one side has to be made on the other. Lease() starts from Fee() and replaces what
 * differs, so a new field set in Fee() reaches leases too. Captures are returned by value, and
 * altering one leaves the next untouched.
 */
#include "ReceiptCompany.h"

#include "documents/CaptureChecks.h"
#include "foundation/Monedas.h"

#include <QFile>

ReceiptCompany::ReceiptCompany()
{
    // The base constructor has run by now, so its verdict is known; after a failure or a reason to
    // skip, nothing more is added.
    if (!Failure().isEmpty() || !SkipReason().isEmpty())
        return;
    for (const char* name : {"Honorarios.fr3", "Arrendamiento.fr3"}) {
        const QString file = QString::fromLatin1(name);
        // QFile::copy does not overwrite: a template already present in Plantillas stays as it is.
        QFile::copy(QStringLiteral(TALMIRA_SOURCE_DIR "/resources/plantillas/") + file,
                    Company().Path(QStringLiteral("Plantillas/") + file));
    }
    Company().Exec(QStringLiteral(
        "insert into clientes (EQUIVALENCIA, RFC, NOMBRE, CODIGO_POSTAL, PAIS, FOPASAT, MET_PAGO, USOCFDI) values "
        "('ARR', 'AAA010101AAA', 'INMOBILIARIA DEL NORTE SA DE CV', '26015', 'MÉXICO', "
        "'03 Transferencia electrónica de fondos', 'PUE Pago en una sola exhibición', 'G03 Gastos en general')"));
    // The accounts belong to the customer through its RFC. They are text, which keeps the leading
    // zero of 0123456789.
    Company().Exec(QStringLiteral("insert into cuentasprediales (RFC, REFERENCIA, CUENTA_PREDIAL) values "
                                  "('AAA010101AAA', 'LOCAL 1', '0123456789'), "
                                  "('AAA010101AAA', 'BODEGA', '9876543210')"));
}

QString ReceiptCompany::Pesos() const
{
    // Found by position: pesos come first in the list read from the company's ini and dollars
    // second. A shorter list gives an empty string.
    return CurrencyItems(CARGAMONEDASFE_INI(Company().IniPath())).value(0);
}

QString ReceiptCompany::Dollars() const
{
    return CurrencyItems(CARGAMONEDASFE_INI(Company().IniPath())).value(1);
}

CapturedFeeLease ReceiptCompany::Fee() const
{
    CapturedFeeLease r;
    r.kind = ReceiptKind::Fee;
    r.typeName = QStringLiteral("Honorarios");
    r.series = QStringLiteral("H");
    r.folioText = QStringLiteral("1");
    r.date = QDate::currentDate();
    r.templateFile = QStringLiteral("Honorarios.fr3");
    r.currencyItem = Pesos();
    r.exchangeRateText = QStringLiteral("1");
    r.customer.key = QStringLiteral("ARR");
    r.customer.name = QStringLiteral("INMOBILIARIA DEL NORTE SA DE CV");
    r.customer.rfc = QStringLiteral("AAA010101AAA");
    r.customer.country = QStringLiteral("MÉXICO");
    r.customer.postalCode = QStringLiteral("26015");
    r.sat.paymentForm = QStringLiteral("03 Transferencia electrónica de fondos");
    r.sat.paymentMethod = QStringLiteral("PUE Pago en una sola exhibición");
    r.sat.use = QStringLiteral("G03 Gastos en general");
    // The IVA percentage is not set here, so a fee goes with the default of CapturedFeeLease;
    // Lease() sets its own.
    r.withholdIva = true;
    r.withholdIsr = true;
    ReceiptLine fees;
    fees.code = QStringLiteral("CONS");
    fees.description = QStringLiteral("HONORARIOS POR ASESORIA FISCAL");
    fees.unit = QStringLiteral("SERVICIO");
    fees.quantity = Decimal(1);
    fees.price = Decimal(1000);
    fees.productKey = QStringLiteral("80101500 Servicios de consultoría de negocios y administración corporativa");
    fees.unitKey = QStringLiteral("E48 Unidad de servicio");
    // Copied from the first line, so unit, quantity and both SAT keys are the same and only code,
    // description, price and the S/R mark differ.
    ReceiptLine expenses = fees;
    expenses.code = QStringLiteral("VIAT");
    expenses.description = QStringLiteral("GASTOS DE VIAJE");
    expenses.price = Decimal(500);
    expenses.exempt = true;
    r.lines = {fees, expenses};
    // The spaces around both texts are deliberate: the stored row is expected without them.
    r.additionalData = {{QStringLiteral("Expediente "), QStringLiteral(" EXP-12 ")}};
    return r;
}

CapturedFeeLease ReceiptCompany::Lease() const
{
    // Customer, folio 1, date, currency, payment data and both withholdings come from the fee.
    CapturedFeeLease r = Fee();
    r.kind = ReceiptKind::Lease;
    r.typeName = QStringLiteral("Arrendamiento");
    r.series = QStringLiteral("R");
    r.templateFile = QStringLiteral("Arrendamiento.fr3");
    r.ivaPercent = Decimal(16);
    r.additionalData.clear();
    ReceiptLine local;
    local.code = QStringLiteral("RENTA");
    local.description = QStringLiteral("RENTA DEL LOCAL 1");
    local.account = QStringLiteral("0123456789");
    local.unit = QStringLiteral("MES");
    local.quantity = Decimal(2);
    local.price = Decimal(5000);
    local.productKey = QStringLiteral("80131502 Arrendamiento de instalaciones comerciales o industriales");
    local.unitKey = QStringLiteral("E48 Unidad de servicio");
    // Keeps the code, unit and SAT keys of the first line. The lease adds up to 2 x 5000 + 1 x
    // 3000 = 13000.
    ReceiptLine storehouse = local;
    storehouse.description = QStringLiteral("RENTA DE LA BODEGA");
    storehouse.account = QStringLiteral("9876543210");
    storehouse.quantity = Decimal(1);
    storehouse.price = Decimal(3000);
    r.lines = {local, storehouse};
    return r;
}
