#pragma once
// The mail-body template files (".\Plantillas\Machote_email.txt" for valid documents,
// ".\Plantillas\Machote_email_canc.txt" for cancelled ones) without the editor window: reading
// a template in the format its first bytes decide and writing it back in the same format.
//
// Plain text keeps its character encoding (UTF-8 when the bytes are valid UTF-8, else
// Windows-1252) and its line ends (CR LF when the file had them). Rich text ("{\rtf" first) is
// edited as its text (paragraphs, line breaks, tabs and characters) and never loses its
// formatting silently: unchanged text writes back the very bytes that were read, and a change of
// characters that stand together in the file (a word retyped, a placeholder inserted) replaces
// only their bytes, so fonts, sizes, colours and bold stay. Any other change can only be written
// as rich text without formatting; the editor asks first and the old file is kept beside it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

enum class TemplateFormat { Plain, Rich };

struct MailTemplate {
    TemplateFormat format = TemplateFormat::Plain;
    bool utf8 = true;   // plain text: the encoding it was read in
    bool crlf = false;  // plain text: its lines ended in CR LF
    QString text;       // lines separated by '\n'
    QByteArray bytes;   // rich text: the file as it was read
};

// The placeholders the editor inserts, in its buttons' order.
QStringList MailPlaceholders();

TemplateFormat FormatOfTemplate(const QByteArray& bytes);

// The template in `path`; none when the file does not exist or cannot be read.
std::optional<MailTemplate> LoadMailTemplate(const QString& path);
MailTemplate DecodeMailTemplate(const QByteArray& bytes);

// False when `text` can only be written over the rich template `like` without its formatting.
bool FormattingKept(const MailTemplate& like, const QString& text);
// The bytes of `text` in the form `like` was read in (rich text: its formatting kept when
// FormattingKept, else rich text without formatting).
QByteArray EncodeMailTemplate(const MailTemplate& like, const QString& text);
// Replaces the file whole (a failed write leaves the old file); false when it could not. When a
// rich template loses its formatting, the old file is first copied to OldTemplatePath(path) and
// nothing is written when that copy fails; `keptAt` then receives the copy's path.
bool SaveMailTemplate(const QString& path, const MailTemplate& like, const QString& text, QString* keptAt = nullptr);
// A free name beside `path` for its old version: path + ".anterior", then ".anterior2", ...
QString OldTemplatePath(const QString& path);

// Rich text <-> its text (see above).
QString RtfToText(const QByteArray& rtf);
QByteArray TextToRtf(const QString& text);
// The rich text with its text changed to `text`, only the bytes of the changed characters
// replaced; none when they do not stand together in the file.
std::optional<QByteArray> ReplaceRtfText(const QByteArray& rtf, const QString& text);
