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

std::vector<std::uint8_t> rsRemainder(const std::uint8_t *data, std::size_t length,
                                      const std::vector<std::uint8_t> &divisor)
{
    const std::size_t degree = divisor.size();
    std::vector<std::uint8_t> result(degree, 0);
    for (std::size_t k = 0; k < length; ++k) {
        const std::uint8_t factor = data[k] ^ result[0];
        for (std::size_t i = 0; i + 1 < degree; ++i)
            result[i] = result[i + 1] ^ gfMultiply(divisor[i], factor);
        result[degree - 1] = gfMultiply(divisor[degree - 1], factor);
    }
    return result;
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

// The symbol as modules: function patterns first, then the codewords in their zigzag order.
class Matrix {
public:
    explicit Matrix(int version) : m_version(version), m_size(version * 4 + 17)
    {
        const std::size_t n = static_cast<std::size_t>(m_size * m_size);
        m_dark.assign(n, 0);
        m_function.assign(n, 0);
        functionPatterns();
    }

    int size() const { return m_size; }
    bool dark(int x, int y) const { return m_dark[index(x, y)] != 0; }
    bool function(int x, int y) const { return m_function[index(x, y)] != 0; }

    // The modules that carry the format information, each with the bit of it that it shows.
    struct FormatCell {
        int x, y, bit;
    };
    std::vector<FormatCell> formatCells() const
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
            cells.push_back({m_size - 1 - i, 8, i});
        for (int i = 8; i < 15; ++i)
            cells.push_back({8, m_size - 15 + i, i});
        return cells;
    }

    void placeCodewords(const std::vector<std::uint8_t> &data)
    {
        std::size_t i = 0;
        const std::size_t bits = data.size() * 8;
        for (int right = m_size - 1; right >= 1; right -= 2) {
            if (right == 6)
                right = 5;
            for (int vert = 0; vert < m_size; ++vert) {
                for (int j = 0; j < 2; ++j) {
                    const int x = right - j;
                    const bool upward = ((right + 1) & 2) == 0;
                    const int y = upward ? m_size - 1 - vert : vert;
                    const std::size_t at = index(x, y);
                    if (!m_function[at] && i < bits) {
                        m_dark[at] = (data[i >> 3] >> (7 - (i & 7))) & 1;
                        ++i;
                    }
                }
            }
        }
    }

    // The final symbol under one mask, with that mask's format information.
    std::vector<std::uint8_t> masked(int mask) const
    {
        std::vector<std::uint8_t> out = m_dark;
        for (int y = 0; y < m_size; ++y)
            for (int x = 0; x < m_size; ++x)
                if (!m_function[index(x, y)] && maskInverts(mask, x, y))
                    out[index(x, y)] ^= 1;
        const int bits = formatBits(mask);
        for (const FormatCell &cell : formatCells())
            out[index(cell.x, cell.y)] = static_cast<std::uint8_t>((bits >> cell.bit) & 1);
        return out;
    }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * m_size + x); }

    void set(int x, int y, bool dark)
    {
        m_dark[index(x, y)] = dark;
        m_function[index(x, y)] = 1;
    }

    void functionPatterns()
    {
        for (int i = 0; i < m_size; ++i) {
            set(6, i, i % 2 == 0);
            set(i, 6, i % 2 == 0);
        }
        finder(3, 3);
        finder(m_size - 4, 3);
        finder(3, m_size - 4);
        const std::vector<int> positions = alignmentPositions(m_version);
        const std::size_t last = positions.empty() ? 0 : positions.size() - 1;
        for (std::size_t i = 0; i < positions.size(); ++i)
            for (std::size_t j = 0; j < positions.size(); ++j)
                if (!((i == 0 && j == 0) || (i == 0 && j == last) || (i == last && j == 0)))
                    alignment(positions[i], positions[j]);
        for (const FormatCell &cell : formatCells())
            set(cell.x, cell.y, false);  // reserved; the mask's bits go there
        set(8, m_size - 8, true);        // the dark module
        versionBits();
    }

    void finder(int cx, int cy)
    {
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const int distance = std::max(std::abs(dx), std::abs(dy));
                const int x = cx + dx, y = cy + dy;
                if (x >= 0 && x < m_size && y >= 0 && y < m_size)
                    set(x, y, distance != 2 && distance != 4);
            }
    }

    void alignment(int cx, int cy)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                set(cx + dx, cy + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
    }

    void versionBits()
    {
        if (m_version < 7)
            return;
        int rem = m_version;
        for (int i = 0; i < 12; ++i)
            rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
        const long bits = static_cast<long>(m_version) << 12 | rem;
        for (int i = 0; i < 18; ++i) {
            const bool bit = ((bits >> i) & 1) != 0;
            const int a = m_size - 11 + i % 3, b = i / 3;
            set(a, b, bit);
            set(b, a, bit);
        }
    }

    int m_version;
    int m_size;
    std::vector<std::uint8_t> m_dark, m_function;
};

