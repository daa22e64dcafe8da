// Renders the sample PDF of every document template (<code>.pdf) and the QR placeholder
// (CBB_Previo.png) from the templates and made-up data.
//   talmira_plantillas <template folder> <output folder> [--lists] [--lines N]
// With --lists the list templates are rendered as well (<template name>.pdf); --lines gives the
// documents and lists N lines (to look at page breaks).
#include "SampleData.h"

#include "platform/report/frReportManager.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <qrencode.h>

#include <cstdio>

namespace {

// Asks for the smallest QR version that fits the text and draws it as black squares on a white
// image. Returns false when encoding fails or the picture cannot be saved.
bool WritePreviewQr(const QString& path)
{
    QRcode* code = QRcode_encodeString("CFDI PREVIO - DOCUMENTO SIN VALIDEZ FISCAL", 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return false;
    // The margin of 4 modules on each side is the blank border QR readers need. A 29-module code
    // gives (29 + 8) * 8 = 296 pixels a side.
    const int quiet = 4, scale = 8, size = (code->width + 2 * quiet) * scale;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                p.fillRect((x + quiet) * scale, (y + quiet) * scale, scale, scale, Qt::black);
    p.end();
    QRcode_free(code);
    return image.save(path, "PNG");
}

// Load comes first because the export settings and PrepareReport work on the loaded template. A
// failure is printed and returned, so the caller can go on with the next template.
bool Render(frReportManager& fr, const QString& folder, const QString& file, const QString& qr, const QString& pdf,
            int lines)
{
    if (!SampleData::Load(fr, folder, file, qr, lines)) {
        std::fprintf(stderr, "%s\n", qPrintable(fr.LastError()));
        return false;
    }
    fr.SetProperty("PDFExport", "ShowDialog", false);
    fr.SetProperty("PDFExport", "FileName", pdf);
    if (!fr.PrepareReport() || !fr.DoExport("PDFExport")) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(fr.LastError()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name when the application object is built, so this has to come first.
    // A value already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: talmira_plantillas <template folder> <output folder> [--lists]\n");
        return 2;
    }
    const QString folder = args[1], out = args[2];
    QDir().mkpath(out);
    const QString qr = out + "/CBB_Previo.png";
    if (!WritePreviewQr(qr)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(qr));
        return 1;
    }
    const qsizetype linesAt = args.indexOf("--lines");
    // A missing or non-numeric count becomes 0, the same as leaving out --lines.
    const int lines = linesAt > 0 ? args.value(linesAt + 1).toInt() : 0;
    frReportManager fr;
    bool ok = true;
    for (const QString& code : SampleData::DocumentCodes())
        ok = Render(fr, folder, SampleData::DocumentTemplate(code), qr, out + '/' + code + ".pdf", lines) && ok;
    if (args.contains("--lists")) {
        QStringList files = SampleData::ListTemplates();
        for (const char* code : {"FAC", "NCD", "NCG"})
            files << SampleData::DocumentTemplate(code).replace(".fr3", "Pedimento.fr3");
        for (const QString& file : files)
            ok = Render(fr, folder, file, qr, out + '/' + file.section('.', 0, 0) + ".pdf", lines) && ok;
    }
    return ok ? 0 : 1;
}
