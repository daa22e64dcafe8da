// Bad input of every kind ends as a clear status and explanation, a log, and no XML: each row
// names the code a provider would give and a fragment of the explanation the user reads.
#include "EngineTestKit.h"
#include "support/CraftedKeys.h"

#include <functional>

using namespace enginetest;
using TestCertificates::CertificateFiles;

namespace {

// The pairs the bad-input cases seal with, made once.
struct Pairs {
    // Six of these are copies of good with one thing changed: the password, the certificate path
    // or the key path. The mismatched, expired and otherRfc pairs are generated separately. Rows
    // pick a pair through a pointer to one of these members, so a new kind of bad pair needs a
    // member here and its preparation in pairs().
    CertificateFiles good, wrongPassword, mismatched, expired, missingCer, corruptCer, missingKey, corruptKey,
        endlessKey, otherRfc;
};

// Builds the pairs on the first call and hands out the same object afterwards. The table itself
// names only members of Pairs, so no key is generated while static objects are being initialised,
// before the tests run.
const Pairs& pairs()
{
    // The lambda runs once, as the initialiser of a function-local static, which the language also
    // guards against concurrent first calls. The p inside the lambda is a separate local that is
    // returned into the static one of the same name.
    static const Pairs p = [] {
        auto& env = EngineEnvironment::get();
        const QString folder = env.folder() + QStringLiteral("/malos");
        // The folder must exist before the damaged files are written into it and before the
        // generated certificates are placed there.
        QDir().mkpath(folder);
        Pairs p;
        p.good = env.issuer();
        // Starting from a copy of the valid pair leaves the certificate and key as they were, so
        // the refusal can be traced to the password alone. The copies below work the same way with
        // their paths.
        p.wrongPassword = p.good;
        p.wrongPassword.password = QStringLiteral("otra-clave");
        p.mismatched = TestCertificates::MakeMismatched(folder);
        p.expired = TestCertificates::MakeExpired(folder);
        p.missingCer = p.good;
        // No step here writes a file under this name, and none may be added: the row depends on
        // the read itself failing.
        p.missingCer.cerPath = folder + QStringLiteral("/no-existe.cer");
        p.corruptCer = p.good;
        p.corruptCer.cerPath = folder + QStringLiteral("/danado.cer");
        // The first 300 bytes make a file that opens and reads normally but ends in the middle of
        // the certificate, so parsing fails instead of reading. This needs a certificate longer
        // than 300 bytes; a shorter one would be copied whole and stay valid.
        writeAll(p.corruptCer.cerPath, readAll(p.good.cerPath).left(300));
        p.missingKey = p.good;
        p.missingKey.keyPath = folder + QStringLiteral("/no-existe.key");
        p.corruptKey = p.good;
        p.corruptKey.keyPath = folder + QStringLiteral("/danada.key");
        // Readable text with no key structure in it, which separates "cannot be read" from "is not
        // a private key". Both end with the code LLAVE, so the fragments in the table are what
        // tell the two rows apart.
        writeAll(p.corruptKey.keyPath, QByteArray("esto no es una llave"));
        p.endlessKey = p.good;
        p.endlessKey.keyPath = folder + QStringLiteral("/sin-fin.key");
        // Takes the valid key and raises its derivation count to 2147483647, the largest signed
        // 32-bit value. The row expects a refusal that quotes the number. An engine that obeyed
        // the count would keep the test busy for a very long time instead of failing quickly.
        writeAll(p.endlessKey.keyPath, CraftedKeys::WithIterations(readAll(p.good.keyPath), 2147483647));
        TestCertificates::CertificateSpec other;
        // A sound pair that belongs to another RFC. The invoice stays the plain one, so its issuer
        // and the holder of the certificate differ, which the row expects as code 303.
        other.rfc = QStringLiteral("AAA010101AAA");
        p.otherRfc = TestCertificates::Make(folder, QStringLiteral("otro-rfc"), other);
        return p;
    }();
    return p;
}

// One row of the table. The order of the members matters because the rows are written as
// positional initialisers; account comes last with a default so that a row can leave it out.
struct BadCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // characters that GoogleTest accepts in names.
    const char* name;
    // A pointer to a member and not a pair: it is a constant known at compile time, and the test
    // body turns it into a real pair by applying it to pairs().
    CertificateFiles Pairs::*pair;
    // Receives the handle and fills the document through the library's calls. A plain function
    // such as simpleInvoice serves as well as a lambda that takes an int.
    Filler fill;
    // Checked twice by the test: after "VIRTUALXML_ERROR " in the status, and before ": " at the
    // start of the explanation.
    const char* expectedCode;
    const char* fragment;  // a piece of the explanation the user reads
    // The user name passed to process(). The row AccountOfARemoteProvider replaces it to reach the
    // refusal of a remote provider; the other rows keep this value.
    const char* account = "PRUEBAS";
};

// Gives the local time moved by the given seconds, where a negative number goes back. For example,
// 3 * 86400 is 259200 seconds, three days ahead, and -10 * 86400 is ten days back.
QByteArray shifted(qint64 seconds)
{
    // Nineteen characters are exactly yyyy-MM-ddTHH:mm:ss (10 + 1 + 8), so the cut drops anything
    // that could follow the seconds.
    return QDateTime::currentDateTime().addSecs(seconds).toString(Qt::ISODate).left(19).toUtf8();
}

// The header of a valid invoice of 100.00 + IVA, any value replaceable.
struct Comprobante {
    // The defaults let a row write just the value it breaks with a designated initialiser, as in
    // {.serie = "A|B"}. Such initialisers must follow the order of declaration, so moving a member
    // can stop rows from compiling.
    const char* serie = "A";
    const char* condiciones = "";
    // Owns its bytes, unlike the other members, because the text is made at run time. It is
    // evaluated each time a Comprobante is built, which happens while a document is being filled
    // and not when the table is created, so the date is still fresh in a long run.
    QByteArray fecha = now();
    const char* subTotal = "100.00";
    const char* descuento = "0.00";
    const char* total = "116.00";
};

// Many rows call this after simpleInvoice and count on the second header taking the place of the
// first, while the parties, lines and taxes already added stay. The pointers passed on live until
// the call returns, even when v is a temporary.
void comprobante(int h, const Comprobante& v)
{
    VirtualXML_SetComprobanteInfo_cfdi33(h, v.serie, "101", v.fecha.constData(), "03", v.condiciones, v.subTotal,
                                         v.descuento, "MXN", "1", v.total, "I", "PUE", "06300", "");
}

// One line of an invoice with its IVA, any value replaceable; the document's sums follow the
// line's amount and tax, so that only the replaced value is wrong.
struct Line {
    // The sums are not calculated from the other members. A row that changes an amount must also
    // give the values that depend on it: a tax of 15.00 in place of 16.00 needs total = "115.00",
    // or a rule about the total could answer before the one under test.
    const char* noIdentificacion = "S-1";
    const char* cantidad = "1.00";
    const char* unidad = "Servicio";
    const char* descripcion = "Servicio de prueba";
    const char* valorUnitario = "100.00";
    const char* importe = "100.00";
    // Used for the line and for the document's header alike, so a line discount given here is also
    // declared by the document. Rows that need the two to differ replace the header afterwards.
    const char* descuento = "0.00";
    const char* base = "100.00";
    const char* impuesto = "002";
    const char* factor = "Tasa";
    const char* tasa = "0.160000";
    // Written in three places: the tax of the line, the document's total of transferred taxes and
    // the document's transfer. With 16.02 and a total of 116.02 the three agree with each other,
    // so what remains wrong is the limit of the line, 15.99 to 16.01 for a base of 100.00 at 16 %.
    const char* iva = "16.00";
    const char* subTotal = "100.00";
    const char* total = "116.00";
};

// Builds the whole document from one Line, so that the tax, rate and amount of the line match
// those of the document. A row that needs the two levels to disagree has to use invoice() or make
// the calls itself.
void invoiceWithLine(int h, const Line& v)
{
    comprobante(h, {.subTotal = v.subTotal, .descuento = v.descuento, .total = v.total});
    parties(h);
    // The concept has to come before its tax, because the tax call carries no line number and
    // belongs to a concept already added. The row TaxBeforeAnyConcept shows the opposite order
    // being refused.
    VirtualXML_AddConcepto_cfdi33(h, "84111506", v.noIdentificacion, v.cantidad, "E48", v.unidad, v.descripcion,
                                  v.valorUnitario, v.importe, v.descuento);
    VirtualXML_AddConceptoTraslado_cfdi33(h, v.base, v.impuesto, v.factor, v.tasa, v.iva);
    // The null pointer says that the document declares no total of withheld taxes. That differs
    // from passing "0.00", which counts as a declared total and is refused when there is no
    // withholding.
    VirtualXML_SetImpuestosInfo_cfdi33(h, v.iva, nullptr);
    VirtualXML_AddTraslado_cfdi33(h, v.impuesto, v.factor, v.tasa, v.iva);
}

