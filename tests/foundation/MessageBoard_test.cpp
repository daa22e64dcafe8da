/*
 * Checks the shared message board, a DBF file that several workstations read and write, together
 * with the neighbouring pieces: local addresses, printing a message and the incident log. Most
 * board tests write messages with AddBoardMessage, run the windows with RunMessageBoard and then
 * open the file afresh to see what was really stored. RunMessageBoard blocks in modal windows, so
 * a driver from WhenModal has to be armed before it is called. Two tests interleave several
 * readers or writers on one file, because read marks, deletions and new records must survive each
 * other.
 */
#include "PrintPdf.h"
#include "foundation/DbfTable.h"
#include "foundation/Incidencia.h"
#include "foundation/LocalHost.h"
#include "foundation/MessageBoard.h"
#include "foundation/PrintPreview.h"
#include "platform/kit/Decimal.h"
#include "support/ModalDriver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives each test a new, empty board in its own temporary folder, and a fixed `today` so that
// expiry and window titles do not depend on the clock.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Messages.Dbf"));
        ASSERT_TRUE(CreateMessageBoard(path));
    }
    // A message written `daysAgo` days before today, valid for `validDays`, with read marks.
    void add(const QString& text, int daysAgo, int validDays, const QString& marks = {})
    {
        ASSERT_TRUE(AddBoardMessage(path, text, QStringLiteral("Ana"), validDays,
                                    QDateTime(today.addDays(-daysAgo), QTime(9, 30))));
        if (!marks.isEmpty()) {
            // Marks are written straight into the record just added, the last one, without going
            // through a window.
            DbfTable t;
            ASSERT_TRUE(t.Open(path));
            ASSERT_TRUE(t.SetValue(t.RecordCount() - 1, QStringLiteral("IP"), marks));
        }
    }
    DbfTable reopen()
    {
        DbfTable t;
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function
        // returning a table cannot do.
        EXPECT_TRUE(t.Open(path));
        return t;
    }

    QTemporaryDir dir;
    QString path;
    const QDate today{2026, 5, 20};
};

TEST_F(BoardTest, FileKeepsTheClassicLayout)
{
    add(QStringLiteral("Cañería"), 0, 10);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.at(0), 0x03);
    EXPECT_EQ(quint8(bytes.at(4)), 1);  // one record
    // A 32-byte header, six field descriptors of 32 bytes and one terminator byte make 225, stored
    // with the low byte first.
    EXPECT_EQ(quint8(bytes.at(8)) + 256 * quint8(bytes.at(9)), 32 + 6 * 32 + 1);
    // One byte for the deletion flag, then date, time, author, text, days and read marks: 696
    // bytes in all. The offsets used below follow from this order: the text starts at 1 + 8 + 5 +
    // 30 = 44 and the days at 44 + 250 = 294.
    const int recordLength = 1 + 8 + 5 + 30 + 250 + 2 + 400;
    EXPECT_EQ(quint8(bytes.at(10)) + 256 * quint8(bytes.at(11)), recordLength);
    // The 400-character field keeps its high byte in the decimals byte.
    EXPECT_EQ(bytes.mid(32 + 5 * 32, 2), QByteArray("IP"));
    // 400 does not fit in one byte: 144 goes here and 1 in the next byte, and 144 + 1 * 256 = 400.
    EXPECT_EQ(quint8(bytes.at(32 + 5 * 32 + 16)), 400 % 256);
    EXPECT_EQ(quint8(bytes.at(32 + 5 * 32 + 17)), 1);
    // 225 + 696 + 1 = 922 bytes, the last being the end mark 0x1A.
    EXPECT_EQ(bytes.size(), 32 + 6 * 32 + 1 + recordLength + 1);
    EXPECT_EQ(bytes.back(), 0x1A);
    const QByteArray record = bytes.mid(32 + 6 * 32 + 1, recordLength);
    // The leading blank is the deletion flag of a live record.
    EXPECT_EQ(record.left(14), QByteArray(" 20260520") + "09:30");
    // The literal is split because a hex escape takes in all hex digits after it: without the
    // breaks, the "e" after \xF1 and the "a" after \xED would become part of the escapes.
    EXPECT_TRUE(record.mid(44).startsWith("Ca\xF1"
                                          "er\xED"
                                          "a "));  // Windows-1252
    EXPECT_EQ(record.mid(294, 2), QByteArray("10"));

    DbfTable t = reopen();
    EXPECT_EQ(t.Value(0, QStringLiteral("Message")), QVariant(QStringLiteral("Cañería")));
    EXPECT_EQ(t.Value(0, QStringLiteral("date")), QVariant(today));
    EXPECT_EQ(Decimal::fromVariant(t.Value(0, QStringLiteral("ValidDays"))), Decimal(10));
}

