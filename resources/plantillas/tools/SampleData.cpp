/*
 * Fills a report manager with invented data so that a template can be laid out without any company
 * database. Load is the way in: it loads the template, sets the values shared by the reports and
 * picks a loader from the file name. The document loaders combine the helpers for issuer,
 * receiver, stamp and totals with a set of rows, and register the function that answers for the
 * stamped XML; the list loader supplies rows and, for some lists, a title or period. Values given
 * to ReportFunctions are not tied to one manager, so each load sets those it needs again.
 */
#include "SampleData.h"

#include "platform/report/ReportFunctions.h"
#include "platform/report/frReportManager.h"

#include <QCryptographicHash>
#include <QDate>
#include <QHash>

namespace SampleData {

namespace {

// Ties a document code to its template. A new kind needs more than an entry here, because Load
// chooses the data from the file name and would have to know the new one as well.
struct DocumentKind { const char* code; const char* file; const char* type; };
constexpr DocumentKind kDocuments[] = {
    {"FAC", "Factura.fr3", "INGRESO"},      {"NCD", "NotaCredito.fr3", "EGRESO"},
    {"NCG", "NotaCargo.fr3", "INGRESO"},    {"RHO", "Honorarios.fr3", "INGRESO"},
    {"RAR", "Arrendamiento.fr3", "INGRESO"}, {"PAG", "Pago.fr3", "PAGO"},
};

// Shared by the UUID variable and the chain text of the stamp, so the two agree on the page.
const char* kUuid = "5E2D6AFF-2DD7-43D1-83D3-14C1ACA396D9";

// A made-up seal: base64 text of the length of a real one (344 characters).
QString Seal(const QByteArray& seed)
{
    QByteArray bytes;
    // Each SHA-256 hash adds 32 bytes, so eight turns reach 256 and base64 makes 344 characters of
    // them. The text depends on the seed alone: calling Seal twice with "emisor" gives the same
    // seal.
    for (int i = 0; bytes.size() < 256; ++i)
        bytes += QCryptographicHash::hash(seed + QByteArray::number(i), QCryptographicHash::Sha256);
    return QString::fromLatin1(bytes.left(256).toBase64());
}

// The stamped XML's attributes that the document templates read through LEEXML.
void RegisterXmlReader(const QString& serie, const QString& folio, const QString& moneda)
{
    // Keys are the element path and the attribute name joined by a slash, the same form the
    // function below builds from its two arguments.
    const QHash<QString, QString> attributes = {
        {"cfdi:Comprobante/Fecha", "2026-12-21T10:12:05"}, {"cfdi:Comprobante/Serie", serie},
        {"cfdi:Comprobante/Folio", folio},        {"cfdi:Comprobante/Moneda", moneda},
        {"cfdi:Comprobante/LugarExpedicion", "37000"}, {"cfdi:Comprobante/TipoCambio", "1"},
    };
    // The map is captured by value because the registered function is called later, during layout,
    // when this local variable is gone.
    ReportFunctions::Register("LEEXML", [attributes](const QVariantList& args) -> QVariant {
        // An unknown attribute or a missing argument gives a single space instead of an error:
        // args.value returns an empty variant past the end of the list, and the joined key is then
        // not found.
        return attributes.value(args.value(0).toString() + '/' + args.value(1).toString(), " ");
    });
}

// The values are the same for each document kind. The variable names are passed exactly as
// written, dots and spaces included, so a template has to use the same spelling.
void AddIssuer(frReportManager& fr)
{
    const QList<QPair<const char*, const char*>> issuer = {
        {"E. RFC", "EKU9003173C9"}, {"E. Nombre", "ESCUELA KEMPER URGATE SA DE CV"},
        {"E. Calle", "Av. Francisco I. Madero"}, {"E. NoExt.", "1520"}, {"E. NoInt.", "Int. 4"},
        {"E. Colonia", "Centro"}, {"E. Localidad", "León de los Aldama"}, {"E. Mcpio.", "León"},
        {"E. Estado", "Guanajuato"}, {"E. Pais", "México"}, {"E. CP", "37000"}, {"Lugar de exp.", "37000"},
        {"Regimen Fiscal", "601 General de Ley Personas Morales"},
    };
    for (const auto& [name, value] : issuer)
        fr.AddVariable("Emisor", name, QString::fromUtf8(value));
}

// The customer key is optional, and both callers here ask for it. LoadPayment does not use this
// helper; it sets just the tax number and the name itself.
void AddReceiver(frReportManager& fr, bool withClave)
{
    const QList<QPair<const char*, const char*>> receiver = {
        {"R. RFC", "DPA120315KJ8"}, {"R. Nombre", "DISTRIBUIDORA PEÑASCO Y ASOCIADOS, S.A. DE C.V."},
        {"R. Calle", "Blvd. Adolfo López Mateos"}, {"R. NoExt.", "2771"}, {"R. NoInt.", ""},
        {"R. Colonia", "Jardines del Moral"}, {"R. Localidad", "León"}, {"R. Mcpio.", "León"},
        {"R. Estado", "Guanajuato"}, {"R. Pais", "México"}, {"R. CP", "37160"},
    };
    for (const auto& [name, value] : receiver)
        fr.AddVariable("Receptor", name, QString::fromUtf8(value));
    if (withClave)
        fr.AddVariable("Receptor", "R. Clave", "C-0042");
}

// Adds what a stamped document shows: certificates, seals, chain and UUID. With paymentTerms false
// the payment form, method, use and relation are left out, and the caller supplies those it wants,
// as LoadPayment does with "Uso CFDI".
void AddStamp(frReportManager& fr, const QString& type, bool paymentTerms)
{
    fr.AddVariable("SAT", "Certificado", "30001000000400002434");
    fr.AddVariable("SAT", "Certifiacado del SAT", "30001000000400002495");
    fr.AddVariable("SAT", "Sello Digital", Seal("emisor"));
    fr.AddVariable("SAT", "Sello SAT", Seal("sat"));
    // The chain repeats the UUID, the moment of stamping, the issuer's seal and the certificate
    // number set around it, so a change to one of these values has to be made here too.
    fr.AddVariable("SAT", "Cadena Complemento SAT",
                   QString("||1.1|%1|2026-12-21T10:15:32|SPR190613I52|%2|30001000000400002495||").arg(kUuid, Seal("emisor")));
    fr.AddVariable("SAT", "UUID", kUuid);
    fr.AddVariable("SAT", "Fecha Timbrado", "2026-12-21T10:15:32");
    if (paymentTerms) {
        fr.AddVariable("SAT", "Forma de Pago", "03 Transferencia electrónica de fondos");
        fr.AddVariable("SAT", "Metodo de Pago", "PUE Pago en una sola exhibición");
        fr.AddVariable("SAT", "Uso CFDI", "G03 Gastos en general");
        // Relations start out empty so that the variables exist on documents without one.
        // LoadInvoice sets them again for a credit note.
        fr.AddVariable("SAT", "Tipo Relacion", "");
        fr.AddVariable("SAT", "UUID Relacionado", "");
    }
    fr.AddVariable("SAT", "RFC PAC", "SPR190613I52");
    fr.AddVariable("SAT", "T. Comprobante", type);
}

// Filled by position, so the order of the fields matters. The first five are amounts in pesos and
// the three rates are percentages, 16 and not 0.16. feeSubtotal selects the other way of forming
// the subtotal.
struct Totals { double suma, descuento, iva, ivaRet, isrRet, ivaRate, ivaRetRate, isrRetRate; bool feeSubtotal; };

void AddTotals(frReportManager& fr, const Totals& t)
{
    // Fee receipts show the subtotal with the tax already added and before the withholdings: 12000
    // + 1920 = 13920. Other documents show the sum less the discount: 49940.60 - 499.41 =
    // 49441.19.
    const double subtotal = t.feeSubtotal ? t.suma + t.iva : t.suma - t.descuento;
    // The total does not depend on the kind of subtotal. For the default fee receipt it is 12000 +
    // 1920 - 1280 - 1200 = 11440.
    const double total = t.suma - t.descuento + t.iva - t.ivaRet - t.isrRet;
    // Taxes that the samples lack are still given as 0, so the variables exist for a template that
    // refers to them.
    const QList<QPair<const char*, QVariant>> totals = {
        {"Suma", t.suma}, {"Descuento", t.descuento}, {"Subtotal", subtotal}, {"Total", total},
        {"Imp IVA Tra", t.iva}, {"Tas IVA Tra", t.ivaRate}, {"Imp IEPS Tra", 0}, {"Tas IEPS Tra", 0},
        {"Imp Local Tra", 0}, {"Tas Local Tra", 0}, {"Imp Local Ret", 0}, {"Tas Local Ret", 0},
        {"Imp IVA Ret", t.ivaRet}, {"Tas IVA Ret", t.ivaRetRate}, {"Imp ISR Ret", t.isrRet}, {"Tas ISR Ret", t.isrRetRate},
    };
    for (const auto& [name, value] : totals)
        fr.AddVariable("Totales e Impuestos", name, value);
}

// Repeats four base articles until count rows are made; a count of 0 or less gives the four once.
// With 20 lines each article appears five times.
QList<QVariantList> InvoiceLines(int count, bool customs)
{
    // The four amounts add up to 49940.60, the "Suma" that LoadInvoice passes to AddTotals.
    // Changing a price or a quantity here means changing the totals and the amount in words there.
    const QList<QVariantList> base = {
        {"A-1001", "Laptop empresarial 14\" con procesador de 8 núcleos, 16 GB de RAM y disco de estado sólido de 512 GB",
         "Pieza", 2, 18450.0, 36900.0, "43211503 Computadores notebook", "H87 Pieza"},
        {"A-2040", "Monitor LED de 27\"", "Pieza", 2, 4890.5, 9781.0, "43211902 Monitores", "H87 Pieza"},
        {"S-0300", "Instalación y configuración de equipo en sitio", "Servicio", 1, 2500.0, 2500.0,
         "81111812 Servicios de soporte técnico", "E48 Unidad de servicio"},
        {"A-0077", "Cable HDMI 2.1 de 2 metros", "Pieza", 4, 189.9, 759.6, "26121609 Cables de red", "H87 Pieza"},
    };
    QList<QVariantList> lines;
    for (int i = 0; i < (count > 0 ? count : base.size()); ++i) {
        QVariantList row = base[i % base.size()];
        // The customs number goes last, where LoadInvoice appends its field name. It is filled on
        // even rows and empty on odd ones, so both appearances can be seen.
        if (customs)
            row << (i % 2 == 0 ? QVariant("21  47  3807  8003832") : QVariant(""));
        lines << row;
    }
    return lines;
}

// Serves invoices, credit notes and debit notes, which share the same rows and totals and differ
// in type, series and relation.
void LoadInvoice(frReportManager& fr, const QString& code, int lineCount)
{
    // Asks the manager for the name of the loaded template, so the template must be loaded before
    // this call, as Load does. The answer sets both the field list and the width of the rows,
    // which have to match.
    const bool customs = fr.FileName().contains("Pedimento");
    QString fields = "Clave;Descripción;Unidad;Cantidad;Valor Unitario;Importe;CvePrdSer;CveUni";
    if (customs)
        fields += ";Numero Pedimento";
    fr.SetUserDataSet(frUserDataSet::FromRows("Conceptos", fields, InvoiceLines(lineCount, customs)));
    const QString type = code == "NCD" ? "EGRESO" : "INGRESO";
    // The series is passed on to RegisterXmlReader as well, so an invoice shows A-123 both in the
    // variable and in what LEEXML returns.
    const QString series = code == "FAC" ? "A" : code == "NCD" ? "NC" : "ND";
    fr.AddVariable("SAT", "Serie-Folio", series + "-123");
    fr.AddVariable("SAT", "Moneda", "MXN");
    fr.AddVariable("SAT", "T.C.", 1);
    AddStamp(fr, type, true);
    // Must follow AddStamp, which sets both of these variables to empty text; in the reverse order
    // the blanks would be the last values given.
    if (code == "NCD") {
        fr.AddVariable("SAT", "Tipo Relacion", QString::fromUtf8("01 Nota de crédito de los documentos relacionados"));
        fr.AddVariable("SAT", "UUID Relacionado", "9F1C2B7E-11AA-4C3D-9E8F-0A1B2C3D4E5F");
    }
    // The figures belong to the four default rows: a discount of 1 %, 499.41, then 16 % of
    // 49441.19, which is 7910.59, and a total of 57351.78, the amount written out in words below.
    // They stay the same for other line counts.
    AddTotals(fr, {49940.6, 499.41, 7910.59, 0, 0, 16, 0, 0, false});
    fr.AddVariable("Totales e Impuestos", "Importe Letra",
                   "(CINCUENTA Y SIETE MIL TRESCIENTOS CINCUENTA Y UN PESOS 78/100 M.N.)");
    AddIssuer(fr);
    AddReceiver(fr, true);
    fr.AddVariable("Textos", "Comentarios", "Entrega en almacén central. Garantía de 12 meses en equipo de cómputo.");
    fr.AddVariable("Textos", "Documento Previo", "Documento SIN validez");
    RegisterXmlReader(series, "123", "MXN");
}

// Covers lease and fee receipts. Leases carry one more column, the property tax account in third
// place, so the field list and the rows switch on the same flag.
void LoadReceipt(frReportManager& fr, bool lease, int lineCount)
{
    QList<QVariantList> lines;
    // Without a count a lease has two rows and a fee receipt one. The amounts in words further
    // down are written for these defaults.
    const int count = lineCount > 0 ? lineCount : (lease ? 2 : 1);
    for (int i = 0; i < count; ++i) {
        if (lease)
            lines << QVariantList{"L-01", QString("Renta del local comercial %1, mes de diciembre de 2026").arg(i + 1),
                                  QString("0104-%1-778").arg(310 + i), "Servicio", 1, 15000.0, 15000.0,
                                  "80131502 Arrendamiento de locales comerciales", "E48 Unidad de servicio"};
        else
            lines << QVariantList{"H-01", "Honorarios por asesoría contable y fiscal, diciembre de 2026", "Servicio", 1,
                                  12000.0, 12000.0, "84111500 Servicios contables", "E48 Unidad de servicio"};
    }
    fr.SetUserDataSet(frUserDataSet::FromRows(
        "Conceptos",
        lease ? "Clave;Descripción;Cta.Predial;Unidad;Cantidad;Valor Unitario;Importe;CvePrdSer;CveUni"
              : "Clave;Descripción;Unidad;Cantidad;Valor Unitario;Importe;CvePrdSer;CveUni",
        lines));
    // Unlike the invoice totals, these grow with the rows: two leases of 15000 make 30000.
    const double base = (lease ? 15000.0 : 12000.0) * count;
    AddStamp(fr, "INGRESO", true);
    AddIssuer(fr);
    AddReceiver(fr, true);
    // IVA is 16 % of the base, the IVA withheld two thirds of that, which is 10.6667 % of the
    // base, and the ISR withheld 10 %. For the default lease: 30000 + 4800 - 3200 - 3000 = 28600.
    // The last value turns on the fee form of the subtotal for receipts that are not leases.
    AddTotals(fr, {base, 0, base * 0.16, base * 0.16 * 2 / 3, base * 0.10, 16, 10.6667, 10, !lease});
    fr.AddVariable("Totales e Impuestos", "Importe Letra",
                   lease ? "(VEINTIOCHO MIL SEISCIENTOS PESOS 00/100 M.N.)"
                         : "(ONCE MIL CUATROCIENTOS CUARENTA PESOS 00/100 M.N.)");
    fr.AddVariable("Textos", "Comentarios", "");
    fr.AddVariable("Textos", "Documento Previo", "Documento SIN validez");
    RegisterXmlReader(lease ? "AR" : "H", "57", "MXN");
}

// A payment has no totals block and takes no line count. Its amounts are variables of the "Pago"
// group, and its row set has columns but no rows.
void LoadPayment(frReportManager& fr)
{
    fr.AddVariable("SAT", "Serie", "P");
    fr.AddVariable("SAT", "Folio", "18");
    AddStamp(fr, "PAGO", false);
    // Set here because AddStamp was called without the payment terms and so did not set it.
    fr.AddVariable("SAT", "Uso CFDI", "P01 Por definir");
    // The related document is left blank, yet its four variables are created so that a template
    // can refer to them.
    const QList<QPair<const char*, QVariant>> related = {
        {"UUID DR", ""}, {"Tipo Relacion", ""}, {"Serie DR", ""}, {"Folio DR", ""}};
    for (const auto& [name, value] : related)
        fr.AddVariable("Doc. Relacionado", name, value);
    // The balances follow from one another: 37351.78 before the payment less the 20000 paid leaves
    // 17351.78. Change the three together, along with the amount in words.
    const QList<QPair<const char*, QVariant>> payment = {
        {"UUID PDR", "9F1C2B7E-11AA-4C3D-9E8F-0A1B2C3D4E5F"}, {"Metodo de Pago PDR", "PPD Pago en parcialidades o diferido"},
        {"Serie PDR", "A"}, {"Folio PDR", "98"}, {"Importe Total", 57351.78}, {"Num. Pago", 2},
        {"Importe Pago", 20000.0}, {"Saldo Anterior", 37351.78}, {"Saldo Neto Insoluto", 17351.78},
        {"Forma de Pago", "03 Transferencia electrónica de fondos"}, {"Moneda", "MXN"}, {"T.C.", 1},
        {"Fecha Pago", "2026-12-20T12:00:00"}, {"Importe Letra", "(VEINTE MIL PESOS 00/100 M.N.)"}};
    for (const auto& [name, value] : payment)
        fr.AddVariable("Pago", name, value);
    const QList<QPair<const char*, QVariant>> withdrawal = {
        {"RFC Ret", "BNM840515VB1"}, {"Banco Ret", "BANCO NACIONAL DE MÉXICO"}, {"Cuenta Ret", "002180701234567890"},
        {"Operacion Ret", "0051234"}, {"T/Cta. Pago", "01 SPEI"}, {"Certificado SPEI", ""}, {"Cadena SPEI", ""},
        {"Sello SPEI", ""}};
    for (const auto& [name, value] : withdrawal)
        fr.AddVariable("Retiro", name, value);
    fr.AddVariable("Deposito", "RFC Dep", "BBA830831LJ2");
    fr.AddVariable("Deposito", "Cuenta Dep", "012180001234567897");
    AddIssuer(fr);
    // A receipt of one paid document: no rows of paid documents.
    fr.SetUserDataSet(frUserDataSet::FromRows(
        "Conceptos", "Serie;Folio;UUID;Met.Pago;Moneda;Tip.Cambio;Imp.Total;Sal.Anterior;Núm.Pago;Imp.Pago;Sal.Insoluto", {}));
    fr.AddVariable("Receptor", "R. RFC", "DPA120315KJ8");
    fr.AddVariable("Receptor", "R. Nombre", QString::fromUtf8("DISTRIBUIDORA PEÑASCO Y ASOCIADOS, S.A. DE C.V."));
    // The document itself carries the currency code XXX, as CFDI payment receipts do, while the
    // "Pago" group holds MXN, the currency of the money received.
    RegisterXmlReader("P", "18", "XXX");
}

// Rows for a list dataset: every column, `count` rows made from `make`.
frUserDataSet Rows(const QString& name, const QString& fields, int count,
                   const std::function<QVariantList(int)>& make)
{
    // make receives the row index from 0 and must return its values in the order of the names in
    // fields, since nothing else ties a value to its column.
    QList<QVariantList> rows;
    for (int i = 0; i < count; ++i)
        rows << make(i);
    return frUserDataSet::FromRows(name, fields, rows);
}

// Chooses the rows by the template name up to its first dot. A count of 0 or less falls back to a
// default size of its own for each list. A name that matches no branch leaves the manager without
// rows.
void LoadList(frReportManager& fr, const QString& file, int count)
{
    const QString list = file.section('.', 0, 0);
    if (list == "ListaDocumentos") {
        fr.SetUserDataSet(Rows("controlfacturas",
                               "TIPODOCUMENTO;ORIGEN;ORISERIE;ORICONSEC;ORIFECHA;ORIHORA;STATUS_DOCUMENTO;PROFECHA;PROHORA;"
                               "UUID;NOMBRE;RFC;MONEDA;IMPORTE;",
                               count > 0 ? count : 60, [](int i) {
                                   // Mixes the kinds by the row index: row 3 is a credit note of
                                   // -(1500 + 3 * 37.25) = -1611.75, and row 5 is cancelled with
                                   // an amount of 0. The day is 1 + i % 30, so it stays within
                                   // November, the period named below.
                                   const bool credit = i % 7 == 3;
                                   return QVariantList{credit ? "NCD" : "FAC", "CD", credit ? "NC" : "A", 100 + i,
                                                       QDate(2018, 11, 1 + i % 30), "10:15:00",
                                                       i % 11 == 5 ? "CANCELADO" : "VIGENTE", QDate(2018, 11, 1 + i % 30),
                                                       "10:16:02", QString("5E2D6AFF-2DD7-43D1-83D3-14C1ACA3%1").arg(1000 + i),
                                                       QString::fromUtf8("CLIENTE DE PRUEBA NÚMERO %1, S.A. DE C.V.").arg(i + 1),
                                                       "DPA120315KJ8", "MXN",
                                                       i % 11 == 5 ? 0.0 : (credit ? -1.0 : 1.0) * (1500.0 + i * 37.25)};
                               }));
        fr.AddVariable("General", "Periodo", "Periodo 01/11/2018 a 30/11/2018");
    } else if (list == "Clientes") {
        fr.SetUserDataSet(Rows("Clientes",
                               "EQUIVALENCIA;RFC;NOMBRE;CALLE;NUM_EXTERIOR;NUM_INTERIOR;COLONIA;CODIGO_POSTAL;LOCALIDAD;"
                               "MCPIO_DELEGA;ESTADO;PAIS;TELEFONO1;TELEFONO2;CORREO;FOPASAT;MET_PAGO;USOCFDI;CTABANCO;BANCO;"
                               "RFCBANCO;PAISEXT;",
                               count > 0 ? count : 45, [](int i) {
                                   // Keys are padded with zeros to four digits, from C-0001 on.
                                   // The empty texts at the end fill the remaining columns, so
                                   // that a row is as wide as its field list.
                                   return QVariantList{QString("C-%1").arg(i + 1, 4, 10, QChar('0')), "DPA120315KJ8",
                                                       QString::fromUtf8("DISTRIBUIDORA PEÑASCO Y ASOCIADOS %1, S.A. DE C.V.").arg(i + 1),
                                                       "Blvd. Adolfo López Mateos", "2771", "", "Jardines del Moral", "37160",
                                                       "León", "León", "Guanajuato", "México", "477 123 4567", "",
                                                       "compras@penasco.com.mx", "", "", "", "", "", "", ""};
                               }));
    } else if (list == "Articulos") {
        fr.SetUserDataSet(Rows("Articulos", "EQUIVALENCIA;DESCRIPCION;UNIDAD;PRECIO;CLPRSAT;CLUNSAT;", count > 0 ? count : 45,
                               [](int i) {
                                   // Codes start at A-1000 and prices rise by 10.50 a row, from
                                   // 189.90 to 200.40 and on, so neighbouring rows can be told
                                   // apart.
                                   return QVariantList{QString("A-%1").arg(1000 + i),
                                                       QString::fromUtf8("Artículo de cómputo número %1").arg(i + 1), "Pieza",
                                                       189.9 + i * 10.5, "43211503", "H87"};
                               }));
    } else if (list == "CuentPre") {
        fr.SetUserDataSet(Rows("CuentPre", "RFC;NOMBRE;REFERENCIA;CUENTA_PREDIAL;", count > 0 ? count : 20, [](int i) {
            return QVariantList{"DPA120315KJ8", QString::fromUtf8("DISTRIBUIDORA PEÑASCO Y ASOCIADOS, S.A. DE C.V."),
                                QString("Local %1").arg(i + 1), QString("0104-%1-778").arg(310 + i)};
        }));
    } else if (list == "Bancos") {
        fr.SetUserDataSet(Rows("Bancos", "CLAVE;NOMCORTO;RAZONSOC;CUENTA1;RFC1;CUENTA2;RFC2;CUENTA3;RFC3;",
                               count > 0 ? count : 12, [](int i) {
                                   // Keys go up in tens from 002 and are padded to three digits:
                                   // 002, 012, 022, and 112 in the last of the default twelve
                                   // rows.
                                   return QVariantList{QString("%1").arg(2 + i * 10, 3, 10, QChar('0')), "BANAMEX",
                                                       QString::fromUtf8("Banco Nacional de México, S.A."), "", "", "", "", "", ""};
                               }));
    } else if (list == "CatalogoSAT") {
        // The default 25 rows take the codes M00 to M24, under the same table key. The heading is
        // given apart from the rows, as a variable.
        fr.SetUserDataSet(Rows("CatalogoSAT", "CVETAB;CLAVE;DESCRIPCION;", count > 0 ? count : 25, [](int i) {
            return QVariantList{"K", QString("M%1").arg(i, 2, 10, QChar('0')), QString::fromUtf8("Moneda de muestra número %1").arg(i + 1)};
        }));
        fr.AddVariable("General", "Titulo", QString::fromUtf8("Catálogo de Monedas"));
    } else if (list == "LDocMensual") {
        // The second column is one whole text line with its fields parted by bars, not separate
        // columns; the document number in it runs from 100.
        fr.SetUserDataSet(Rows("Conceptos", "Numero;Documento", count > 0 ? count : 30, [](int i) {
            return QVariantList{i + 1, QString("|DPA120315KJ8|A|%1|2018123|01/11/2018 10:15:00|1160.00|160.00|1|I||||").arg(100 + i)};
        }));
        // This subtitle goes through ReportFunctions and not through AddVariable, so it belongs to
        // no single manager.
        ReportFunctions::SetValue("CSUBTITULO", "Noviembre de 2018");
    } else if (list == "ListaMensual") {
        fr.SetUserDataSet(Rows("controlreportemensual",
                               "NO_ANO;NO_MES;NOM_MES;NO_DOCUMENTOS;DOC_CANC;TRASLADADO;RETENIDO;TOTAL;FECHA_GENERACION;"
                               "ARCHIVO_TXT_FULL;",
                               count > 0 ? count : 12, [](int i) {
                                   static const char* months[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                                                  "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
                                   // Month, name, date and file name come from i % 12, so a
                                   // thirteenth row starts again at January of the same year. The
                                   // amounts keep to 16 %: row 1 has 16120 of tax on 100750 and a
                                   // total of 116870.
                                   return QVariantList{"2018", QString("%1").arg(i % 12 + 1, 2, 10, QChar('0')),
                                                       months[i % 12], 40 + i, i % 3, 16000.0 + i * 120, 0, 116000.0 + i * 870,
                                                       QString("01/%1/2018 09:30:00").arg(i % 12 + 1, 2, 10, QChar('0')),
                                                       QString("./TXT/1EKU9003173C9%1%2.txt").arg(i % 12 + 1, 2, 10, QChar('0')).arg(2018)};
                               }));
    }
}

} // namespace

// The codes come out in the order of kDocuments, and any of them can be given to DocumentTemplate.
QStringList DocumentCodes()
{
    QStringList codes;
    for (const DocumentKind& d : kDocuments)
        codes << d.code;
    return codes;
}

// The comparison is exact, capitals included. An unknown code gives an empty string.
QString DocumentTemplate(const QString& code)
{
    for (const DocumentKind& d : kDocuments)
        if (code == d.code)
            return d.file;
    return {};
}

// The names without their extension have to equal those LoadList compares, or the list would be
// laid out without rows.
QStringList ListTemplates()
{
    return {"ListaDocumentos.fr3", "Clientes.fr3", "Articulos.fr3", "CuentPre.fr3", "Bancos.fr3", "CatalogoSAT.fr3",
            "LDocMensual.fr3", "ListaMensual.fr3"};
}

// Returns false only when the template cannot be loaded; the caller then finds the reason in the
// manager's LastError. One manager can be loaded again and again, as the report benchmark does.
// For a payment the line count has no effect.
bool Load(frReportManager& fr, const QString& folder, const QString& templateFile, const QString& qrImage, int lines)
{
    // Drops the row sets of an earlier load first, so that rows of another template cannot remain
    // when a manager is reused.
    fr.ClearDataSets();
    if (!fr.LoadFromFile(folder + '/' + templateFile))
        return false;
    // Passes the path of the image, not the image itself, so the file must still exist when the
    // report is prepared.
    ReportFunctions::SetValue("CCBB", qrImage);
    ReportFunctions::SetValue("NIT", 1);
    const QString base = templateFile.section('.', 0, 0);
    // Invoices and notes are matched by the start of the name, so a variant such as
    // FacturaPedimento.fr3 gets invoice data too. Receipts and payments need the exact name, and
    // whatever is left goes to LoadList.
    if (base.startsWith("Factura")) LoadInvoice(fr, "FAC", lines);
    else if (base.startsWith("NotaCredito")) LoadInvoice(fr, "NCD", lines);
    else if (base.startsWith("NotaCargo")) LoadInvoice(fr, "NCG", lines);
    else if (base == "Honorarios") LoadReceipt(fr, false, lines);
    else if (base == "Arrendamiento") LoadReceipt(fr, true, lines);
    else if (base == "Pago") LoadPayment(fr);
    else LoadList(fr, templateFile, lines);
    return true;
}

} // namespace SampleData
