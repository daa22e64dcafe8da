#!/usr/bin/env python3
"""Writes the seed corpus of each fuzz target into corpus/<target>/ (run from anywhere).

The seeds are small valid inputs in each target's input format; libFuzzer mutates them. Run it
again after changing a target's input format. The certificate seeds need the openssl program."""
import os, struct, subprocess, tempfile, datetime

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def put(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def z(*texts):
    return b"".join((t.encode("utf-8") if isinstance(t, str) else t) + b"\0" for t in texts)


# Decimal: rounding places, two numbers, eight bytes of a double.
put("decimal", "money", bytes([2]) + z("1,234.56", "0.16") + struct.pack("<d", 2.345))
put("decimal", "wrap", bytes([6]) + z("18446744.07381", "1000000") + struct.pack("<d", 1e300))
put("decimal", "limits", bytes([0]) + z("-9223372036854.775807", "0.000001") + struct.pack("<d", float("nan")))

# SPEI transfer receipts: as a bank issues them, with entities and another order, and broken.
put("spei", "bank", '<?xml version="1.0" encoding="UTF-8"?>\n<SPEI_Tercero FechaOperacion="2024-03-15" '
    'Hora="12:34:56" ClaveSPEI="40012" sello="dGhlIHNlYWwgb2YgdGhlIGJhbms=" numeroCertificado="00001000000504465028" '
    'cadenaCDA="||1|15032024|123456|40012|BANCO ORDENANTE|400.00||">\n  <Beneficiario BancoReceptor="BANCO DEMO" '
    'Cuenta="012345678901234567" RFC="EKU9003173C9" MontoPago="400.00"/>\n  <Ordenante BancoEmisor="BANCO ORDENANTE" '
    'Cuenta="012180001234567891" RFC="XAXX010101000"/>\n</SPEI_Tercero>\n')
put("spei", "entities", "<r xsello='WA=='><SPEI cadenaCDA = '||A &amp; B|&quot;x&quot;||' numeroCertificado='123' "
    "sello='QUJD'/><otro sello='WllaWg=='/></r>")
put("spei", "broken", '<SPEI_Tercero sello="QUJD" numeroCertificado="1" cadenaCDA="||')

# Pictures: the picture, then the amount.
put("picture", "grouped", z("###,###.##", "1234.5"))
put("picture", "function", z("@E 999,999.99", "-12.5"))
put("picture", "overflow", z("########.##", "123456789.125"))
put("picture", "rate", z("###.######", "0.16"))

# INI files: the entry to write (section and key chosen by a byte), its value, then the file.
ini = ("; companies\r\n[Empresas]\r\nEmpresa1=UNO S.A.\r\nEmpresa2 = DOS \r\n\r\n[Conexion]\r\n"
       "DataBase1=.\\BASE\\UNO.db\r\nDataBase2=.\\BASE\\DOS.db\r\n[DISENO]\r\nMonitor=M\r\n")
put("ini", "companies", bytes([0]) + z("TRES S.A.") + ini.encode())
put("ini", "pasted", bytes([0]) + z("UNO S.A.\n[Conexion]") + ini.encode())
put("ini", "windows1252", bytes([6]) + z("Compa\u00f1\u00eda") + b"[Empresas]\nEmpresa1=Compa\xf1\xeda\n")

# Print templates: a small one of every kind of band and object, and a real document template.
put("report_template", "small", """<report name="Prueba">
  <page size="Letter" margin="10" font="Arial" fontSize="9">
    <variable category="General" name="Titulo" default="x"/>
    <band type="ReportTitle" height="20"><text left="0" top="0" width="120" height="8" bold="true">[Titulo]</text>
      <rect left="0" top="10" width="195" height="8" fill="#eeeeee" frame="all"/></band>
    <band type="Header" height="6"><text width="30" height="6" frame="bottom">Clave</text></band>
    <band type="MasterData" dataset="Conceptos" height="5"><text width="30" height="5" stretch="true">x</text></band>
    <band type="Summary" height="6" printIf="[Titulo]"><line width="195" lineWidth="0.3"/></band>
    <band type="PageFooter" height="6"><text width="195" height="6" align="center">[Page#] de [TotalPages#]</text></band>
  </page>
</report>
""")
with open(os.path.join(ROOT, "resources", "plantillas", "Pago.fr3"), "rb") as f:
    put("report_template", "pago", f.read())


# The message board: a dBase III table with the board's fields and two messages.
def dbf(fields, records):
    length = 1 + sum(f[2] for f in fields)
    header_length = 32 + 32 * len(fields) + 1
    out = bytes([3, 126, 5, 20]) + struct.pack("<IHH", len(records), header_length, length) + bytes(20)
    for name, kind, width in fields:
        d = name.encode().ljust(11, b"\0") + kind.encode() + bytes(4)
        d += bytes([width & 0xFF, width >> 8]) if kind == "C" else bytes([width, 0])
        out += d.ljust(32, b"\0")
    out += b"\r"
    for deleted, values in records:
        rec = b"*" if deleted else b" "
        for (name, kind, width), v in zip(fields, values):
            v = v.encode("cp1252")
            rec += v.rjust(width) if kind == "N" else v.ljust(width)
        out += rec
    return out + b"\x1a"


board = [("Date", "D", 8), ("Time", "C", 5), ("From", "C", 30), ("Message", "C", 250), ("ValidDays", "N", 2),
         ("IP", "C", 400)]
put("message_board", "two", dbf(board, [(False, ["20260520", "09:30", "Ana", "Reunión a las 10", "10", ".23.15."]),
                                        (True, ["20260101", "08:00", "Luis", "vencido", "5", ""])]))
put("message_board", "empty", dbf(board, []))
put("message_board", "incidents", dbf([("Usuario", "C", 11), ("Fecha", "D", 8), ("Hora", "C", 8),
                                       ("Incidencia", "C", 200)],
                                      [(False, ["CAJA-01", "20260520", "08:00:01", "FALLA"])]))

# Stored stamped XML: the document type (a byte), then the XML.
stamped = """<?xml version="1.0" encoding="UTF-8"?>
<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/3" xmlns:tfd="http://www.sat.gob.mx/TimbreFiscalDigital" Version="3.3" Serie="A" Folio="101" Fecha="2026-05-20T09:30:00" NoCertificado="30001000000500000001" SubTotal="100.00" Moneda="MXN" Total="116.00" TipoDeComprobante="I" MetodoPago="PUE" LugarExpedicion="06300">
  <cfdi:Emisor Rfc="EKU9003173C9" Nombre="ESCUELA KEMPER URGATE SA DE CV" RegimenFiscal="601"/>
  <cfdi:Receptor Rfc="XAXX010101000" Nombre="CLIENTE &amp; CIA" UsoCFDI="G03"/>
  <cfdi:Conceptos>
    <cfdi:Concepto ClaveProdServ="84111506" NoIdentificacion="S-1" Cantidad="1.00" ClaveUnidad="E48" Unidad="Servicio" Descripcion="Servicio" ValorUnitario="100.00" Importe="100.00">
      <cfdi:Impuestos><cfdi:Traslados><cfdi:Traslado Base="100.00" Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.160000" Importe="16.00"/></cfdi:Traslados></cfdi:Impuestos>
      <cfdi:InformacionAduanera NumeroPedimento="21  47  3807  8003832"/>
    </cfdi:Concepto>
  </cfdi:Conceptos>
  <cfdi:Impuestos TotalImpuestosTrasladados="16.00"><cfdi:Traslados><cfdi:Traslado Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.160000" Importe="16.00"/></cfdi:Traslados></cfdi:Impuestos>
  <cfdi:Complemento><tfd:TimbreFiscalDigital Version="1.1" UUID="6F6A1D3E-8C1B-4E4E-9C2F-3B8E6D2A9F10" FechaTimbrado="2026-05-20T09:31:00" RfcProvCertif="SPR190613I52" NoCertificadoSAT="30001000000500000002" SelloCFD="abc" SelloSAT="def"/></cfdi:Complemento>
</cfdi:Comprobante>
"""
put("stored_xml", "invoice", bytes([0]) + stamped.encode())
put("stored_xml", "lease", bytes([4]) + stamped.replace('Cantidad="1.00"', 'Cantidad="1.00"').encode())

# Certificates and keys: a seal pair made here with openssl (RSA-2048, serial of ASCII digits,
# key as encrypted PKCS#8 DER with 2,048 PBKDF2 rounds), as blocks with a two-byte length.
with tempfile.TemporaryDirectory() as tmp:
    key_pem, cer, key = (os.path.join(tmp, n) for n in ("k.pem", "c.cer", "k.key"))
    serial = "0x" + "30001000000500000001".encode().hex()
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key_pem, "-outform", "DER",
                    "-out", cer, "-days", "3650", "-set_serial", serial,
                    "-subj", "/CN=EMISOR DE PRUEBA/x500UniqueIdentifier=EKU9003173C9"], check=True, capture_output=True)
    subprocess.run(["openssl", "pkcs8", "-topk8", "-in", key_pem, "-outform", "DER", "-out", key, "-v2", "aes-256-cbc",
                    "-iter", "2048", "-passout", "pass:Prueba&Clave1"], check=True, capture_output=True)
    cer_bytes, key_bytes = open(cer, "rb").read(), open(key, "rb").read()
    block = lambda b: struct.pack(">H", len(b)) + b
    put("certificates", "pair", block(cer_bytes) + block(key_bytes) + b"Prueba&Clave1")
    put("certificates", "wrong-password", block(cer_bytes) + block(key_bytes) + b"otra")
    put("certificates", "certificate-only", block(cer_bytes) + block(b"") + b"")

