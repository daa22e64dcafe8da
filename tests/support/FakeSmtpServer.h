/*
 * Plays the server side of an SMTP conversation and records what the client sent, so that a test
 * can compare it afterwards. A test sets the mode, certificate and refusals, calls Start, sends
 * its mail to Port() and calls Stop before reading the results. The settings and results are plain
 * fields shared with the server thread without a lock, so they should be touched only before Start
 * and after Stop. Connections are served one at a time, each by Serve until QUIT, a disconnect or
 * a timeout.
 */
#pragma once
// A small SMTP server on the loopback interface for tests that send mail (AUTH PLAIN; plain,
// STARTTLS or implicit TLS), and a self-signed certificate for it.
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <future>
#include <thread>

// A self-signed certificate for 127.0.0.1 (PEM certificate and key), made for the test.
struct TestCertificate {
    QByteArray certificate, key;
    TestCertificate()
    {
        EVP_PKEY* pkey = EVP_RSA_gen(2048);
        X509* x = X509_new();
        // Versions count from zero, so 2 means X.509 v3, which the extensions below require.
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        // Valid from a minute ago for one hour, so a small clock difference does not make it "not
        // yet valid".
        X509_gmtime_adj(X509_getm_notBefore(x), -60);
        X509_gmtime_adj(X509_getm_notAfter(x), 3600);
        X509_set_pubkey(x, pkey);
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer and subject are the same name, as a self-signed certificate needs.
        X509_set_issuer_name(x, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
        // A client that connects by IP address matches it against the alternative name, and
        // CA:TRUE lets the certificate act as its own trust root.
        for (auto [nid, value] :
             {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            // Adds a copy, so the extension is still ours to free.
            X509_add_ext(x, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // Signed last, because the signature covers all the fields set above.
        X509_sign(x, pkey, EVP_sha256());
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, x);
        certificate = Drain(bio);
        PEM_write_bio_PrivateKey(bio, pkey, nullptr, nullptr, 0, nullptr, nullptr);
        key = Drain(bio);
        BIO_free(bio);
        X509_free(x);
        EVP_PKEY_free(pkey);
    }
    // Copies the text out and empties the BIO, so the key written next does not follow the
    // certificate in the same buffer.
    static QByteArray Drain(BIO* bio)
    {
        char* data = nullptr;
        const long n = BIO_get_mem_data(bio, &data);
        QByteArray out(data, n);
        (void)BIO_reset(bio);
        return out;
    }
};

// Hands accepted connections over as descriptors, so that they can become TLS sockets.
class DescriptorServer : public QTcpServer {
public:
    qintptr pending = -1;

protected:
    // Replaces the base class's handling, which would make a plain QTcpSocket; the descriptor
    // waits in pending for the server loop.
    void incomingConnection(qintptr handle) override { pending = handle; }
};

// A minimal SMTP server (AUTH PLAIN; plain, STARTTLS or implicit TLS) in a thread of its own:
// SendMail blocks the calling thread while it talks to the server.
class FakeSmtpServer {
public:
    enum class Tls { None, StartTls, Implicit };
    Tls tls = Tls::None;
    // Not owned: it must outlive the server thread. Both TLS modes need it.
    const TestCertificate* certificate = nullptr;
    QString refuseRecipient;  // RCPT of this address gets a 550
    bool refuseLogin = false;

    // what the server received
    QByteArray message;
    // User, password, sender and message keep the last value received, while recipients and
    // connections accumulate over all connections.
    QString authUser, authPassword, mailFrom;
    QStringList recipients;
    int connections = 0;
    bool authEncrypted = false;  // the AUTH command came over TLS

    void Start()
    {
        std::promise<quint16> ready;
        auto port = ready.get_future();
        // The server and its sockets are created inside the thread that uses them, as Qt requires.
        // No event loop runs there, so everything goes through the waitFor calls.
        thread_ = std::thread([this, &ready] {
            DescriptorServer server;
            // Port 0 lets the system pick a free port, so tests running side by side do not
            // collide.
            server.listen(QHostAddress::LocalHost, 0);
            ready.set_value(server.serverPort());
            while (!stop_) {
                // The short wait makes the loop look at stop_ about every 50 ms while idle.
                if (!server.waitForNewConnection(50) || server.pending < 0)
                    continue;
                QSslSocket socket;
                socket.setSocketDescriptor(server.pending);
                server.pending = -1;
                // Counted before any handshake, so a connection whose TLS fails is included.
                ++connections;
                if (certificate) {
                    socket.setLocalCertificate(QSslCertificate(certificate->certificate));
                    socket.setPrivateKey(QSslKey(certificate->key, QSsl::Rsa));
                }
                if (tls == Tls::Implicit && !Encrypt(&socket))
                    continue;
                Serve(&socket);
            }
        });
        // Blocks until the thread has reported its port, so Port() is valid once Start returns.
        port_ = port.get();
    }
    void Stop()
    {
        // Final for this object: stop_ is never cleared, so a later Start would serve nobody. A
        // connection in progress is finished first. The joinable check lets the destructor call
        // Stop again after a test has done so.
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    ~FakeSmtpServer() { Stop(); }
    int Port() const { return port_; }

private:
    static bool Encrypt(QSslSocket* s)
    {
        s->startServerEncryption();
        return s->waitForEncrypted(10000);
    }
    static void Reply(QTcpSocket* s, const QByteArray& text)
    {
        s->write(text + "\r\n");
        s->waitForBytesWritten(5000);
    }
    static bool ReadLine(QTcpSocket* s, QByteArray* line)
    {
        while (!s->canReadLine())
            if (!s->waitForReadyRead(10000))
                return false;
        *line = s->readLine();
        // Strips the CRLF that ends each SMTP line.
        line->chop(2);
        return true;
    }
    void Auth(QTcpSocket* s, QByteArray initial)
    {
        // The client may send its credentials with the command or wait for the 334 prompt; both
        // ways end in the same decoding.
        if (initial.isEmpty()) {
            Reply(s, "334 ");
            if (!ReadLine(s, &initial))
                return;
        }
        // The decoded text is identity, user and password separated by zero bytes: "\0ana\0clave"
        // splits into "", "ana" and "clave". Missing parts come out empty. The credentials are
        // recorded even when the login is then refused.
        const QList<QByteArray> parts = QByteArray::fromBase64(initial).split('\0');
        authUser = QString::fromUtf8(parts.value(1));
        authPassword = QString::fromUtf8(parts.value(2));
        Reply(s, refuseLogin ? "535 5.7.8 Credenciales no validas" : "235 2.7.0 Autenticado");
    }
    void Serve(QSslSocket* s)
    {
        Reply(s, "220 localhost ESMTP prueba");
        QByteArray line;
        while (ReadLine(s, &line)) {
            const QByteArray verb = line.left(4).toUpper();
            if (verb == "EHLO") {
                // STARTTLS is no longer offered once the socket is encrypted, when the client
                // sends EHLO again.
                const bool offerTls = tls == Tls::StartTls && !s->isEncrypted();
                Reply(s, QByteArray("250-localhost\r\n") + (offerTls ? "250-STARTTLS\r\n" : "") +
                             "250-AUTH PLAIN\r\n250 SIZE 20000000");
            } else if (line.toUpper() == "STARTTLS") {
                // The answer goes out in clear text before the handshake starts; afterwards the
                // loop goes on with the same socket, now encrypted.
                Reply(s, "220 2.0.0 Listo para TLS");
                if (!Encrypt(s))
                    return;
            } else if (verb == "HELO") {
                Reply(s, "250 localhost");
            } else if (verb == "AUTH") {
                authEncrypted = s->isEncrypted();
                // "AUTH PLAIN " has 11 characters; what follows is the initial response, empty if
                // the client sent none.
                Auth(s, line.mid(11).trimmed());
            } else if (verb == "MAIL") {
                mailFrom = QString::fromUtf8(line.mid(10)).section('>', 0, 0).remove('<');
                Reply(s, "250 2.1.0 OK");
            } else if (verb == "RCPT") {
                const QString to = QString::fromUtf8(line.mid(8)).section('>', 0, 0).remove('<');
                // An exact, case-sensitive match. The refused address is not recorded, and the
                // conversation continues, so other recipients can still succeed.
                if (to == refuseRecipient) {
                    Reply(s, "550 5.1.1 Buzon inexistente");
                } else {
                    recipients << to;
                    Reply(s, "250 2.1.5 OK");
                }
            } else if (verb == "DATA") {
                Reply(s, "354 Adelante");
                QByteArray data;
                // A lone dot ends the message. A client doubles a dot at the start of a line, so
                // "..x" is stored as ".x".
                while (ReadLine(s, &line) && line != ".")
                    data += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
                message = data;
                Reply(s, "250 2.0.0 En cola");
            } else if (verb == "QUIT") {
                Reply(s, "221 2.0.0 Adios");
                return;
            } else if (verb == "RSET" || verb == "NOOP") {
                Reply(s, "250 OK");
            } else {
                Reply(s, "502 5.5.2 No implementado");
            }
        }
    }

    std::thread thread_;
    std::atomic<bool> stop_{false};
    int port_ = 0;
};
