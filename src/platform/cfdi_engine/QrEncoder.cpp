#include "QrEncoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <map>
#include <mutex>

namespace cfdi {

namespace {

// Error correction codewords per block and number of blocks at level M, versions 1-40.
constexpr std::array<int, 41> kEccPerBlock = {0,  10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22,
                                              24, 24, 28, 28, 26, 26, 26, 26, 28, 28, 28, 28, 28, 28,
                                              28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28};
constexpr std::array<int, 41> kBlocks = {0,  1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,
                                         9,  10, 10, 11, 13, 14, 16, 17, 17, 18, 20, 21, 23, 25,
                                         26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49};
constexpr int kFormatBitsLevelM = 0;

int rawDataModules(int version)
{
    int result = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int alignments = version / 7 + 2;
        result -= (25 * alignments - 10) * alignments - 55;
        if (version >= 7)
            result -= 36;
    }
    return result;
}

int dataCodewords(int version) { return rawDataModules(version) / 8 - kEccPerBlock[version] * kBlocks[version]; }

std::vector<int> alignmentPositions(int version)
{
    if (version == 1)
        return {};
    const int count = version / 7 + 2;
    const int size = version * 4 + 17;
    const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    std::vector<int> positions(static_cast<std::size_t>(count));
    positions[0] = 6;
    for (int i = count - 1, pos = size - 7; i >= 1; --i, pos -= step)
        positions[static_cast<std::size_t>(i)] = pos;
    return positions;
}

// Reed-Solomon over GF(256) with the polynomial 0x11D, by logarithm tables.
struct GaloisTables {
    std::array<std::uint8_t, 512> exp{};
    std::array<int, 256> log{};
    GaloisTables()
    {
        int x = 1;
        for (int i = 0; i < 255; ++i) {
            exp[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(x);
            log[static_cast<std::size_t>(x)] = i;
            x <<= 1;
            if (x & 0x100)
                x ^= 0x11D;
        }
        for (int i = 255; i < 512; ++i)
            exp[static_cast<std::size_t>(i)] = exp[static_cast<std::size_t>(i - 255)];
    }
};
const GaloisTables kGalois;

std::uint8_t gfMultiply(std::uint8_t x, std::uint8_t y)
{
    if (x == 0 || y == 0)
        return 0;
    return kGalois.exp[static_cast<std::size_t>(kGalois.log[x] + kGalois.log[y])];
}

std::vector<std::uint8_t> rsDivisor(int degree)
{
    std::vector<std::uint8_t> result(static_cast<std::size_t>(degree), 0);
    result.back() = 1;
    std::uint8_t root = 1;
    for (int i = 0; i < degree; ++i) {
        for (std::size_t j = 0; j < result.size(); ++j) {
            result[j] = gfMultiply(result[j], root);
            if (j + 1 < result.size())
                result[j] ^= result[j + 1];
        }
        root = gfMultiply(root, 0x02);
    }
    return result;
}

// The products of every byte with the generator polynomial's coefficients: products[f * degree + i]
// is f times coefficient i.
std::vector<std::uint8_t> rsProducts(const std::vector<std::uint8_t> &divisor)
{
    const std::size_t degree = divisor.size();
    std::vector<std::uint8_t> products(256 * degree);
    for (std::size_t f = 0; f < 256; ++f)
        for (std::size_t i = 0; i < degree; ++i)
            products[f * degree + i] = gfMultiply(divisor[i], static_cast<std::uint8_t>(f));
    return products;
}

// The remainder of data divided by the generator polynomial of the given degree (given by its
// products), appended to out.
void rsRemainder(const std::uint8_t *data, std::size_t length, const std::vector<std::uint8_t> &products,
                 std::size_t degree, std::vector<std::uint8_t> &out)
{
    std::array<std::uint8_t, 32> result{};  // no version has more than 30 codewords of correction
    for (std::size_t k = 0; k < length; ++k) {
        const std::uint8_t factor = data[k] ^ result[0];
        const std::uint8_t *product = products.data() + factor * degree;
        for (std::size_t i = 0; i + 1 < degree; ++i)
            result[i] = result[i + 1] ^ product[i];
        result[degree - 1] = product[degree - 1];
    }
    out.insert(out.end(), result.begin(), result.begin() + static_cast<std::ptrdiff_t>(degree));
}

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

// Everything about a symbol that depends on its version alone, worked out once per version: the
// function patterns, the modules that carry the data in their zigzag order with the masks that
// invert each, the cells of the format information and the products of the correction's
// generator polynomial.
class Layout {
public:
    struct Cell {
        std::uint8_t x, y;
    };
    // A module that carries the format information and the bit of it that it shows.
    struct FormatCell {
        int x, y, bit;
    };