// Mode, count, data, terminator and pad bytes, split in blocks with their error correction and
// interleaved.
std::vector<std::uint8_t> allCodewords(std::string_view bytes, int version)
{
    std::vector<std::uint8_t> data;
    std::uint32_t buffer = 0;
    int buffered = 0;
    const auto put = [&](std::uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            buffer = (buffer << 1) | ((value >> i) & 1);
            if (++buffered == 8) {
                data.push_back(static_cast<std::uint8_t>(buffer));
                buffer = 0;
                buffered = 0;
            }
        }
    };
    const std::size_t capacity = static_cast<std::size_t>(dataCodewords(version));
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

    const int blocks = kBlocks[version];
    const int ecc = kEccPerBlock[version];
    const int raw = rawDataModules(version) / 8;
    const int shortBlocks = blocks - raw % blocks;
    const int shortLength = raw / blocks;
    const std::vector<std::uint8_t> divisor = rsDivisor(ecc);
    std::vector<std::vector<std::uint8_t>> split;
    std::size_t k = 0;
    for (int i = 0; i < blocks; ++i) {
        const std::size_t length = static_cast<std::size_t>(shortLength - ecc + (i < shortBlocks ? 0 : 1));
        std::vector<std::uint8_t> block(data.begin() + static_cast<std::ptrdiff_t>(k),
                                        data.begin() + static_cast<std::ptrdiff_t>(k + length));
        k += length;
        const std::vector<std::uint8_t> remainder = rsRemainder(block.data(), block.size(), divisor);
        if (i < shortBlocks)
            block.push_back(0);  // placeholder, skipped when interleaving
        block.insert(block.end(), remainder.begin(), remainder.end());
        split.push_back(std::move(block));
    }
    std::vector<std::uint8_t> result;
    for (std::size_t i = 0; i < split[0].size(); ++i)
        for (int j = 0; j < blocks; ++j)
            if (i != static_cast<std::size_t>(shortLength - ecc) || j >= shortBlocks)
                result.push_back(split[static_cast<std::size_t>(j)][i]);
    return result;
}

// Penalty of a symbol (rules N1 to N4): runs of five or more modules of one colour, 2x2 blocks
// of one colour, finder-like sequences 1011101 with four light modules on one side, and the
// distance of the dark share from one half. Rows and columns are packed in words (a symbol up to
// 64 modules wide, version 11, which every verification address fits), bit x = column x.
class Penalty {
public:
    static constexpr int kMaxPackedSize = 64;

    static long of(const std::vector<std::uint64_t> &rows, const std::vector<std::uint64_t> &columns, int size)
    {
        long score = 0;
        for (int i = 0; i < size; ++i)
            score += line(rows[static_cast<std::size_t>(i)], size) + line(columns[static_cast<std::size_t>(i)], size);
        long dark = 0;
        for (int y = 0; y < size; ++y) {
            const std::uint64_t r = rows[static_cast<std::size_t>(y)];
            dark += std::popcount(r);
            if (y + 1 < size) {
                const std::uint64_t next = rows[static_cast<std::size_t>(y + 1)];
                const std::uint64_t blocks = equalToRight(r, size) & equalToRight(next, size) & ~(r ^ next);
                score += 3L * std::popcount(blocks);
            }
        }
        const long total = static_cast<long>(size) * size;
        const long k = (std::labs(dark * 20 - total * 10) + total - 1) / total - 1;
        return score + k * 10;
    }

private:
    static std::uint64_t low(int n) { return n >= 64 ? ~0ULL : (n <= 0 ? 0 : (1ULL << n) - 1); }
    // Bit x set when module x equals module x + 1.
    static std::uint64_t equalToRight(std::uint64_t r, int size) { return ~(r ^ (r >> 1)) & low(size - 1); }

