/*
 * Checks the two halves of a login: choosing a company and opening its database, then verifying a
 * user and password against that database. Companies come from the ini file through ReadCompanies,
 * CompanyPosition turns the shown name into an index, and OpenCompanyDatabase opens the path at
 * that index or shows a refusal. VerifyUser returns the user's id, or 0 after a message, and
 * treats an empty users table as a first run with its own credential. The tests call these
 * functions directly, with no login window, and a ScriptedAnswerer that must exist before the call
 * collects the messages.
 */
#include "ShellFixture.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/TextCodec.h"
#include "shell/Login.h"

#include <QFileInfo>

using namespace shelltest;

namespace {

const QString kDenied = QStringLiteral("Datos Incorrectos");

// A login attempt and its outcome: the id, or 0 with "Datos Incorrectos" shown.
struct Attempt {
    const char* what;
    QString user;
    QString password;
    qint64 expected;
};

// The expected id decides both checks: nonzero means no message at all, 0 means exactly one
// denial. This relies on real ids, AppData::FirstRunUserId included, being nonzero. The local
// answerer keeps messages of earlier attempts out of the count.
void ExpectAttempt(DataSource& db, const Attempt& c)
{
    ScriptedAnswerer answers;
    EXPECT_EQ(VerifyUser(db, c.user, c.password), c.expected) << c.what;
    EXPECT_EQ(answers.texts(), c.expected ? QStringList() : QStringList{kDenied}) << c.what;
}

// A password (from a run of candidates) whose stored form contains the byte.
QByteArray PasswordWhoseCipherHolds(char byte)
{
    // The fixed seed makes each run try the same candidates, so the result is repeatable. The
    // letters come from the higher bits because the low bits of such a generator repeat after
    // short periods.
    quint32 state = 12345u;
    for (int n = 0; n < 100000; ++n) {
        QByteArray candidate(8, 'a');
        for (char& c : candidate) {
            state = state * 1103515245u + 12345u;
            c = char('a' + (state >> 16) % 26);
        }
        // Candidates hold only lowercase ASCII letters, so trimming and text encoding leave them
        // unchanged; the wanted byte can appear only through enciphering.
        if (CIFRACLAVE(candidate, kCipherKey).contains(byte))
            return candidate;
    }
    // Empty means that no candidate matched; callers assert against it before storing the
    // password.
    return {};
}

}  // namespace

