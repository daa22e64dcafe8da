#include "platform/kit/SpanishLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

namespace {

// Qt's Spanish is the Spanish of Spain; a few of its words are not the ones a Mexican user reads
// ("fichero" for "archivo" in the file dialogs). This translator, installed after Qt's own and so
// asked first, gives Qt's translation with those words in their Mexican form.
class MexicanSpanish : public QTranslator {
public:
    MexicanSpanish(const QTranslator* spain, QObject* parent) : QTranslator(parent), m_spain(spain) {}

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        const QString text = m_spain->translate(context, sourceText, disambiguation, n);
        return text.isEmpty() ? text : MexicanWords(text);
    }

    bool isEmpty() const override { return m_spain->isEmpty(); }

private:
    const QTranslator* m_spain;
};

}  // namespace

QString MexicanWords(const QString& spanish)
{
    struct Word {
        const char* spain;
        const char* mexico;
    };
    static const Word kWords[] = {
        {"ficheros", "archivos"}, {"Ficheros", "Archivos"}, {"FICHEROS", "ARCHIVOS"},
        {"fichero", "archivo"},   {"Fichero", "Archivo"},   {"FICHERO", "ARCHIVO"},
    };
    if (!spanish.contains(QStringLiteral("ichero"), Qt::CaseInsensitive))
        return spanish;  // most texts: nothing to change
    QString text = spanish;
    for (const Word& w : kWords) {
        const QRegularExpression word(QStringLiteral("\\b") + QString::fromLatin1(w.spain) + QStringLiteral("\\b"));
        text.replace(word, QString::fromLatin1(w.mexico));
    }
    return text;
}

bool UseSpanishLanguage(const QString& folder)
{
    const QLocale mexico(QLocale::Spanish, QLocale::Mexico);
    QLocale::setDefault(mexico);
    static bool loaded = false;
    if (loaded)
        return true;
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // qtbase holds the widgets' texts; the other modules' files add their own where present. Each
    // is asked through its Mexican form.
    for (const char* module : {"qtbase", "qtwebengine"}) {
        auto* spain = new QTranslator(QCoreApplication::instance());
        if (!spain->load(mexico, QString::fromLatin1(module), QStringLiteral("_"), from)) {
            delete spain;
            continue;
        }
        QCoreApplication::installTranslator(new MexicanSpanish(spain, spain));
        if (QLatin1String(module) == QLatin1String("qtbase"))
            loaded = true;
    }
    return loaded;
}
