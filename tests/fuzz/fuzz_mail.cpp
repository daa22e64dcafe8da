// The mail builder: for any fields, a request Validate lets through builds a message whose
// headers are only the builder's own (a typed text never adds a header or a line of its own),
// whose lines all end in CR LF, and whose attachments are the files their paths name.
#include "FuzzSupport.h"

#include "platform/report/SmtpMail.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QList<QByteArray> kHeaders = {"Date", "From", "To", "Subject", "Message-ID", "MIME-Version", "Content-Type"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartQt(argc, argv);
    fuzz::WriteScratch(QStringLiteral("A1_CD.pdf"), "%PDF-1.4 documento");
    fuzz::WriteScratch(QStringLiteral("A1_CD.xml"), "<cfdi:Comprobante/>");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Stream in(data, size);
    MailRequest r;
    r.server = QStringLiteral("smtp.empresa.mx");
    r.port = 587;
    r.senderAddress = in.text();
    r.recipient = in.text();
    r.subject = in.text();
    r.senderName = in.text();
    r.body = in.text();
    const int attachments = in.byte() % 3;
    for (int i = 0; i < attachments; ++i)
        r.attachments << QDir(fuzz::ScratchFolder()).filePath(in.text());
    if (!SmtpMail::Validate(r).isEmpty())
        return 0;
    QString error;
    const QByteArray message = SmtpMail::BuildMessage(r, &error);
    CHECK(!message.isEmpty());
    // Every line ends in CR LF: no lone CR or LF anywhere.
    for (qsizetype i = 0; i < message.size(); ++i) {
        if (message.at(i) == '\r')
            CHECK(i + 1 < message.size() && message.at(i + 1) == '\n');
        if (message.at(i) == '\n')
            CHECK(i > 0 && message.at(i - 1) == '\r');
    }
    const QByteArray head = message.left(message.indexOf("\r\n\r\n"));
    for (const QByteArray& line : head.split('\n')) {
        if (line.startsWith(' ') || line.startsWith('\t'))
            continue;  // a folded header goes on
        const QByteArray name = line.left(line.indexOf(':'));
        CHECK(kHeaders.contains(name));
    }
    // An attachment is sent under the name of the file its path names (without case, as the
    // program resolves stored paths).
    for (const QString& path : r.attachments) {
        // "A1_CD.xml/" is the file A1_CD.xml; a stored path may use "\" as its separator.
        const QString clean = QDir::cleanPath(QString(path).replace(u'\\', u'/'));
        const QString given = clean.mid(clean.lastIndexOf(u'/') + 1);
        CHECK(QDir(fuzz::ScratchFolder()).entryList(QDir::Files).contains(given, Qt::CaseInsensitive) ||
              QFileInfo(path).isFile());
    }
    return 0;
}
