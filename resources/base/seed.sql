-- Seed rows of the company database template: the parameters row, the empty issuer row, one
-- regime row per document kind, the options that permissions govern and the print templates.

-- Folders are relative to the working folder; a new company points XML, PDF and temporary
-- files at its own data folder. The defaults let a first invoice go through: IVA at 16 %, IVA
-- withheld at two thirds of it, ISR withheld at 10 %, payment in one instalment, cash, general
-- expenses. After a new document the print question is asked and the viewer follows, so the
-- user sees what was stamped. No secret carries a value: the key password, the authorisation code and the mail
-- password start empty.
INSERT INTO parametrosconfiguracion (
    RUTA_SAT, RUTA_TMP, RUTA_XML, RUTA_PDF, RUTA_FR3, RUTA_TXT,
    CAP_DIR_IVA, CAP_DIR_IEPS, CAP_RET_IVA, CAP_RET_ISR,
    INC_IMP_LOCAL, SIG_IL_TRASLADADO, POR_IL_TRASLADADO, SIG_IL_RETENIDO, POR_IL_RETENIDO,
    METODOPAGO, FOPASAT, USOCFDI,
    DATOS_ADICIONALES, INC_SERFOL_FE, MODO_IMP_CFD,
    AUTORIZA, CLAVE,
    SERVIDOR_MAIL, PUERTO_MAIL, USUARIO_MAIL, CLAVE_MAIL, DE_MAIL, ASUNTO_MAIL,
    VER_EJERCICIO, PAC_ACTIVO, BRV_USUARIO, NUM_TIMBRES, NUM_REGISTRO, CLIENTES_TODOS, TIM_FIS_CLV)
VALUES (
    '.\SAT', '.\TMP', '.\XML', '.\PDF', '.\Plantillas', '.\TXT',
    16, 0, 10.666667, 10,
    0, '', 0, '', 0,
    'PUE Pago en una sola exhibición', '01 Efectivo', 'G03 Gastos en general',
    0, 1, 3,
    '', '',
    '', '587', '', '', '', 'Comprobante Fiscal Digital',
    'Todos', 'Bravenor', '', 0, '', 0, '');

-- The issuer row exists empty; the fiscal data window fills it. Version 3.3 opens the regimes
-- dialog while editing; Mexico is the country of every issuer.
INSERT INTO datosfiscales (
    VERSION, EMISORNOMBRE, EMISORRFC, EMISORCALLE, EMISORNOEXTERIOR, EMISORNOINTERIOR,
    EMISORCOLONIA, EMISORCODIGOPOSTAL, EMISORLOCALIDAD, EMISORMUNICIPIO, EMISORESTADO,
    EMISORPAIS, LUGAREXPEDICION, BANCO, CLABE, CTABANCO, RFCBANCO)
VALUES ('3.3', '', '', '', '', '', '', '', '', '', '', 'MÉXICO', '', '', '', '', '');

-- One regime row per document kind display name (payment receipts look up "Facturas"; the
-- multi-document payment window looks up "Pagos"). The regime itself is the issuer's to choose.
INSERT INTO regimen (REGIMEN, TIPODOCUMENTO) VALUES
    ('', 'Facturas'),
    ('', 'Notas de Crédito'),
    ('', 'Notas de Cargo'),
    ('', 'Honorarios'),
    ('', 'Arrendamiento'),
    ('', 'Pagos');

-- Options of the main window that permissions govern: list number, position in the list
-- (separators counted, so list 1 has no 5 and list 5 no 4), list caption, option caption.
INSERT INTO plantillamodulos (NUM_MODULO, NUM_OPCION, NOM_MODULO, NOM_OPCION) VALUES
    (1, 1, 'Documentos', 'Facturas y Notas'),
    (1, 2, 'Documentos', 'Honorarios'),
    (1, 3, 'Documentos', 'Arrendamiento'),
    (1, 4, 'Documentos', 'Pago'),
    (1, 6, 'Documentos', 'Gestión de Documentos'),
    (2, 1, 'Reportes', 'Reporte de Documentos'),
    (4, 1, 'Datos SAT', 'Certificados'),
    (4, 2, 'Datos SAT', 'Series y Folios'),
    (5, 1, 'Configuración', 'Datos Fiscales'),
    (5, 2, 'Configuración', 'Diseño de Documentos'),
    (5, 3, 'Configuración', 'Catálogos'),
    (5, 5, 'Configuración', 'Seguridad'),
    (5, 6, 'Configuración', 'Parámetros'),
    (5, 7, 'Configuración', 'Datos Adicionales'),
    (5, 8, 'Configuración', 'PACs'),
    (5, 9, 'Configuración', 'Empresas'),
    (6, 1, 'Adendas', 'Configuración');

-- The default print templates of each document kind (files in the template folder).
INSERT INTO plantillas (DOCUMENTO, NOMBREDOCUMENTO, PLANTILLA, PLANTILLA_PED, DESCRIPCION, DEFECTO, SERIE) VALUES
    ('FAC', 'Facturas',         'Factura.fr3',       'FacturaPedimento.fr3',     'Formato de factura',          'S', ''),
    ('NCD', 'Notas de Crédito', 'NotaCredito.fr3',   'NotaCreditoPedimento.fr3', 'Formato de nota de crédito',  'S', ''),
    ('NCG', 'Notas de Cargo',   'NotaCargo.fr3',     'NotaCargoPedimento.fr3',   'Formato de nota de cargo',    'S', ''),
    ('RHO', 'Honorarios',       'Honorarios.fr3',    '',                         'Formato de recibo de honorarios', 'S', ''),
    ('RAR', 'Arrendamiento',    'Arrendamiento.fr3', '',                         'Formato de recibo de arrendamiento', 'S', ''),
    ('PAG', 'Pago',             'Pago.fr3',          '',                         'Formato de recibo de pago',   'S', '');
