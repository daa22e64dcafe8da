// Filling addenda templates: the section copies, the values placed, and what is left pending.
#include "addenda/AddendaFilling.h"
#include "addenda/AddendaTypes.h"
#include "platform/kit/Decimal.h"

#include <QDate>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Wraps the number as a Decimal, since a number given as text would be written as it stands,
// without the two decimals.
QVariant Num(const char* text)
{
    return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(text)));
}

// atEnd also turns true after a parse error, so the loop ends on broken XML too. The error text is
// set in both cases and is empty when the document parses.
bool WellFormed(const QString& xml, QString* error)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    *error = reader.errorString();
    return !reader.hasError();
}

TEST(AddendaFilling, CopiesASectionOncePerRowKeepingItsLineEnds)
{
    // The Item tag closes itself and is still followed by "x</Item>", so the section has to be cut
    // as text up to its closing tag rather than parsed as XML.
    const QString templ = QStringLiteral("<A>\r\n  <Item n=\"[Num]\" />x</Item>\r\n</A>\r\n");
    const AddendaFill fill =
        FillAddenda(templ, 2, {{QStringLiteral("Item"), {QStringLiteral("Num")}, {{Num("1")}, {Num("2")}}}});
    ASSERT_EQ(fill.status, AddendaFill::Status::Complete) << fill.text.toStdString();
    // Each copy carries its own CRLF, but the two blanks of indentation stay before the first copy
    // alone. The whole text gains a line feed at the front and loses its final line end.
    EXPECT_EQ(fill.text,
              QStringLiteral("\n<A>\r\n  <Item n=\"1.00\" />x</Item>\r\n<Item n=\"2.00\" />x</Item>\r\n</A>"));
}

TEST(AddendaFilling, ValuesAreEscapedOnceAndTheResultParses)
{
    const QString templ = QStringLiteral("<Addenda>\n<Doc ref=\"[Ref]\" total=\"[Total]\">[Nota]</Doc>\n</Addenda>");
    const QString ref = QStringLiteral("A&B \"<1>\" 'x'");
    // The note already contains "&amp;", which must come back from the parser as those same five
    // characters. That needs its ampersand escaped like the others, while escaping twice would
    // make "A&B" come back as "A&amp;B".
    const QString note = QStringLiteral("Tom & Jerry <c/o> &amp;");
    // The template has no element called Comunes: under this name the values go to placeholders
    // wherever they stand, and no section is copied.
    const AddendaFill fill = FillAddenda(templ, 2,
                                         {{QStringLiteral("Comunes"),
                                           {QStringLiteral("Ref"), QStringLiteral("Total"), QStringLiteral("Nota")},
                                           {{ref, Num("1234.5"), note}}}});
    ASSERT_EQ(fill.status, AddendaFill::Status::Complete) << fill.text.toStdString();
    QString error;
    ASSERT_TRUE(WellFormed(fill.text, &error)) << error.toStdString() << "\n" << fill.text.toStdString();
    QXmlStreamReader reader(fill.text);
    // The loop stops at the Doc element and has no other exit, so the template must keep one.
    while (!(reader.isStartElement() && reader.name() == QLatin1String("Doc")))
        reader.readNext();
    EXPECT_EQ(reader.attributes().value("ref").toString(), ref);
    EXPECT_EQ(reader.attributes().value("total").toString(), QStringLiteral("1234.50"));
    // Read after the attributes, because readElementText moves the reader on to the closing tag.
    EXPECT_EQ(reader.readElementText(), note);
    EXPECT_TRUE(fill.text.endsWith(QLatin1String("</Addenda>"))) << "the template's last '>' stays";
}

TEST(AddendaFilling, TemplateTextOutsidePlaceholdersIsKept)
{
    // The closing tag is followed by the next element on the same line, and the template has no
    // final line break: neither character may be lost.
    const QString templ = QStringLiteral("<R><L a=\"[V]\"></L><Fin/></R>");
    // There is no line end here for the copies to carry, so a line feed is put between them and
    // none after the last, which keeps "<Fin/>" right behind it. The values are text and stay "1"
    // and "2", not "1.00" and "2.00".
    const AddendaFill fill = FillAddenda(
        templ, 2, {{QStringLiteral("L"), {QStringLiteral("V")}, {{QStringLiteral("1")}, {QStringLiteral("2")}}}});
    ASSERT_EQ(fill.status, AddendaFill::Status::Complete);
    EXPECT_EQ(fill.text, QStringLiteral("\n<R><L a=\"1\"></L>\n<L a=\"2\"></L><Fin/></R>"));
}

