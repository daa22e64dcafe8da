/*
 * Checks the rules for adding, editing and deleting users without any window, first the input
 * checks as a table and then real writes to a scratch company database. The fixture keeps one
 * connection and one record set over usuarios. The current row of that record set tells SaveUser,
 * when editing, and DeleteUser which user is meant, so a test calls SelectUser before either.
 * Results are read back both through the record set and through the company helper's queries on
 * the stored tables.
 */
#include "support/TestCompany.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/InstallationSettings.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "shell/Login.h"
#include "shell/Seguridad.h"

#include <gtest/gtest.h>

namespace {

// A case can break more than one rule, and the expected text then shows which check comes first: a
// blank user with "x" and "y" as passwords gets the user message, not the mismatch one.
TEST(UserInputChecks, RefusalsComeInTheirOrder)
{
    struct Case {
        const char* what;
        UserInput input;
        bool editing;
        const char* text;  // nullptr: accepted
        const char* title;
    };
    // The input fields are name, user, password and confirmation. The name is never a reason for
    // refusal, since a case with an empty name and "abc" twice is accepted. "abcdef" against "abc"
    // guards against a comparison that stops at the end of the shorter text.
    const Case cases[] = {
        {"no user", {"Ana", "", "", ""}, false, "Proporcione el usuario", "Dato Obligado..."},
        {"blank user, before the password check",
         {"Ana", "   ", "x", "y"},
         false,
         "Proporcione el usuario",
         "Dato Obligado..."},
        {"no password", {"", "ana", "", ""}, false, "Capture su Password y no olvide confirmarlo", "Error..."},
        {"blank confirmation",
         {"", "ana", "abc", "  "},
         false,
         "Capture su Password y no olvide confirmarlo",
         "Error..."},
        {"confirmed by its first characters",
         {"", "ana", "abcdef", "abc"},
         false,
         "La confirmación del Password no coincide",
         "Error..."},
        {"another case", {"", "ana", "abc", "ABC"}, false, "La confirmación del Password no coincide", "Error..."},
        {"equal", {"", "ana", "abc", "abc"}, false, nullptr, nullptr},
        {"editing without a new password keeps it", {"Ana", "ana", "", ""}, true, nullptr, nullptr},
        {"editing, new password not confirmed",
         {"Ana", "ana", "nueva", ""},
         true,
         "Capture su Password y no olvide confirmarlo",
         "Error..."},
        {"editing, only the confirmation typed",
         {"Ana", "ana", "", "nueva"},
         true,
         "Capture su Password y no olvide confirmarlo",
         "Error..."},
        {"editing, new password confirmed", {"Ana", "ana", "nueva", "nueva"}, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto refusal = CheckUserInput(c.input, c.editing);
        // An accepted case has null texts, so it must leave the loop before they are compared.
        if (!c.text) {
            EXPECT_FALSE(refusal) << c.what;
            continue;
        }
        // This has to be fatal, because the next two checks dereference the result.
        ASSERT_TRUE(refusal) << c.what;
        EXPECT_EQ(refusal->text, QString::fromUtf8(c.text)) << c.what;
        EXPECT_EQ(refusal->title, QString::fromUtf8(c.title)) << c.what;
    }
}

class UsersTest : public ::testing::Test {
protected:
    // The settings file is written before Reload, which then replaces whatever settings an earlier
    // test had loaded. If a fatal check fails here, the test body is skipped but TearDown still
    // runs.
    void SetUp() override
    {
        ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
        company.WriteSettings();
        InstallationSettings::Reload();
        db = DataSource::Open(company.DatabasePath());
        ASSERT_TRUE(db);
        users = std::make_unique<TSQLQuery>(db.get(), QStringLiteral("select * from usuarios"));
        ASSERT_TRUE(users->Open());
    }
    void TearDown() override
    {
        // The record set was built on the raw pointer of the connection, so it has to go first.
        // Both resets also work on null pointers, as after a SetUp that stopped early.
        users.reset();
        db.reset();
        InstallationSettings::Reload();
    }

    // Saves a new user with the password as its own confirmation. The ID is read from the current
    // row, so this relies on SaveUser leaving the record set on the row it added.
    qint64 AddUser(const QString& user, const QString& password)
    {
        EXPECT_TRUE(SaveUser(*users, {QStringLiteral("Nombre ") + user, user, password, password}, false));
        return users->FieldGet(QStringLiteral("ID")).toLongLong();
    }
    qint64 PermissionRows(qint64 id)
    {
        return company.Value(QStringLiteral("select count(*) from permisos where id_usuario = ?"), {id}).toLongLong();
    }
    // Leaves the record set on the user found, which is the row that a following edit or delete
    // will use. When no ID matches, it ends past the last row.
    bool SelectUser(qint64 id)
    {
        for (users->GoTop(); !users->IsEof(); users->Skip()) {
            if (users->FieldGet(QStringLiteral("ID")).toLongLong() == id)
                return true;
        }
        return false;
    }

    TestCompany company;
    std::unique_ptr<DataSource> db;
    std::unique_ptr<TSQLQuery> users;
    // Collects the messages shown during a test, so that a test can require none or compare their
    // texts.
    ScriptedAnswerer answers;
};

TEST_F(UsersTest, FirstUserGetsIdOneAndAnAllowedRowPerSeedRow)
{
    EXPECT_EQ(NextUserId(*db), 1);
    const qint64 id = AddUser(QStringLiteral("ana"), QStringLiteral("secreta"));
    EXPECT_EQ(id, 1);
    // The literals 'SI' and 'ABIERTO' give the template rows the same six columns as permisos, so
    // both lists can be compared whole. Ordering permisos by rowid also checks that its rows were
    // inserted by module and option.
    const auto seed = company.Rows(
        QStringLiteral("select num_modulo, num_opcion, nom_modulo, nom_opcion, 'SI', 'ABIERTO' from plantillamodulos "
                       "order by num_modulo, num_opcion"));
    // Without this, two empty lists would be equal and the comparison would prove nothing.
    ASSERT_FALSE(seed.isEmpty());
    const auto rows = company.Rows(QStringLiteral(
        "select num_modulo, num_opcion, nom_modulo, nom_opcion, acceso, tipo from permisos where id_usuario = 1 "
        "order by rowid"));
    EXPECT_EQ(rows, seed);
    EXPECT_TRUE(answers.records.isEmpty());
}

// With IDs 1, 2 and 3, deleting 2 leaves two rows. Counting rows would give 3, which is still
// taken, while the highest ID plus one gives 4.
TEST_F(UsersTest, NewIdFollowsTheHighestNotTheCount)
{
    for (const char* name : {"uno", "dos", "tres"})
        AddUser(QString::fromLatin1(name), QStringLiteral("x"));
    ASSERT_TRUE(SelectUser(2));
    EXPECT_EQ(DeleteUser(*users), DeleteUserResult::Deleted);
    EXPECT_EQ(AddUser(QStringLiteral("cuatro"), QStringLiteral("x")), 4);
}

TEST_F(UsersTest, PasswordStoredTrimmedAndEditWithoutOneKeepsIt)
{
    AddUser(QStringLiteral("ana"), QStringLiteral("  clave  "));
    AddUser(QStringLiteral("luis"), QStringLiteral("otra"));
    // VerifyUser returns the ID of the matching user. Typing the password with or without outer
    // spaces gives the same result, so spaces are dropped on both sides.
    EXPECT_EQ(VerifyUser(*db, QStringLiteral("ana"), QStringLiteral("clave")), 1);
    EXPECT_EQ(VerifyUser(*db, QStringLiteral("ana"), QStringLiteral(" clave ")), 1);

    // Adding "luis" moved the record set on, so the edit must go back to user 1 first.
    ASSERT_TRUE(SelectUser(1));
    ASSERT_TRUE(SaveUser(*users, {QStringLiteral("Ana María"), QStringLiteral("ana"), {}, {}}, true));
    EXPECT_EQ(company.Value(QStringLiteral("select nombre from usuarios where id = 1")).toString(), "Ana María");
    EXPECT_EQ(VerifyUser(*db, QStringLiteral("ana"), QStringLiteral("clave")), 1);
    // User 2 was never edited, so its row count serves as the reference.
    EXPECT_EQ(PermissionRows(1), PermissionRows(2));  // editing adds no permission rows

    ASSERT_TRUE(SelectUser(1));
    ASSERT_TRUE(SaveUser(
        *users, {QStringLiteral("Ana María"), QStringLiteral("ana"), QStringLiteral("nueva"), QStringLiteral("nueva")},
        true));
    EXPECT_EQ(VerifyUser(*db, QStringLiteral("ana"), QStringLiteral("nueva")), 1);
}

TEST_F(UsersTest, DeleteTakesThePermissionRowsAndNeverTheLastUser)
{
    AddUser(QStringLiteral("ana"), QStringLiteral("x"));
    AddUser(QStringLiteral("luis"), QStringLiteral("y"));
    // Makes sure there is something to delete, so that the zero below has a meaning.
    ASSERT_GT(PermissionRows(2), 0);
    ASSERT_TRUE(SelectUser(2));
    EXPECT_EQ(DeleteUser(*users), DeleteUserResult::Deleted);
    EXPECT_EQ(PermissionRows(2), 0);
    EXPECT_GT(PermissionRows(1), 0);
    EXPECT_EQ(users->RecordCount(), 1);

    // User 1 is now the only one left, so the delete is refused and neither its user row nor its
    // permission rows may change.
    ASSERT_TRUE(SelectUser(1));
    EXPECT_EQ(DeleteUser(*users), DeleteUserResult::Refused);
    EXPECT_EQ(company.Value(QStringLiteral("select count(*) from usuarios")).toLongLong(), 1);
    EXPECT_GT(PermissionRows(1), 0);
}

// Saving and deleting each touch two tables. The triggers stop only the permisos part, so an
// unchanged count of 2 in usuarios shows that the other part did not stay either.
TEST_F(UsersTest, FailedWritesLeaveNothingHalfDone)
{
    AddUser(QStringLiteral("ana"), QStringLiteral("x"));
    AddUser(QStringLiteral("luis"), QStringLiteral("y"));
    // Permission rows cannot be written or deleted any more.
    ASSERT_TRUE(company.Exec(QStringLiteral(
        "create trigger no_permisos before insert on permisos begin select raise(abort, 'cerrado'); end")));
    ASSERT_TRUE(company.Exec(QStringLiteral(
        "create trigger no_borrar before delete on permisos begin select raise(abort, 'cerrado'); end")));
    users->Requery();

    EXPECT_FALSE(SaveUser(
        *users, {QStringLiteral(""), QStringLiteral("pedro"), QStringLiteral("z"), QStringLiteral("z")}, false));
    EXPECT_EQ(company.Value(QStringLiteral("select count(*) from usuarios")).toLongLong(), 2);
    EXPECT_EQ(users->RecordCount(), 2);

    ASSERT_TRUE(SelectUser(2));
    // Failed means that the database rejected the work, while Refused stands for the rule about
    // the last user.
    EXPECT_EQ(DeleteUser(*users), DeleteUserResult::Failed);
    EXPECT_EQ(company.Value(QStringLiteral("select count(*) from usuarios")).toLongLong(), 2);
    EXPECT_EQ(users->RecordCount(), 2);
    EXPECT_GT(PermissionRows(2), 0);
    // Each failing statement was reported by the data source.
    ASSERT_EQ(answers.records.size(), 2);
    // The records are in call order, the insert from SaveUser first and the delete from DeleteUser
    // second.
    EXPECT_TRUE(answers.records[0].text.startsWith("Error al insertar permisos: "));
    EXPECT_TRUE(answers.records[1].text.startsWith("Error al eliminar permisos: "));
}

}  // namespace
