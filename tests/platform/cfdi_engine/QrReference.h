// libqrencode's encoder under a given mask, the reference the engine's own QR symbols are checked
// against module by module; null when this libqrencode does not export it.
#pragma once

#include <QLibrary>

#include <qrencode.h>

namespace enginetest {

using EncodeWithMask = QRcode* (*)(QRinput*, int);

inline EncodeWithMask encodeWithMask()
{
    static const auto function =
        reinterpret_cast<EncodeWithMask>(QLibrary::resolve(QStringLiteral("qrencode"), "QRcode_encodeMask"));
    return function;
}

}  // namespace enginetest
