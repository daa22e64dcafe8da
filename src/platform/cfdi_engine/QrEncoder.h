// The QR Code symbol (ISO/IEC 18004, model 2) of a byte string in byte mode at error correction
// level M, in the smallest version that holds it. libqrencode encodes it; the mask is then chosen
// as this engine has always chosen it, so that its images stay as they were: the mask of least
// penalty by the standard's rules for symbols of up to 64 modules (libqrencode's own choice
// differs for about one verification address in eight), the first mask beyond.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace cfdi {

struct QrSymbol {
    int size = 0;                    // modules per side; 0 when the text does not fit
    int mask = 0;                    // the mask pattern applied (0-7)
    std::vector<std::uint8_t> dark;  // size * size, row by row, 1 = dark module

    bool isDark(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)] != 0; }
};

// Which of libqrencode's entries makes the symbol: Fastest is its encoder under a fixed mask where
// the library exports it, else Public, the entry of its header, which also tries every mask for
// its own choice. Both give the same symbol here, since the mask is chosen again.
enum class QrEntry { Fastest, Public };
bool fixedMaskEntryAvailable();

// forcedMask 0-7 applies that mask instead of choosing one.
QrSymbol encodeQr(std::string_view bytes, int forcedMask = -1, QrEntry entry = QrEntry::Fastest);

}  // namespace cfdi