// A fee line of 1,000.00 with IVA and one withholding, any value of the withholding replaceable.
struct Withholding {
    // The defaults agree with each other: 1000.00 x 0.100000 = 100.00 withheld, and 1000.00 +
    // 160.00 - 100.00 = 1060.00 in total.
    const char* impuesto = "001";
    const char* factor = "Tasa";
    const char* tasa = "0.100000";
    const char* importe = "100.00";
    // Must be adjusted by hand together with importe. For instance, withholding 400.00 gives
    // 1000.00 + 160.00 - 400.00 = 760.00.
    const char* total = "1060.00";
};

// Fills a complete fee invoice. The transferred IVA is fixed at 160.00, so the withholding is the
// part that can go wrong.
void feeWithWithholding(int h, const Withholding& w)
{
    comprobante(h, {.subTotal = "1000.00", .total = w.total});
    parties(h);
    VirtualXML_AddConcepto_cfdi33(h, "80101500", "HON", "1.00", "E48", "Servicio", "Honorarios", "1000.00", "1000.00",
                                  "0.00");
    VirtualXML_AddConceptoTraslado_cfdi33(h, "1000.00", "002", "Tasa", "0.160000", "160.00");
    // The same amount is used here, in the document's total of withheld taxes and in its
    // withholding below. With 101.00 all three agree, and the error left is that 101.00 does not
    // fit a base of 1000.00 at 10 %.
    VirtualXML_AddConceptoRetencion_cfdi33(h, "1000.00", w.impuesto, w.factor, w.tasa, w.importe);
    VirtualXML_SetImpuestosInfo_cfdi33(h, "160.00", w.importe);
    VirtualXML_AddTraslado_cfdi33(h, "002", "Tasa", "0.160000", "160.00");
    VirtualXML_AddRetencion_cfdi33(h, w.impuesto, w.importe);
}

// A valid payment receipt of one payment of 100.00 for one document, any value replaceable.
struct Payment {
    // The zeros of the receipt are written as the bare text "0". The value alone is not enough,
    // since rows below expect "0.00", "0.000000" and "000" to be refused too, which is why these
    // members are text and not numbers.
    const char* subTotal = "0";
    const char* total = "0";
    const char* valorUnitario = "0";
    const char* importe = "0";
    const char* forma = "03";
    const char* moneda = "MXN";
    const char* tipoCambio = "";
    // The amount of the payment, separate from what is applied to the document in pagado. Lowering
    // it to 90.00 alone leaves 100.00 applied, more than was paid; raising it to 1000.00 leaves
    // most of it without a document.
    const char* monto = "100.00";
    const char* rfcOrdenante = "";
    const char* bancoExtranjero = "";
    const char* ctaOrdenante = "";
    const char* rfcBeneficiario = "";
    const char* ctaBeneficiario = "";
    const char* tipoCadPago = "";
    const char* certPago = "";
    const char* cadPago = "";
    const char* selloPago = "";
    const char* idDocumento = "5FB2822E-396D-4725-8521-CDC4BDD20CCF";
    const char* monedaDR = "MXN";
    const char* tipoCambioDR = "";
    const char* numParcialidad = "1";
    // The three balances must satisfy previous - paid = outstanding: 100.00 - 100.00 = 0.00 by
    // default. A partial payment of 40.00 would need 60.00 outstanding, and the row
    // BalanceThatDoesNotAddUp gives 50.00 to break that.
    const char* saldoAnterior = "100.00";
    const char* pagado = "100.00";
    const char* saldoInsoluto = "0.00";
};

// Fills a receipt in the shape its rules ask for: kind P, currency XXX, use P01 and a single
// concept with quantity 1. Rows that break one of these header values call payment() first and
// then set the header or the receiver again.
void payment(int h, const Payment& v)
{
    VirtualXML_SetComprobanteInfo_cfdi33(h, "P", "7", now().constData(), "", "", v.subTotal, "", "XXX", "", v.total,
                                         "P", "", "06300", "");
    parties(h, "CLIENTE DE PRUEBA SA DE CV", "P01");
    VirtualXML_AddConcepto_cfdi33(h, "84111506", "", "1", "ACT", "", "Pago", v.valorUnitario, v.importe, "");
    // The payment goes in before its paid document, since the call that adds the document names no
    // payment.
    VirtualXML_Pagos10SetPago(h, now().constData(), v.forma, v.moneda, v.tipoCambio, v.monto, "", v.rfcOrdenante,
                              v.bancoExtranjero, v.ctaOrdenante, v.rfcBeneficiario, v.ctaBeneficiario, v.tipoCadPago,
                              v.certPago, v.cadPago, v.selloPago);
    VirtualXML_Pagos10AddPagoDoctoRelacionado(h, v.idDocumento, "A", "1", v.monedaDR, v.tipoCambioDR, "PPD",
                                              v.numParcialidad, v.saldoAnterior, v.pagado, v.saldoInsoluto);
}

// Sets the header a second time with the place of issue left empty, where the other headers pass
// "06300". The rest of the invoice stays complete, so the missing attribute is the one reported.
void withoutPlace(int h)
{
    simpleInvoice(h);
    VirtualXML_SetComprobanteInfo_cfdi33(h, "A", "1", now().constData(), "03", "", "100.00", "0.00", "MXN", "1",
                                         "116.00", "I", "PUE", "", "");
}

// Takes the line's tax and the document's tax as separate values so that they can contradict each
// other. With 16.00 on the line and 17.00 in the document, a total of 117.00 still adds up, which
// leaves the difference between document and concepts as the error.
void invoice(int h, const Header& v, const char* lineAmount, const char* lineIva, const char* totalIva)
{
    header(h, v);
    parties(h);
    ivaLine(h, lineAmount, lineIva);
    ivaTotals(h, totalIva);
}

// n lines of the same amount, no taxes, with the given totals.
void linesWithoutTaxes(int h, int n, const char* amount, const char* subTotal)
{
    // The total equals the subtotal because there is neither tax nor discount. The subtotal is
    // taken as given and not added up from the lines, so a row can declare a false one.
    comprobante(h, {.subTotal = subTotal, .descuento = "", .total = subTotal});
    parties(h);
    // Quantity 1 with the price equal to the amount keeps every line right. With 32 lines of
    // 576460752303.42 the true sum is 18446744073709.44; counted in millionths that is just below
    // 2 to the 64th, so a sum wrapping at 64 bits would land near zero and could pass for the
    // declared 0.00. The row expects the full sum in the explanation.
    for (int i = 0; i < n; ++i)
        VirtualXML_AddConcepto_cfdi33(h, "84111506", "", "1", "E48", "", "Servicio", amount, amount, "");
}

// The plain valid invoice with its header's payment form, currency, rate, kind and confirmation
// replaced.
void simpleInvoiceAs(int h, const char* formaPago, const char* moneda, const char* tipoCambio, const char* tipo,
                     const char* confirmacion)
{
    // The complete invoice comes first and its header is then replaced as a whole, so the values
    // that are not parameters have to be repeated here. The amounts stay 100.00 and 116.00
    // whatever the currency or kind.
    simpleInvoice(h);
    VirtualXML_SetComprobanteInfo_cfdi33(h, "A", "101", now().constData(), formaPago, "", "100.00", "0.00", moneda,
                                         tipoCambio, "116.00", tipo, "PUE", "06300", confirmacion);
}

// A valid invoice whose receiver is replaced: RFC, residence, tax id and use.
void invoiceFor(int h, const char* rfc, const char* residencia, const char* numRegIdTrib, const char* uso = "G03")
{
    // The receiver set by simpleInvoice is replaced by the second call. The name stays fixed,
    // since these rows test how the RFC, the residence, the tax id and the use fit together.
    simpleInvoice(h);
    VirtualXML_SetReceptorInfo_cfdi33(h, rfc, "CLIENTE DE PRUEBA", residencia, numRegIdTrib, uso);
}

// A transfer (T) of goods of no value, any header value replaceable.
void transfer(int h, const char* subTotal, const char* metodoPago, const char* importe = "0")
{
    // The subtotal is passed again as the total, so the two always agree and a row with "100.00"
    // is refused for carrying an amount, not for a wrong sum.
    VirtualXML_SetComprobanteInfo_cfdi33(h, "T", "9", now().constData(), "", "", subTotal, "", "MXN", "1", subTotal,
                                         "T", metodoPago, "06300", "");
    parties(h, "CLIENTE DE PRUEBA SA DE CV", "P01");
    // The price and the amount are the same value, which matches the quantity of 1. No tax is
    // added; the row TransferWithTaxes adds the document's tax total itself.
    VirtualXML_AddConcepto_cfdi33(h, "84111506", "", "1", "E48", "", "Traslado de mercancía", importe, importe, "");
}

