-- Schema of the company database template (BASE/CFDI.db).
--
-- Declared types tell the data source how to read a column back:
--   TEXT     text (times are text "hh:mm:ss"; whole files are text too)
--   INTEGER  whole numbers (folios, counters, ids); numeric affinity, so a folio written as
--            its digit text is stored and compared as a number
--   NUMERIC  exact amounts and rates (read as numbers, taken with Decimal by the readers)
--   DATE     day numbers (Julian Day Number minus 2415019), read back as dates
--   LOGICAL  1 or 0, read back as true or false
-- Every table keeps its rowid: rows are written back by row id. Column order matters: some
-- readers take columns by position (usuarios.ID first, catalogosat key second and description
-- third, configuradenda fields at fixed positions, diccionariodatos' first five columns).

-- Issued documents: one row per stamped document.
CREATE TABLE controlfacturas (
    TIPODOCUMENTO        TEXT,
    ORIGEN               TEXT,
    ORISERIE             TEXT,
    ORICONSEC            INTEGER,
    ORIFECHA             DATE,
    ORIHORA              TEXT,
    CLIENTE_NOMBRE       TEXT,
    CLIENTE_RFC          TEXT,
    STATUS               TEXT,
    PROFECHA             DATE,
    PROHORA              TEXT,
    XML_TIMBRADO_CFDI    TEXT,
    UUID                 TEXT,
    SELLO_CFDI           TEXT,
    SELLO_SAT            TEXT,
    CADENA_ORI_TIMBRADO  TEXT,
    ARCHIVO_XML_FULL     TEXT,
    CBB                  TEXT,
    STATUS_DOCUMENTO     TEXT,
    FORMATO_PDF          TEXT,
    MONEDA               TEXT,
    TIPO_CAMBIO          NUMERIC,
    PAC                  TEXT,
    RFCPAC               TEXT,
    TIMBRES              TEXT,
    FORPAG               TEXT,
    METPAG               TEXT,
    USOCFDI              TEXT,
    TIPREL               TEXT,
    UUIDREL              TEXT,
    SUMA                 NUMERIC,
    DESCUENTO            NUMERIC,
    SUBTOTAL             NUMERIC,
    IMPORTE              NUMERIC,
    IM_IVATR             NUMERIC,
    TA_IVATR             NUMERIC,
    IM_IEPSTR            NUMERIC,
    TA_IEPSTR            NUMERIC,
    IM_LOCALTR           NUMERIC,
    TA_LOCALTR           NUMERIC,
    IM_LOCALRE           NUMERIC,
    TA_LOCALRE           NUMERIC,
    IM_IVARE             NUMERIC,
    TA_IVARE             NUMERIC,
    IM_ISRRE             NUMERIC,
    TA_ISRRE             NUMERIC,
    NUMPAG               INTEGER,
    PDRSERIE             TEXT,
    PDRCONSEC            INTEGER,
    DRSERIE              TEXT,
    DRCONSEC             INTEGER,
    CANFECHA             DATE,
    CANHORA              TEXT,
    -- Carried for the document list and older processes; nothing of this system writes them.
    XML_SELLADO_CFD      TEXT,
    CADENA_ORI           TEXT,
    ENVIO_MENSAJE        TEXT,
    FOLIO_RECEP          NUMERIC,
    ASISERIE             TEXT,
    ASICONSEC            INTEGER,
    ORIFECHA_HORA        TEXT,
    PROFECHA_HORA        TEXT
);
CREATE INDEX controlfacturas_identidad ON controlfacturas (ORIGEN, ORISERIE, ORICONSEC);
CREATE INDEX controlfacturas_pagado ON controlfacturas (PDRSERIE, PDRCONSEC);
-- A series and folio already used, and the first free folio, are looked up by origin, series
-- without blanks around it and folio as a number: these expressions, as the program writes them.
-- The plain columns after them let the index answer alone. Company databases made before it get
-- it when they are opened.
CREATE INDEX controlfacturas_folio ON controlfacturas (ORIGEN, trim(ORISERIE, ' ' || char(9, 10, 11, 12, 13)),
    cast(ORICONSEC as integer), STATUS, ORISERIE, ORICONSEC);
-- A stamped document is stored once: its UUID is looked up before the row is written.
CREATE INDEX controlfacturas_uuid ON controlfacturas (UUID);
-- The register lists one document type at a time in this order, filtered and sorted by the
-- columns it shows: the index holds them all, so a filter never reads the rows themselves (each
-- carries its stamped XML). Company databases made before it get it when they are opened.
CREATE INDEX controlfacturas_lista ON controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, ORIFECHA,
    ORIHORA, CLIENTE_NOMBRE, CLIENTE_RFC, STATUS, PROFECHA, PROHORA, UUID, STATUS_DOCUMENTO, MONEDA, TIPO_CAMBIO,
    IMPORTE, PDRSERIE, PDRCONSEC);

