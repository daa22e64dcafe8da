/*
 * Enciphers and deciphers short byte strings in three layers: a transposition, a 3-bit rotation
 * mixed with key bytes, and an XOR stream. Enciphering applies them in that order and deciphering
 * undoes them in reverse, so a change to one layer needs the matching change in its inverse. The
 * XOR layer is its own inverse and serves both directions. No state is kept between calls: each
 * layer works from the key and its used length m, which both directions compute alike.
 */
#include "shell/PasswordCipher.h"

#include <zlib.h>

#include <algorithm>

namespace PasswordCipher {

// Needs z <= key.size(). Equal bytes are not swapped with each other, but other swaps can carry
// one past another, so the order is not that of a stable sort: key bytes 2,2,1 give 2,1,0, where a
// stable sort gives 2,0,1. Replacing the scan with a library sort would change the layout.
QList<int> KeyOrder(const QByteArray& key, int z)
{
    QList<int> order(z);
    for (int i = 0; i < z; ++i)
        order[i] = i;
    auto byteAt = [&key](int pos) { return static_cast<quint8>(key.at(pos)); };
    for (int i = 0; i < z; ++i) {
        int j = i + 1;
        while (j < z) {
            if (byteAt(order[j]) < byteAt(order[i])) {
                std::swap(order[i], order[j]);
                j = i + 1;
            } else {
                ++j;
            }
        }
    }
    return order;
}

quint32 Adler0(const char* data, int length)
{
    static const Bytef empty = 0;
    // zlib's adler32 answers 1 for a null buffer whatever the start value, so an empty range
    // passes the address of a real byte and gets 0.
    const Bytef* bytes = length > 0 ? reinterpret_cast<const Bytef*>(data) : &empty;
    return static_cast<quint32>(adler32(0L, bytes, static_cast<uInt>(std::max(length, 0))));
}

quint32 Generator(quint32 x)
{
    constexpr quint32 multiplier = 4293001441u;
    // The halves cross over: x = 1 has a zero high half, so only the upper half of 1 * 0xFFE200E1
    // remains and the result is 0xFFE20000.
    const quint32 low = (x >> 16) * multiplier;
    const quint32 high = (x & 0xFFFFu) * multiplier;
    return (high & 0xFFFF0000u) | (low & 0x0000FFFFu);
}

}  // namespace PasswordCipher

