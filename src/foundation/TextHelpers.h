#pragma once
// Small text helpers of the capture and catalogue windows.
#include <QString>
#include <QStringList>

// The text trimmed at both ends, with "&", "'", '"', ">" and "<" replaced by their XML entities in
// one pass, without the characters XML 1.0 cannot carry (control characters other than tab, line
// feed and carriage return; lone surrogates; U+FFFE, U+FFFF), and with a "-" that follows another,
// begins or ends the text written "&#45;", so that the value stays well formed inside a comment too.
QString ESCAPA(const QString& text);
// ESCAPA for a value filled into an XML template (an addenda): besides, no "--" and no "-" at
// either end, written "&#45;", so that the value keeps the template well formed inside a comment
// too. Not for the engine's inputs, which decode only the five named entities.
QString EscapeTemplateValue(const QString& text);

// The text (not trimmed) with "&", '"', ">" and "<" replaced by their XML entities in one pass;
// the apostrophe is left as it is.
QString REMPLAZACARAESP(const QString& text);

// The shape of an RFC: 12 or 13 characters (blanks count), none of them a blank or "-".
bool VALIDARFC(const QString& rfc);

// Splits a series-and-number text: {leading letters A-Z/a-z, the rest}. "AB123" -> {"AB", "123"},
// "123" -> {"", "123"}. The letters are taken from the untrimmed text, so " AB1" -> {"", " AB1"}.
QStringList ASERIECONSEC(const QString& text);
