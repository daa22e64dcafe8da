-- Points the company's stamping account at the test account, so that documents are stamped
-- with the test user and password of the installation settings. Parameter: :usuario.
UPDATE parametrosconfiguracion SET BRV_USUARIO = :usuario;
