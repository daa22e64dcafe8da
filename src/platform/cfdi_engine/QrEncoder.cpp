#include "QrEncoder.h"

#include <qrencode.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace cfdi {

namespace {

// libqrencode's module flags: bit 0 dark; bit 7 set on every module outside the data and error
// correction area, which the masks leave alone.
constexpr unsigned char kDark = 0x01;
constexpr unsigned char kOutsideData = 0x80;
constexpr int kFormatBitsLevelM = 0;

bool maskInverts(int mask, int x, int y)
{
    switch (mask) {
    case 0: return (x + y) % 2 == 0;
    case 1: return y % 2 == 0;
    case 2: return x % 3 == 0;
    case 3: return (x + y) % 3 == 0;
    case 4: return (x / 3 + y / 2) % 2 == 0;
    case 5: return x * y % 2 + x * y % 3 == 0;
    case 6: return (x * y % 2 + x * y % 3) % 2 == 0;
    default: return ((x + y) % 2 + x * y % 3) % 2 == 0;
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
        auto &row = rows[static_cast<std::size_t>(y)];
        auto &column = columns[static_cast<std::size_t>(x)];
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
inline std::uint64_t low(int n) { return n >= 64 ? ~0ULL : (n <= 0 ? 0 : (1ULL << n) - 1); }
// Bit x set when module x equals module x + 1.
inline std::uint64_t equalToRight(std::uint64_t r, int size) { return ~(r ^ (r >> 1)) & low(size - 1); }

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
long penalty(const Packed &p, int size)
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

// The symbol's modules with libqrencode's flags, its data modules already free of any mask.
struct Unmasked {
    int size = 0;
    std::vector<unsigned char> modules;
    std::vector<FormatCell> format;
};

void drawMasked(const Unmasked &u, int mask, QrSymbol &symbol)
{
    symbol.size = u.size;
    symbol.mask = mask;
    symbol.dark.resize(u.modules.size());
    for (int y = 0; y < u.size; ++y)
        for (int x = 0; x < u.size; ++x) {
            const unsigned char m = u.modules[static_cast<std::size_t>(y * u.size + x)];
            symbol.dark[static_cast<std::size_t>(y * u.size + x)] =
                static_cast<std::uint8_t>((m & kDark) ^ (!(m & kOutsideData) && maskInverts(mask, x, y)));
        }
    const int bits = formatBits(mask);
    for (const FormatCell &cell : u.format)
        symbol.dark[static_cast<std::size_t>(cell.y * u.size + cell.x)] = static_cast<std::uint8_t>((bits >> cell.bit) & 1);
}

// Each mask's pattern over the data modules of a symbol size, packed; worked out once per size
// (the data modules depend on the version alone).
const std::array<Packed, 8> &maskPatterns(const Unmasked &u)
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
                if (!(u.modules[static_cast<std::size_t>(y * u.size + x)] & kOutsideData) && maskInverts(m, x, y))
                    patterns[static_cast<std::size_t>(m)].set(x, y);
    }
    return bySize.emplace(u.size, std::move(patterns)).first->second;
}

// The mask of least penalty for a symbol of up to 64 modules; the first of equal ones.
int bestMask(const Unmasked &u)
{
    Packed data(u.size);
    for (int y = 0; y < u.size; ++y)
        for (int x = 0; x < u.size; ++x)
            if (u.modules[static_cast<std::size_t>(y * u.size + x)] & kDark)
                data.set(x, y);
    const std::array<Packed, 8> &patterns = maskPatterns(u);
    Packed symbol(u.size);
    int best = 0;
    long bestScore = -1;
    for (int m = 0; m < 8; ++m) {
        const Packed &pattern = patterns[static_cast<std::size_t>(m)];
        for (std::size_t i = 0; i < symbol.rows.size(); ++i) {
            symbol.rows[i] = data.rows[i] ^ pattern.rows[i];
            symbol.columns[i] = data.columns[i] ^ pattern.columns[i];
        }
        const int bits = formatBits(m);
        for (const FormatCell &cell : u.format)
            symbol.put(cell.x, cell.y, (bits >> cell.bit) & 1);
        const long score = penalty(symbol, u.size);
        if (bestScore < 0 || score < bestScore) {
            bestScore = score;
            best = m;
        }
    }
    return best;
}

}  // namespace

QrSymbol encodeQr(std::string_view bytes, int forcedMask)
{
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.data()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code || code->width <= 0)
        return {};
    Unmasked u;
    u.size = code->width;
    u.modules.assign(code->data, code->data + static_cast<std::size_t>(u.size) * static_cast<std::size_t>(u.size));
    u.format = formatCells(u.size);
    // libqrencode's own mask, read from the first copy of its format information, taken off again.
    int shown = 0;
    for (std::size_t i = 0; i < 15; ++i)
        shown |= (u.modules[static_cast<std::size_t>(u.format[i].y * u.size + u.format[i].x)] & kDark) << u.format[i].bit;
    int applied = -1;
    for (int m = 0; m < 8; ++m)
        if (formatBits(m) == shown)
            applied = m;
    if (applied < 0)
        return {};
    for (int y = 0; y < u.size; ++y)
        for (int x = 0; x < u.size; ++x) {
            unsigned char &m = u.modules[static_cast<std::size_t>(y * u.size + x)];
            if (!(m & kOutsideData) && maskInverts(applied, x, y))
                m ^= kDark;
        }
    // The mask as this engine has always chosen it: the least penalty up to 64 modules, the first
    // mask beyond (every mask gives a valid symbol, and no verification address is that long).
    const int mask = forcedMask >= 0 && forcedMask <= 7 ? forcedMask : u.size <= kMaxPackedSize ? bestMask(u) : 0;
    QrSymbol symbol;
    drawMasked(u, mask, symbol);
    return symbol;
}

}  // namespace cfdi
