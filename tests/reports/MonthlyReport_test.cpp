// The monthly file of the tax authority from the stored documents of a month: its lines, its
// control row, the empty month, and the window's lists.
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "reports/MonthlyReport.h"
#include "reports/ReportsCompany.h"
#include "reports/TFReporMensual.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// Fixture with three documents in March 2018 and one on the first of April. The lines and sums
// expected below come from these values.
class MonthlyReportTest : public ReportsCompany {
protected:
    void SetUp() override
    {
        ReportsCompany::SetUp();
        if (HasFatalFailure())
            return;
        // Folio 2 is stored before folio 1, so the file has to sort them. The last argument
        // reappears near the end of this document's line; the others leave those fields empty.
        Store("FAC", "A", 2, QDate(2018, 3, 5), "VIGENTE", "116.00", "MXN", "1", "18  47  3807  8001234");
        Store("FAC", "A", 1, QDate(2018, 3, 1), "VIGENTE", "232.00");
        // Cancelled and on the last day of March: it must still get a line, with state 0, and its
        // amount still enters the control total.
        Store("NCD", "NC", 1, QDate(2018, 3, 31), "CANCELADO", "11.60");
        Store("FAC", "A", 3, QDate(2018, 4, 1), "VIGENTE", "1.00");
    }
    TFReporMensual* Open()
    {
        auto* w = new TFReporMensual(frame.get());
        w->Show();
        Settle();
        return w;
    }
    // Months are given from 1 and the list counts from 0, so March, 3, is index 2. The year is set
    // by its text, so its position in the list does not matter.
    static void Choose(TFReporMensual* w, int month, int year)
    {
        w->oMes->setCurrentIndex(month - 1);
        w->oAno->SetText(QString::number(year));
    }
};

