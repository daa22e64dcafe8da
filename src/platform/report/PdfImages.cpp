/*
 * Turns a picture into an image XObject and gives the page content its resource name. NameOf
 * builds a key from the content, looks it up among the names of this PDF, then in a process-wide
 * list of recent encodings, and encodes only when both miss. A JPEG passes through unchanged when
 * its frame header allows it; other pictures are compressed from pixels at one bit, one byte or
 * three bytes each. A mutex guards the list, while the names and resource entries belong to one
 * PdfImages and have no lock.
 */
#include "platform/report/PdfImages.h"

#include "platform/report/PdfWriter.h"

#include <QList>
#include <QMutex>

#include <memory>

namespace {

struct JpegFrame {
    int width = 0, height = 0, components = 0;
};

// The frame header of a JPEG file that a PDF reader decodes as it is: 8 bits, grey or colour
// (a CMYK or 12-bit file is drawn from its pixels instead).
bool ReadJpegFrame(const QByteArray& jpeg, JpegFrame* frame)
{
    // Reading past the end gives 0, so a frame header cut short shows zero components and is
    // refused.
    const auto byte = [&](qsizetype at) { return at < jpeg.size() ? quint8(jpeg[at]) : 0; };
    if (byte(0) != 0xFF || byte(1) != 0xD8)
        return false;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        if (byte(at) != 0xFF)
            return false;
        const quint8 marker = byte(at + 1);
        // Several 0xFF bytes may stand before a marker; moving on by one leaves the last of them
        // as its prefix.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next marker at 2 + 2 + 16 = 20.
        const int length = (byte(at + 2) << 8) | byte(at + 3);
        // Start of frame: baseline, extended or progressive Huffman coding.
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            // Two bytes of length, one of precision, two each of height and width and one of
            // component count make 8.
            if (length < 8)
                return false;
            frame->height = (byte(at + 5) << 8) | byte(at + 6);
            frame->width = (byte(at + 7) << 8) | byte(at + 8);
            frame->components = byte(at + 9);
            return byte(at + 4) == 8 && frame->width > 0 && frame->height > 0 &&
                   (frame->components == 1 || frame->components == 3);
        }
        // The image ends, its scan starts or its frame has another coding: the caller goes to the
        // pixels. 0xC4, 0xC8 and 0xCC lie in the same range but start no frame, so they are
        // stepped over.
        if (marker == 0xD9 || marker == 0xDA ||
            (marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC))
            return false;
        at += 2 + length;
    }
    return false;
}

QByteArray Dimensions(int width, int height)
{
    return "/Type/XObject/Subtype/Image/Width " + QByteArray::number(width) + "/Height " + QByteArray::number(height);
}

PdfImages::Encoded EncodePixels(const QImage& source)
{
    PdfImages::Encoded e;
    const int w = source.width(), h = source.height();
    QImage image = source;
    if (image.hasAlphaChannel()) {
        // ARGB32 is not premultiplied, so the colours keep their full value and the reader applies
        // the alpha once, from the mask.
        image = image.convertToFormat(QImage::Format_ARGB32);
        QByteArray alpha(qsizetype(w) * h, Qt::Uninitialized);
        bool opaque = true;
        for (int y = 0; y < h; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                alpha[qsizetype(y) * w + x] = char(qAlpha(row[x]));
                opaque = opaque && qAlpha(row[x]) == 255;
            }
        }
        // An opaque picture leaves the mask empty, which NameOf takes to mean that no /SMask is
        // needed.
        if (!opaque) {
            e.maskDictionary = Dimensions(w, h) + "/ColorSpace/DeviceGray/BitsPerComponent 8";
            e.mask = PdfWriter::Deflate(alpha);
        }
    }
    QByteArray pixels;
    if (image.format() == QImage::Format_Mono && image.colorCount() == 2 &&
        ((image.color(0) == qRgb(0, 0, 0) && image.color(1) == qRgb(255, 255, 255)) ||
         (image.color(0) == qRgb(255, 255, 255) && image.color(1) == qRgb(0, 0, 0)))) {
        // A black-and-white picture (a QR code) as its rows are: one bit a pixel, its first
        // colour black or white (then the bits are read inverted).
        const int rowBytes = (w + 7) / 8;
        // Qt pads a scan line to 32 bits where a PDF row ends at the next whole byte: 33 pixels
        // take 5 bytes of a line of 8.
        pixels.reserve(qsizetype(rowBytes) * h);
        for (int y = 0; y < h; ++y)
            pixels.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
        e.dictionary = Dimensions(w, h) + "/ColorSpace/DeviceGray/BitsPerComponent 1";
        if (image.color(0) != qRgb(0, 0, 0))
            e.dictionary += "/Decode[1 0]";
    } else if (image.allGray()) {
        const QImage gray =
            image.format() == QImage::Format_Grayscale8 ? image : image.convertToFormat(QImage::Format_Grayscale8);
        bool twoTones = true;
        // Both loops stop at the first tone between black and white.
        for (int y = 0; y < h && twoTones; ++y) {
            const uchar* row = gray.constScanLine(y);
            for (int x = 0; x < w && twoTones; ++x)
                twoTones = row[x] == 0 || row[x] == 255;
        }
        if (twoTones) {
            // One bit a pixel, each row whole bytes: a QR code or a black-and-white drawing.
            const int rowBytes = (w + 7) / 8;
            pixels = QByteArray(qsizetype(rowBytes) * h, '\0');
            for (int y = 0; y < h; ++y) {
                const uchar* row = gray.constScanLine(y);
                char* out = pixels.data() + qsizetype(y) * rowBytes;
                // The leftmost pixel is the highest bit: pixel 10 sets 0x20 in byte 1. Black needs
                // no write, as the buffer starts at zero.
                for (int x = 0; x < w; ++x)
                    if (row[x])
                        out[x / 8] = char(out[x / 8] | (0x80 >> (x % 8)));
            }
            e.dictionary = Dimensions(w, h) + "/ColorSpace/DeviceGray/BitsPerComponent 1";
        } else {
            pixels.reserve(qsizetype(w) * h);
            for (int y = 0; y < h; ++y)
                pixels.append(reinterpret_cast<const char*>(gray.constScanLine(y)), w);
            e.dictionary = Dimensions(w, h) + "/ColorSpace/DeviceGray/BitsPerComponent 8";
        }
    } else {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        // The padding of the scan lines is left out here too: 5 pixels are 15 bytes of a line of
        // 16.
        pixels.reserve(qsizetype(w) * h * 3);
        for (int y = 0; y < h; ++y)
            pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(w) * 3);
        e.dictionary = Dimensions(w, h) + "/ColorSpace/DeviceRGB/BitsPerComponent 8";
    }
    e.data = PdfWriter::Deflate(pixels);
    e.dictionary += "/Filter/FlateDecode";
    return e;
}