TEST_F(BoardTest, ReadMarksAndExpiry)
{
    // With today at 20 May, the records are: 0 already marked by .15., 1 marked by another
    // workstation, 2 written on 9 May and past its 10 days, 3 written on 10 May and on its last
    // valid day, 4 written today. Windows are due for 1, 3 and 4.
    add(QStringLiteral("ya leído aquí"), 1, 10, QStringLiteral(".7.15."));
    add(QStringLiteral("leído por otro"), 1, 10, QStringLiteral(".23."));
    add(QStringLiteral("vencido"), 11, 10);
    add(QStringLiteral("vence hoy"), 10, 10);
    add(QStringLiteral("pospuesto"), 0, 5);

    QStringList shown;
    // One window per unread, unexpired message: accept the first, postpone the others (one more
    // answer than expected, so that an extra window shows up in `shown` instead of waiting).
    const char* answers[] = {"accept", "postpone", "postpone", "postpone"};
    int next = 0;
    // A QPointer turns null once its timer is gone, so the delete after the run is harmless
    // whether or not the last driver was used.
    QPointer<QTimer> pending;
    std::function<void()> arm = [&] {
        pending = WhenModal([&](QWidget* w) {
            shown << w->windowTitle();
            const char* answer = answers[next++];
            // The next driver is armed before the click, because the click ends this window and
            // lets the board go on to the next message. The limit keeps `next` inside the four
            // answers.
            if (next < 4)
                arm();
            Child<QPushButton>(w, answer)->click();
        });
    };
    arm();
    RunMessageBoard(path, WorkstationMark(QStringLiteral("192.168.0.15")), today);
    delete pending.data();  // the spare driver, unused

    EXPECT_EQ(shown.size(), 3);
    DbfTable t = reopen();
    EXPECT_EQ(t.Value(0, QStringLiteral("IP")), QVariant(QStringLiteral(".7.15.")));
    // Accepting adds the mark and shares the dot between neighbours: ".23." with ".15." becomes
    // ".23.15.".
    EXPECT_EQ(t.Value(1, QStringLiteral("IP")), QVariant(QStringLiteral(".23.15.")));
    // Running the board also marks the expired message as deleted; the one on its last day stays.
    EXPECT_TRUE(t.IsDeleted(2));
    EXPECT_FALSE(t.IsDeleted(3));
    // Postponing stores no mark, so the message is due again on the next run.
    EXPECT_EQ(t.Value(4, QStringLiteral("IP")), QVariant(QString()));
    // The first window belongs to record 1, written the day before `today` at 09:30.
    EXPECT_EQ(shown.value(0), QStringLiteral("Mensaje de Ana  19/05/2026  09:30"));
}

// Three workstations run the board at once: each one reads it, and while its window is open the
// next one reads, shows and accepts the same message. Every read mark stays.
TEST_F(BoardTest, ThreeWorkstationsReadingAtOnceKeepEveryReadMark)
{
    add(QStringLiteral("para todos"), 0, 10);
    const QStringList marks = {QStringLiteral("10.0.0.15"), QStringLiteral("10.0.0.23"), QStringLiteral("10.0.0.7")};
    QList<QWidget*> windows;
    // Each call arms a driver and then opens the board. The driver starts the next workstation
    // before it accepts, so the three windows are nested and close from the inside out: .7. is
    // stored first, then .23., then .15. The outer two therefore accept with a copy read before
    // the others wrote, and must not put the old marks back.
    std::function<void(int)> run = [&](int k) {
        WhenModal([&, k](QWidget* w) {
            // The pointers are kept for counting and comparing and are not followed after the
            // windows close.
            windows << w;
            if (k + 1 < marks.size())
                run(k + 1);
            Child<QPushButton>(w, "accept")->click();
        });
        RunMessageBoard(path, WorkstationMark(marks[k]), today);
    };
    run(0);
    ASSERT_EQ(windows.size(), 3);
    EXPECT_NE(windows[0], windows[1]);
    const QString stored = reopen().Value(0, QStringLiteral("IP")).toString();
    for (const char* mark : {".15.", ".23.", ".7."})
        EXPECT_TRUE(stored.contains(QLatin1String(mark))) << mark << " missing in " << stored.toStdString();
    // Comparing the length rules out a doubled mark without fixing the order of the marks.
    EXPECT_EQ(stored.size(), QStringLiteral(".7.23.15.").size());
}

