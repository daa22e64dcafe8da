/*
 * Makes Mexican Spanish the default locale, then installs Qt's translations on the application
 * object, which must already exist.
 */
#include "platform/kit/SpanishLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool UseSpanishLanguage(const QString& folder)
{
    const QLocale mexico(QLocale::Spanish, QLocale::Mexico);
    QLocale::setDefault(mexico);
    static bool loaded = false;
    if (loaded)
        return true;
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // qtbase holds the widgets' texts; the other modules' files add their own where present.
    for (const char* module : {"qtbase", "qtwebengine"}) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        // QTranslator falls back to less specific names, so a qtbase_es file serves when there is
        // none for es_MX.
        if (translator->load(mexico, QString::fromLatin1(module), QStringLiteral("_"), from)) {
            QCoreApplication::installTranslator(translator);
            // The result rests on qtbase alone; until it loads, a later call tries again, perhaps
            // with another folder.
            if (QLatin1String(module) == QLatin1String("qtbase"))
                loaded = true;
        } else {
            delete translator;
        }
    }
    return loaded;
}
