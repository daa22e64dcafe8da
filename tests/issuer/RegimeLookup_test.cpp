// The regime look-up that every capture window runs before it stamps.
#include "issuer/RegimeLookup.h"

#include "platform/kit/MessageService.h"
#include "support/SmallCompanyDb.h"

#include <gtest/gtest.h>

namespace {

// Fills a small database with regime rows and checks what LookupRegime returns for each document
// type: either a regime or a refusal that names the type. The rows cover a type given twice,
// regimes that are empty, blank or null, and a type name in another letter case. The last step
// removes the table to see how a failed read is answered.
const char* kRegimes = R"sql(
insert into regimen values ('601 General de Ley Personas Morales', 'Facturas');
insert into regimen values ('612 Personas Físicas con Actividades Empresariales', 'Facturas');
insert into regimen values ('601 General de Ley Personas Morales', 'Notas de Crédito');
insert into regimen values ('', 'Notas de Cargo');
insert into regimen values ('   ', 'Arrendamiento');
insert into regimen values (null, 'Pago');
insert into regimen values ('612 Personas Físicas', 'honorarios');
)sql";

TEST(RegimeLookup, FindsTheFirstRowOfTheExactTypeName)
{
    ScriptedAnswerer answers;
    SmallCompanyDb company(kRegimes);
    struct Case {
        const char* type;
        const char* regimen;
        const char* refusal;
    };
    // A row whose regime is empty, blank or null counts as not configured and gives the same
    // refusal as a type with no row. The type is matched exactly as passed, blanks included, yet
    // the refusal shows it trimmed.
    const Case cases[] = {
        {"Facturas", "601 General de Ley Personas Morales", ""},  // first of two rows
        {"Notas de Crédito", "601 General de Ley Personas Morales", ""},
        {"Notas de Cargo", "", "Configure el Régimen Fiscal para Notas de Cargo"},
        {"Arrendamiento", "", "Configure el Régimen Fiscal para Arrendamiento"},
        {"Pago", "", "Configure el Régimen Fiscal para Pago"},
        {"Honorarios", "", "Configure el Régimen Fiscal para Honorarios"},  // letter case differs
        {"facturas", "", "Configure el Régimen Fiscal para facturas"},
        {" Facturas ", "", "Configure el Régimen Fiscal para Facturas"},  // not found; name trimmed
    };
    for (const Case& c : cases) {
        const RegimeLookup r = LookupRegime(company.db(), QString::fromUtf8(c.type));
        EXPECT_EQ(r.regimen, QString::fromUtf8(c.regimen)) << c.type;
        EXPECT_EQ(r.refusal, QString::fromUtf8(c.refusal)) << c.type;
        // Exactly one outcome holds: found() is true just when the refusal is empty.
        EXPECT_EQ(r.found(), r.refusal.isEmpty());
    }
    // The code is the leading part of the stored text: "601 General de Ley..." gives 601.
    EXPECT_EQ(LookupRegime(company.db(), "Facturas").code(), "601");

    // Must stay last, since each look-up above needs the table.
    ASSERT_TRUE(company.db().Execute("drop table regimen"));
    EXPECT_FALSE(LookupRegime(company.db(), "Facturas").found()) << "a failed read has no default";
}

}  // namespace