// Three writers that each read the table once and then write in turn, as workstations do.
TEST_F(BoardTest, ThreeInterleavedWritersLoseNoRecordAndNeverShrinkTheFile)
{
    add(QStringLiteral("uno"), 0, 10);
    add(QStringLiteral("dos"), 0, 10);
    // All three tables are opened while the file has two records, so each one's own count falls
    // behind as the others append.
    DbfTable a = reopen(), b = reopen(), c = reopen();
    const auto message = [](const char* text) {
        return QVariantMap{{QStringLiteral("Message"), QString::fromLatin1(text)}, {QStringLiteral("ValidDays"), 5}};
    };
    qint64 size = QFileInfo(path).size();
    // Equal size passes too, since changing a record in place adds nothing. Each call also moves
    // the reference size forward, so a later shrink is measured against the latest state.
    const auto grows = [&] {
        const qint64 now = QFileInfo(path).size();
        const bool ok = now >= size;
        size = now;
        return ok;
    };
    ASSERT_TRUE(b.Append(message("de b")));
    EXPECT_TRUE(grows());
    ASSERT_TRUE(a.Delete(1));  // a knows two records: the last it knows
    EXPECT_TRUE(grows());
    ASSERT_TRUE(c.SetValue(0, QStringLiteral("From"), QStringLiteral("Carla")));
    EXPECT_TRUE(grows());
    // a still counts two records from its opening, yet its new one must land behind "de b" and not
    // on top of it.
    ASSERT_TRUE(a.Append(message("de a")));
    ASSERT_TRUE(c.Append(message("de c")));
    // b read record 1 before a deleted it. Writing one field must leave the deletion flag in the
    // file as it is.
    ASSERT_TRUE(b.SetValue(1, QStringLiteral("IP"), QStringLiteral(".9.")));
    EXPECT_TRUE(grows());

    DbfTable t = reopen();
    QStringList texts;
    for (int r = 0; r < t.RecordCount(); ++r)
        texts << t.Value(r, QStringLiteral("Message")).toString();
    EXPECT_EQ(texts, QStringList({"uno", "dos", "de b", "de a", "de c"}));
    EXPECT_TRUE(t.IsDeleted(1)) << "b's later change of record 1 keeps a's deletion";
    EXPECT_EQ(t.Value(1, QStringLiteral("IP")), QVariant(QStringLiteral(".9.")));
    // Likewise c's change of the author leaves the text of record 0 alone.
    EXPECT_EQ(t.Value(0, QStringLiteral("From")), QVariant(QStringLiteral("Carla")));
    EXPECT_EQ(t.Value(0, QStringLiteral("Message")), QVariant(QStringLiteral("uno")));
    const int recordLength = 1 + 8 + 5 + 30 + 250 + 2 + 400;
    // 225 + 5 * 696 + 1 = 3706 bytes: five records and a single end mark.
    EXPECT_EQ(QFileInfo(path).size(), 32 + 6 * 32 + 1 + 5 * recordLength + 1);
}