    explicit Layout(int version) : m_version(version), m_size(version * 4 + 17)
    {
        const std::size_t n = static_cast<std::size_t>(m_size * m_size);
        m_functionDark.assign(n, 0);
        std::vector<std::uint8_t> function(n, 0);
        functionPatterns(function);
        dataCells(function);
        m_products = rsProducts(rsDivisor(kEccPerBlock[static_cast<std::size_t>(version)]));
        if (m_size <= kMaxPackedSize)
            packMasks();
    }

    int size() const { return m_size; }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * m_size + x); }
    const std::vector<std::uint8_t> &functionDark() const { return m_functionDark; }
    const std::vector<Cell> &cells() const { return m_cells; }
    // Bit m set when mask m inverts the data module cells()[i].
    const std::vector<std::uint8_t> &maskBits() const { return m_maskBits; }
    const std::vector<FormatCell> &formatCells() const { return m_formatCells; }
    // The error correction's generator polynomial times every byte (rsProducts).
    const std::vector<std::uint8_t> &products() const { return m_products; }
    // Packed function patterns, and each mask's pattern over the data modules (sizes up to 64).
    const Packed &functionPacked() const { return m_functionPacked; }
    const Packed &maskPacked(int mask) const { return m_maskPacked[static_cast<std::size_t>(mask)]; }

private:
    void set(std::vector<std::uint8_t> &function, int x, int y, bool dark)
    {
        m_functionDark[index(x, y)] = dark;
        function[index(x, y)] = 1;
    }

    void functionPatterns(std::vector<std::uint8_t> &function)
    {
        for (int i = 0; i < m_size; ++i) {
            set(function, 6, i, i % 2 == 0);
            set(function, i, 6, i % 2 == 0);
        }
        for (const auto &[cx, cy] : {std::pair{3, 3}, std::pair{m_size - 4, 3}, std::pair{3, m_size - 4}})
            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -4; dx <= 4; ++dx) {
                    const int distance = std::max(std::abs(dx), std::abs(dy));
                    const int x = cx + dx, y = cy + dy;
                    if (x >= 0 && x < m_size && y >= 0 && y < m_size)
                        set(function, x, y, distance != 2 && distance != 4);
                }
        const std::vector<int> positions = alignmentPositions(m_version);
        const std::size_t last = positions.empty() ? 0 : positions.size() - 1;
        for (std::size_t i = 0; i < positions.size(); ++i)
            for (std::size_t j = 0; j < positions.size(); ++j)
                if (!((i == 0 && j == 0) || (i == 0 && j == last) || (i == last && j == 0)))
                    for (int dy = -2; dy <= 2; ++dy)
                        for (int dx = -2; dx <= 2; ++dx)
                            set(function, positions[i] + dx, positions[j] + dy,
                                std::max(std::abs(dx), std::abs(dy)) != 1);
        for (int i = 0; i <= 5; ++i)
            m_formatCells.push_back({8, i, i});
        m_formatCells.push_back({8, 7, 6});
        m_formatCells.push_back({8, 8, 7});
        m_formatCells.push_back({7, 8, 8});
        for (int i = 9; i < 15; ++i)
            m_formatCells.push_back({14 - i, 8, i});
        for (int i = 0; i < 8; ++i)
            m_formatCells.push_back({m_size - 1 - i, 8, i});
        for (int i = 8; i < 15; ++i)
            m_formatCells.push_back({8, m_size - 15 + i, i});
        for (const FormatCell &cell : m_formatCells)
            set(function, cell.x, cell.y, false);  // reserved; the mask's bits go there
        set(function, 8, m_size - 8, true);        // the dark module
        if (m_version >= 7) {
            int rem = m_version;
            for (int i = 0; i < 12; ++i)
                rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
            const long bits = static_cast<long>(m_version) << 12 | rem;
            for (int i = 0; i < 18; ++i) {
                const bool bit = ((bits >> i) & 1) != 0;
                const int a = m_size - 11 + i % 3, b = i / 3;
                set(function, a, b, bit);
                set(function, b, a, bit);
            }
        }
    }

    // The data modules in the order the codeword bits fill them: two-module columns from the
    // right, up and down in turn, skipping the vertical timing pattern.
    void dataCells(const std::vector<std::uint8_t> &function)
    {
        for (int right = m_size - 1; right >= 1; right -= 2) {
            if (right == 6)
                right = 5;
            const bool upward = ((right + 1) & 2) == 0;
            for (int vert = 0; vert < m_size; ++vert) {
                const int y = upward ? m_size - 1 - vert : vert;
                for (int x = right; x >= right - 1; --x) {
                    if (function[index(x, y)])
                        continue;
                    m_cells.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
                    std::uint8_t inverts = 0;
                    for (int m = 0; m < 8; ++m)
                        inverts |= static_cast<std::uint8_t>(maskInverts(m, x, y) << m);
                    m_maskBits.push_back(inverts);
                }
            }
        }
    }

    void packMasks()
    {
        m_functionPacked = Packed(m_size);
        for (int y = 0; y < m_size; ++y)
            for (int x = 0; x < m_size; ++x)
                if (m_functionDark[index(x, y)])
                    m_functionPacked.set(x, y);
        for (int m = 0; m < 8; ++m) {
            Packed &packed = m_maskPacked[static_cast<std::size_t>(m)] = Packed(m_size);
            for (std::size_t i = 0; i < m_cells.size(); ++i)
                if ((m_maskBits[i] >> m) & 1)
                    packed.set(m_cells[i].x, m_cells[i].y);
        }
    }

    int m_version;
    int m_size;
    std::vector<std::uint8_t> m_functionDark;
    std::vector<Cell> m_cells;
    std::vector<std::uint8_t> m_maskBits;
    std::vector<FormatCell> m_formatCells;
    std::vector<std::uint8_t> m_products;
    Packed m_functionPacked;
    std::array<Packed, 8> m_maskPacked;
};