# The engine's interface: a plain invoice of 100.00 + IVA, processed; and a payment receipt.
calls = ["SetVirtualPACInfo", "SetComprobanteInfo", "SetCfdiRelacionados", "AddCfdiRelacionado", "SetEmisorInfo",
         "SetReceptorInfo", "AddConcepto", "AddConceptoTraslado", "AddConceptoRetencion",
         "AddConceptoInformacionAduanera", "AddConceptoCuentaPredial", "SetImpuestosInfo", "AddTraslado",
         "AddRetencion", "Pagos10SetPago", "Pagos10AddPagoDoctoRelacionado", "SetImpuestosLocalesInfo",
         "AddImpuestoLocalRetenido", "AddImpuestoLocalTrasladado", "CheckValue", "SetAddendaText",
         "AddComplemento", "SetPagos10"]
steps = {name: len(calls) + i for i, name in enumerate(["New", "Free", "Handle", "GetValue", "Process", "ProcessWith"])}


def call(name, *texts):
    code = calls.index(name) if name in calls else steps[name]
    return bytes([code]) + z(*texts)


invoice = (call("SetVirtualPACInfo", "PRUEBAS", "Timbre$Prueba")
           + call("SetComprobanteInfo", "A", "101", "@AHORA", "03", "", "100.00", "0.00", "MXN", "1", "116.00", "I",
                  "PUE", "06300", "")
           + call("SetEmisorInfo", "EKU9003173C9", "ESCUELA KEMPER URGATE SA DE CV", "601")
           + call("SetReceptorInfo", "XAXX010101000", "CLIENTE DE PRUEBA SA DE CV", "", "", "G03")
           + call("AddConcepto", "84111506", "S-1", "1.00", "E48", "Servicio", "Servicio de prueba", "100.00",
                  "100.00", "0.00")
           + call("AddConceptoTraslado", "100.00", "002", "Tasa", "0.160000", "16.00")
           + call("SetImpuestosInfo", "16.00", "")
           + call("AddTraslado", "002", "Tasa", "0.160000", "16.00"))
