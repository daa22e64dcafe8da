// The monthly report: any stored XML and status give one line of the same thirteen separators
// without a line break, and any issuer RFC gives a file name inside its folder.
#include "FuzzSupport.h"

#include "reports/MonthlyReport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Stream in(data, size);
    static const char* kTypes[] = {"FAC", "NCD", "RHO", "RAR"};
    const QString type = QString::fromLatin1(kTypes[in.byte() & 3]);
    const QString status = in.text();
    const QString rfc = in.text();
    const QString xml = QString::fromUtf8(in.rest());
    const MonthlyReport::Document document{type, status, xml};
    const QString line = MonthlyReport::Line(document);
    CHECK(!line.contains(u'\n') && !line.contains(u'\r'));
    CHECK(line.startsWith(u'|') && line.endsWith(u'|'));
    // The customs fields hold one comma-separated entry per line: the count of fields stays.
    CHECK(line.count(u'|') == 13);
    const MonthlyReport::File file = MonthlyReport::Build({document});
    CHECK(file.lines.size() == 1 && file.documents == 1);
    const QString name = MonthlyReport::FileName(rfc, 1 + in.byte() % 12, 2026);
    CHECK(!name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String("..") && name.startsWith(u'1') &&
          name.endsWith(QLatin1String(".txt")));
    return 0;
}
