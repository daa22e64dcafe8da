#pragma once
// The mail-body template files (".\Plantillas\Machote_email.txt" for valid documents,
// ".\Plantillas\Machote_email_canc.txt" for cancelled ones) without the editor window: reading
// a template in the format its first bytes decide and writing it back in the same format.
//
// Plain text keeps its character encoding (UTF-8 when the bytes are valid UTF-8, else
// Windows-1252) and its line ends (CR LF when the file had them). Rich text ("{\rtf" first) is
// edited as its text: paragraphs, line breaks, tabs and characters are read; fonts and other
// formatting are not kept, and the file is written back as rich text of that text.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

enum class TemplateFormat { Plain, Rich };

struct MailTemplate {
    TemplateFormat format = TemplateFormat::Plain;
    bool utf8 = true;        // plain text: the encoding it was read in
    bool crlf = false;       // plain text: its lines ended in CR LF
    QString text;            // lines separated by '\n'
};

// The placeholders the editor inserts, in its buttons' order.
QStringList MailPlaceholders();

TemplateFormat FormatOfTemplate(const QByteArray& bytes);

// The template in `path`; none when the file does not exist or cannot be read.
std::optional<MailTemplate> LoadMailTemplate(const QString& path);
MailTemplate DecodeMailTemplate(const QByteArray& bytes);

// The bytes of `text` in the form `like` was read in.
QByteArray EncodeMailTemplate(const MailTemplate& like, const QString& text);
// Replaces the file whole (a failed write leaves the old file); false when it could not.
bool SaveMailTemplate(const QString& path, const MailTemplate& like, const QString& text);

// Rich text <-> its text (see above).
QString RtfToText(const QByteArray& rtf);
QByteArray TextToRtf(const QString& text);
