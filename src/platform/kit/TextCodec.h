#pragma once
// Text of company databases: UTF-8 when the bytes are valid UTF-8, else Windows-1252 (databases
// written on Windows). The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 control characters of the same code, so decoding and encoding round-trip.
#include <QByteArray>
#include <QString>

QString DecodeDatabaseText(const QByteArray& bytes);
QString DecodeWindows1252(const QByteArray& bytes);
// Characters that Windows-1252 cannot hold become '?'.
QByteArray EncodeWindows1252(const QString& text);
bool IsValidUtf8(const QByteArray& bytes);
