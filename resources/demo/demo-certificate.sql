-- Registers a seal certificate and its private key as the company's only active pair, and
-- keeps the key's password in the parameters row. Parameters: :cer and :key (paths as the
-- certificate register stores them), :desde and :hasta (validity, YYYY-MM-DD), :numero (the
-- 20-digit certificate number), :clave (the private key's password).
UPDATE certificados SET ACTIVO = '' WHERE ACTIVO = 'S';
INSERT INTO certificados (CERTIFICADO_FULL, PRIVADA_FULL, FEC_INI_CERT, FEC_FIN_CERT, ACTIVO, NO_CERTIFICADO)
VALUES (:cer, :key,
        CAST(julianday(:desde) - julianday('1899-12-30') AS INTEGER),
        CAST(julianday(:hasta) - julianday('1899-12-30') AS INTEGER),
        'S', :numero);
UPDATE parametrosconfiguracion SET CLAVE = :clave;