namespace {

using namespace PasswordCipher;

quint8 KeyByte(const QByteArray& key, int i)
{
    return static_cast<quint8>(key.at(i));
}

// Block transposition: whole blocks of q = min(m, L) bytes share one order, the tail has its own.
// Forward scatters (out[b + P[i]] = in[b + i]); backward gathers (out[b + i] = in[b + P[i]]).
QByteArray Transpose(const QByteArray& in, const QByteArray& key, int m, bool forward)
{
    const int length = in.size();
    QByteArray out(length, '\0');
    if (length == 0)
        return out;
    // Ten bytes under a 4-byte key make two blocks of 4 and a tail of 2, which is ordered by the
    // first two key bytes alone. The empty case has returned above, as q = 0 would divide by zero.
    const int q = std::min(m, length);
    const int whole = (length / q) * q;
    auto apply = [&](int begin, const QList<int>& order) {
        for (int i = 0; i < order.size(); ++i) {
            if (forward)
                out[begin + order[i]] = in[begin + i];
            else
                out[begin + i] = in[begin + order[i]];
        }
    };
    const QList<int> blockOrder = KeyOrder(key, q);
    for (int b = 0; b < whole; b += q)
        apply(b, blockOrder);
    if (whole < length)
        apply(whole, KeyOrder(key, length - whole));
    return out;
}

// Segments of m bytes (the last may be shorter); each is rotated as one big-endian bit string by
// 3 bits and mixed with the key bytes of its positions.
void RotateLeftAndMix(QByteArray& data, const QByteArray& key, int m)
{
    for (int begin = 0; begin < data.size(); begin += m) {
        const int k = std::min(m, int(data.size()) - begin);
        // A copy, because the last byte of the segment still needs the first one after it has been
        // overwritten.
        const QByteArray s = data.mid(begin, k);
        for (int i = 0; i < k; ++i) {
            const quint8 cur = static_cast<quint8>(s.at(i));
            // The index wraps, so the top bits of the first byte enter the last one. In a segment
            // of one byte, 0x81 becomes 0x0C before the key is mixed in.
            const quint8 next = static_cast<quint8>(s.at((i + 1) % k));
            const quint8 rotated = static_cast<quint8>((cur << 3) | (next >> 5));
            data[begin + i] = static_cast<char>(rotated ^ KeyByte(key, i));
        }
    }
}

void UnmixAndRotateRight(QByteArray& data, const QByteArray& key, int m)
{
    for (int begin = 0; begin < data.size(); begin += m) {
        const int k = std::min(m, int(data.size()) - begin);
        QByteArray t = data.mid(begin, k);
        // The key is removed from the whole segment first, since each byte below also takes bits
        // from its unmixed predecessor.
        for (int i = 0; i < k; ++i)
            t[i] = static_cast<char>(static_cast<quint8>(t.at(i)) ^ KeyByte(key, i));
        for (int i = 0; i < k; ++i) {
            const quint8 cur = static_cast<quint8>(t.at(i));
            const quint8 prev = static_cast<quint8>(t.at((i - 1 + k) % k));
            data[begin + i] = static_cast<char>((cur >> 3) | static_cast<quint8>(prev << 5));
        }
    }
}

// Three generator streams seeded from checksums of parts of the key; 12-byte groups.
void XorStream(QByteArray& data, const QByteArray& key, int m)
{
    const char* k = key.constData();
    // The guards keep the lengths from going negative for short keys. With m = 10 the seeds cover
    // key bytes 0-7, 2-7 and 1-8.
    quint32 streams[3] = {
        Generator(m >= 2 ? Adler0(k, m - 2) : 1u),
        Generator(m >= 4 ? Adler0(k + 2, m - 4) : 1u),
        Generator(m >= 2 ? Adler0(k + 1, m - 2) : 1u),
    };
    for (int begin = 0; begin < data.size(); begin += 12) {
        const int end = std::min(begin + 12, int(data.size()));
        for (int pos = begin; pos < end; ++pos) {
            const int offset = pos - begin;
            const quint32 stream = streams[offset / 4];
            // Each stream gives its lowest byte first: offset 5 takes bits 8-15 of the second
            // stream.
            const quint8 mask = static_cast<quint8>(stream >> (8 * (offset % 4)));
            data[pos] = static_cast<char>(static_cast<quint8>(data.at(pos)) ^ mask);
        }
        if (end - begin == 12) {
            for (quint32& stream : streams)
                stream = Generator(stream);
        }
    }
}

int UsedKeyLength(const QByteArray& key)
{
    return std::min(int(key.size()), 256);
}

}  // namespace

QByteArray CIFRACLAVE(const QByteArray& plain, const QByteArray& key)
{
    const int m = UsedKeyLength(key);
    // Besides leaving the data as it is, this keeps m = 0 away from the segment loops, which would
    // never advance.
    if (m == 0 || plain.isEmpty())
        return plain;
    QByteArray data = Transpose(plain, key, m, true);
    RotateLeftAndMix(data, key, m);
    XorStream(data, key, m);
    return data;
}

QByteArray DESCIFRACLAVE(const QByteArray& cipher, const QByteArray& key)
{
    const int m = UsedKeyLength(key);
    if (m == 0 || cipher.isEmpty())
        return cipher;
    QByteArray data = cipher;
    XorStream(data, key, m);
    UnmixAndRotateRight(data, key, m);
    return Transpose(data, key, m, false);
}