TEST(Login, CompaniesPairWithPathsByPosition)
{
    ShellFixture f;
    f.CreateDatabase("uno.db");
    f.CreateDatabase("dos.db");
    ScriptedAnswerer answers;

    // One path is a bare file name and the other starts with ".\", so both spellings have to
    // resolve.
    f.WriteIni({{"Uno", "uno.db"}, {"Dos", ".\\dos.db"}});
    CompanyList companies = ReadCompanies(CfdiIniPath());
    EXPECT_EQ(companies.names, QStringList({"Uno", "Dos"}));
    auto db = OpenCompanyDatabase(companies, CompanyPosition(companies, "Dos"));
    ASSERT_TRUE(db);
    EXPECT_EQ(QFileInfo(db->Path()).fileName(), "dos.db");
    // Its journal is kept between transactions (no file made and deleted at every commit).
    EXPECT_EQ(db->QueryValue(QStringLiteral("pragma journal_mode")), QVariant(QStringLiteral("persist")));

    // Swapping the paths opens the other company's database under the chosen name.
    f.WriteIni({{"Uno", "dos.db"}, {"Dos", "uno.db"}});
    // A CompanyList is a copy of what was read, so the earlier one would still hold the old
    // pairing; the ini file must be read again.
    companies = ReadCompanies(CfdiIniPath());
    db = OpenCompanyDatabase(companies, CompanyPosition(companies, "Dos"));
    ASSERT_TRUE(db);
    EXPECT_EQ(QFileInfo(db->Path()).fileName(), "uno.db");

    // A name typed in another case still names its company; one not listed names none.
    EXPECT_EQ(CompanyPosition(companies, "dos"), 1);
    EXPECT_EQ(CompanyPosition(companies, "Tres"), -1);

    // The entry picked in the list counts while its text is shown; a typed text is looked up.
    const CompanyList twins{{"Uno", "Uno", "Dos"}, {"a.db", "b.db", "c.db"}};
    struct Case {
        const char* shown;
        int selected;
        int position;
    };
    // With "Uno" shown, selection 1 picks the second twin, which a search by name could never
    // reach. With "Dos" shown and 1 selected, entry 1 reads "Uno", so the text is looked up and
    // gives 2. Selections -1 and 7 are outside the list and fall back to the first match, 0.
    const Case cases[] = {{"Uno", 1, 1}, {"Uno", 0, 0}, {"Uno", -1, 0}, {"Dos", 1, 2}, {"Uno", 7, 0}, {"dos", 2, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(CompanyPosition(twins, c.shown, c.selected), c.position) << c.shown << " " << c.selected;
    EXPECT_TRUE(answers.records.isEmpty());
}

TEST(Login, CompanyWithoutDatabaseIsRefused)
{
    struct Case {
        const char* what;
        QList<QPair<QString, QString>> companies;
        QString chosen;
        QString message;  // beginning of the refusal
    };
    // The first two cases both arrive without a valid position, yet their messages differ: an
    // empty list asks for something other than an unlisted name does.
    const Case cases[] = {
        {"no company at all", {}, "", "No hay empresas registradas"},
        {"typed name not listed", {{"Uno", "uno.db"}}, "Otra", "Seleccione una empresa"},
        {"more companies than paths",
         {{"Uno", "uno.db"}, {"Dos", ""}},
         "Dos",
         "La empresa \"Dos\" no tiene base de datos"},
        {"path names no file", {{"Uno", "falta.db"}}, "Uno", "No se encontró la base de datos"},
    };
    for (const Case& c : cases) {
        ShellFixture f;
        f.CreateDatabase("uno.db");
        f.WriteIni(c.companies);
        ScriptedAnswerer answers;
        const CompanyList companies = ReadCompanies(CfdiIniPath());
        EXPECT_FALSE(OpenCompanyDatabase(companies, CompanyPosition(companies, c.chosen))) << c.what;
        ASSERT_EQ(answers.records.size(), 1) << c.what;
        EXPECT_TRUE(answers.records[0].text.startsWith(c.message))
            << c.what << ": " << answers.records[0].text.toStdString();
        EXPECT_EQ(answers.records[0].title, "Acceso Denegado...");
        // SQLite creates a missing file when opened with its default flags, so a refusal must also
        // leave no new empty database behind.
        EXPECT_FALSE(QFileInfo::exists(f.Path("falta.db"))) << "a missing database file was created";
    }
}

TEST(Login, FirstRunOnlyWhileUsersTableIsEmpty)
{
    // The cases depend on the fixture's credential: the password needs more than two characters
    // for left(2) to shorten it, and the user name needs a capital for toLower() to change it.
    const Attempt cases[] = {
        {"exact credential", kFirstUser, kFirstPassword, AppData::FirstRunUserId},
        {"longer user name", kFirstUser + "X", kFirstPassword, 0},
        {"longer password", kFirstUser, kFirstPassword + "X", 0},
        {"shorter password", kFirstUser, kFirstPassword.left(2), 0},
        {"another case", kFirstUser.toLower(), kFirstPassword, 0},
        {"blanks around", " " + kFirstUser, kFirstPassword, 0},
    };
    ShellFixture f;
    f.CreateDatabase("uno.db");
    auto db = DataSource::Open(f.Path("uno.db"));
    ASSERT_TRUE(db);
    for (const Attempt& c : cases)
        ExpectAttempt(*db, c);

    // Once one user exists the first-run credential is refused like any wrong password.
    f.AddUser("uno.db", 1, "ana", "secreta");
    ScriptedAnswerer answers;
    // The connection was opened while the table was still empty, so VerifyUser has to look at the
    // table at each attempt and not remember the earlier answer.
    EXPECT_EQ(VerifyUser(*db, kFirstUser, kFirstPassword), 0);
    EXPECT_EQ(answers.texts(), QStringList{kDenied});
}

TEST(Login, FirstRunRefusedWithoutSettingsOrTable)
{
    {
        ShellFixture f;
        f.WriteSettings({{"cipher_key", "PRUEBA"}, {"first_run_user", ""}, {"first_run_password", ""}});
        f.CreateDatabase("uno.db");
        auto db = DataSource::Open(f.Path("uno.db"));
        ScriptedAnswerer answers;
        // The typed blanks equal the blank settings, so comparing alone would let anybody in;
        // unset first-run values must refuse with their own message.
        EXPECT_EQ(VerifyUser(*db, "", ""), 0);
        ASSERT_EQ(answers.records.size(), 1);
        EXPECT_TRUE(answers.records[0].text.contains("acceso inicial no está configurado"));
    }
    {
        // A database without table "usuarios": the failed read is reported and denies.
        ShellFixture f;
        f.CreateDatabase("uno.db", false);
        auto db = DataSource::Open(f.Path("uno.db"));
        ScriptedAnswerer answers;
        // The first-run credential is correct here, so a failed read taken for zero users would
        // grant access. The read error has to count as a denial, shown after the data source's own
        // warning.
        EXPECT_EQ(VerifyUser(*db, kFirstUser, kFirstPassword), 0);
        ASSERT_EQ(answers.records.size(), 2);
        EXPECT_EQ(answers.records[0].kind, MsgKind::Alert);  // the data source's warning
        EXPECT_EQ(answers.records[1].text, kDenied);
    }
}

TEST(Login, StoredPasswordsMatch)
{
    ShellFixture f;
    f.CreateDatabase("uno.db");
    f.AddUser("uno.db", 7, "ana", "secreta");
    f.AddUser("uno.db", 8, "luis", "uno");
    f.AddUser("uno.db", 9, "luis", "uno");  // same name and password
    // In Windows-1252 the "ñ" is one byte, in UTF-8 two. VerifyUser must encode the typed text the
    // same way as the stored password, or the two ciphertexts differ.
    f.AddUser("uno.db", 10, "maria", EncodeWindows1252("contraseña"));
    auto db = DataSource::Open(f.Path("uno.db"));
    ASSERT_TRUE(db);

    // Only the password is trimmed; the user name must match exactly, blanks and case included.
    // When two rows fit, the first one's id is returned.
    const Attempt cases[] = {
        {"as stored", "ana", "secreta", 7},
        {"blanks around the password", "ana", "  secreta ", 7},
        {"password in another case", "ana", "SECRETA", 0},
        {"a character missing", "ana", "secret", 0},
        {"user name in another case", "Ana", "secreta", 0},
        {"user name with a blank", "ana ", "secreta", 0},
        {"unknown user", "pedro", "secreta", 0},
        {"first of two equal rows", "luis", "uno", 8},
        {"non-ASCII password as Windows-1252 bytes", "maria", "contraseña", 10},
    };
    for (const Attempt& c : cases)
        ExpectAttempt(*db, c);
}

TEST(Login, CiphertextWithZeroByteOrQuoteStoresAndMatches)
{
    ShellFixture f;
    f.CreateDatabase("uno.db");
    // A zero byte would cut the value short wherever it is handled as a C string, and a quote
    // would end an SQL literal early if the value were pasted into the statement.
    const QByteArray withZero = PasswordWhoseCipherHolds('\0');
    const QByteArray withQuote = PasswordWhoseCipherHolds('\'');
    ASSERT_FALSE(withZero.isEmpty());
    ASSERT_FALSE(withQuote.isEmpty());
    f.AddUser("uno.db", 1, "cero", withZero);
    f.AddUser("uno.db", 2, "comilla", withQuote);
    auto db = DataSource::Open(f.Path("uno.db"));
    ScriptedAnswerer answers;
    EXPECT_EQ(VerifyUser(*db, "cero", QString::fromLatin1(withZero)), 1);
    EXPECT_EQ(VerifyUser(*db, "comilla", QString::fromLatin1(withQuote)), 2);
    // The stored bytes read back whole and decipher to the password.
    const QByteArray stored = db->QueryBytes("select clave from usuarios where id = 1");
    // The cipher keeps the length of its input, so eight letters must come back as eight bytes; a
    // smaller size would show a cut at the zero byte.
    EXPECT_EQ(stored.size(), withZero.size());
    EXPECT_EQ(DecipherPassword(stored), QString::fromLatin1(withZero));
    EXPECT_TRUE(answers.records.isEmpty());
}

TEST(Login, MissingCipherKeyRefusesPasswords)
{
    ShellFixture f;
    f.CreateDatabase("uno.db");
    f.AddUser("uno.db", 1, "ana", "secreta");
    // Leaves cipher_key out but keeps the first-run pair. Since "ana" is already stored, the table
    // is not empty and the first-run path does not apply.
    f.WriteSettings({{"first_run_user", kFirstUser}, {"first_run_password", kFirstPassword}});
    auto db = DataSource::Open(f.Path("uno.db"));
    ScriptedAnswerer answers;
    EXPECT_EQ(VerifyUser(*db, "ana", "secreta"), 0);
    // The message about the key stands alone, without "Datos Incorrectos", so a setup problem is
    // not mistaken for a mistyped password.
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_TRUE(answers.records[0].text.contains("clave de cifrado"));
}