-- The documents a payment receipt of several documents pays, one row each: the receipt (its UUID
-- and identity), the paid document and what the receipt says of it. Receipts of one document keep
-- it in their own row (PDRSERIE, PDRCONSEC, NUMPAG, IMPORTE). An older company database gets the
-- table on first use.
CREATE TABLE pagosdocumentos (
    UUID              TEXT,
    ORIGEN            TEXT,
    ORISERIE          TEXT,
    ORICONSEC         INTEGER,
    PDRUUID           TEXT,
    PDRSERIE          TEXT,
    PDRCONSEC         INTEGER,
    MONEDADR          TEXT,
    TIPOCAMBIODR      NUMERIC,
    METPAGDR          TEXT,
    NUMPAG            INTEGER,
    IMPSALDOANT       NUMERIC,
    IMPPAGADO         NUMERIC,
    IMPSALDOINSOLUTO  NUMERIC
);
CREATE INDEX pagosdocumentos_pagado ON pagosdocumentos (PDRSERIE, PDRCONSEC);

-- Additional labelled data of a document, keyed by origin + series + folio.
CREATE TABLE datosadicionales (
    ID_DOCUMENTO  TEXT,
    ETIQUETA      TEXT,
    VALOR         TEXT
);
CREATE INDEX datosadicionales_documento ON datosadicionales (ID_DOCUMENTO);

-- The single row of company settings.
CREATE TABLE parametrosconfiguracion (
    RUTA_SAT           TEXT,
    RUTA_TMP           TEXT,
    RUTA_XML           TEXT,
    RUTA_PDF           TEXT,
    RUTA_FR3           TEXT,
    RUTA_TXT           TEXT,
    CAP_DIR_IVA        NUMERIC,
    CAP_DIR_IEPS       NUMERIC,
    CAP_RET_IVA        NUMERIC,
    CAP_RET_ISR        NUMERIC,
    INC_IMP_LOCAL      LOGICAL,
    SIG_IL_TRASLADADO  TEXT,
    POR_IL_TRASLADADO  NUMERIC,
    SIG_IL_RETENIDO    TEXT,
    POR_IL_RETENIDO    NUMERIC,
    METODOPAGO         TEXT,
    FOPASAT            TEXT,
    USOCFDI            TEXT,
    DATOS_ADICIONALES  LOGICAL,
    INC_SERFOL_FE      LOGICAL,
    MODO_IMP_CFD       INTEGER,
    AUTORIZA           TEXT,
    CLAVE              TEXT,
    SERVIDOR_MAIL      TEXT,
    PUERTO_MAIL        TEXT,
    USUARIO_MAIL       TEXT,
    CLAVE_MAIL         TEXT,
    DE_MAIL            TEXT,
    ASUNTO_MAIL        TEXT,
    VER_EJERCICIO      TEXT,
    PAC_ACTIVO         TEXT,
    BRV_USUARIO        TEXT,
    NUM_TIMBRES        INTEGER,
    NUM_REGISTRO       TEXT,
    CLIENTES_TODOS     LOGICAL,
    TIM_FIS_CLV        TEXT
);

-- Users of the company; ID must stay the first column. CLAVE holds the enciphered password
-- bytes as text of exactly their length.
CREATE TABLE usuarios (
    ID       INTEGER,
    NOMBRE   TEXT,
    USUARIO  TEXT,
    CLAVE    TEXT
);

-- One row per user and option of the main window's option lists.
CREATE TABLE permisos (
    ID_USUARIO  INTEGER,
    NUM_MODULO  INTEGER,
    NUM_OPCION  INTEGER,
    NOM_MODULO  TEXT,
    NOM_OPCION  TEXT,
    ACCESO      TEXT,
    TIPO        TEXT
);
CREATE INDEX permisos_usuario ON permisos (ID_USUARIO);

-- The options a new user receives permissions for.
CREATE TABLE plantillamodulos (
    NUM_MODULO  INTEGER,
    NUM_OPCION  INTEGER,
    NOM_MODULO  TEXT,
    NOM_OPCION  TEXT
);

-- The single row of issuer data.
CREATE TABLE datosfiscales (
    VERSION             TEXT,
    EMISORNOMBRE        TEXT,
    EMISORRFC           TEXT,
    EMISORCALLE         TEXT,
    EMISORNOEXTERIOR    TEXT,
    EMISORNOINTERIOR    TEXT,
    EMISORCOLONIA       TEXT,
    EMISORCODIGOPOSTAL  TEXT,
    EMISORLOCALIDAD     TEXT,
    EMISORMUNICIPIO     TEXT,
    EMISORESTADO        TEXT,
    EMISORPAIS          TEXT,
    LUGAREXPEDICION     TEXT,
    BANCO               TEXT,
    CLABE               TEXT,
    CTABANCO            TEXT,
    RFCBANCO            TEXT
);

-- Tax regime of each document kind (key, blank, description).
CREATE TABLE regimen (
    REGIMEN        TEXT,
    TIPODOCUMENTO  TEXT
);

-- Registered seal certificate / private key pairs; at most one active ('S').
CREATE TABLE certificados (
    CERTIFICADO_FULL  TEXT,
    PRIVADA_FULL      TEXT,
    FEC_INI_CERT      DATE,
    FEC_FIN_CERT      DATE,
    ACTIVO            TEXT,
    NO_CERTIFICADO    TEXT
);

