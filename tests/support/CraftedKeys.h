// Encrypted PKCS#8 keys with chosen encryption parameters, made without deriving any key, for
// tests of readers that must refuse them at once.
#pragma once

#include <QByteArray>
#include <QString>

namespace CraftedKeys {

// The DER of keyDer (an encrypted PKCS#8 key) re-labelled so that its PBKDF2 asks for the given
// number of rounds; the encrypted bytes are kept, so only the parameters are wrong.
QByteArray WithIterations(const QByteArray& keyDer, long long iterations);

// The same in PEM ("ENCRYPTED PRIVATE KEY").
QByteArray AsPem(const QByteArray& keyDer);

}  // namespace CraftedKeys