// A valid invoice of two lines at 16 % (100.00 and 50.00) whose document taxes are replaced.
void twoLinesWithTaxes(int h, const char* totalIva, const std::function<void(int)>& documentTaxes)
{
    // 100.00 + 50.00 = 150.00, and the taxes are 16.00 + 8.00 = 24.00, which gives 174.00. A
    // correct document therefore carries one transfer of 24.00, and the rows depart from that.
    header(h, {"150.00", "0.00", "174.00"});
    parties(h);
    ivaLine(h, "100.00", "16.00");
    ivaLine(h, "50.00", "8.00");
    VirtualXML_SetImpuestosInfo_cfdi33(h, totalIva, nullptr);
    // Runs last, when the lines and the declared tax total are in place, and adds the document's
    // transfers. The callback gets the handle as an argument, so the rows need no captures.
    documentTaxes(h);
}

// Longer than the 100 characters the row expects as the limit, as the next two exceed 1000 and 25.
// Parentheses are needed: with braces the string would hold two characters, one with the code 120
// and a '7'. At namespace scope the captureless lambdas can use them, and the pointers from
// c_str() stay valid.
const std::string kLongCode(120, '7');
const std::string kLongConditions(1200, 'x');
const std::string kLongSeries(30, 'A');

// Each row should break one rule, or else rely on the order in which the engine checks, because
// one code is expected per document. When adding a row, correct the amounts that depend on the
// changed value so that another rule does not answer first.
const BadCase kCases[] = {
    // Certificates and keys.
    {"WrongKeyPassword", &Pairs::wrongPassword, simpleInvoice, "CONTRASENA", "contraseña de la llave privada"},
    {"KeyOfAnotherCertificate", &Pairs::mismatched, simpleInvoice, "LLAVE", "no corresponde al certificado"},
    {"CertificateExpiredAtDocumentDate", &Pairs::expired, simpleInvoice, "305", "vigencia del certificado"},
    {"MissingCer", &Pairs::missingCer, simpleInvoice, "CERTIFICADO", "No se pudo leer el archivo del certificado"},
    {"CorruptCer", &Pairs::corruptCer, simpleInvoice, "CERTIFICADO", "no es un certificado X.509"},
    {"MissingKey", &Pairs::missingKey, simpleInvoice, "LLAVE", "No se pudo leer el archivo de la llave"},
    {"CorruptKey", &Pairs::corruptKey, simpleInvoice, "LLAVE", "no es una llave privada PKCS#8"},
    {"KeyAskingForEndlessDerivation", &Pairs::endlessKey, simpleInvoice, "LLAVE", "pide 2147483647 rondas"},
    {"IssuerIsNotTheCertificatesHolder", &Pairs::otherRfc, simpleInvoice, "303",
     "no es el RFC del certificado de sello"},
    {"AccountOfARemoteProvider", &Pairs::good, simpleInvoice, "PAC", "proveedor de certificación remoto",
     "CLIENTE-REAL"},

    // The shape of the document.
    {"MissingRequiredAttribute", &Pairs::good, withoutPlace, "301",
     "Falta el atributo requerido LugarExpedicion del nodo Comprobante"},
    {"NoConcepts", &Pairs::good, [](int h) { header(h, {"0.00", "0.00", "0.00"}); parties(h); }, "301",
     "no tiene conceptos"},
    {"TaxBeforeAnyConcept",
     &Pairs::good,
     [](int h) {
         // The misplaced call comes before a complete, valid invoice. The row therefore also
         // requires that an error from an early call is kept and is not forgotten when later calls
         // succeed.
         VirtualXML_AddConceptoTraslado_cfdi33(h, "100.00", "002", "Tasa", "0.160000", "16.00");
         simpleInvoice(h);
     },
     "301", "antes de agregar algún concepto"},
    {"UnavailableFunction", &Pairs::good, [](int h) { simpleInvoice(h); VirtualXML_SetAddenda_cfdi33(h, "<a/>"); }, "301",
     "VirtualXML_SetAddenda_cfdi33 no está disponible"},
    {"RelatedUuidWithoutRelationType",
     &Pairs::good,
     [](int h) {
         // The UUID is well formed, so what is missing is the call that sets the relation type.
         // RelatedUuidOutOfShape does the reverse: it gives the type and breaks the UUID.
         simpleInvoice(h);
         VirtualXML_AddCfdiRelacionado_cfdi33(h, "5FB2822E-396D-4725-8521-CDC4BDD20CCF");
     },
     "301", "sin el tipo de relación"},

    // Values the schema refuses.
    {"UnitLongerThanTwentyCharacters", &Pairs::good,
     [](int h) { invoiceWithLine(h, {.unidad = "SERVICIO PROFESIONAL EXTERNO"}); }, "301",
     "Unidad: máximo 20 caracteres"},
    {"ProductCodeOfAHundredAndTwentyCharacters", &Pairs::good,
     [](int h) { invoiceWithLine(h, {.noIdentificacion = kLongCode.c_str()}); }, "301",
     "NoIdentificacion: máximo 100 caracteres"},
    {"PaymentConditionsOfTwelveHundredCharacters", &Pairs::good,
     [](int h) { simpleInvoice(h); comprobante(h, {.condiciones = kLongConditions.c_str()}); }, "301",
     "CondicionesDePago: máximo 1000 caracteres"},
    {"SeriesOfThirtyCharacters", &Pairs::good, [](int h) { simpleInvoice(h); comprobante(h, {.serie = kLongSeries.c_str()}); },
     "301", "Serie: máximo 25 caracteres"},
    {"SeparatorInTheDescription", &Pairs::good, [](int h) { invoiceWithLine(h, {.descripcion = "Renta | local 4"}); },
     "301", "Descripcion no puede contener |"},
    {"SeparatorInTheReceiversName", &Pairs::good,
     [](int h) { simpleInvoice(h); VirtualXML_SetReceptorInfo_cfdi33(h, "XAXX010101000", "ACME | SA", "", "", "G03"); },
     "301", "Nombre no puede contener |"},
    {"SeparatorInTheSeries", &Pairs::good, [](int h) { simpleInvoice(h); comprobante(h, {.serie = "A|B"}); }, "301",
     "Serie no puede contener |"},
    {"QuantityZero", &Pairs::good,
     [](int h) { invoiceWithLine(h, {.cantidad = "0", .importe = "0.00", .base = "0.00", .iva = "0.00",
                                     .subTotal = "0.00", .total = "0.00"}); },
     "301", "Cantidad: debe ser mayor que 0"},
    {"NegativeQuantity", &Pairs::good, [](int h) { invoiceWithLine(h, {.cantidad = "-2"}); }, "301",
     "Cantidad: debe ser mayor que 0"},
    {"NegativePrice", &Pairs::good, [](int h) { invoiceWithLine(h, {.valorUnitario = "-100.00"}); }, "301",
     "ValorUnitario no puede ser negativo"},
    {"MalformedDate", &Pairs::good, [](int h) { simpleInvoice(h); comprobante(h, {.fecha = "21/12/2026 10:00"}); }, "301",
     "Fecha: debe ser una fecha y hora"},
    {"ControlCharacterInText", &Pairs::good,
     [](int h) { simpleInvoice(h); VirtualXML_SetReceptorInfo_cfdi33(h, "XAXX010101000", "A\x01", "", "", "G03"); }, "301",
     "no puede contener caracteres de control"},
    {"InvalidUtf8", &Pairs::good,
     [](int h) { simpleInvoice(h); VirtualXML_SetReceptorInfo_cfdi33(h, "XAXX010101000", "Mu\xF1oz", "", "", "G03"); },
     "301", "texto mal codificado"},
    {"ReceiverRfcOutOfShape", &Pairs::good,
     [](int h) { simpleInvoice(h); VirtualXML_SetReceptorInfo_cfdi33(h, "XAXX-010101", "A", "", "", "G03"); }, "301",
     "Rfc: debe ser un RFC"},
    {"PropertyAccountWithDashes", &Pairs::good,
     [](int h) { simpleInvoice(h); VirtualXML_AddConceptoCuentaPredial_cfdi33(h, "001-123"); }, "301",
     "Numero: debe ser un número de cuenta predial"},
    {"EmptyPropertyAccountIsRefusedNotDropped", &Pairs::good,
     [](int h) { simpleInvoice(h); VirtualXML_AddConceptoCuentaPredial_cfdi33(h, ""); }, "301",
     "Falta el atributo requerido Numero del nodo CuentaPredial del concepto de la línea 1"},
    {"CustomsNumberWithSingleBlanks", &Pairs::good,
     [](int h) { simpleInvoice(h); VirtualXML_AddConceptoInformacionAduanera_cfdi33(h, "21 47 3807 8003832"); }, "301",
     "NumeroPedimento: debe ser un número de pedimento"},
    {"RelatedUuidOutOfShape",
     &Pairs::good,
     [](int h) {
         simpleInvoice(h);
         // Sets a relation type first, so that the absence of one cannot be the error. The UUID
         // added next has its 32 hexadecimal digits but no hyphens.
         VirtualXML_SetCfdiRelacionados_cfdi33(h, "01");
         VirtualXML_AddCfdiRelacionado_cfdi33(h, "5FB2822E396D47258521CDC4BDD20CCF");
     },
     "301", "UUID: debe ser un UUID"},
    {"UseOutsideTheCatalogue", &Pairs::good,
     [](int h) { simpleInvoice(h); VirtualXML_SetReceptorInfo_cfdi33(h, "XAXX010101000", "A", "", "", "G99"); }, "301",
     "UsoCFDI: debe ser un uso de CFDI del catálogo"},
    {"PaidDocumentCutToFourteenCharacters", &Pairs::good,
     [](int h) { payment(h, {.idDocumento = "5FB2822E-396D-"}); }, "301", "IdDocumento: debe ser un UUID"},
    {"NumberTheEngineCannotHoldExactly", &Pairs::good, [](int h) { invoiceWithLine(h, {.cantidad = "+1"}); }, "NUMERO",
     "no se puede manejar con exactitud"},

    // The moment of issue.
    {"DatedThreeDaysAhead", &Pairs::good, [](int h) { simpleInvoice(h); comprobante(h, {.fecha = shifted(3 * 86400)}); },
     "401", "no puede tener fecha futura"},
    {"DatedTenDaysBack", &Pairs::good, [](int h) { simpleInvoice(h); comprobante(h, {.fecha = shifted(-10 * 86400)}); },
     "401", "más de 72 horas"},

    // Sums of the document.
    {"SubTotalIsNotTheSumOfConcepts",
     &Pairs::good, [](int h) { invoice(h, {"90.00", "0.00", "106.00"}, "100.00", "16.00", "16.00"); }, "CFDI33107",
     "no es igual a la suma de los importes de los conceptos (100.00)"},
    {"SumOfConceptsBeyondSixtyFourBits", &Pairs::good,
     [](int h) { linesWithoutTaxes(h, 32, "576460752303.42", "0.00"); }, "CFDI33107",
     "(18446744073709.44)"},
    {"TotalDoesNotAddUp",
     &Pairs::good, [](int h) { invoice(h, {"100.00", "0.00", "117.00"}, "100.00", "16.00", "16.00"); }, "CFDI33118",
     "no corresponde con el SubTotal"},
    {"DocumentTaxIsNotTheSumOfConcepts",
     &Pairs::good, [](int h) { invoice(h, {"100.00", "0.00", "117.00"}, "100.00", "16.00", "17.00"); }, "CFDI33195",
     "no es igual a la suma de los conceptos (16.00)"},
    {"TooManyDecimalsForTheCurrency",
     &Pairs::good, [](int h) { invoice(h, {"100.001", "0.00", "116.00"}, "100.001", "16.00", "16.00"); }, "CFDI33106",
     "excede la cantidad de decimales"},
    {"DiscountWithoutDocumentDiscount",
     &Pairs::good,
     [](int h) {
         header(h, {"100.00", "", "106.00"});
         parties(h);
         // The line takes 10.00 off 100.00, so its tax base is 90.00 and the IVA is 90.00 x 0.16 =
         // 14.40. The header passes no discount, which is the contradiction under test.
         VirtualXML_AddConcepto_cfdi33(h, "84111506", "", "1", "E48", "", "Servicio", "100.00", "100.00", "10.00");
         VirtualXML_AddConceptoTraslado_cfdi33(h, "90.00", "002", "Tasa", "0.160000", "14.40");
         ivaTotals(h, "14.40");
     },
     "DESCUENTO", "no registra el campo Descuento"},
    {"WithheldTotalWithoutAnyWithholding", &Pairs::good,
     [](int h) {
         simpleInvoice(h);
         // Declares a withheld total of zero although the invoice has no withholding. A zero still
         // counts as a registered field, so it is refused where a null pointer would not be.
         VirtualXML_SetImpuestosInfo_cfdi33(h, "16.00", "0.00");
     },
     "CFDI33181", "sin ninguna retención"},
    {"PesosWithExchangeRate",
     &Pairs::good, [](int h) { invoice(h, {"100.00", "0.00", "116.00", "I", "MXN", "17.50"}, "100.00", "16.00", "16.00"); },
     "CFDI33113", "la moneda indicada es MXN"},
    {"DollarsWithoutExchangeRate",
     &Pairs::good, [](int h) { invoice(h, {"100.00", "0.00", "116.00", "I", "USD", ""}, "100.00", "16.00", "16.00"); },
     "CFDI33114", "se debe registrar"},

    // Each concept: Cantidad x ValorUnitario, the discount, each tax.
    {"PriceZeroInAnIncome", &Pairs::good, [](int h) { linesWithoutTaxes(h, 1, "0.00", "0.00"); }, "CFDI33147",
     "ValorUnitario del concepto de la línea 1 debe ser mayor que cero"},
    {"AmountIsNotQuantityTimesPrice", &Pairs::good,
     [](int h) {
         // The true product is 18446744073810.00. In millionths that exceeds 2 to the 64th by
         // 100448384, so arithmetic wrapping at 64 bits would give 100.448384, or 100.45 when
         // rounded, exactly the amount declared. The tax (16.07) and total (116.52) follow that
         // false amount, so the row passes only if the multiplication does not wrap.
         invoiceWithLine(h, {.cantidad = "18446744.07381", .valorUnitario = "1000000.00", .importe = "100.45",
                             .base = "100.45", .iva = "16.07", .subTotal = "100.45", .total = "116.52"});
     },
     "CFDI33149", "no corresponde a Cantidad × ValorUnitario (18446744.07381 × 1000000.00)"},
    {"DiscountOfAHundredAndFiftyPercent", &Pairs::good,
     [](int h) { invoiceWithLine(h, {.descuento = "150.00"}); }, "CFDI33151",
     "Descuento del concepto de la línea 1 (150.00) es mayor que su Importe (100.00)"},
    {"ExemptTransferWithRate", &Pairs::good, [](int h) { invoiceWithLine(h, {.factor = "Exento"}); }, "CFDI33157",
     "no debe registrar TasaOCuota ni Importe"},
    {"IvaAtFifteenPercent", &Pairs::good, [](int h) { invoiceWithLine(h, {.tasa = "0.150000", .iva = "15.00", .total = "115.00"}); },
     "CFDI33159", "La TasaOCuota 0.150000 del traslado IVA del concepto de la línea 1"},
    {"IepsRateOutsideTheCatalogue", &Pairs::good,
     [](int h) { invoiceWithLine(h, {.impuesto = "003", .tasa = "0.200000", .iva = "20.00", .total = "120.00"}); },
     "CFDI33159", "traslado IEPS"},
    {"IncomeTaxIsNeverTransferred", &Pairs::good, [](int h) { invoiceWithLine(h, {.impuesto = "001"}); }, "CFDI33159",
     "traslado ISR"},
    {"TransferredTaxOutsideItsLimits", &Pairs::good, [](int h) { invoiceWithLine(h, {.iva = "16.02", .total = "116.02"}); },
     "CFDI33161", "debe estar entre 15.99 y 16.01"},
    {"IncomeTaxWithheldAboveThirtyFivePercent", &Pairs::good,
     [](int h) { feeWithWithholding(h, {.tasa = "0.400000", .importe = "400.00", .total = "760.00"}); }, "CFDI33167",
     "retención ISR"},
    {"IvaWithheldAboveSixteenPercent", &Pairs::good,
     [](int h) { feeWithWithholding(h, {.impuesto = "002", .tasa = "0.200000", .importe = "200.00", .total = "960.00"}); },
     "CFDI33167", "retención IVA"},
    {"ExemptWithholding", &Pairs::good, [](int h) { feeWithWithholding(h, {.factor = "Exento"}); }, "CFDI33166",
     "no puede tener el tipo de factor Exento"},

    // The issuer and the receiver.
    {"CompanyIssuerUnderAPersonsRegime", &Pairs::good,
     [](int h) {
         simpleInvoice(h);
         // An RFC of twelve characters belongs to a company and one of thirteen to a person. This
         // one has twelve, so it cannot go with the regime 612; the RFC itself is left alone so
         // that it is the regime that is refused.
         VirtualXML_SetEmisorInfo_cfdi33(h, "EKU9003173C9", "ESCUELA KEMPER URGATE SA DE CV", "612");
     },
     "CFDI33131", "el RFC EKU9003173C9 es de una persona moral"},
    {"ResidenceOfANationalReceiver", &Pairs::good, [](int h) { invoiceFor(h, "XAXX010101000", "USA", ""); },
     "CFDI33134", "ResidenciaFiscal (USA) solo se registra cuando el RFC del receptor es el genérico extranjero"},
    {"ForeignReceiverResidentInMexico", &Pairs::good, [](int h) { invoiceFor(h, "XEXX010101000", "MEX", ""); },
     "CFDI33135", "no puede ser MEX"},
    {"TaxIdWithoutResidence", &Pairs::good, [](int h) { invoiceFor(h, "XEXX010101000", "", "123456789"); },
     "CFDI33136", "sin el campo ResidenciaFiscal"},
    {"TaxIdOfARegisteredReceiver", &Pairs::good, [](int h) { invoiceFor(h, "AAA010101AAA", "", "123456789"); },
     "CFDI33137", "NumRegIdTrib (123456789) solo se registra"},
    {"PersonalDeductionForACompany", &Pairs::good, [](int h) { invoiceFor(h, "AAA010101AAA", "", "", "D01"); },
     "CFDI33141", "solo para personas físicas y el RFC AAA010101AAA es de una persona moral"},

    // Kinds of document: a transfer carries no amounts, no method of payment and no taxes.
    {"TransferWithAPaymentMethod", &Pairs::good, [](int h) { transfer(h, "0", "PUE"); }, "CFDI33123",
     "omitir el campo MetodoPago (PUE)"},
    {"TransferWithAnAmount", &Pairs::good, [](int h) { transfer(h, "100.00", "", "100.00"); }, "CFDI33108",
     "SubTotal no es igual a 0"},
    {"TransferWithALineDiscount", &Pairs::good,
     [](int h) {
         transfer(h, "0", "");
         VirtualXML_AddConcepto_cfdi33(h, "84111506", "", "1", "E48", "", "Tarimas", "0", "0", "0");
     },
     "CFDI33110", "El concepto de la línea 2 registra Descuento y el TipoDeComprobante es T"},
    {"TransferWithTaxes", &Pairs::good,
     [](int h) {
         transfer(h, "0", "");
         // A tax total of zero is enough to give the document a tax section, which a transfer may
         // not have whatever its amount.
         VirtualXML_SetImpuestosInfo_cfdi33(h, "0.00", nullptr);
     },
     "CFDI33179", "no debe llevar el nodo Impuestos"},
    {"PaymentComplementInAnInvoice", &Pairs::good,
     [](int h) {
         simpleInvoice(h);
         VirtualXML_Pagos10SetPago(h, now().constData(), "03", "MXN", "", "116.00", "", "", "", "", "", "", "", "", "", "");
         VirtualXML_Pagos10AddPagoDoctoRelacionado(h, "5FB2822E-396D-4725-8521-CDC4BDD20CCF", "A", "1", "MXN", "",
                                                   "PPD", "1", "116.00", "116.00", "0.00");
     },
     "CRP101", "solo se admite en comprobantes de tipo P"},

    // The document's discount and currency.
    {"DiscountAboveTheSubTotal", &Pairs::good,
     [](int h) { invoice(h, {"100.00", "150.00", "116.00"}, "100.00", "16.00", "16.00"); }, "CFDI33109",
     "Descuento (150.00) no es menor o igual que el SubTotal (100.00)"},
    {"DiscountWithTooManyDecimals", &Pairs::good,
     [](int h) { invoice(h, {"100.00", "10.001", "105.999"}, "100.00", "16.00", "16.00"); }, "CFDI33111",
     "El valor del campo Descuento (10.001) excede"},
    {"NoCurrencyWithAnExchangeRate", &Pairs::good,
     [](int h) { invoice(h, {"100", "", "116", "I", "XXX", "1"}, "100", "16", "16"); }, "CFDI33115",
     "tiene el valor XXX"},

    // Each concept's decimals and taxes.
    {"LineAmountWithTooManyDecimals", &Pairs::good,
     [](int h) { invoiceWithLine(h, {.cantidad = "1.000", .valorUnitario = "100.000", .importe = "100.000"}); },
     "CFDI33148", "El valor 100.000 del campo Importe del concepto de la línea 1"},
    {"LineDiscountWithTooManyDecimals", &Pairs::good,
     [](int h) { invoiceWithLine(h, {.descuento = "0.001"}); }, "CFDI33150", "Descuento del concepto de la línea 1"},
    {"TransferBaseWithTooManyDecimals", &Pairs::good, [](int h) { invoiceWithLine(h, {.base = "100.001"}); },
     "CFDI33153", "Base"},
    {"RatedTransferWithoutItsRate", &Pairs::good,
     [](int h) {
         header(h, {"100.00", "0.00", "116.00"});
         parties(h);
         VirtualXML_AddConcepto_cfdi33(h, "84111506", "S-1", "1.00", "E48", "Servicio", "Servicio", "100.00", "100.00",
                                       "0.00");
         // The rate is left out of the line's tax alone. invoiceWithLine would have left it out of
         // the document's transfer too, so this row makes its own calls and lets ivaTotals write
         // the document's part.
         VirtualXML_AddConceptoTraslado_cfdi33(h, "100.00", "002", "Tasa", "", "16.00");
         ivaTotals(h, "16.00");
     },
     "CFDI33158", "es de tipo Tasa"},
    {"TransferAmountWithTooManyDecimals", &Pairs::good,
     [](int h) { invoiceWithLine(h, {.iva = "16.001", .total = "116.00"}); }, "CFDI33160", "El valor 16.001"},
    {"WithholdingBaseWithTooManyDecimals", &Pairs::good,
     [](int h) {
         comprobante(h, {.subTotal = "1000.00", .total = "1060.00"});
         parties(h);
         VirtualXML_AddConcepto_cfdi33(h, "80101500", "HON", "1.00", "E48", "Servicio", "Honorarios", "1000.00",
                                       "1000.00", "0.00");
         // feeWithWithholding fixes the base at 1000.00, so this row builds its own line to give
         // it three decimals. The document's taxes are not set, and the row counts on the
         // concept's decimals being reported ahead of anything about the totals.
         VirtualXML_AddConceptoRetencion_cfdi33(h, "1000.001", "001", "Tasa", "0.100000", "100.00");
     },
     "CFDI33162", "El valor 1000.001"},
    {"WithholdingAmountWithTooManyDecimals", &Pairs::good, [](int h) { feeWithWithholding(h, {.importe = "100.001"}); },
     "CFDI33168", "El valor 100.001"},
    {"WithholdingOutsideItsLimits", &Pairs::good,
     [](int h) { feeWithWithholding(h, {.importe = "101.00", .total = "1059.00"}); }, "CFDI33169", "101.00"},

    // The document's taxes against its concepts.
    {"TransferredTotalWithTooManyDecimals", &Pairs::good,
     [](int h) {
         // 24.001 has too many decimals and also differs from the sum of 24.00, so the row fixes
         // the order: the decimals are reported before the sum. The inner lambda receives its own
         // h, the same handle.
         twoLinesWithTaxes(h, "24.001", [](int h) { VirtualXML_AddTraslado_cfdi33(h, "002", "Tasa", "0.160000", "24.00"); });
     },
     "CFDI33182", "TotalImpuestosTrasladados (24.001)"},
    {"TransferredTotalIsNotTheSumOfTransfers", &Pairs::good,
     [](int h) {
         // The transfer matches the lines (16.00 + 8.00) and the declared total is one peso
         // higher, so the disagreement is between the total and the transfers.
         twoLinesWithTaxes(h, "25.00", [](int h) { VirtualXML_AddTraslado_cfdi33(h, "002", "Tasa", "0.160000", "24.00"); });
     },
     "CFDI33183", "no es igual a la suma de los traslados (24.00)"},
    {"TransfersWithoutTheirTotal", &Pairs::good,
     [](int h) {
         // The null pointer leaves the total undeclared while a transfer is still added, the
         // combination that is refused.
         twoLinesWithTaxes(h, nullptr, [](int h) { VirtualXML_AddTraslado_cfdi33(h, "002", "Tasa", "0.160000", "24.00"); });
     },
     "CFDI33190", "falta el campo TotalImpuestosTrasladados"},
    {"SameTransferTwice", &Pairs::good,
     [](int h) {
         twoLinesWithTaxes(h, "24.00", [](int h) {
             // The two entries add up to the declared 24.00, so no sum is wrong. The fault is that
             // both have the same tax, factor and rate, which must appear as a single transfer of
             // 24.00.
             VirtualXML_AddTraslado_cfdi33(h, "002", "Tasa", "0.160000", "16.00");
             VirtualXML_AddTraslado_cfdi33(h, "002", "Tasa", "0.160000", "8.00");
         });
     },
     "CFDI33192", "sólo un traslado por cada combinación"},
    {"DocumentTransferRateOutsideTheCatalogue", &Pairs::good,
     [](int h) {
         // The rate also differs from the 16 % of the lines, so a comparison with the concepts
         // would fail as well. The expected code shows that the catalogue of rates is consulted
         // first.
         twoLinesWithTaxes(h, "24.00", [](int h) { VirtualXML_AddTraslado_cfdi33(h, "002", "Tasa", "0.150000", "24.00"); });
     },
     "CFDI33193", "La TasaOCuota 0.150000 del traslado 002"},
    {"DocumentTransferWithTooManyDecimals", &Pairs::good,
     [](int h) {
         twoLinesWithTaxes(h, "24.00", [](int h) { VirtualXML_AddTraslado_cfdi33(h, "002", "Tasa", "0.160000", "24.001"); });
     },
     "CFDI33194", "Importe del traslado (24.001)"},
    {"TransferTheConceptsDoNotCarry", &Pairs::good,
     [](int h) {
         // Unlike 0.150000 in the row about the catalogue, this rate is expected to get past that
         // check. The refusal comes when the 16 % carried by the lines finds no matching transfer
         // in the document.
         twoLinesWithTaxes(h, "24.00", [](int h) { VirtualXML_AddTraslado_cfdi33(h, "002", "Tasa", "0.080000", "24.00"); });
     },
     "CFDI33195", "y el comprobante no lo registra en sus traslados"},
    {"WithholdingsWithoutTheirTotal", &Pairs::good,
     [](int h) {
         feeWithWithholding(h, {});
         // Sets the totals again without the withheld one, while the withholding that
         // feeWithWithholding added to the document remains.
         VirtualXML_SetImpuestosInfo_cfdi33(h, "160.00", nullptr);
     },
     "CFDI33184", "falta el campo TotalImpuestosRetenidos"},
    {"SameWithholdingTwice", &Pairs::good,
     [](int h) {
         feeWithWithholding(h, {});
         // The total is raised to 200.00 to match two withholdings of 100.00, which leaves the
         // repeated tax 001 as the error that the row expects.
         VirtualXML_SetImpuestosInfo_cfdi33(h, "160.00", "200.00");
         VirtualXML_AddRetencion_cfdi33(h, "001", "100.00");
     },
     "CFDI33186", "sólo una retención por cada impuesto (001)"},
    {"DocumentWithholdingWithTooManyDecimals", &Pairs::good,
     [](int h) {
         feeWithWithholding(h, {});
         VirtualXML_SetImpuestosInfo_cfdi33(h, "160.00", "100.001");
         // The helper has already added a withholding of tax 001, so this entry repeats the tax
         // besides having three decimals. The row expects the decimals to be reported before the
         // repetition.
         VirtualXML_AddRetencion_cfdi33(h, "001", "100.001");
     },
     "CFDI33188", "Importe de la retención (100.001)"},
    {"DocumentWithholdingIsNotTheSumOfConcepts", &Pairs::good,
     [](int h) {
         // The total follows the document's own figures, 1000.00 + 160.00 - 90.00 = 1070.00, so it
         // adds up. What disagrees is the 90.00 withheld by the document against the 100.00
         // withheld by its concept.
         comprobante(h, {.subTotal = "1000.00", .total = "1070.00"});
         parties(h);
         VirtualXML_AddConcepto_cfdi33(h, "80101500", "HON", "1.00", "E48", "Servicio", "Honorarios", "1000.00",
                                       "1000.00", "0.00");
         VirtualXML_AddConceptoTraslado_cfdi33(h, "1000.00", "002", "Tasa", "0.160000", "160.00");
         VirtualXML_AddConceptoRetencion_cfdi33(h, "1000.00", "001", "Tasa", "0.100000", "100.00");
         VirtualXML_SetImpuestosInfo_cfdi33(h, "160.00", "90.00");
         VirtualXML_AddTraslado_cfdi33(h, "002", "Tasa", "0.160000", "160.00");
         VirtualXML_AddRetencion_cfdi33(h, "001", "90.00");
     },
     "CFDI33189", "El Importe de la retención 001 (90.00) no es igual a la suma de los conceptos (100.00)"},
    {"WithheldTotalWithTooManyDecimals", &Pairs::good,
     [](int h) {
         feeWithWithholding(h, {});
         // Changes the declared total alone; the withholding itself keeps its 100.00. The row
         // expects the decimals of the total to be reported ahead of its difference from the sum.
         VirtualXML_SetImpuestosInfo_cfdi33(h, "160.00", "100.001");
     },
     "CFDI33180", "TotalImpuestosRetenidos (100.001)"},

    // Payment receipts.
    {"PaymentReceiptWithAmounts",
     &Pairs::good,
     [](int h) {
         payment(h, {});
         // Replaces the header of a valid receipt with one whose subtotal is 100 while the total
         // remains 0. The payment and its document are untouched.
         VirtualXML_SetComprobanteInfo_cfdi33(h, "", "", now().constData(), "", "", "100", "", "XXX", "", "0", "P", "",
                                              "06300", "");
     },
     "CRP102", "SubTotal debe ser cero"},
    {"PaymentOfZero", &Pairs::good, [](int h) { payment(h, {.monto = "0.00", .pagado = "0.00", .saldoInsoluto = "100.00"}); },
     "CRP207", "Monto del pago 1 (0.00) debe ser mayor que cero"},
    {"OverPayment", &Pairs::good,
     [](int h) { payment(h, {.monto = "400.00", .saldoAnterior = "300.00", .pagado = "400.00", .saldoInsoluto = "0.00"}); },
     "CRP226", "es mayor que el saldo anterior ImpSaldoAnt (300.00)"},
    {"BalanceThatDoesNotAddUp", &Pairs::good,
     [](int h) { payment(h, {.monto = "40.00", .pagado = "40.00", .saldoInsoluto = "50.00"}); }, "CRP226",
     "debe ser ImpSaldoAnt menos ImpPagado (100.00 - 40.00 = 60.00)"},
    {"PaidDocumentsAboveTheAmount", &Pairs::good, [](int h) { payment(h, {.monto = "90.00"}); }, "CRP206",
     "es mayor que su Monto (90.00)"},
    {"PaymentFormToBeDefined", &Pairs::good, [](int h) { payment(h, {.forma = "99"}); }, "CRP201", "no puede ser 99"},
    {"DollarPaymentWithoutExchangeRate", &Pairs::good,
     [](int h) { payment(h, {.moneda = "USD", .monedaDR = "USD"}); }, "CRP203", "debe registrar TipoCambioP"},
    {"DocumentInAnotherCurrencyWithoutRate", &Pairs::good, [](int h) { payment(h, {.monedaDR = "USD"}); }, "CRP218",
     "debe registrar TipoCambioDR"},
    {"CashPaymentWithBeneficiaryAccount", &Pairs::good,
     [](int h) { payment(h, {.forma = "01", .ctaBeneficiario = "012180001234567891"}); }, "CRP215",
     "CtaBeneficiario no se debe registrar con la forma de pago 01"},
    {"CashPaymentWithOrderingAccount", &Pairs::good,
     [](int h) { payment(h, {.forma = "01", .ctaOrdenante = "012180001234567891"}); }, "CRP212",
     "CtaOrdenante no se debe registrar"},
    {"TransferFromAnAccountOfTwelveDigits", &Pairs::good, [](int h) { payment(h, {.ctaOrdenante = "123456789012"}); },
     "CRP213", "10, 16 o 18 dígitos"},
    {"CashPaymentWithAForeignBankName", &Pairs::good,
     [](int h) { payment(h, {.forma = "01", .bancoExtranjero = "BANK OF TESTS"}); }, "NOMBANCOORDEXT",
     "NomBancoOrdExt no se debe registrar con la forma de pago 01"},
    {"ForeignOrderingBankWithoutName", &Pairs::good, [](int h) { payment(h, {.rfcOrdenante = "XEXX010101000"}); },
     "CRP211", "debe registrar NomBancoOrdExt"},
    {"SpeiValuesWithoutChainType", &Pairs::good,
     [](int h) { payment(h, {.certPago = "QUJDRA==", .cadPago = "||cadena||", .selloPago = "QUJDRA=="}); }, "CRP228",
     "CertPago solo se registra con TipoCadPago"},
    {"ChainTypeWithACheque", &Pairs::good,
     [](int h) {
         // All the values that accompany a chain type are given, so none can be reported as
         // absent. The objection is to the payment form 02, because a chain type goes with form
         // 03.
         payment(h, {.forma = "02", .tipoCadPago = "01", .certPago = "QUJDRA==", .cadPago = "||c||", .selloPago = "QUJDRA=="});
     },
     "CRP216", "solo se registra con la forma de pago 03"},
    {"SpeiCertificateWithOtherSigns", &Pairs::good,
     [](int h) {
         // The blank and the degree sign do not belong to the base 64 alphabet. The seal keeps an
         // acceptable form, so the explanation has to name CertPago and not SelloPago.
         payment(h, {.tipoCadPago = "01", .certPago = "N° 123", .cadPago = "||c||", .selloPago = "QUJDRA=="});
     },
     "BASE64", "El CertPago del pago 1 no es texto en base 64"},
    {"SpeiSealWithOtherSigns", &Pairs::good,
     [](int h) {
         // The mirror of the row above, with the certificate acceptable and the seal broken by a
         // bar. The bar is also the separator refused in other texts, yet here the answer must be
         // about base 64.
         payment(h, {.tipoCadPago = "01", .certPago = "QUJDRA==", .cadPago = "||c||", .selloPago = "QUJD|RA=="});
     },
     "BASE64", "El SelloPago del pago 1 no es texto en base 64"},
    {"ChainTypeWithoutItsSeal", &Pairs::good,
     [](int h) { payment(h, {.tipoCadPago = "01", .certPago = "QUJDRA==", .cadPago = "||c||"}); }, "CRP231",
     "falta SelloPago"},
    {"PaymentReceiptInPesos", &Pairs::good,
     [](int h) {
         payment(h, {});
         // Repeats the receipt's header with MXN in place of XXX and leaves the zeros as "0", so
         // the currency is the one value out of rule.
         VirtualXML_SetComprobanteInfo_cfdi33(h, "P", "7", now().constData(), "", "", "0", "", "MXN", "", "0", "P", "",
                                              "06300", "");
     },
     "CRP103", "XXX"},
    {"PaymentReceiptWithAPaymentForm", &Pairs::good,
     [](int h) {
         payment(h, {});
         VirtualXML_SetComprobanteInfo_cfdi33(h, "P", "7", now().constData(), "03", "", "0", "", "XXX", "", "0", "P", "",
                                              "06300", "");
     },
     "CRP104", "FormaPago no se debe registrar"},
    {"PaymentReceiptWithAPaymentMethod", &Pairs::good,
     [](int h) {
         payment(h, {});
         VirtualXML_SetComprobanteInfo_cfdi33(h, "P", "7", now().constData(), "", "", "0", "", "XXX", "", "0", "P", "PPD",
                                              "06300", "");
     },
     "CRP105", "MetodoPago no se debe registrar"},
    {"PaymentReceiptForAnotherUse", &Pairs::good,
     [](int h) {
         payment(h, {});
         // Setting the receiver again changes the use from P01 to G03, a use that ordinary
         // invoices here carry but a payment receipt may not.
         VirtualXML_SetReceptorInfo_cfdi33(h, "XAXX010101000", "CLIENTE", "", "", "G03");
     },
     "CRP110", "P01"},
    {"PaymentReceiptWithTwoConcepts", &Pairs::good,
     [](int h) {
         payment(h, {});
         // Adds a second concept identical in form to the valid one, so the count is what gets
         // refused and not the content.
         VirtualXML_AddConcepto_cfdi33(h, "84111506", "", "1", "ACT", "", "Pago", "0", "0", "");
     },
     "CRP111", "un solo concepto"},
    {"PaymentInNoCurrency", &Pairs::good, [](int h) { payment(h, {.moneda = "XXX", .monedaDR = "XXX"}); }, "CRP202",
     "no puede ser XXX"},
    {"PesoPaymentWithExchangeRate", &Pairs::good, [](int h) { payment(h, {.tipoCambio = "1"}); }, "CRP204",
     "no debe registrar TipoCambioP"},
    {"PaymentAmountWithTooManyDecimals", &Pairs::good,
     [](int h) { payment(h, {.monto = "100.001", .saldoAnterior = "100.001", .pagado = "100.001"}); }, "CRP208", "El valor 100.001 del campo Monto del pago 1"},
    {"PaidDocumentInNoCurrency", &Pairs::good, [](int h) { payment(h, {.monedaDR = "XXX"}); }, "CRP217",
     "no puede ser XXX"},
    {"PaidDocumentInThePaymentsCurrencyWithRate", &Pairs::good, [](int h) { payment(h, {.tipoCambioDR = "1"}); },
     "CRP219", "es en la moneda del pago: no debe registrar TipoCambioDR"},
    {"PesoDocumentPaidInDollarsAtAnotherRate", &Pairs::good,
     [](int h) {
         // 5.00 dollars at 20.000000 cover the 100.00 pesos applied, so the amounts agree. The
         // document is in pesos and the payment is not, a case in which the document's rate must
         // be the text "1"; repeating the payment's rate there is the error.
         payment(h, {.moneda = "USD", .tipoCambio = "20.000000", .monto = "5.00", .tipoCambioDR = "20.000000"});
     },
     "CRP220", "TipoCambioDR debe ser \"1\""},
    {"PreviousBalanceWithTooManyDecimals", &Pairs::good,
     [](int h) { payment(h, {.saldoAnterior = "100.001", .saldoInsoluto = "0.001"}); }, "CRP222",
     "El valor 100.001 del campo ImpSaldoAnt"},
    {"InstalmentWithoutItsNumber", &Pairs::good, [](int h) { payment(h, {.numParcialidad = ""}); }, "CRP233",
     "debe registrar NumParcialidad"},
    {"PaidDocumentWithoutPreviousBalance", &Pairs::good,
     [](int h) { payment(h, {.saldoAnterior = "0.00", .saldoInsoluto = "0.00"}); }, "CRP221", "debe ser mayor que cero"},
    {"BeneficiaryAccountOfTwelveDigits", &Pairs::good, [](int h) { payment(h, {.ctaBeneficiario = "123456789012"}); },
     "CRP239", "123456789012"},
    {"CashPaymentWithOrderingBankRfc", &Pairs::good,
     [](int h) { payment(h, {.forma = "01", .rfcOrdenante = "AAA010101AAA"}); }, "CRP238",
     "RfcEmisorCtaOrd no se debe registrar"},
    // The zeros of a payment receipt are the text "0".
    {"PaymentReceiptSubTotalWithDecimals", &Pairs::good, [](int h) { payment(h, {.subTotal = "0.00"}); }, "CRP102",
     "SubTotal debe ser cero \"0\""},
    {"PaymentReceiptTotalOfSixDecimals", &Pairs::good, [](int h) { payment(h, {.total = "0.000000"}); }, "CRP109",
     "Total debe ser cero \"0\""},
    {"PaymentReceiptTotalOfThreeZeros", &Pairs::good, [](int h) { payment(h, {.total = "000"}); }, "CRP109",
     "Total debe ser cero"},
    {"PaymentConceptPriceWithDecimals", &Pairs::good, [](int h) { payment(h, {.valorUnitario = "0.00"}); }, "CRP119",
     "ValorUnitario del concepto debe ser cero"},
    {"PaymentConceptAmountWithDecimals", &Pairs::good, [](int h) { payment(h, {.importe = "0.00"}); }, "CRP120",
     "Importe del concepto debe ser cero"},
    {"AmountFarAboveThePaidDocuments", &Pairs::good, [](int h) { payment(h, {.monto = "1000.00"}); }, "CRP206",
     "El Monto del pago 1 (1000.00) es mayor que la suma de ImpPagado de sus documentos (a lo más 100.00 MXN)"},
    {"DollarAmountAboveThePesoDocumentsAtTheirRate", &Pairs::good,
     [](int h) {
         // The 5.00 euros applied at 0.90 come to about 5.56 dollars. Taking each value at the
         // edge of its rounding gives 5.005 / 0.895 = 5.592, which agrees with the ceiling of 5.59
         // in the explanation, so a payment of 6.00 is too much. The balance is kept right: 100.00
         // - 5.00 = 95.00.
         payment(h, {.moneda = "USD", .tipoCambio = "20.00", .monto = "6.00", .monedaDR = "EUR",
                     .tipoCambioDR = "0.90", .pagado = "5.00", .saldoInsoluto = "95.00"});
     },
     "CRP206", "(a lo más 5.59 USD)"},
    {"PaymentExchangeRateOfOneMillionth", &Pairs::good,
     [](int h) { payment(h, {.moneda = "USD", .tipoCambio = "0.000001", .monedaDR = "USD"}); }, "TIPOCAMBIO",
     "TipoCambioP del pago 1 (0.000001) debe ser mayor que 0.000001"},
    {"PesoDocumentPaidInDollarsAtARateOfOnePointZero", &Pairs::good,
     [](int h) { payment(h, {.moneda = "USD", .tipoCambio = "20.00", .monto = "100.00", .tipoCambioDR = "1.0"}); },
     "CRP220", "TipoCambioDR debe ser \"1\" (se registró \"1.0\")"},
    {"PaymentReceiptRelatedAsACreditNote", &Pairs::good,
     [](int h) {
         payment(h, {});
         // The relation is complete, with a type and a well-formed UUID, so the refusal is about
         // this type on a document of kind P.
         VirtualXML_SetCfdiRelacionados_cfdi33(h, "01");
         VirtualXML_AddCfdiRelacionado_cfdi33(h, "5FB2822E-396D-4725-8521-CDC4BDD20CCF");
     },
     "RELACION", "TipoRelacion de los CFDI relacionados (01) no se admite en un comprobante de tipo P"},
    {"PaymentInACurrencyOutsideTheCatalogue", &Pairs::good,
     [](int h) { payment(h, {.moneda = "MXP", .tipoCambio = "1", .monedaDR = "MXP"}); }, "MONEDA",
     "MonedaP del pago 1 (MXP) no está en el catálogo de monedas"},
    {"PaidDocumentInACurrencyOutsideTheCatalogue", &Pairs::good,
     [](int h) { payment(h, {.monedaDR = "XYZ", .tipoCambioDR = "1"}); }, "MONEDA",
     "MonedaDR del documento 5FB2822E-396D-4725-8521-CDC4BDD20CCF del pago 1 (XYZ) no está en el catálogo"},

    // Kinds, confirmations and catalogues the schema folder cannot judge.
    {"PayrollWithTaxes", &Pairs::good, [](int h) { simpleInvoiceAs(h, "99", "MXN", "1", "N", ""); }, "NOMINA", "este motor no genera el complemento de nómina"},
    {"CompanyIssuerUnderTheRegimeOfGoodsSales", &Pairs::good,
     [](int h) {
         simpleInvoice(h);
         // The same check as with regime 612, tried with another code that the row expects to be
         // refused for a company.
         VirtualXML_SetEmisorInfo_cfdi33(h, "EKU9003173C9", "ESCUELA KEMPER URGATE SA DE CV", "607");
     },
     "CFDI33131", "RegimenFiscal (607) no corresponde al tipo de persona del emisor"},
    {"ConfirmationOfAnInvoiceInPesos", &Pairs::good, [](int h) { simpleInvoiceAs(h, "03", "MXN", "1", "I", "ABCDE"); },
     "CFDI33126", "Confirmacion (ABCDE) no debe registrarse"},
    {"ConfirmationNoProviderIssued", &Pairs::good, [](int h) { simpleInvoiceAs(h, "03", "USD", "17.50", "I", "Ab123"); },
     "CFDI33127", "Confirmacion (Ab123) no es una clave de confirmación emitida por el proveedor"},
    {"CurrencyOutsideTheCatalogue", &Pairs::good, [](int h) { simpleInvoiceAs(h, "03", "MXP", "1", "I", ""); },
     "CFDI33112", "Moneda (MXP) no está en el catálogo de monedas c_Moneda"},
    {"ForeignReceiverOfNoCountry", &Pairs::good, [](int h) { invoiceFor(h, "XEXX010101000", "XYZ", "123456789"); },
     "CFDI33133", "ResidenciaFiscal (XYZ) no está en el catálogo de países c_Pais"},
    {"LineDiscountsWithoutTheDocumentsDiscount", &Pairs::good,
     [](int h) {
         // The line is right by itself: 100.00 - 10.00 = 90.00 of base, 14.40 of IVA and 104.40 in
         // total. This call also declares the discount in the document, so the header has to be
         // replaced afterwards to remove it.
         invoiceWithLine(h, {.descuento = "10.00", .base = "90.00", .iva = "14.40", .total = "104.40"});
         comprobante(h, {.descuento = "", .total = "104.40"});
     },
     "DESCUENTO", "Hay conceptos con descuento y el comprobante no registra el campo Descuento (la suma es 10.00)"},
    {"DocumentDiscountOtherThanTheLines", &Pairs::good,
     [](int h) {
         invoiceWithLine(h, {.descuento = "10.00", .base = "90.00", .iva = "14.40", .total = "104.40"});
         // The total is moved to 109.40 because 100.00 - 5.00 + 14.40 gives that. The header is
         // then consistent, and what is left is its 5.00 against the 10.00 of the line.
         comprobante(h, {.descuento = "5.00", .total = "109.40"});
     },
     "DESCUENTO", "El Descuento del comprobante (5.00) no es igual a la suma de los descuentos de los conceptos"},
};

