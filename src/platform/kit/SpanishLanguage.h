#pragma once
// The language of the texts Qt writes itself (calendars, context menus, file and print dialogs,
// standard buttons): Qt's own Spanish translations, with the words of Spain that Mexico says
// otherwise in their Mexican form ("archivo", not "fichero"), and the Mexican Spanish locale. The
// program turns it on once at start-up, before its first window.
#include <QString>

// Loads Qt's Spanish translations from Qt's translation folder (or `folder` when given) and
// makes Mexican Spanish the default locale. False when no translation could be loaded; the
// locale is set in any case. Calling it again changes nothing.
bool UseSpanishLanguage(const QString& folder = {});

// `spanish` (a text of Qt's Spanish translation) with the words of Spain in their Mexican form.
QString MexicanWords(const QString& spanish);
