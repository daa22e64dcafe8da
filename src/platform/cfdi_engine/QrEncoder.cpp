#include "QrEncoder.h"

#include <qrencode.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

// libqrencode's encoder under a mask its caller gives, where the library exports it (Debian's
// does, and lists it among its symbols; the public header leaves it out). It makes the symbol of
// the public entry without trying all eight masks and scoring each, which is most of that entry's
// time. A weak reference: where the library lacks it, it is null and the public entry serves.
#if defined(__ELF__)
extern "C" __attribute__((weak, visibility("default"))) QRcode* QRcode_encodeMask(QRinput* input, int mask);
#endif

namespace cfdi {

namespace {

using EncodeMask = QRcode* (*)(QRinput*, int);

EncodeMask fixedMaskEntry()
{
#if defined(__ELF__)
    return &QRcode_encodeMask;
#else
    return nullptr;
#endif
}

// libqrencode's module flags: bit 0 dark; bit 7 set on every module outside the data and error
// correction area, which the masks leave alone.
constexpr unsigned char kDark = 0x01;
constexpr unsigned char kOutsideData = 0x80;
constexpr int kFormatBitsLevelM = 0;

bool maskInverts(int mask, int x, int y)
{
    switch (mask) {
    case 0:
        return (x + y) % 2 == 0;
    case 1:
        return y % 2 == 0;
    case 2:
        return x % 3 == 0;
    case 3:
        return (x + y) % 3 == 0;
    case 4:
        return (x / 3 + y / 2) % 2 == 0;
    case 5:
        return x * y % 2 + x * y % 3 == 0;
    case 6:
        return (x * y % 2 + x * y % 3) % 2 == 0;
    default:
        return ((x + y) % 2 + x * y % 3) % 2 == 0;
    }
}

int formatBits(int mask)
{
    const int data = kFormatBitsLevelM << 3 | mask;
    int rem = data;
    for (int i = 0; i < 10; ++i)
        rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    return (data << 10 | rem) ^ 0x5412;
}

// A module that shows a bit of the format information; the first fifteen are one whole copy.
struct FormatCell {
    int x, y, bit;
};

std::vector<FormatCell> formatCells(int size)
{
    std::vector<FormatCell> cells;
    for (int i = 0; i <= 5; ++i)
        cells.push_back({8, i, i});
    cells.push_back({8, 7, 6});
    cells.push_back({8, 8, 7});
    cells.push_back({7, 8, 8});
    for (int i = 9; i < 15; ++i)
        cells.push_back({14 - i, 8, i});
    for (int i = 0; i < 8; ++i)
        cells.push_back({size - 1 - i, 8, i});
    for (int i = 8; i < 15; ++i)
        cells.push_back({8, size - 15 + i, i});
    return cells;
}

// Rows and columns of a symbol packed in words (a symbol up to 64 modules wide, version 11, which
// every verification address fits), bit x of row y = module (x, y) = bit y of column x.
constexpr int kMaxPackedSize = 64;

struct Packed {
    std::vector<std::uint64_t> rows, columns;