TEST(LocalAddresses, NeverALoopbackAddress)
{
    const QHostAddress loop("127.0.0.1"), named("127.0.1.1"), lan("192.168.0.15"), other("10.0.0.7"), v6("fe80::1"),
        any("0.0.0.0");
    struct Case {
        QList<QHostAddress> ofHostName, ofInterfaces;
        QStringList expected;
    };
    const Case cases[] = {
        {{named}, {loop, lan, v6}, {"192.168.0.15"}},  // the host name on a loopback address
        {{other, loop}, {lan}, {"10.0.0.7"}},
        {{loop, lan, other}, {}, {"192.168.0.15", "10.0.0.7"}},
        {{}, {loop, any, v6}, {}},  // no network
        {{}, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalIPv4Addresses(c.ofHostName, c.ofInterfaces), c.expected) << c.expected.join(",").toStdString();
    // This part asks the real machine; without a network the list may be empty and there is
    // nothing to compare.
    for (const QString& address : GETLOCALIP())
        EXPECT_FALSE(address.startsWith(QStringLiteral("127."))) << address.toStdString();
}

TEST(MessageBoardNew, AcceptedMessageIsStoredOnANewBoard)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // Cancelling comes first and must store nothing, so the count of one record below covers both
    // buttons.
    for (const char* button : {"cancel", "accept"}) {
        WhenModal([&](QWidget* w) {
            Child<QPlainTextEdit>(w, "text")->setPlainText(QString(300, u'x'));  // cut at 250
            Child<QLineEdit>(w, "author")->setText(QStringLiteral("Ana"));
            Child<QPushButton>(w, button)->click();
        });
        NEWMSG2ALL();
    }
    DbfTable t;
    // The board's path is asked for while the temporary folder is still current. The old folder is
    // set back before the first ASSERT, as a failing one would leave the test and skip it.
    const bool opened = t.Open(MessageBoardPath());
    QDir::setCurrent(previous);
    ASSERT_TRUE(opened);
    ASSERT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.Value(0, QStringLiteral("Message")), QVariant(QString(250, u'x')));
    EXPECT_EQ(t.Value(0, QStringLiteral("From")), QVariant(QStringLiteral("Ana")));
    // The days are not touched in the window, so 10 is the value it offers.
    EXPECT_EQ(Decimal::fromVariant(t.Value(0, QStringLiteral("ValidDays"))), Decimal(10));
    EXPECT_EQ(t.Value(0, QStringLiteral("Date")), QVariant(QDate::currentDate()));
}

TEST(MessageBoardMarks, MarkOfAnAddressAndAddingIt)
{
    EXPECT_EQ(WorkstationMark(QStringLiteral("10.0.0.15")), QStringLiteral(".15."));
    // Without an address there is no mark at all, not a pair of dots.
    EXPECT_EQ(WorkstationMark(QString()), QString());
    EXPECT_EQ(AddReadMark(QString(), QStringLiteral(".15.")), QStringLiteral(".15."));
    EXPECT_EQ(AddReadMark(QStringLiteral(".23."), QStringLiteral(".15.")), QStringLiteral(".23.15."));
}

TEST(MessageBoardPrint, PrintsOneJobNamedByTheTitle)
{
    QList<PrintJob> jobs;
    const PrintJobHandler previous = SetPrintJobHandler([&](const PrintJob& j) { jobs << j; });
    MSG2ALLPRN(QStringLiteral("Mensaje de Ana"), QStringLiteral("Hola"));
    // The handler refers to the local `jobs`, so the previous one is put back before an ASSERT can
    // leave the test.
    SetPrintJobHandler(previous);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].name, QStringLiteral("Mensaje de Ana"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Painting happens after MSG2ALLPRN has returned, so the job must carry all it needs by
    // itself.
    EXPECT_GT(PaintJobToPdf(jobs[0], dir.filePath(QStringLiteral("message.pdf"))), 0);
}

TEST(Incidencia, KeepsTheNewestEntriesUpToTheMaximum)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Incidencias.Dbf"));
    const QDateTime start(QDate(2026, 5, 20), QTime(8, 0));
    // Ten entries fill the log up to its maximum of 10 and the eleventh pushes out the oldest.
    for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(
            AddIncident(path, QStringLiteral("falla %1").arg(i), 10, QStringLiteral("CAJA-01"), start.addSecs(i)));
    ASSERT_TRUE(AddIncident(path, QStringLiteral("falla nueva ñ"), 10, QStringLiteral("CAJA-01"), start.addSecs(60)));

    DbfTable t;
    ASSERT_TRUE(t.Open(path));
    QStringList kept;
    // The oldest entry is only marked as deleted and keeps its place, so deleted records are
    // skipped here and the newest entry sits at index 10.
    for (int r = 0; r < t.RecordCount(); ++r)
        if (!t.IsDeleted(r))
            kept << t.Value(r, QStringLiteral("Incidencia")).toString();
    QStringList expected;
    for (int i = 2; i <= 10; ++i)
        expected << QStringLiteral("FALLA %1").arg(i);
    // Texts are stored in capitals, "ñ" included.
    expected << QStringLiteral("FALLA NUEVA Ñ");
    EXPECT_EQ(kept, expected);
    // The start at 08:00 plus 60 seconds.
    EXPECT_EQ(t.Value(10, QStringLiteral("Hora")), QVariant(QStringLiteral("08:01:00")));
    EXPECT_EQ(t.Value(10, QStringLiteral("Usuario")), QVariant(QStringLiteral("CAJA-01")));
}

}  // namespace