// Adds nothing to the GoogleTest base; it exists to carry the type of the parameter and the name
// of the suite.
class EngineBadInput : public ::testing::TestWithParam<BadCase> {};

// Runs one row from start to end: it picks the pair, fills and processes the document, and then
// checks the status, the explanation, the files, the log and the values on the handle. The checks
// after process() are EXPECT, so one failure still shows the others and the handle is still
// released.
TEST_P(EngineBadInput, RefusedWithCodeExplanationAndLogButNoXml)
{
    const BadCase& c = GetParam();
    auto& env = EngineEnvironment::get();
    // Written again for each row because a test further down replaces the settings file, and tests
    // may be filtered or run in another order.
    env.writeSettings();
    // The parentheses belong to the syntax of pointers to members. The first test to get here pays
    // for the creation of all the pairs.
    const CertificateFiles& pair = pairs().*(c.pair);
    // An empty path means the pair was never made. Stopping here avoids taking a failure of the
    // preparation for a refusal by the engine, and no handle exists yet that would need releasing.
    ASSERT_FALSE(pair.cerPath.isEmpty());
    // A new folder for each row, removed when the test ends, so a file left by another row cannot
    // affect the checks on the XML and the image.
    QTemporaryDir dir;
    const Outcome o = process(dir.path(), QStringLiteral("doc"), c.fill, pair, QString::fromLatin1(c.account));

    EXPECT_EQ(o.status, QStringLiteral("VIRTUALXML_ERROR ") + QString::fromLatin1(c.expectedCode))
        << o.error.toStdString();
    // The code has to open the explanation as well as close the status, so a reader of either one
    // gets the same code.
    EXPECT_TRUE(o.error.startsWith(QString::fromLatin1(c.expectedCode) + QStringLiteral(": ")))
        << o.error.toStdString();
    // The fragments contain accents and signs such as ×, so they are decoded as UTF-8; Latin-1,
    // which is enough for the codes, would garble them and the search would fail.
    EXPECT_TRUE(o.error.contains(QString::fromUtf8(c.fragment))) << o.error.toStdString();
    EXPECT_FALSE(QFile::exists(o.xmlPath));
    EXPECT_FALSE(QFile::exists(o.xmlPath + QStringLiteral(".png")));
    const QByteArray log = readAll(o.logPath);
    // The log must hold the entire explanation and not just its code. The log is printed when the
    // check fails.
    EXPECT_TRUE(log.contains(o.error.toUtf8())) << log.constData();
    // Neither the key's password nor, below, the account's may reach the log, not even when the
    // password is the cause of the failure. A pair with an empty password could not be used here,
    // because any text contains the empty one.
    EXPECT_FALSE(log.contains(pair.password.toUtf8()));
    EXPECT_FALSE(log.contains(kTestPassword.toUtf8()));
    // Nothing of the stamp is handed out after a failure.
    for (int number : {3, 4, 5, 6, 7, 8, 9, 10, 14, 18, 20})
        EXPECT_TRUE(value(o.handle, number).isEmpty()) << number;
    // Comes after the loop because value() still needs the handle.
    VirtualXML_Free(o.handle);
}