put("engine_api", "invoice", invoice + bytes([steps["Process"]]) + bytes([steps["GetValue"], 19]))
put("engine_api", "twice-and-freed", invoice + bytes([steps["Process"], steps["Free"], steps["Process"],
                                                      steps["Free"]]) + bytes([steps["Handle"], 250]))
payment = (call("SetVirtualPACInfo", "PRUEBAS", "Timbre$Prueba")
           + call("SetComprobanteInfo", "P", "7", "@AHORA", "", "", "0", "", "XXX", "", "0", "P", "", "06300", "")
           + call("SetEmisorInfo", "EKU9003173C9", "ESCUELA KEMPER URGATE SA DE CV", "601")
           + call("SetReceptorInfo", "XAXX010101000", "CLIENTE DE PRUEBA SA DE CV", "", "", "P01")
           + call("AddConcepto", "84111506", "", "1", "ACT", "", "Pago", "0", "0", "")
           + call("Pagos10SetPago", "@AHORA", "03", "MXN", "", "116.00", "", "", "", "", "", "", "", "", "", "")
           + call("Pagos10AddPagoDoctoRelacionado", "6F6A1D3E-8C1B-4E4E-9C2F-3B8E6D2A9F10", "A", "101", "MXN", "",
                  "PPD", "1", "116.00", "116.00", "0.00"))