// One window goes through a full month, an empty one and one with an unstamped document. The steps
// share the control table and the answers, so their order matters.
TEST_F(MonthlyReportTest, AMonthGivesItsLinesThenItsControlRow)
{
    // Read from the company's own data, because the RFC is part of the file name.
    const QString rfc = db().QueryValue("select EMISORRFC from datosfiscales").toString().trimmed();
    // A QPointer becomes null if the window is deleted, instead of pointing at freed memory.
    QPointer<TFReporMensual> w = Open();
    EXPECT_FALSE(frame->IsOptionEnabled({2, 1}));
    EXPECT_EQ(w->oAno->itemText(w->oAno->count() - 1), QString::number(QDate::currentDate().year()));
    Choose(w, 3, 2018);
    ASSERT_TRUE(w->GeneraArchivoTXT()) << answers.texts().join('|').toStdString();

    QFile file(company.Path("TXT/" + MonthlyReport::FileName(rfc, 3, 2018)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    // The last, empty element shows that the final line also ends in CR LF. The credit note has
    // type E and the invoices type I.
    EXPECT_EQ(QString::fromUtf8(file.readAll()).split("\r\n"),
              (QStringList{"|XAXX010101000|A|1||01/03/2018 10:20:30|232.00|16.00|1|I||||",
                           "|XAXX010101000|A|2||05/03/2018 10:20:30|116.00|16.00|1|I|18  47  3807  8001234,|,|,|",
                           "|XAXX010101000|NC|1||31/03/2018 10:20:30|11.60|16.00|0|E||||", ""}));
    const QVariantList control = db().QueryRow("select NO_ANO, NO_MES, NOM_MES, NO_DOCUMENTOS, DOC_CANC, TRASLADADO, "
                                               "RETENIDO, TOTAL from controlreportemensual");
    // Three documents, one of them cancelled; 3 x 16 = 48 of tax and 232 + 116 + 11.60 = 359.60 in
    // total, the cancelled one included in both.
    EXPECT_EQ(control, (QVariantList{"2018", "03", "Marzo", 3, 1, 48, 0, 359.6}));
    EXPECT_EQ(w->aLineas.size(), 3);
    EXPECT_EQ(w->CountLabel()->text(), "Núm. Documentos 3");
    EXPECT_TRUE(w->Visor()->toPlainText().contains("|NC|1|"));

    // An empty month asks whether to go on (default No): No writes nothing, Yes an empty file
    // and its control row of no documents.
    answers.clear();
    Choose(w, 5, 2018);
    EXPECT_FALSE(w->GeneraArchivoTXT());
    ASSERT_EQ(answers.texts(), QStringList{"Desea Continuar.\r\n\r\nNO Existen CFD en el periodo indicado.\r\n"});
    EXPECT_EQ(answers.records.at(0).kind, MsgKind::Question);
    EXPECT_EQ(answers.records.at(0).title, "Cuidado...");
    EXPECT_FALSE(answers.records.at(0).defaultYes);
    // Still only the row for March: a No leaves neither a control row nor a file.
    EXPECT_EQ(company.Value("select count(*) from controlreportemensual").toInt(), 1);
    EXPECT_FALSE(QFile::exists(company.Path("TXT/" + MonthlyReport::FileName(rfc, 5, 2018))));
    answers.clear();
    // Same month again, now answered Yes; the single record checked below shows that the question
    // comes once.
    answers.answers = {true};
    EXPECT_TRUE(w->GeneraArchivoTXT()) << answers.texts().join('|').toStdString();
    EXPECT_EQ(answers.records.size(), 1);
    EXPECT_EQ(
        db().QueryRow("select NO_MES, NO_DOCUMENTOS, DOC_CANC, TOTAL from controlreportemensual where NO_MES = '05'"),
        (QVariantList{"05", 0, 0, 0}));
    QFile empty(company.Path("TXT/" + MonthlyReport::FileName(rfc, 5, 2018)));
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    EXPECT_TRUE(empty.readAll().isEmpty());
    // Goes back to the first control row, March, and loads its file, so the window no longer shows
    // the empty May.
    w->Query()->GoTop();
    w->CargaContenido();

    // A month with a document never stamped asks first (default No).
    ASSERT_TRUE(company.Exec("insert into controlfacturas (TIPODOCUMENTO, ORISERIE, ORICONSEC, ORIFECHA, STATUS) "
                             "values ('FAC', 'Z', 1, ?, 'C')",
                             {QDate(2018, 4, 2)}));
    answers.clear();
    // April also has a stamped invoice, so this question is about the unstamped one and not about
    // an empty month.
    Choose(w, 4, 2018);
    EXPECT_FALSE(w->GeneraArchivoTXT());
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_FALSE(answers.records.at(0).defaultYes);

    // The printed lists of the files and of the file's documents.
    w->Query()->GoTop();
    // The printed list takes the loaded file, so March is loaded first; its name and its credit
    // note are then looked for in the text.
    w->CargaContenido();
    EXPECT_TRUE(w->ImprimeContenido()) << answers.texts().join('|').toStdString();
    // Not a skip, because the steps that follow have to run even without the tool.
    if (HavePdfToText()) {
        const QString text = ShownReportText(w);
        EXPECT_TRUE(text.contains("Marzo de 2018")) << text.toStdString();
        EXPECT_TRUE(text.contains("|NC|1|")) << text.toStdString();
    }
    EXPECT_TRUE(w->ImprimirRelacion()) << answers.texts().join('|').toStdString();
    if (HavePdfToText()) {
        EXPECT_TRUE(ShownReportText(w).contains("Marzo"));
    }

    // A copy on another medium.
    const QString copy = company.Path("TXT/copia.txt");
    // Stands in for the dialog that asks where to save. It is set on the class, not on this
    // window, so it is taken away right after use or it would reach later windows too.
    TFReporMensual::SetSaveChooser([copy] { return copy; });
    w->AlamcenarMedio();
    TFReporMensual::SetSaveChooser(nullptr);
    EXPECT_TRUE(QFile::exists(copy));
    w->Salir();
    Settle();
    EXPECT_TRUE(frame->IsOptionEnabled({2, 1}));
}

// A stored attribute never splits its line, a cancelled document is told by the one rule, and
// an issuer's RFC never takes the file out of its folder.
TEST(MonthlyReportLines, StoredValuesStayInsideTheirLineAndTheirFolder)
{
    // Series, folio and RFC carry what would break a line: the separator itself, a line feed and a
    // carriage return, the last two as character references so that they survive XML parsing.
    const QString xml =
        QStringLiteral("<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" Serie=\"A|B\" Folio=\"1&#10;2\" "
                       "Fecha=\"2018-03-01T10:00:00\" Total=\"116.00\" TipoDeComprobante=\"I\"><cfdi:Receptor "
                       "Rfc=\"XAXX010101000|x&#13;\"/>"
                       "</cfdi:Comprobante>");
    // Blanks around the status and small letters must not matter: both spellings of cancelled give
    // state 0 and count as one cancelled document.
    for (const char* status : {"VIGENTE", "CANCELADO ", " cancelado"}) {
        SCOPED_TRACE(status);
        const MonthlyReport::Document document{QStringLiteral("FAC"), QString::fromLatin1(status), xml};
        const QString line = MonthlyReport::Line(document);
        // A line has 13 separators. A bar let through from the series or the RFC would raise the
        // count and shift every field after it.
        EXPECT_EQ(line.count(u'|'), 13) << line.toStdString();
        EXPECT_FALSE(line.contains(u'\n') || line.contains(u'\r')) << line.toStdString();
        // The line starts with a bar, so element 0 is empty and the state is element 8.
        EXPECT_EQ(line.split(u'|').at(8), QString::fromLatin1(status).startsWith('V') ? "1" : "0");
        EXPECT_EQ(MonthlyReport::Build({document}).cancelled, QString::fromLatin1(status).startsWith('V') ? 0 : 1);
    }
    // Three values with folder separators of both kinds, and a normal one. Whatever is dropped
    // from the RFC, the leading 1 and the closing month and year must remain.
    for (const char* rfc : {"../../../etc/x", "..\\..\\x", "A/B", "EKU9003173C9"}) {
        const QString name = MonthlyReport::FileName(QString::fromLatin1(rfc), 3, 2018);
        EXPECT_FALSE(name.contains(u'/') || name.contains(u'\\')) << name.toStdString();
        EXPECT_TRUE(name.startsWith(u'1') && name.endsWith(QLatin1String("032018.txt"))) << name.toStdString();
    }
    // The whole name for a normal RFC: 1, the RFC unchanged, the month in two digits, the year and
    // the extension.
    EXPECT_EQ(MonthlyReport::FileName(QStringLiteral("EKU9003173C9"), 3, 2018), "1EKU9003173C9032018.txt");
}

}  // namespace
