// Print templates (.fr3): any text is loaded or refused with a reason, never with a failure;
// a loaded template holds only finite sizes with a printable area, and lays out (or is refused)
// without a failure.
#include "FuzzSupport.h"

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/frReportManager.h"

#include <cmath>

namespace {

bool finite(const TextStyle& s)
{
    return std::isfinite(s.fontSize) && s.fontSize > 0 && std::isfinite(s.padding);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray xml(reinterpret_cast<const char*>(data), qsizetype(size));
    ReportTemplate t;
    QString error;
    if (!ReportTemplate::Parse(xml, &t, &error)) {
        CHECK(!error.isEmpty());
        return 0;
    }
    for (const ReportPage& page : t.pages) {
        CHECK(std::isfinite(page.width) && std::isfinite(page.height));
        CHECK(page.printableWidth() > 0 && page.height - page.marginTop - page.marginBottom > 0);
        CHECK(finite(page.defaultStyle));
        for (const ReportBand& band : page.bands) {
            CHECK(std::isfinite(band.height) && band.height >= 0);
            for (const ReportObject& o : band.objects)
                CHECK(std::isfinite(o.left) && std::isfinite(o.top) && std::isfinite(o.width) &&
                      std::isfinite(o.height) && std::isfinite(o.frameWidth) && finite(o.style));
        }
    }
    static frReportManager manager;
    PreparedReport prepared;
    if (!manager.PrepareFromText(xml, fuzz::ScratchFolder(), &prepared, &error))
        CHECK(!error.isEmpty());
    return 0;
}