-- Series of each document kind with the next folio to propose.
CREATE TABLE seriesfolios (
    SERIE           TEXT,
    FOLIOSIGUIENTE  INTEGER,
    DOCUMENTO       TEXT,
    DEFECTO         TEXT
);

-- Customers (receivers of the documents).
CREATE TABLE clientes (
    EQUIVALENCIA   TEXT,
    RFC            TEXT,
    NOMBRE         TEXT,
    CALLE          TEXT,
    NUM_EXTERIOR   TEXT,
    NUM_INTERIOR   TEXT,
    COLONIA        TEXT,
    CODIGO_POSTAL  TEXT,
    LOCALIDAD      TEXT,
    MCPIO_DELEGA   TEXT,
    ESTADO         TEXT,
    PAIS           TEXT,
    TELEFONO1      TEXT,
    TELEFONO2      TEXT,
    CORREO         TEXT,
    FOPASAT        TEXT,
    MET_PAGO       TEXT,
    USOCFDI        TEXT,
    CTABANCO       TEXT,
    BANCO          TEXT,
    RFCBANCO       TEXT,
    PAISEXT        TEXT,
    IDTRIEXT       TEXT,
    NUM_CUENTA     TEXT
);
CREATE INDEX clientes_rfc ON clientes (RFC);

-- Articles (goods and services of the document lines).
CREATE TABLE articulos (
    EQUIVALENCIA  TEXT,
    DESCRIPCION   TEXT,
    UNIDAD        TEXT,
    PRECIO        NUMERIC,
    CLPRSAT       TEXT,
    CLUNSAT       TEXT
);

-- Banks.
CREATE TABLE bancos (
    CLAVE     TEXT,
    NOMCORTO  TEXT,
    RAZONSOC  TEXT,
    CUENTA1   TEXT,
    RFC1      TEXT,
    CUENTA2   TEXT,
    RFC2      TEXT,
    CUENTA3   TEXT,
    RFC3      TEXT
);

-- Every SAT code catalogue, by its one-letter code; key second, description third.
CREATE TABLE catalogosat (
    CVETAB       TEXT,
    CLAVE        TEXT,
    DESCRIPCION  TEXT
);
CREATE INDEX catalogosat_catalogo ON catalogosat (CVETAB, CLAVE);

-- Property-tax accounts of customers, linked by RFC.
CREATE TABLE cuentasprediales (
    RFC             TEXT,
    REFERENCIA      TEXT,
    CUENTA_PREDIAL  TEXT
);

-- Definitions of the additional data offered with each document; the dialog that adds a
-- definition fills the first five columns by position.
CREATE TABLE diccionariodatos (
    NOM_VARIABLE         TEXT,
    NOM_CAMPO            TEXT,
    DESCRIPCION          TEXT,
    PORDEFECTO           TEXT,
    DOCUMENTO            TEXT,
    DATOS                TEXT,
    CONSULTA_EXTRACCION  TEXT,
    TIPO                 TEXT
);

-- Print templates per document kind.
CREATE TABLE plantillas (
    DOCUMENTO        TEXT,
    NOMBREDOCUMENTO  TEXT,
    PLANTILLA        TEXT,
    PLANTILLA_PED    TEXT,
    DESCRIPCION      TEXT,
    DEFECTO          TEXT,
    SERIE            TEXT
);

-- Fields of each addenda section. The filling window reads NOM_VARIABLE, NOM_CAMPO and
-- DESCRIPCION at positions 4 to 6 and PORDEFECTO .. LISTA_VALORES at positions 8 to 15.
CREATE TABLE configuradenda (
    ID                   INTEGER PRIMARY KEY,
    ADENDA               INTEGER,
    SECCION              TEXT,
    NOM_VARIABLE         TEXT,
    NOM_CAMPO            TEXT,
    DESCRIPCION          TEXT,
    DATOS                TEXT,
    PORDEFECTO           TEXT,
    TIPODATO             TEXT,
    MASCARA              TEXT,
    MASCARA_ADENDA       TEXT,
    ALINEACION           TEXT,
    ANCHOCOLUMNA         INTEGER,
    TIPOEDICION          TEXT,
    LISTA_VALORES        TEXT,
    TIPO                 TEXT,
    CONSULTA_EXTRACCION  TEXT
);

-- Sections of each addenda, in tab order.
CREATE TABLE seccionadendas (
    ADENDA      TEXT,
    SECCION     TEXT,
    MULTILINEA  TEXT,
    ARTICULOS   TEXT
);

-- Customers registered for an addenda.
CREATE TABLE rfcadendas (
    ADENDA  TEXT,
    RFC     TEXT,
    RAZON   TEXT
);

-- One row per monthly report file.
CREATE TABLE controlreportemensual (
    NO_ANO            TEXT,
    NO_MES            TEXT,
    NOM_MES           TEXT,
    NO_DOCUMENTOS     INTEGER,
    DOC_CANC          INTEGER,
    TRASLADADO        NUMERIC,
    RETENIDO          NUMERIC,
    TOTAL             NUMERIC,
    FECHA_GENERACION  TEXT,
    ARCHIVO_TXT_FULL  TEXT
);
