// Pictures ("###,###.##"): any picture and amount format without failing, and a picture made of
// digit positions, separators and a point gives the amount rounded to its decimals, or the
// overflow mark.
#include "FuzzSupport.h"

#include "platform/kit/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Stream in(data, size);
    const QString picture = in.text().left(64);
    const Decimal value = Decimal::fromString(in.text());
    const QString out = FormatPicture(value, picture);
    const int places = PictureDecimals(picture);
    CHECK(places >= 0 && places <= Decimal::kPlaces);

    static const QString kPlain = QStringLiteral("#9,.");
    bool plain = picture.count(u'.') <= 1 && !picture.isEmpty();
    for (const QChar c : picture)
        plain = plain && kPlain.contains(c);
    plain = plain && (picture.contains(u'#') || picture.contains(u'9'));
    if (!plain)
        return 0;
    CHECK(out.size() == picture.size());
    if (out.contains(u'*'))
        return 0;
    QString digits = out;
    digits.remove(u',');
    bool ok = false;
    const Decimal back = Decimal::fromString(digits, &ok);
    CHECK(ok);
    CHECK(back == value.round(places));
    return 0;
}