put("engine_api", "payment", payment + bytes([steps["ProcessWith"]]) + z("Prueba&Clave1"))

# The journal: an entry as the program writes it, one whose XML path leaves the company, and one
# whose column name is SQL.
stamped_xml = ('<?xml version="1.0" encoding="UTF-8"?>\n<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/3" '
               'Serie="A" Folio="1" Total="116.00"><cfdi:Complemento><tfd:TimbreFiscalDigital '
               'xmlns:tfd="http://www.sat.gob.mx/TimbreFiscalDigital" UUID="6F1C2A6B-0D6E-4E5B-9A59-1D2B3C4D5E6F"/>'
               '</cfdi:Complemento></cfdi:Comprobante>')
def journal_entry(xml_path, column="UUID", kind="Facturas", origin="CD"):
    import json
    uuid = "6F1C2A6B-0D6E-4E5B-9A59-1D2B3C4D5E6F"
    return json.dumps({
        "kind": kind, "origin": origin, "series": "A", "folio": "1", "uuid": uuid, "xmlPath": xml_path,
        "xml": stamped_xml,
        "columns": [{"c": "TIPODOCUMENTO", "t": "text", "v": "FAC"}, {"c": "ORIGEN", "t": "text", "v": "CD"},
                    {"c": "ORISERIE", "t": "text", "v": "A"}, {"c": "ORICONSEC", "t": "integer", "v": "1"},
                    {"c": column, "t": "text", "v": uuid}, {"c": "IMPORTE", "t": "decimal", "v": "116.000000"},
                    {"c": "ORIFECHA", "t": "date", "v": "2026-03-01"}],
        "additionalKey": "CDA1", "additional": [["Observaciones", ""]], "rows": [],
        "stamp": {"UUID": uuid}, "stored": False}, indent=4)
put("journal", "entry", journal_entry("XML/A1_CD.xml"))
put("journal", "outside", journal_entry("../autostart/talmira.desktop"))
put("journal", "column-sql", journal_entry("XML/A1_CD.xml", "UUID) select 1; delete from clientes; --"))

# The addenda filler: the template (a byte), then a value for each field.
put("addenda", "plain", bytes([0]) + z("PO-123", "Entregar en almacén", "Tornillos & tuercas", "sin comentarios"))
put("addenda", "comment", bytes([1]) + z("1", "a--b", "<x>", "fin-"))
put("addenda", "controls", bytes([0]) + z("\x01\x02", "\x0b", "\ufffe", "--"))

# The mail builder: sender, recipient, subject, sender's name, body, the number of attachments
# (a byte) and their names.
put("mail", "invoice", z("facturas@empresa.mx", "cliente@correo.com", "Factura A-1", "Empresa Demo",
                        "Estimado cliente:\r\nadjuntamos su factura.") + bytes([2]) + z("A1_CD.pdf", "A1_CD.xml"))
put("mail", "blank-name", z("facturas@empresa.mx", "cliente@correo.com", "Asunto", "Compañía Ñandú",
                           "Hola") + bytes([1]) + z("A1_CD.pdf "))
put("mail", "injection", z("facturas@empresa.mx", "cliente@correo.com\r\nBcc: x@y.com", "Asunto\r\nX: y", "N",
                          "cuerpo\n.\n") + bytes([0]))

# The monthly report: the type (a byte), the status, the issuer's RFC, then the stored XML.
monthly = ('<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/3" Serie="A" Folio="1" '
           'Fecha="2026-03-01T10:00:00" Total="116.00" TipoDeComprobante="I"><cfdi:Receptor Rfc="XAXX010101000"/>'
           '<cfdi:Conceptos><cfdi:Concepto><cfdi:InformacionAduanera NumeroPedimento="21  47  3807  8003832"/>'
           '</cfdi:Concepto></cfdi:Conceptos><cfdi:Impuestos><cfdi:Traslados><cfdi:Traslado Impuesto="002" '
           'Importe="16.00"/></cfdi:Traslados></cfdi:Impuestos></cfdi:Comprobante>')