// Turns each row into a test of its own, named after the row, so that a single case can be run or
// reported by name.
INSTANTIATE_TEST_SUITE_P(Table, EngineBadInput, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The invoice, certificate and key are the valid ones and the user exists, so the wrong account
// password is the reason for the refusal, with the code CUENTA.
TEST(EngineAccount, TestUserWithAnotherPasswordIsRefused)
{
    auto& env = EngineEnvironment::get();
    env.writeSettings();
    QTemporaryDir dir;
    const Outcome o = process(dir.path(), QStringLiteral("doc"), simpleInvoice, env.issuer(), kTestUser,
                              QStringLiteral("adivinanza"));
    EXPECT_EQ(o.status, QStringLiteral("VIRTUALXML_ERROR CUENTA"));
    EXPECT_FALSE(QFile::exists(o.xmlPath));
    // The rejected password must stay out of the log too, since a mistyped one may be close to the
    // real one.
    EXPECT_FALSE(readAll(o.logPath).contains("adivinanza"));
    VirtualXML_Free(o.handle);
}

// Processes a valid invoice with settings that define the test account and nothing else, and
// expects the code PAC and no XML.
TEST(EngineAccount, ProviderWithoutItsSettingsIsRefused)
{
    auto& env = EngineEnvironment::get();
    // Overwrites the settings file shared through the environment, so whatever writeSettings() had
    // put there is gone until it is called again.
    writeAll(env.settingsPath(), "stamp_test_user = PRUEBAS\nstamp_test_password = Timbre$Prueba\n");
    QTemporaryDir dir;
    const Outcome o = process(dir.path(), QStringLiteral("doc"), simpleInvoice, env.issuer());
    EXPECT_EQ(o.status, QStringLiteral("VIRTUALXML_ERROR PAC"));
    EXPECT_FALSE(QFile::exists(o.xmlPath));
    VirtualXML_Free(o.handle);
    // Puts the usual settings back for tests that follow. It is reached even when a check above
    // fails, because EXPECT does not leave the function; an ASSERT added before it could skip the
    // restoration.
    env.writeSettings();
}

}  // namespace
