/*
 * Covers the helpers behind the parameters screen: joining catalog rows into list items,
 * protecting secrets for storage, and asking for the authorization code. ProtectSecret and
 * RevealSecret depend on the cipher_key setting and the column name, so the tests change the key
 * midway to see older values refused. ValidaAutoriza receives the stored code and a callback that
 * stands in for the prompt, which lets a test tell whether the user was asked at all.
 */
#include "support/TestSettings.h"

#include "platform/kit/MessageService.h"
#include "shell/ParameterSecrets.h"
#include "shell/Parametros.h"
#include "support/ScratchDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(ConvierteArregloUni, KeyBlankDescriptionPerRow)
{
    EXPECT_TRUE(CONVIERTEARREGLOUNI({}).isEmpty());
    const QList<QVariantList> rows = {
        {"D", "PUE", "Pago en una sola exhibición"},
        {"D", "  PPD ", "  Pago en parcialidades o diferido  "},
        {"J", "01", QVariant()},  // a NULL description counts as empty text
        {"J", "02"},              // so does a missing column
    };
    // The first column, the table code, is dropped. The separating blank stays even without a
    // description, hence "01 " with a blank at its end.
    EXPECT_EQ(CONVIERTEARREGLOUNI(rows),
              QStringList({"PUE Pago en una sola exhibición", "PPD Pago en parcialidades o diferido", "01 ", "02 "}));
}

TEST(SatCatalogItems, KeyAndDescriptionTrimmedInKeyOrder)
{
    ScratchDatabase db{"create table catalogosat (CVETAB text, CLAVE text, DESCRIPCION text);"
                       "insert into catalogosat values ('J', '03', '  Transferencia '), ('J', ' 01', 'Efectivo'),"
                       " ('D', 'PUE', 'Pago en una sola exhibición');"};
    ASSERT_TRUE(db);
    // ' 01' sorts before '03' as stored; both come out trimmed and joined by one blank.
    EXPECT_EQ(SatCatalogItems(*db, "J"), QStringList({"01 Efectivo", "03 Transferencia"}));
    EXPECT_TRUE(SatCatalogItems(*db, "?").isEmpty());
}

TEST(ParameterSecrets, ProtectedWhenWrittenAndOlderClearValuesStillRead)
{
    TestSettings settings(TestSettings::Entries{{"cipher_key", "CLAVE-DE-PRUEBA"}});
    const QString stored = ProtectSecret("ñandú 12", "CLAVE_MAIL");
    ASSERT_TRUE(IsProtectedSecret(stored));
    EXPECT_FALSE(stored.contains("ñandú"));
    // Two stored values can therefore differ while holding the same secret, so equality has to be
    // judged on the revealed text.
    EXPECT_NE(ProtectSecret("ñandú 12", "CLAVE_MAIL"), stored);  // a fresh nonce each time

    struct Case {
        const char* what;
        QString stored;
        QString column;
        QString clear;
        bool ok;
    };
    QString damaged = stored;
    // Swapping A and B guarantees a different character that is still a base64 letter, and the
    // third place from the end lies before any "=" padding. The malformed text is a separate case
    // below.
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
    // The column name takes part in the protection, so a value copied from CLAVE_MAIL to AUTORIZA
    // does not open. Text without the protected form passes through unchanged, outer blanks
    // included, and an empty value counts as success.
    const Case cases[] = {
        {"protected", stored, "CLAVE_MAIL", "ñandú 12", true},
        {"column name without case", stored, "clave_mail", "ñandú 12", true},
        {"moved to another column", stored, "AUTORIZA", "", false},
        {"damaged", damaged, "CLAVE_MAIL", "", false},
        {"not base64", "$TS1$***", "CLAVE_MAIL", "", false},
        {"stored in clear by an older installation", "  llave123 ", "CLAVE", "  llave123 ", true},
        {"empty", "", "CLAVE", "", true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected result, so the check fails if RevealSecret leaves
        // the flag unset.
        bool ok = !c.ok;
        EXPECT_EQ(RevealSecret(c.stored, c.column, &ok), c.clear) << c.what;
        EXPECT_EQ(ok, c.ok) << c.what;
    }

    // Another installation's key does not open it.
    settings.Set("cipher_key", "OTRA");
    bool ok = true;
    EXPECT_EQ(RevealSecret(stored, "CLAVE_MAIL", &ok), "");
    EXPECT_FALSE(ok);
    // Without a key nothing is written.
    settings.Set("cipher_key", "");
    QString error;
    EXPECT_EQ(ProtectSecret("x", "CLAVE", &error), "");
    EXPECT_FALSE(error.isEmpty());
}

TEST(ValidaAutoriza, AsksOnlyWhenACodeIsSetAndComparesExactly)
{
    TestSettings settings(TestSettings::Entries{{"cipher_key", "CLAVE-DE-PRUEBA"}});
    const QString protectedCode = ProtectSecret("  Abc12  ", "AUTORIZA");
    struct Case {
        const char* what;
        QString stored;
        bool answered;  // the prompt was accepted
        QString typed;
        bool asked;
        bool allowed;
    };
    // The stored code is trimmed but the typed one is not: a stored "  Abc12  " accepts "Abc12"
    // and refuses the padded form. The cancelled case types the right code, so the prompt's own
    // answer must decide there.
    const Case cases[] = {
        {"no code", "", true, "", false, true},
        {"only blanks", "   ", true, "", false, true},
        {"right", "Abc12", true, "Abc12", true, true},
        {"wrong", "Abc12", true, "Abc13", true, false},
        {"other case", "Abc12", true, "ABC12", true, false},
        {"cancelled", "Abc12", false, "Abc12", true, false},
        {"stored padded, typed bare", "  Abc12  ", true, "Abc12", true, true},
        {"stored padded, typed padded", "  Abc12  ", true, "  Abc12  ", true, false},
        {"protected, right", protectedCode, true, "Abc12", true, true},
        {"protected, wrong", protectedCode, true, "abc12", true, false},
    };
    for (const Case& c : cases) {
        ScriptedAnswerer answers;
        bool asked = false;
        const bool allowed = ValidaAutoriza(c.stored, [&](QString& typed) {
            asked = true;
            typed = c.typed;
            return c.answered;
        });
        EXPECT_EQ(asked, c.asked) << c.what;
        EXPECT_EQ(allowed, c.allowed) << c.what;
        // A wrong code or a cancelled prompt gives no message here; the caller learns of it only
        // through the returned false.
        EXPECT_TRUE(answers.records.isEmpty()) << c.what;
    }

    // A protected code that this installation cannot open refuses, without asking, and says why.
    settings.Set("cipher_key", "OTRA");
    ScriptedAnswerer answers;
    bool asked = false;
    // The callback would both record the question and accept it, so a call would show up in the
    // next check.
    EXPECT_FALSE(ValidaAutoriza(protectedCode, [&](QString&) { return asked = true; }));
    EXPECT_FALSE(asked);
    EXPECT_EQ(answers.records.size(), 1);
}

}  // namespace
