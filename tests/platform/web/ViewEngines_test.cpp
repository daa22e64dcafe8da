// The engines of the embedded views load with the first view, never at start.
#include <QFile>
#include <gtest/gtest.h>

#include "platform/web/PdfView.h"
#include "platform/web/ViewEngines.h"
#include "platform/web/WebView.h"

namespace {

bool Loaded(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

}  // namespace

TEST(ViewEngines, LoadWithTheFirstViewOnly)
{
    if (!QFile::exists(QStringLiteral("/proc/self/maps")))
        GTEST_SKIP() << "no /proc to tell which libraries are loaded";
    EXPECT_FALSE(Loaded("libQt6Pdf")) << "QtPdf is loaded before any view";
    EXPECT_FALSE(Loaded("libQt6WebEngine")) << "QtWebEngine is loaded before any view";
    EXPECT_FALSE(Loaded("libQt6Multimedia")) << "Qt Multimedia is loaded before any sound";
    {
        PdfView pdf;
        EXPECT_NE(pdf.Action(QStringLiteral("oActImprimir")), nullptr);
        QString error;
        EXPECT_NE(LoadViewEngines(&error), nullptr) << qPrintable(error);
        WebView web;
    }
    EXPECT_TRUE(Loaded("libQt6Pdf"));
    EXPECT_TRUE(Loaded("libQt6WebEngineCore"));
}