const Layout &layoutOf(int version)
{
    static std::mutex mutex;
    static std::map<int, Layout> byVersion;
    std::lock_guard lock(mutex);
    auto found = byVersion.find(version);
    if (found == byVersion.end())
        found = byVersion.try_emplace(version, version).first;
    return found->second;
}

// Mode, count, data, terminator and pad bytes, split in blocks with their error correction and
// interleaved.
std::vector<std::uint8_t> allCodewords(std::string_view bytes, int version, const std::vector<std::uint8_t> &products)
{
    const std::size_t capacity = static_cast<std::size_t>(dataCodewords(version));
    std::vector<std::uint8_t> data;
    data.reserve(capacity);
    std::uint64_t buffer = 0;
    int buffered = 0;
    const auto put = [&](std::uint32_t value, int bits) {
        buffer = (buffer << bits) | value;
        for (buffered += bits; buffered >= 8;) {
            buffered -= 8;
            data.push_back(static_cast<std::uint8_t>(buffer >> buffered));
        }
    };
    put(0x4, 4);
    put(static_cast<std::uint32_t>(bytes.size()), version <= 9 ? 8 : 16);
    for (unsigned char c : bytes)
        put(c, 8);
    const std::size_t usedBits = data.size() * 8 + static_cast<std::size_t>(buffered);
    put(0, static_cast<int>(std::min<std::size_t>(4, capacity * 8 - usedBits)));
    if (buffered)
        put(0, 8 - buffered);
    for (std::uint8_t pad = 0xEC; data.size() < capacity; pad ^= 0xEC ^ 0x11)
        data.push_back(pad);

    const int blocks = kBlocks[static_cast<std::size_t>(version)];
    const int ecc = kEccPerBlock[static_cast<std::size_t>(version)];
    const int raw = rawDataModules(version) / 8;
    const int shortBlocks = blocks - raw % blocks;
    const std::size_t shortData = static_cast<std::size_t>(raw / blocks - ecc);
    // Each block's data followed by its correction; short blocks hold one data codeword less.
    std::vector<std::uint8_t> split;
    split.reserve(static_cast<std::size_t>(raw));
    std::vector<std::size_t> starts;
    std::size_t k = 0;
    for (int i = 0; i < blocks; ++i) {
        const std::size_t length = shortData + (i < shortBlocks ? 0 : 1);
        starts.push_back(split.size());
        split.insert(split.end(), data.begin() + static_cast<std::ptrdiff_t>(k),
                     data.begin() + static_cast<std::ptrdiff_t>(k + length));
        rsRemainder(data.data() + k, length, products, static_cast<std::size_t>(ecc), split);
        k += length;
    }
    std::vector<std::uint8_t> result;
    result.reserve(static_cast<std::size_t>(raw));
    for (std::size_t i = 0; i <= shortData; ++i)
        for (int j = 0; j < blocks; ++j)
            if (i < shortData || j >= shortBlocks)
                result.push_back(split[starts[static_cast<std::size_t>(j)] + i]);
    for (std::size_t i = 0; i < static_cast<std::size_t>(ecc); ++i)
        for (int j = 0; j < blocks; ++j) {
            const std::size_t dataLength = shortData + (j < shortBlocks ? 0 : 1);
            result.push_back(split[starts[static_cast<std::size_t>(j)] + dataLength + i]);
        }
    return result;
}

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