put("monthly_report", "invoice", bytes([0]) + z("VIGENTE", "EKU9003173C9") + monthly.encode())
put("monthly_report", "split", bytes([1]) + z("CANCELADO ", "../../x") +
    monthly.replace('Serie="A"', 'Serie="A|B&#10;C"').encode())

# The grid filter: how (value kind and column kind, a byte), the value (a block, or a text), then
# the filter text.
def block(data):
    return struct.pack(">H", len(data)) + data
put("grid_filter", "inexact", bytes([0]) + block(struct.pack("<d", 0.1234564)) + z("=0.123456"))
put("grid_filter", "denormal", bytes([0]) + block(struct.pack("<d", 5e-324)) + z(">0"))
put("grid_filter", "huge", bytes([0]) + block(struct.pack("<d", 1e19)) + z(">5"))
put("grid_filter", "integer", bytes([1]) + block(struct.pack("<q", 9223372036854775807)) + z("<>0"))
put("grid_filter", "text", bytes([6]) + z("Acme SA de CV") + z("%cv"))

# The payment road: the receipt's series and folio; for the paid document's kind, series, folio,
# shown UUID, balance and part a byte each (odd: the stamped invoice's own value, even: a text
# follows); the amount; a byte for the payment date (odd: today); the hour, form, operation
# number, five bank values, the chain type, three SPEI values, the relation type and related UUID.
def payment(amount, form, operation="OP-1", bank=("BANCO ORDENANTE", "012180001234567891", "BBA830831LJ2",
                                                  "1234567890", "BDE010101AA1")):
    return (z("P", "1") + bytes([1] * 6) + z(amount) + bytes([1]) +
            z("10:30:00", form, operation, *bank, "", "", "", "", "", ""))
put("payment_road", "transfer", payment("400", "03 Transferencia electrónica de fondos"))
put("payment_road", "cash-with-bank", payment("400", "01 Efectivo"))
put("payment_road", "control", payment("1000", "03 Transferencia electrónica de fondos", "OP\x01\x7f"))
put("payment_road", "overflow", payment("99999999999999999999", "02 Cheque nominativo"))

# The fee and lease road: the kind (a byte: Honorarios, Facturas, Notas de Crédito, Arrendamiento),
# series, folio, template, currency, rate, the customer's name, RFC, country and postal code, the
# payment form, method and use, the withholdings (a byte: 1 IVA, 2 ISR, 4 typed amounts follow),
# the lease's IVA rate, the number of lines (a byte) and each line's code, description, account,
# unit, quantity, price, product key, unit key and "S/R" (a byte).
def receipt(kind, lines, flags=3, typed=()):
    out = (bytes([kind]) + z("H", "1", "Honorarios.fr3", "MXN Peso Mexicano", "1", "INMOBILIARIA DEL NORTE SA DE CV",
                             "AAA010101AAA", "MÉXICO", "26015", "03 Transferencia electrónica de fondos",
                             "PUE Pago en una sola exhibición", "G03 Gastos en general") +
           bytes([flags]) + z("16") + bytes([len(lines)]))
    for quantity, price, exempt in lines:
        out += z("CONS", "HONORARIOS POR ASESORIA FISCAL", "1234567" if kind == 3 else "", "SERVICIO", quantity, price,
                 "80101500 Servicios de consultoría de negocios y administración corporativa",
                 "E48 Unidad de servicio") + bytes([exempt])
    return out + z(*typed)
put("receipt_road", "fee", receipt(0, [("1", "1000", 0), ("1", "500", 1)]))
put("receipt_road", "lease", receipt(3, [("2", "6000", 0)]))
put("receipt_road", "typed", receipt(0, [("1", "1000", 0)], 7, ("1000", "160", "1160", "106.67", "100", "953.33")))
put("receipt_road", "overflow", receipt(1, [("99999999999999", "99999999999999", 0)]))
