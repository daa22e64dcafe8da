#pragma once
// The pictures of one PDF as image XObjects: a JPEG file as it is (DCT), any other picture as
// its pixels compressed with Flate (grey or one bit per pixel where it has no colour, its alpha
// as a soft mask). Each picture is written once per PDF; an encoding is kept for the process,
// keyed by the picture's content, so that a picture every document shows (a logo) is compressed
// once.
#include <QByteArray>
#include <QHash>
#include <QImage>

class PdfWriter;

class PdfImages {
public:
    explicit PdfImages(PdfWriter* pdf);
    // The resource name ("/Im1") of a picture, written at its first use. `jpeg` is the file the
    // picture was read from when that was a JPEG (empty otherwise). Empty when the picture
    // cannot be encoded.
    QByteArray NameOf(const QImage& image, const QByteArray& jpeg);
    // The entries of an /XObject dictionary.
    const QByteArray& Resources() const { return resources_; }

    // The encoding of a picture (the dictionary entries and the stream data), as NameOf writes it.
    struct Encoded {
        QByteArray dictionary, data;
        QByteArray maskDictionary, mask;  // the soft mask, when the picture has transparency
    };
    static Encoded Encode(const QImage& image, const QByteArray& jpeg);

private:
    PdfWriter* pdf_;
    QHash<QByteArray, QByteArray> written_;  // content key -> resource name
    QByteArray resources_;
};
