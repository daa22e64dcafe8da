/*
 * Encrypts single parameter values for storage and decrypts them on reading, with AES-256-GCM
 * under a key derived from an installation setting. A stored value is a prefix followed by the
 * Base64 of nonce, ciphertext and tag; values without the prefix pass through as plain text. The
 * column name is authenticated along with the data, so writer and reader must name the same
 * column.
 */
#include "shell/ParameterSecrets.h"

#include "platform/kit/InstallationSettings.h"
#include "platform/kit/SQLQuery.h"
#include "shell/AppData.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

constexpr int kNonceLength = 12;
constexpr int kTagLength = 16;

// SHA-256 gives the 32 bytes that AES-256 needs, whatever the setting's length. Changing the
// setting or the fixed text makes values already stored undecipherable. An empty result means that
// no key is configured.
QByteArray SecretKey()
{
    const QByteArray setting = InstallationSettings::Value(QStringLiteral("cipher_key")).toUtf8();
    if (setting.isEmpty())
        return {};
    return QCryptographicHash::hash(QByteArrayLiteral("talmira parameter secrets v1\n") + setting,
                                    QCryptographicHash::Sha256);
}

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

auto Bytes(QByteArray& data)
{
    return reinterpret_cast<unsigned char*>(data.data());
}
auto Bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

// GCM ciphertext is as long as the plain text, so the tag starts at plain.size(): 5 bytes of text
// give 21 sealed bytes.
bool Seal(const QByteArray& key, const QByteArray& nonce, const QByteArray& aad, const QByteArray& plain,
          QByteArray* sealed)
{
    CipherContext ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    QByteArray out(plain.size() + kTagLength, '\0');
    // The order matters: the cipher is chosen first, then the nonce length, and only then are key
    // and nonce set. The call with a null output feeds the additional data, which has to come
    // before the text.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceLength, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, Bytes(key), Bytes(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &length, Bytes(aad), int(aad.size())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), Bytes(out), &length, Bytes(plain), int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), Bytes(out) + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagLength, Bytes(out) + plain.size()) != 1)
        return false;
    *sealed = out;
    return true;
}

// The output is handed over only after the final step has verified the tag; on failure *plain
// stays untouched.
bool Open(const QByteArray& key, const QByteArray& nonce, const QByteArray& aad, const QByteArray& sealed,
          QByteArray* plain)
{
    if (sealed.size() < kTagLength)
        return false;
    const int cipherLength = int(sealed.size()) - kTagLength;
    QByteArray tag = sealed.right(kTagLength);
    QByteArray out(cipherLength, '\0');
    CipherContext ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceLength, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, Bytes(key), Bytes(nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &length, Bytes(aad), int(aad.size())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), Bytes(out), &length, Bytes(sealed), cipherLength) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagLength, Bytes(tag)) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), Bytes(out) + length, &length) != 1)
        return false;
    *plain = out;
    return true;
}

// Trimming and upper case make " clave" and "CLAVE" the same column. A value moved to another
// column, or a renamed column, no longer opens.
QByteArray AdditionalData(const QString& column)
{
    return column.trimmed().toUpper().toUtf8();
}

}  // namespace

bool IsProtectedSecret(const QString& stored)
{
    return stored.startsWith(QLatin1String(kProtectedSecretPrefix));
}

QString ProtectSecret(const QString& plain, const QString& column, QString* error)
{
    const QByteArray key = SecretKey();
    if (key.isEmpty()) {
        if (error)
            *error = QStringLiteral("La clave de cifrado no está configurada en los ajustes de la instalación.");
        return {};
    }
    // Each call draws a fresh nonce, since repeating one under the same key breaks GCM. Equal
    // texts therefore give different stored values, and comparing those says nothing about the
    // texts.
    QByteArray nonce(kNonceLength, '\0');
    QByteArray sealed;
    if (RAND_bytes(Bytes(nonce), kNonceLength) != 1 ||
        !Seal(key, nonce, AdditionalData(column), plain.toUtf8(), &sealed)) {
        if (error)
            *error = QStringLiteral("No se pudo cifrar el dato.");
        return {};
    }
    // For 5 bytes of text, 12 of nonce and 21 sealed make 33 bytes, or 44 Base64 characters after
    // the prefix.
    return QLatin1String(kProtectedSecretPrefix) + QString::fromLatin1((nonce + sealed).toBase64());
}

QString RevealSecret(const QString& stored, const QString& column, bool* ok)
{
    if (ok)
        *ok = true;
    if (!IsProtectedSecret(stored))
        return stored;
    // A stray character makes the decoding fail instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(int(qstrlen(kProtectedSecretPrefix))).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray key = SecretKey();
    QByteArray plain;
    const QByteArray& data = decoded.decoded;
    // At least 28 bytes are needed, 12 of nonce and 16 of tag; the size test comes before the data
    // is split.
    if (!decoded || data.size() < kNonceLength + kTagLength || key.isEmpty() ||
        !Open(key, data.left(kNonceLength), AdditionalData(column), data.mid(kNonceLength), &plain)) {
        // The flag is what tells a failure from a stored empty text, as both return an empty
        // string.
        if (ok)
            *ok = false;
        return {};
    }
    return QString::fromUtf8(plain);
}

QString ParameterSecret(const QString& column)
{
    TSQLQuery* row = AppData::Get().oDataSetParametros.get();
    const int field = row ? row->FieldIndex(column) : -1;
    // Without a row set, field is -1, so the first test also keeps row from being used when null.
    if (field < 0 || row->RecordCount() == 0)
        return {};
    // The stored value, not a pending edit's buffer.
    return RevealSecret(row->Value(qMax(row->RecNo(), 0), field).toString(), column);
}