// The content key of a picture: its JPEG file, or its size, format and pixels.
QByteArray ContentKey(const QImage& image, const QByteArray& jpeg)
{
    QByteArray key;
    if (!jpeg.isEmpty()) {
        key = "J" + QByteArray::number(jpeg.size());
        for (const size_t seed : {size_t(1), size_t(2)})
            key += '.' + QByteArray::number(quint64(qHashBits(jpeg.constData(), size_t(jpeg.size()), seed)));
        return key;
    }
    key = "P" + QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()) + '.' +
          QByteArray::number(int(image.format()));
    for (const size_t seed : {size_t(1), size_t(2)}) {
        // The hash of a row seeds the next, so the order of rows counts. Only the bytes that hold
        // pixels are read, because the padding after them is not part of the picture.
        size_t hash = seed;
        for (int y = 0; y < image.height(); ++y)
            hash = qHashBits(image.constScanLine(y), (size_t(image.width()) * size_t(image.depth()) + 7) / 8, hash);
        key += '.' + QByteArray::number(quint64(hash));
    }
    return key;
}

// The encodings of the last pictures drawn, shared by the PDFs of the process.
std::shared_ptr<const PdfImages::Encoded> CachedEncoding(const QByteArray& key, const QImage& image,
                                                         const QByteArray& jpeg)
{
    constexpr qsizetype kKept = 8;
    static QMutex mutex;
    // The latest used comes first. Ownership is shared, so an encoding dropped from the end lives
    // until its last user lets go.
    static QList<QPair<QByteArray, std::shared_ptr<const PdfImages::Encoded>>> recent;
    {
        QMutexLocker lock(&mutex);
        for (qsizetype i = 0; i < recent.size(); ++i) {
            if (recent[i].first == key) {
                recent.move(i, 0);
                return recent.first().second;
            }
        }
    }
    // Encoding runs outside the lock so that other threads can go on looking up. Two threads that
    // miss the same picture each encode it.
    auto encoded = std::make_shared<const PdfImages::Encoded>(PdfImages::Encode(image, jpeg));
    QMutexLocker lock(&mutex);
    recent.prepend({key, encoded});
    if (recent.size() > kKept)
        recent.removeLast();
    return encoded;
}

}  // namespace

PdfImages::PdfImages(PdfWriter* pdf) : pdf_(pdf) {}

PdfImages::Encoded PdfImages::Encode(const QImage& image, const QByteArray& jpeg)
{
    JpegFrame frame;
    if (!jpeg.isEmpty() && ReadJpegFrame(jpeg, &frame)) {
        Encoded e;
        e.dictionary = Dimensions(frame.width, frame.height) +
                       (frame.components == 1 ? "/ColorSpace/DeviceGray" : "/ColorSpace/DeviceRGB") +
                       "/BitsPerComponent 8/Filter/DCTDecode";
        e.data = jpeg;
        return e;
    }
    return EncodePixels(image);
}

QByteArray PdfImages::NameOf(const QImage& image, const QByteArray& jpeg)
{
    const QByteArray key = ContentKey(image, jpeg);
    auto found = written_.constFind(key);
    if (found != written_.constEnd())
        return *found;
    const std::shared_ptr<const Encoded> e = CachedEncoding(key, image, jpeg);
    // This return comes before Reserve: a number reserved and never written would make Finish
    // fail.
    if (e->data.isEmpty())
        return {};
    const int number = pdf_->Reserve();
    QByteArray dictionary = e->dictionary;
    if (!e->mask.isEmpty()) {
        const int mask = pdf_->Reserve();
        pdf_->Stream(mask, e->maskDictionary + "/Filter/FlateDecode", e->mask, true);
        dictionary += "/SMask " + QByteArray::number(mask) + " 0 R";
    }
    pdf_->Stream(number, dictionary, e->data, true);
    // The name is taken before the insertion, so the count starts at /Im1.
    const QByteArray name = "/Im" + QByteArray::number(written_.size() + 1);
    resources_ += name + ' ' + QByteArray::number(number) + " 0 R";
    written_.insert(key, name);
    return name;
}