    explicit Packed(int size = 0) : rows(static_cast<std::size_t>(size), 0), columns(rows) {}
    void set(int x, int y)
    {
        rows[static_cast<std::size_t>(y)] |= 1ULL << x;
        columns[static_cast<std::size_t>(x)] |= 1ULL << y;
    }
    void put(int x, int y, bool dark)
    {
        auto& row = rows[static_cast<std::size_t>(y)];
        auto& column = columns[static_cast<std::size_t>(x)];
        row = (row & ~(1ULL << x)) | (static_cast<std::uint64_t>(dark) << x);
        column = (column & ~(1ULL << y)) | (static_cast<std::uint64_t>(dark) << y);
    }
};

// GCC and Clang without a popcount instruction in the target call a library routine for
// std::popcount; where the loader can pick a variant by processor, the penalty gets one that uses it.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__ELF__) && !defined(__POPCNT__)
#define CFDI_WITH_POPCOUNT_VARIANT [[gnu::target_clones("popcnt", "default")]]
#else
#define CFDI_WITH_POPCOUNT_VARIANT
#endif

// Penalty of a packed symbol (rules N1 to N4): runs of five or more modules of one colour, 2x2
// blocks of one colour, finder-like sequences 1011101 with four light modules on one side, and
// the distance of the dark share from one half.
inline std::uint64_t low(int n)
{
    return n >= 64 ? ~0ULL : (n <= 0 ? 0 : (1ULL << n) - 1);
}
// Bit x set when module x equals module x + 1.
inline std::uint64_t equalToRight(std::uint64_t r, int size)
{
    return ~(r ^ (r >> 1)) & low(size - 1);
}

inline long linePenalty(std::uint64_t r, int size)
{
    const std::uint64_t e = equalToRight(r, size);
    const std::uint64_t five = e & (e >> 1) & (e >> 2) & (e >> 3) & low(size - 4);  // x..x+4 alike
    // 1011101 from x, and four light modules from x.
    const std::uint64_t core = r & ~(r >> 1) & (r >> 2) & (r >> 3) & (r >> 4) & ~(r >> 5) & (r >> 6);
    const std::uint64_t light = ~(r | (r >> 1) | (r >> 2) | (r >> 3));
    // 1011101 then four light, or four light then 1011101; never both from one x (its colour differs).
    const std::uint64_t finders = ((core & (light >> 7)) | (light & (core >> 4))) & low(size - 10);
    return std::popcount(five) + 2L * std::popcount(five & ~(five << 1)) + 40L * std::popcount(finders);
}

CFDI_WITH_POPCOUNT_VARIANT
long penalty(const Packed& p, int size)
{
    long score = 0;
    long dark = 0;
    for (int i = 0; i < size; ++i) {
        const std::uint64_t r = p.rows[static_cast<std::size_t>(i)];
        score += linePenalty(r, size) + linePenalty(p.columns[static_cast<std::size_t>(i)], size);
        dark += std::popcount(r);
        if (i + 1 < size) {
            const std::uint64_t next = p.rows[static_cast<std::size_t>(i + 1)];
            score += 3L * std::popcount(equalToRight(r, size) & equalToRight(next, size) & ~(r ^ next));
        }
    }
    const long total = static_cast<long>(size) * size;
    const long k = (std::labs(dark * 20 - total * 10) + total - 1) / total - 1;
    return score + k * 10;
}

// The symbol's modules with libqrencode's flags.
struct Modules {
    int size = 0;
    const unsigned char* flags = nullptr;  // size * size, row by row
    std::vector<FormatCell> format;

    unsigned char at(int x, int y) const { return flags[static_cast<std::size_t>(y * size + x)]; }
    bool masked(int x, int y) const { return !(at(x, y) & kOutsideData); }
};

// The mask libqrencode applied, read from the first copy of its format information; -1 if none.
int appliedMask(const Modules& u)
{
    int shown = 0;
    for (std::size_t i = 0; i < 15; ++i)
        shown |= (u.at(u.format[i].x, u.format[i].y) & kDark) << u.format[i].bit;
    for (int m = 0; m < 8; ++m)
        if (formatBits(m) == shown)
            return m;
    return -1;
}

void putFormat(const Modules& u, int mask, Packed& p)
{
    const int bits = formatBits(mask);
    for (const FormatCell& cell : u.format)
        p.put(cell.x, cell.y, (bits >> cell.bit) & 1);
}

// Each mask's pattern over the data modules of a symbol size, packed; worked out once per size
// (the data modules depend on the version alone).
const std::array<Packed, 8>& maskPatterns(const Modules& u)
{
    static std::mutex mutex;
    static std::map<int, std::array<Packed, 8>> bySize;
    std::lock_guard lock(mutex);
    auto found = bySize.find(u.size);
    if (found != bySize.end())
        return found->second;
    std::array<Packed, 8> patterns;
    for (int m = 0; m < 8; ++m) {
        patterns[static_cast<std::size_t>(m)] = Packed(u.size);
        for (int y = 0; y < u.size; ++y)
            for (int x = 0; x < u.size; ++x)
                if (u.masked(x, y) && maskInverts(m, x, y))
                    patterns[static_cast<std::size_t>(m)].set(x, y);
    }
    return bySize.emplace(u.size, std::move(patterns)).first->second;
}

Packed withMask(const Packed& data, const Packed& pattern)
{
    Packed p(static_cast<int>(data.rows.size()));
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        p.rows[i] = data.rows[i] ^ pattern.rows[i];
        p.columns[i] = data.columns[i] ^ pattern.columns[i];
    }
    return p;
}

// A symbol of up to 64 modules, drawn in words: libqrencode's mask taken off, the chosen one
// (the least penalty, the first of equal ones) put on.
bool drawPacked(const Modules& u, int forcedMask, QrSymbol& symbol)
{
    const int applied = appliedMask(u);
    if (applied < 0)
        return false;
    const std::array<Packed, 8>& patterns = maskPatterns(u);
    Packed data(u.size);
    for (int y = 0; y < u.size; ++y)
        for (int x = 0; x < u.size; ++x)
            if (u.at(x, y) & kDark)
                data.set(x, y);
    data = withMask(data, patterns[static_cast<std::size_t>(applied)]);
    int mask = forcedMask;
    if (mask < 0) {
        long bestScore = -1;
        for (int m = 0; m < 8; ++m) {
            Packed candidate = withMask(data, patterns[static_cast<std::size_t>(m)]);
            putFormat(u, m, candidate);
            const long score = penalty(candidate, u.size);
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                mask = m;
            }
        }
    }
    Packed chosen = withMask(data, patterns[static_cast<std::size_t>(mask)]);
    putFormat(u, mask, chosen);
    symbol.size = u.size;
    symbol.mask = mask;
    symbol.dark.resize(static_cast<std::size_t>(u.size) * static_cast<std::size_t>(u.size));
    for (int y = 0; y < u.size; ++y) {
        const std::uint64_t row = chosen.rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < u.size; ++x)
            symbol.dark[static_cast<std::size_t>(y * u.size + x)] = static_cast<std::uint8_t>((row >> x) & 1);
    }
    return true;
}