TEST(AddendaFilling, ValueForms)
{
    struct Case {
        QVariant value;
        const char* text;
    };
    // Zero counts as a value and gives "0.00", unlike blanks, an invalid date and an empty
    // variant, which give an empty text. The third case also fixes the rounding: a half goes up,
    // .125 becoming .13.
    const Case cases[] = {
        {Num("0"), "0.00"},
        {Num("1234.5"), "1234.50"},
        {Num("123456789.125"), "123456789.13"},  // wider than eight integer digits, still whole
        {QStringLiteral("5"), "5"},              // a default stored as text is written as stored
        {QDate(2026, 12, 26), "2026-12-26"},
        {QStringLiteral("   "), ""},  // blanks leave the placeholder
        {QDate(), ""},
        {QVariant(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddendaValueText(c.value), QString::fromUtf8(c.text)) << c.value.toString().toStdString();
}

TEST(AddendaFilling, PendingAndFailedBuilds)
{
    const QString templ = QStringLiteral("<A>\n<S x=\"[X]\" y=\"[Y]\"></S>\n<T k=\"[K]\"></T>\n</A>\n");
    const QStringList xy = {QStringLiteral("X"), QStringLiteral("Y")};
    struct Case {
        const char* name;
        QList<AddendaSectionRows> sections;
        AddendaFill::Status status;
        const char* fragment;
    };
    // A bracket left in the result makes it Pending, wherever it came from. Cases that give no
    // rows for T leave [K] standing as well, so there the status alone proves little and the
    // fragment shows the point. For the value "[Y]" in X, replacing the names one after another
    // would give x="2"; the expected x="[Y]" shows that placed values are not searched again. A
    // section without rows loses its element but not its line break, hence the empty line after
    // <A>.
    const Case cases[] = {
        {"an empty text keeps its placeholder",
         {{QStringLiteral("S"), xy, {{QStringLiteral("1"), QString()}}}},
         AddendaFill::Status::Pending,
         "[Y]"},
        {"a typed bracket is pending although every placeholder was replaced",
         {{QStringLiteral("S"), xy, {{QStringLiteral("1"), QStringLiteral("a[b")}}},
          {QStringLiteral("T"), {QStringLiteral("K")}, {{QStringLiteral("k")}}}},
         AddendaFill::Status::Pending,
         "a[b"},
        {"a value shaped like a placeholder is not expanded again",
         {{QStringLiteral("S"), xy, {{QStringLiteral("[Y]"), QStringLiteral("2")}}}},
         AddendaFill::Status::Pending,
         "x=\"[Y]\" y=\"2\""},
        {"a section without rows disappears",
         {{QStringLiteral("S"), xy, {}}, {QStringLiteral("T"), {QStringLiteral("K")}, {{QStringLiteral("k")}}}},
         AddendaFill::Status::Complete,
         "<A>\n\n<T k=\"k\"></T>\n</A>"},
        {"common data without rows leave the template",
         {{QStringLiteral("Comunes"), {}, {}}},
         AddendaFill::Status::Pending,
         "<S x=\"[X]\""},
        {"a section missing from the template", {{QStringLiteral("Falta"), {}, {{}}}}, AddendaFill::Status::Failed, ""},
    };
    for (const Case& c : cases) {
        const AddendaFill fill = FillAddenda(templ, 2, c.sections);
        EXPECT_EQ(fill.status, c.status) << c.name;
        // A failed build is checked through its error, which must name the section. The name is
        // fixed here, so a further failing case has to use "Falta" too or change this test.
        if (c.status == AddendaFill::Status::Failed)
            EXPECT_TRUE(fill.error.contains(QLatin1String("Falta"))) << c.name;
        else
            EXPECT_TRUE(fill.text.contains(QString::fromUtf8(c.fragment))) << c.name << ": " << fill.text.toStdString();
    }
}

TEST(AddendaFilling, RemisionOfTheFirstAddendaIsFilledFromItsMarkedElement)
{
    // The element is marked as RemisionS in the template while the section is called Remision.
    // With addenda number 1 the marked element is found, and both its tags lose the final S in the
    // result.
    const QString templ = QStringLiteral("<cfdi>\n<RemisionS Id=\"[Folio]\">x</RemisionS>\n</cfdi>\n");
    const AddendaSectionRows remision{QStringLiteral("Remision"), {QStringLiteral("Folio")}, {{QStringLiteral("77")}}};
    const AddendaFill fill = FillAddenda(templ, 1, {remision});
    ASSERT_EQ(fill.status, AddendaFill::Status::Complete);
    EXPECT_EQ(fill.text, QStringLiteral("\n<cfdi>\n<Remision Id=\"77\">x</Remision>\n</cfdi>"));
    // Filling the section alone returns just that element with its own line end, without the
    // leading line feed that the full build adds.
    const AddendaFill check = FillAddendaSection(templ, 1, remision);
    EXPECT_EQ(check.text, QStringLiteral("<Remision Id=\"77\">x</Remision>\n"));
    EXPECT_EQ(FillAddendaSection(templ, 1, {QStringLiteral("Remision"), {}, {}}).status, AddendaFill::Status::Complete)
        << "a section without rows checks as complete";
}

TEST(AddendaVocabulary, ListsAlignmentsEditTypesAndInitialValues)
{
    // Quotes keep a comma inside one item and are themselves removed. A final comma adds an empty
    // third item, whereas an empty text gives an empty list and not a list with one empty item.
    EXPECT_EQ(CADENATOARREGLO(QStringLiteral("uno,\"dos, tres\",cuatro")),
              (QStringList{QStringLiteral("uno"), QStringLiteral("dos, tres"), QStringLiteral("cuatro")}));
    EXPECT_EQ(CADENATOARREGLO(QStringLiteral("a,b,")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()}));
    EXPECT_TRUE(CADENATOARREGLO(QString()).isEmpty());

    // Blanks around the name are ignored, and an empty name leaves the field free to edit.
    EXPECT_EQ(TIPEDICION(QStringLiteral(" beNONE ")), AddendaEdit::ReadOnly);
    EXPECT_EQ(TIPEDICION(QStringLiteral("beGET_LISTBOX")), AddendaEdit::List);
    EXPECT_EQ(TIPEDICION(QString()), AddendaEdit::Free);

    // One name sets two alignments, here cells to the right under a centred header. An unknown
    // name still gets a centred header.
    EXPECT_EQ(ALINEA(QStringLiteral("taRIGHTHEADERCENTER")).cells, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(ALINEA(QStringLiteral("taRIGHTHEADERCENTER")).header, Qt::AlignCenter);
    EXPECT_EQ(ALINEA(QStringLiteral("otro")).header, Qt::AlignCenter);
    EXPECT_EQ(AlignmentNames().size(), 9);

    // A stored default wins over the type and stays text, so "5" is later written as "5" and not
    // "5.00". Without a default the type letter decides: N gives a Decimal, F a date and C an
    // empty string.
    EXPECT_EQ(INICILIZALINEA(QStringLiteral("N"), QStringLiteral("5")), QVariant(QStringLiteral("5")));
    EXPECT_EQ(INICILIZALINEA(QStringLiteral("N"), QString()).userType(), qMetaTypeId<Decimal>());
    EXPECT_EQ(INICILIZALINEA(QStringLiteral("F"), QString()).typeId(), QMetaType::QDate);
    EXPECT_EQ(INICILIZALINEA(QStringLiteral("C"), QString()), QVariant(QString()));
}

TEST(AddendaVocabulary, ArticleRowsTakeTheMappedFieldsOfEachLine)
{
    const QVariantList empty = {QStringLiteral("x"), QString(), QString()};
    const QList<QVariantList> lines = {{QStringLiteral("A1"), QStringLiteral("2")},
                                       {QStringLiteral("B2"), QStringLiteral("5")}};
    // One row comes out per line, starting from a copy of the empty row, so the unmapped "x"
    // survives. The pair {1, 1} brings "A1", the first field of the line, to index 1 of the row.
    // The 9 in {2, 9} is beyond both the two fields and the three row values, so that pair changes
    // nothing and the last value stays empty.
    const QList<QVariantList> rows = CARGAARTICULOS({{1, 1}, {2, 9}}, empty, lines);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0), (QVariantList{QStringLiteral("x"), QStringLiteral("A1"), QString()}));
    EXPECT_EQ(rows.at(1).at(1), QVariant(QStringLiteral("B2")));
}

}  // namespace
