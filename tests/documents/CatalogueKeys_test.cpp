// The product and unit keys of a line against the company's SAT catalogues: refused before any
// folio when the lists the grid offers do not hold them, only while the pipeline's scope is open.
#include "documents/CaptureChecks.h"
#include "support/ScratchDatabase.h"

#include <gtest/gtest.h>

namespace {

const char* kCatalogues = R"sql(
create table catalogosat (CVETAB text, CLAVE text, DESCRIPCION text);
insert into catalogosat values ('F', '84111506', 'Servicios de facturación'), ('F', '80101500', 'Consultoría'),
                               ('G', 'E48', 'Unidad de servicio'), ('G', 'H87', 'Pieza'), ('J', '03', 'Transferencia');
)sql";

QList<LineValue> Keys(const QString& product, const QString& unit)
{
    return {{7, "Concepto", "ClaveProdServ", product}, {8, "Concepto", "ClaveUnidad", unit}};
}

TEST(CatalogueKeys, KeyOutsideTheCompanysListIsRefusedOnItsCell)
{
    ScratchDatabase company({kCatalogues});
    ASSERT_TRUE(company);
    SatCatalogueScope scope(*company);
    struct Case {
        const char* product;
        const char* unit;
        int column;  // 0: accepted
        const char* fragment;
    };
    for (const Case& c : {Case{"84111506", "E48", 0, ""}, Case{"80101500", "H87", 0, ""},
                          Case{"50202306", "H87", 7,
                               "La clave producto servicio del SAT \"50202306\" no está en el "
                               "catálogo de la empresa"},
                          Case{"84111506", "KGM", 8, "La clave unidad del SAT \"KGM\" no está en el catálogo"}}) {
        SCOPED_TRACE(std::string(c.product) + " " + c.unit);
        const std::optional<CaptureRefusal> refusal = CheckLineValues(2, Keys(c.product, c.unit));
        ASSERT_EQ(refusal.has_value(), c.column != 0);
        if (!refusal) {
            continue;
        }
        EXPECT_EQ(refusal->row, 2);
        EXPECT_EQ(refusal->column, c.column);
        EXPECT_TRUE(refusal->text.startsWith(QStringLiteral("Partida 3: "))) << refusal->text.toStdString();
        EXPECT_TRUE(refusal->text.contains(QString::fromUtf8(c.fragment))) << refusal->text.toStdString();
    }
}

// A key is first looked up by itself; one stored with blanks around it, or followed by more words,
// is still found as the grid's list offers it (trimmed, its first word), and a key with a blank
// inside is compared with that list only.
TEST(CatalogueKeys, KeysStoredWithBlanksAreFoundAsTheListOffersThem)
{
    ScratchDatabase company({kCatalogues, "insert into catalogosat values ('F', ' 43211503 ', 'Computadoras'), "
                                          "('G', 'XBX extra', 'Caja'), ('G', '  ', 'Sin clave');"});
    ASSERT_TRUE(company);
    SatCatalogueScope scope(*company);
    struct Case {
        const char* product;
        const char* unit;
        bool accepted;
    };
    for (const Case& c :
         {Case{"84111506", "E48", true}, Case{"43211503", "H87", true}, Case{"84111506", "XBX", true},
          Case{"84111506", "XBX extra", false}, Case{"84111506", "extra", false}, Case{" 43211503", "E48", true},
          Case{"8411150", "E48", false}, Case{"84111506", "e48", false}}) {
        SCOPED_TRACE(std::string("[") + c.product + "] [" + c.unit + "]");
        EXPECT_EQ(!CheckLineValues(0, Keys(QString::fromUtf8(c.product), QString::fromUtf8(c.unit))), c.accepted);
    }
}

TEST(CatalogueKeys, WithoutTheScopeOrWithoutEntriesNoKeyIsCompared)
{
    EXPECT_EQ(SatCatalogueScope::Current(), nullptr);
    EXPECT_FALSE(CheckLineValues(0, Keys(QStringLiteral("50202306"), QStringLiteral("KGM"))));
    ScratchDatabase empty({"create table catalogosat (CVETAB text, CLAVE text, DESCRIPCION text);"});
    ASSERT_TRUE(empty);
    {
        SatCatalogueScope scope(*empty);
        EXPECT_EQ(SatCatalogueScope::Current(), &scope);
        EXPECT_FALSE(CheckLineValues(0, Keys(QStringLiteral("50202306"), QStringLiteral("KGM"))));
    }
    EXPECT_EQ(SatCatalogueScope::Current(), nullptr);
}

}  // namespace