// A larger symbol, module by module, under the first mask or the forced one.
bool drawLarge(const Modules& u, int forcedMask, QrSymbol& symbol)
{
    const int applied = appliedMask(u);
    if (applied < 0)
        return false;
    const int mask = forcedMask < 0 ? 0 : forcedMask;
    symbol.size = u.size;
    symbol.mask = mask;
    symbol.dark.resize(static_cast<std::size_t>(u.size) * static_cast<std::size_t>(u.size));
    for (int y = 0; y < u.size; ++y)
        for (int x = 0; x < u.size; ++x)
            symbol.dark[static_cast<std::size_t>(y * u.size + x)] = static_cast<std::uint8_t>(
                (u.at(x, y) & kDark) ^ (u.masked(x, y) && (maskInverts(applied, x, y) != maskInverts(mask, x, y))));
    const int bits = formatBits(mask);
    for (const FormatCell& cell : u.format)
        symbol.dark[static_cast<std::size_t>(cell.y * u.size + cell.x)] =
            static_cast<std::uint8_t>((bits >> cell.bit) & 1);
    return true;
}

// Byte mode, level M, the smallest version that holds the bytes; null when they do not fit.
QRcode* libqrencodeSymbol(std::string_view bytes, QrEntry entry)
{
    const int length = static_cast<int>(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (const EncodeMask encodeMask = fixedMaskEntry(); encodeMask && entry == QrEntry::Fastest && length > 0) {
        QRinput* input = QRinput_new2(0, QR_ECLEVEL_M);
        if (!input)
            return nullptr;
        QRcode* code = QRinput_append(input, QR_MODE_8, length, data) == 0 ? encodeMask(input, 0) : nullptr;
        QRinput_free(input);
        return code;
    }
    return QRcode_encodeData(length, data, 0, QR_ECLEVEL_M);
}

}  // namespace

bool fixedMaskEntryAvailable()
{
    return fixedMaskEntry() != nullptr;
}

QrSymbol encodeQr(std::string_view bytes, int forcedMask, QrEntry entry)
{
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(libqrencodeSymbol(bytes, entry), &QRcode_free);
    if (!code || code->width <= 0)
        return {};
    const Modules u{code->width, code->data, formatCells(code->width)};
    // The mask as this engine has always chosen it: the least penalty up to 64 modules, the first
    // mask beyond (every mask gives a valid symbol, and no verification address is that long).
    const int forced = forcedMask >= 0 && forcedMask <= 7 ? forcedMask : -1;
    QrSymbol symbol;
    const bool drawn = u.size <= kMaxPackedSize ? drawPacked(u, forced, symbol) : drawLarge(u, forced, symbol);
    return drawn ? symbol : QrSymbol{};
}

}  // namespace cfdi
