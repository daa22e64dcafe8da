#include "shell/PasswordCipher.h"

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// Deterministic bytes covering the whole 0..255 range, including zero bytes and quotes.
QByteArray Pattern(int length, int seed)
{
    QByteArray out(length, '\0');
    quint32 state = 2166136261u ^ static_cast<quint32>(seed);
    for (int i = 0; i < length; ++i) {
        state = state * 1103515245u + 12345u;
        out[i] = static_cast<char>(state >> 23);
    }
    return out;
}

}  // namespace

TEST(PasswordCipher, KeyOrderTiesFollowTheRestartScan)
{
    struct Case {
        QByteArray key;
        int z;
        QList<int> order;
    };
    const Case cases[] = {
        {"", 0, {}},
        {"Q", 1, {0}},
        {"BA", 2, {1, 0}},
        {"ABA", 3, {0, 2, 1}},
        {"BAA", 3, {1, 2, 0}},
        // A stable sort would give 2, 0, 1: the restart scan leaves the equal bytes swapped.
        {"BBA", 3, {2, 1, 0}},
        {"DCBA", 2, {1, 0}},               // only the first z bytes count
        {Bytes({0x80, 0x7F}), 2, {1, 0}},  // bytes compare unsigned
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasswordCipher::KeyOrder(c.key, c.z), c.order) << c.key.toHex().constData();
}

TEST(PasswordCipher, BuildingBlocks)
{
    EXPECT_EQ(PasswordCipher::Adler0("", 0), 0u);
    EXPECT_EQ(PasswordCipher::Adler0("B", 1), 0x00420042u);
    EXPECT_EQ(PasswordCipher::Generator(0), 0u);
    EXPECT_EQ(PasswordCipher::Generator(1), 0xFFE20000u);
    EXPECT_EQ(PasswordCipher::Generator(0x00420042u), 0xF8443A02u);
    EXPECT_EQ(PasswordCipher::Generator(0xFFE20000u), 0x0000E5A2u);
}

// Vectors worked out by hand from the three passes.
TEST(PasswordCipher, KnownCiphertexts)
{
    struct Case {
        const char* what;
        QByteArray key;
        QByteArray plain;
        QByteArray cipher;
    };
    const Case cases[] = {
        {"empty plaintext", "SECRET", "", ""},
        // One-byte key: identity transposition, each byte rotated within itself, seeds 1.
        {"one-byte key", "A", "ABCD", Bytes({0x4B, 0x53, 0xB9, 0x9C})},
        // 13 bytes cross a 12-byte group: byte 12 takes the generator applied once more.
        {"second stream group", "A", QByteArray(13, 'A'),
         Bytes({0x4B, 0x4B, 0xA9, 0xB4, 0x4B, 0x4B, 0xA9, 0xB4, 0x4B, 0x4B, 0xA9, 0xB4, 0xE9})},
        // Repeated key bytes keep the restart-scan order; seed X1 is the checksum of "B".
        {"repeated key bytes", "BBA", "abc", Bytes({0x5B, 0x6B, 0x0E})},
        // Longer than the key: a whole block, a tail block of its own, a one-byte last
        // segment; with a two-byte key the first and third seeds are checksums of nothing (0).
        {"tail block", "BA", "xyz", Bytes({0x89, 0x82, 0x91})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CIFRACLAVE(c.plain, c.key).toHex(), c.cipher.toHex()) << c.what;
        EXPECT_EQ(DESCIFRACLAVE(c.cipher, c.key), c.plain) << c.what;
    }
}

TEST(PasswordCipher, RoundTripOverKeyAndPlaintextLengths)
{
    for (int keyLength = 1; keyLength <= 12; ++keyLength) {
        const QByteArray key = Pattern(keyLength, 100 + keyLength);
        for (int length = 0; length <= 40; ++length) {
            const QByteArray plain = Pattern(length, keyLength * 41 + length);
            const QByteArray cipher = CIFRACLAVE(plain, key);
            ASSERT_EQ(cipher.size(), length);
            ASSERT_EQ(DESCIFRACLAVE(cipher, key), plain)
                << "key " << keyLength << " bytes, plaintext " << length << " bytes";
        }
    }
}

TEST(PasswordCipher, OnlyTheFirst256KeyBytesCount)
{
    const QByteArray longKey = Pattern(300, 7);
    const QByteArray plain = Pattern(40, 8);
    EXPECT_EQ(CIFRACLAVE(plain, longKey), CIFRACLAVE(plain, longKey.left(256)));
    EXPECT_NE(CIFRACLAVE(plain, longKey), CIFRACLAVE(plain, longKey.left(255)));
    EXPECT_EQ(DESCIFRACLAVE(CIFRACLAVE(plain, longKey), longKey), plain);
}

TEST(PasswordCipher, WrongKeyGivesAnotherPlaintext)
{
    const QByteArray cipher = CIFRACLAVE("CLAVE123", "KEYONE");
    EXPECT_NE(DESCIFRACLAVE(cipher, "KEYTWO"), QByteArray("CLAVE123"));
}
