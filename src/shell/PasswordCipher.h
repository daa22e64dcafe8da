#pragma once
// Stored-password cipher of table "usuarios" (column CLAVE).
//
// A keyed transposition, a keyed 3-bit rotation and a keyed XOR stream. The ciphertext has the
// length of the plaintext and no header or check value. The byte layout must stay exactly as it
// is: the passwords already stored in company databases were written with it.
//
// Plaintext bytes are the password's characters in the Windows-1252 code page, one byte per
// character. Only the first 256 bytes of the key are used. An empty key leaves the data as it is
// (an installation without a key setting cannot log anyone in by password anyway).

#include <QByteArray>
#include <QList>

QByteArray CIFRACLAVE(const QByteArray& plain, const QByteArray& key);
QByteArray DESCIFRACLAVE(const QByteArray& cipher, const QByteArray& key);

namespace PasswordCipher {
// Building blocks, exposed for tests of the exact layout.

// Positions 0..z-1 of the first z key bytes in ascending byte order, by the exchange-and-restart
// scan (which decides the order of equal bytes).
QList<int> KeyOrder(const QByteArray& key, int z);

// Adler-32 checksum started from 0 instead of 1.
quint32 Adler0(const char* data, int length);

// Stream generator: the low half from the high half of x and the high half from the low half,
// each times 4293001441 modulo 2^32.
quint32 Generator(quint32 x);
}  // namespace PasswordCipher
