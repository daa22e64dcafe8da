// Handles: unknown or released ones are harmless, values outside the table are empty, a stamped
// document is not stamped twice, and one document's slow processing holds up no other.
#include "EngineTestKit.h"

#include <chrono>
#include <future>
#include <random>
#include <thread>

#if defined(__unix__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace enginetest;

namespace {

// These tests drive the C interface through its integer handles and check what a caller sees when
// calls are misused, repeated, fed odd texts or made at the same time. Failures come back as a
// return value plus status and error texts read from the handle, so most checks follow a
// processing call with value lookups. Tests that stamp write the engine's settings first and work
// in a temporary folder. Each handle is freed at the end of its test, after its last value has
// been read.
TEST(EngineHandles, UnknownOrReleasedHandleDoesNothingHarmful)
{
    const int released = VirtualXML_New("3.3");
    VirtualXML_Free(released);
    // Zero, a negative number, a large number and a handle already freed all have to behave alike.
    for (int handle : {0, -5, 999999, released}) {
        VirtualXML_SetComprobanteInfo_cfdi33(handle, "A", "1", "x", "", "", "", "", "", "", "", "", "", "", "");
        VirtualXML_AddConceptoTraslado_cfdi33(handle, nullptr, nullptr, nullptr, nullptr, nullptr);
        VirtualXML_SetNomina12(handle, "", "", "", "", "", "", "", "");
        // For the released handle this is a second free, which has to be as harmless as the first.
        VirtualXML_Free(handle);
        EXPECT_EQ(VirtualXML_ProcesaDocumento(handle, "a.cer", "a.key", "x", "out.xml"), 0);
        // The status is asked for after the free, so even a handle with no document behind it has
        // to answer with readable texts, never null.
        EXPECT_STREQ(VirtualXML_GetValue(handle, VIRTUALXML_VALUE_STATUS), VIRTUALXML_STATUS_UNKNOWN_HANDLE);
        EXPECT_TRUE(std::string(VirtualXML_GetValue(handle, VIRTUALXML_VALUE_ERROR)).find("no existe") !=
                    std::string::npos);
        EXPECT_STREQ(VirtualXML_GetValue(handle, VIRTUALXML_VALUE_UUID), "");
    }
    // The path is relative, so a file written by mistake would land in the working directory.
    EXPECT_FALSE(QFile::exists(QStringLiteral("out.xml")));
    EXPECT_NE(VirtualXML_New("3.3"), released);  // handles are never reused
}

TEST(EngineHandles, NullTextsEverywhereAreRefusedNotCrashed)
{
    // Even the version is null, yet a handle is expected that accepts calls and reports its own
    // error.
    const int h = VirtualXML_New(nullptr);
    VirtualXML_SetComprobanteInfo_cfdi33(h, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    VirtualXML_AddConcepto_cfdi33(h, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    VirtualXML_Pagos10AddPagoDoctoRelacionado(h, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr);
    EXPECT_EQ(VirtualXML_ProcesaDocumento(h, nullptr, nullptr, nullptr, nullptr), 0);
    // Searching backwards from position 0 tests for a prefix: the status has to be the error word,
    // a space and then some code, whichever it is.
    EXPECT_TRUE(std::string(VirtualXML_GetValue(h, VIRTUALXML_VALUE_STATUS)).rfind(VIRTUALXML_STATUS_ERROR " ", 0) ==
                0);
    EXPECT_STRNE(VirtualXML_GetValue(h, VIRTUALXML_VALUE_ERROR), "");
    VirtualXML_Free(h);
}

TEST(EngineHandles, StampedDocumentIsNotStampedAgain)
{
    auto& env = EngineEnvironment::get();
    env.writeSettings();
    QTemporaryDir dir;
    const Outcome o = process(dir.path(), QStringLiteral("doc"), simpleInvoice, env.issuer());
    ASSERT_EQ(o.status, QStringLiteral(VIRTUALXML_STATUS_OK)) << o.error.toStdString();
    const QString uuid = value(o.handle, VIRTUALXML_VALUE_UUID);
    // A path not used before, so that a file found there could only come from the second attempt.
    const QString again = dir.filePath(QStringLiteral("again.xml"));
    // Same handle and valid credentials: the earlier stamp is the only reason left for a refusal.
    VirtualXML_ProcesaDocumento(o.handle, env.issuer().cerPath.toUtf8().constData(),
                                env.issuer().keyPath.toUtf8().constData(), env.issuer().password.toUtf8().constData(),
                                again.toUtf8().constData());
    EXPECT_EQ(value(o.handle, VIRTUALXML_VALUE_STATUS), QStringLiteral(VIRTUALXML_STATUS_ERROR " 307"));
    EXPECT_FALSE(QFile::exists(again));
    // The refusal must leave the first file in place, still holding its UUID.
    EXPECT_TRUE(readAll(o.xmlPath).contains(uuid.toUtf8()));
    // The handle is valid and its document stamped, so an empty text here comes from the number
    // alone and not from a lack of values.
    for (int number : {0, 11, 12, 13, 15, 19, 21, -1})
        EXPECT_STREQ(VirtualXML_GetValue(o.handle, number), "") << number;
    VirtualXML_Free(o.handle);
}

// A wrong password must not use up the handle: the document's contents stay, and the filler is not
// run again before the second attempt.
TEST(EngineHandles, FailedDocumentCanBeMendedAndProcessedAgain)
{
    auto& env = EngineEnvironment::get();
    env.writeSettings();
    QTemporaryDir dir;
    TestCertificates::CertificateFiles wrong = env.issuer();
    wrong.password = QStringLiteral("equivocada");
    Outcome o = process(dir.path(), QStringLiteral("doc"), simpleInvoice, wrong);
    ASSERT_EQ(o.status, QStringLiteral(VIRTUALXML_STATUS_ERROR " CONTRASENA"));
    // Processes the same handle to the same XML path, with only the password put right.
    VirtualXML_ProcesaDocumento(o.handle, env.issuer().cerPath.toUtf8().constData(),
                                env.issuer().keyPath.toUtf8().constData(), env.issuer().password.toUtf8().constData(),
                                o.xmlPath.toUtf8().constData());
    EXPECT_EQ(value(o.handle, VIRTUALXML_VALUE_STATUS), QStringLiteral(VIRTUALXML_STATUS_OK))
        << value(o.handle, VIRTUALXML_VALUE_ERROR).toStdString();
    EXPECT_TRUE(QFile::exists(o.xmlPath));
    VirtualXML_Free(o.handle);
}

// Arbitrary bytes in every text: the engine refuses or stamps, and never writes an XML it refused.
TEST(EngineHandles, ArbitraryTextsNeverBreakTheEngine)
{
    auto& env = EngineEnvironment::get();
    env.writeSettings();
    QTemporaryDir dir;
    // A fixed seed gives the same numbers on every run. The order in which a call's arguments are
    // evaluated is left to the compiler, though, so which text lands in which argument may differ
    // between compilers.
    std::mt19937 random(20261221);
    // Mixes plausible values with hostile ones: a lone byte that is not valid UTF-8, the same
    // letter in proper UTF-8, a control character, bare markup, an exponent and a number too long
    // for 64 bits.
    const char* pieces[] = {"",    "0",    "100.00",   "-1",   "1e5",  "&amp;",    "&",
                            "<",   "\xF1", "\xC3\xB1", "\x01", "   ",  "3.3",      "MXN",
                            "XXX", "P",    "I",        "002",  "Tasa", "0.160000", "99999999999999999999"};
    // Joins up to three pieces, so the result can be empty, and returns null about one time in
    // five. The pointer refers to the holder's own storage and lasts only until that holder is
    // used again.
    const auto text = [&](std::string& holder) -> const char* {
        holder.clear();
        const int parts = int(random() % 4);
        for (int i = 0; i < parts; ++i)
            holder += pieces[random() % std::size(pieces)];
        return random() % 5 == 0 ? nullptr : holder.c_str();
    };
    // Every argument of one call needs a holder of its own, or a later text would overwrite an
    // earlier one before the call is made. The widest call below uses fifteen.
    std::string t[16];
    for (int round = 0; round < 200; ++round) {
        // Only each seventh round, starting with round 0, gets an arbitrary version; the others
        // use 3.3 so that a bad version does not hide the rest of the input.
        const int h = VirtualXML_New(round % 7 ? "3.3" : text(t[0]));
        VirtualXML_SetVirtualPACInfo(h, kTestUser.toUtf8().constData(), kTestPassword.toUtf8().constData());
        VirtualXML_SetComprobanteInfo_cfdi33(h, text(t[0]), text(t[1]), text(t[2]), text(t[3]), text(t[4]), text(t[5]),
                                             text(t[6]), text(t[7]), text(t[8]), text(t[9]), text(t[10]), text(t[11]),
                                             text(t[12]), text(t[13]));
        VirtualXML_SetEmisorInfo_cfdi33(h, text(t[0]), text(t[1]), text(t[2]));
        VirtualXML_SetReceptorInfo_cfdi33(h, text(t[0]), text(t[1]), text(t[2]), text(t[3]), text(t[4]));
        // Between zero and two lines, so documents without any concept are tried too.
        for (int line = int(random() % 3); line > 0; --line) {
            VirtualXML_AddConcepto_cfdi33(h, text(t[0]), text(t[1]), text(t[2]), text(t[3]), text(t[4]), text(t[5]),
                                          text(t[6]), text(t[7]), text(t[8]));
            VirtualXML_AddConceptoTraslado_cfdi33(h, text(t[0]), text(t[1]), text(t[2]), text(t[3]), text(t[4]));
            VirtualXML_AddConceptoRetencion_cfdi33(h, text(t[0]), text(t[1]), text(t[2]), text(t[3]), text(t[4]));
        }
        VirtualXML_SetImpuestosInfo_cfdi33(h, text(t[0]), text(t[1]));
        VirtualXML_AddTraslado_cfdi33(h, text(t[0]), text(t[1]), text(t[2]), text(t[3]));
        VirtualXML_Pagos10SetPago(h, text(t[0]), text(t[1]), text(t[2]), text(t[3]), text(t[4]), text(t[5]), text(t[6]),
                                  text(t[7]), text(t[8]), text(t[9]), text(t[10]), text(t[11]), text(t[12]),
                                  text(t[13]), text(t[14]));
        VirtualXML_AddImpuestoLocalTrasladado(h, text(t[0]), text(t[1]), text(t[2]));
        // A new name for each round, so that the file check below cannot be answered by an earlier
        // round's file.
        const QByteArray xml = dir.filePath(QStringLiteral("r%1.xml").arg(round)).toUtf8();
        const int stamped = VirtualXML_ProcesaDocumento(h, env.issuer().cerPath.toUtf8().constData(),
                                                        env.issuer().keyPath.toUtf8().constData(),
                                                        env.issuer().password.toUtf8().constData(), xml.constData());
        const std::string status = VirtualXML_GetValue(h, VIRTUALXML_VALUE_STATUS);
        // The return value, the status and the file have to agree in both directions: 1 goes with
        // the OK status and an XML on disk, anything else with neither.
        EXPECT_EQ(stamped == 1, status == VIRTUALXML_STATUS_OK) << status;
        EXPECT_EQ(QFile::exists(QString::fromUtf8(xml)), stamped == 1) << status;
        // A refusal always has to come with a reason.
        if (stamped != 1) {
            EXPECT_STRNE(VirtualXML_GetValue(h, VIRTUALXML_VALUE_ERROR), "");
        }
        VirtualXML_Free(h);
    }
}

#if defined(__unix__)
// Holds one document in the middle of processing while a second runs from start to finish, which
// fails if the engine keeps a common lock while it reads a key.
TEST(EngineHandles, DocumentWaitingForItsKeyHoldsUpNoOtherCall)
{
    auto& env = EngineEnvironment::get();
    env.writeSettings();
    QTemporaryDir dir;
    // The first document's key is a pipe that stays empty until the other document is done.
    const QString pipe = dir.filePath(QStringLiteral("lenta.key"));
    // Asserted before the thread starts: returning from the test with a running thread not yet
    // joined would end the whole program.
    ASSERT_EQ(::mkfifo(pipe.toUtf8().constData(), 0600), 0);
    TestCertificates::CertificateFiles slow = env.issuer();
    slow.keyPath = pipe;
    Outcome first;
    // The thread writes into the outcome by reference, so the main thread must not read it before
    // the join.
    std::thread processing([&] { first = process(dir.path(), QStringLiteral("lento"), simpleInvoice, slow); });
    // Opening the pipe returns once the engine opened it to read: the first call is at work.
    const int writer = ::open(pipe.toUtf8().constData(), O_WRONLY);

    // The async policy gives the call a thread of its own; a deferred one would not start until
    // its result was asked for, and the timed wait would never see it ready.
    auto other = std::async(std::launch::async, [&] {
        const Outcome o = process(dir.path(), QStringLiteral("rapido"), simpleInvoice, env.issuer());
        VirtualXML_Free(o.handle);
        return o.status;
    });
    // Only a guard against hanging: the other document has to finish while the first one waits.
    const bool finishedMeanwhile = other.wait_for(std::chrono::seconds(30)) == std::future_status::ready;

    // The real key goes in whatever the wait's outcome, so that the first document can finish,
    // along with a second one held up behind it.
    const QByteArray key = readAll(env.issuer().keyPath);
    const bool keyGiven = writer >= 0 && ::write(writer, key.constData(), std::size_t(key.size())) == key.size();
    // Closing the writing end gives the reader its end of file; left open, a read to the end would
    // go on waiting and the join with it.
    if (writer >= 0)
        ::close(writer);
    // Joined before any expectation is checked, which also makes the first outcome ready to read.
    processing.join();
    EXPECT_TRUE(keyGiven);
    EXPECT_TRUE(finishedMeanwhile) << "a call on another document waited for the first one's key";
    EXPECT_EQ(other.get(), QStringLiteral(VIRTUALXML_STATUS_OK));
    EXPECT_EQ(first.status, QStringLiteral(VIRTUALXML_STATUS_OK)) << first.error.toStdString();
    VirtualXML_Free(first.handle);
}
#endif

}  // namespace