    static long line(std::uint64_t r, int size)
    {
        const std::uint64_t e = equalToRight(r, size);
        const std::uint64_t five = e & (e >> 1) & (e >> 2) & (e >> 3) & low(size - 4);  // x..x+4 alike
        long score = std::popcount(five) + 2L * std::popcount(five & ~(five << 1));
        static constexpr int kPatterns[2][11] = {{1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1}};
        for (const auto &pattern : kPatterns) {
            std::uint64_t match = low(size - 10);
            for (int k = 0; k < 11; ++k)
                match &= pattern[k] ? (r >> k) : ~(r >> k);
            score += 40L * std::popcount(match);
        }
        return score;
    }
};

// Rows and columns of a module matrix as words; with a selection, only the modules where it is set.
void pack(const std::vector<std::uint8_t> &modules, int size, std::vector<std::uint64_t> &rows,
          std::vector<std::uint64_t> &columns)
{
    rows.assign(static_cast<std::size_t>(size), 0);
    columns.assign(static_cast<std::size_t>(size), 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (modules[static_cast<std::size_t>(y * size + x)]) {
                rows[static_cast<std::size_t>(y)] |= 1ULL << x;
                columns[static_cast<std::size_t>(x)] |= 1ULL << y;
            }
}

// The eight mask patterns of one symbol size, packed as rows and as columns; they depend on the
// size alone, so each size is worked out once.
struct PackedMasks {
    std::array<std::vector<std::uint64_t>, 8> rows, columns;
};

const PackedMasks &packedMasks(int size)
{
    static std::mutex mutex;
    static std::map<int, PackedMasks> bySize;
    std::lock_guard lock(mutex);
    auto found = bySize.find(size);
    if (found != bySize.end())
        return found->second;
    PackedMasks &masks = bySize[size];
    for (int m = 0; m < 8; ++m) {
        std::vector<std::uint8_t> pattern(static_cast<std::size_t>(size * size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                pattern[static_cast<std::size_t>(y * size + x)] = maskInverts(m, x, y);
        pack(pattern, size, masks.rows[static_cast<std::size_t>(m)], masks.columns[static_cast<std::size_t>(m)]);
    }
    return masks;
}

// The mask of least penalty for the unmasked matrix.
int bestMask(const Matrix &matrix)
{
    const int size = matrix.size();
    std::vector<std::uint8_t> modules(static_cast<std::size_t>(size * size)), data(modules.size());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            modules[static_cast<std::size_t>(y * size + x)] = matrix.dark(x, y);
            data[static_cast<std::size_t>(y * size + x)] = !matrix.function(x, y);
        }
    std::vector<std::uint64_t> baseRows, baseColumns, dataRows, dataColumns, rows, columns;
    pack(modules, size, baseRows, baseColumns);
    pack(data, size, dataRows, dataColumns);
    const PackedMasks &masks = packedMasks(size);
    const std::vector<Matrix::FormatCell> cells = matrix.formatCells();
    int best = 0;
    long bestScore = -1;
    for (int m = 0; m < 8; ++m) {
        rows = baseRows;
        columns = baseColumns;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i] ^= masks.rows[static_cast<std::size_t>(m)][i] & dataRows[i];
            columns[i] ^= masks.columns[static_cast<std::size_t>(m)][i] & dataColumns[i];
        }
        const int bits = formatBits(m);
        for (const Matrix::FormatCell &cell : cells) {
            const std::uint64_t dark = static_cast<std::uint64_t>((bits >> cell.bit) & 1);
            auto &row = rows[static_cast<std::size_t>(cell.y)];
            auto &column = columns[static_cast<std::size_t>(cell.x)];
            row = (row & ~(1ULL << cell.x)) | (dark << cell.x);
            column = (column & ~(1ULL << cell.y)) | (dark << cell.y);
        }
        const long score = Penalty::of(rows, columns, size);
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

    Matrix matrix(version);
    matrix.placeCodewords(allCodewords(bytes, version));
    const int size = matrix.size();
    int mask = forcedMask;
    if (mask < 0 || mask > 7)
        // Beyond 64 modules (no verification address is that long) the first mask serves: every
        // mask gives a valid symbol.
        mask = size > Penalty::kMaxPackedSize ? 0 : bestMask(matrix);
    QrSymbol symbol;
    symbol.size = size;
    symbol.mask = mask;
    symbol.dark = matrix.masked(mask);
    return symbol;
}

}  // namespace cfdi
