-- The demo company: an issuer with the RFC of the tax authority's published test taxpayer,
-- a regime for every document kind and one series for every document kind. Applied to a copy
-- of the template by scripts/make-demo and by the test fixtures.
UPDATE datosfiscales SET
    VERSION = '3.3',
    EMISORNOMBRE = 'ESCUELA KEMPER URGATE SA DE CV',
    EMISORRFC = 'EKU9003173C9',
    EMISORCALLE = 'AV. REFORMA',
    EMISORNOEXTERIOR = '100',
    EMISORNOINTERIOR = '',
    EMISORCOLONIA = 'CENTRO',
    EMISORCODIGOPOSTAL = '26015',
    EMISORLOCALIDAD = 'PIEDRAS NEGRAS',
    EMISORMUNICIPIO = 'PIEDRAS NEGRAS',
    EMISORESTADO = 'COAHUILA',
    EMISORPAIS = 'MÉXICO',
    LUGAREXPEDICION = '26015',
    BANCO = 'BANCO DEMO',
    CLABE = '',
    CTABANCO = '1234567890',
    RFCBANCO = 'BDE010101AA1';

UPDATE regimen SET REGIMEN = '601 General de Ley Personas Morales';

INSERT INTO seriesfolios (SERIE, FOLIOSIGUIENTE, DOCUMENTO, DEFECTO) VALUES
    ('A',  1, 'Facturas',         'S'),
    ('NC', 1, 'Notas de Crédito', 'S'),
    ('ND', 1, 'Notas de Cargo',   'S'),
    ('H',  1, 'Honorarios',       'S'),
    ('R',  1, 'Arrendamiento',    'S'),
    ('P',  1, 'Pago',             'S');

-- A customer and an article to capture a first document with.
INSERT INTO clientes (EQUIVALENCIA, RFC, NOMBRE, CALLE, NUM_EXTERIOR, NUM_INTERIOR, COLONIA, CODIGO_POSTAL,
                      LOCALIDAD, MCPIO_DELEGA, ESTADO, PAIS, TELEFONO1, TELEFONO2, CORREO, FOPASAT, MET_PAGO,
                      USOCFDI, CTABANCO, BANCO, RFCBANCO, PAISEXT, IDTRIEXT)
VALUES ('PG', 'XAXX010101000', 'PUBLICO EN GENERAL', '', '', '', '', '26015', '', '', '', 'MÉXICO', '', '', '',
        '01 Efectivo', 'PUE Pago en una sola exhibición', 'G03 Gastos en general', '', '', '', '', '');

INSERT INTO articulos (EQUIVALENCIA, DESCRIPCION, UNIDAD, PRECIO, CLPRSAT, CLUNSAT)
VALUES ('CONS', 'SERVICIO DE CONSULTORIA', 'SERVICIO', 1000,
        '80101500 Servicios de consultoría de negocios y administración corporativa', 'E48 Unidad de servicio');