// The packed symbol of data (unmasked) under one mask, with that mask's format information.
void applyMask(const Layout &layout, const Packed &data, int mask, Packed &symbol)
{
    const Packed &pattern = layout.maskPacked(mask);
    for (std::size_t i = 0; i < symbol.rows.size(); ++i) {
        symbol.rows[i] = data.rows[i] ^ pattern.rows[i];
        symbol.columns[i] = data.columns[i] ^ pattern.columns[i];
    }
    const int bits = formatBits(mask);
    for (const Layout::FormatCell &cell : layout.formatCells())
        symbol.put(cell.x, cell.y, (bits >> cell.bit) & 1);
}

// The mask of least penalty for a symbol whose data modules are set in data (unmasked).
int bestMask(const Layout &layout, const Packed &data)
{
    const int size = layout.size();
    Packed symbol(size);
    int best = 0;
    long bestScore = -1;
    for (int m = 0; m < 8; ++m) {
        applyMask(layout, data, m, symbol);
        const long score = penalty(symbol, size);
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
    int version = 1;
    const auto fits = [&](int v) {
        const std::size_t bits = 4 + (v <= 9 ? 8 : 16) + bytes.size() * 8;
        return bits <= static_cast<std::size_t>(dataCodewords(v)) * 8;
    };
    while (version <= 40 && !fits(version))
        ++version;
    if (version > 40)
        return {};

    const Layout &layout = layoutOf(version);
    const int size = layout.size();
    const std::vector<std::uint8_t> codewords = allCodewords(bytes, version, layout.products());
    const std::vector<Layout::Cell> &cells = layout.cells();
    const std::size_t bits = std::min(codewords.size() * 8, cells.size());  // the rest stay light
    const auto dataBit = [&](std::size_t i) { return (codewords[i >> 3] >> (7 - (i & 7))) & 1; };
    QrSymbol symbol;
    symbol.size = size;
    if (size <= kMaxPackedSize) {
        // The whole symbol as words: data modules set, the mask chosen and applied, then unpacked.
        Packed data = layout.functionPacked();
        for (std::size_t i = 0; i < bits; ++i)
            if (dataBit(i))
                data.set(cells[i].x, cells[i].y);
        symbol.mask = forcedMask >= 0 && forcedMask <= 7 ? forcedMask : bestMask(layout, data);
        Packed final(size);
        applyMask(layout, data, symbol.mask, final);
        symbol.dark.resize(static_cast<std::size_t>(size * size));
        for (int y = 0; y < size; ++y) {
            const std::uint64_t row = final.rows[static_cast<std::size_t>(y)];
            std::uint8_t *out = symbol.dark.data() + static_cast<std::size_t>(y * size);
            for (int x = 0; x < size; ++x)
                out[x] = static_cast<std::uint8_t>((row >> x) & 1);
        }
        return symbol;
    }
    // Beyond 64 modules (no verification address is that long) module by module, and the first
    // mask serves unless another is asked for: every mask gives a valid symbol.
    symbol.mask = forcedMask >= 0 && forcedMask <= 7 ? forcedMask : 0;
    symbol.dark = layout.functionDark();
    const std::vector<std::uint8_t> &inverts = layout.maskBits();
    for (std::size_t i = 0; i < cells.size(); ++i)
        symbol.dark[layout.index(cells[i].x, cells[i].y)] =
            static_cast<std::uint8_t>((i < bits && dataBit(i)) ^ ((inverts[i] >> symbol.mask) & 1));
    const int format = formatBits(symbol.mask);
    for (const Layout::FormatCell &cell : layout.formatCells())
        symbol.dark[layout.index(cell.x, cell.y)] = static_cast<std::uint8_t>((format >> cell.bit) & 1);
    return symbol;
}

}  // namespace cfdi
