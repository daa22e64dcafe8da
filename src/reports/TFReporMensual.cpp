/*
 * Generates the monthly text file, lists the control rows of the files and shows, prints or copies
 * the file of the current row. The query made in CargaDatos drives the rest: moving in the grid
 * calls CargaContenido, which reads the row's file into the viewer and into aLineas, and the
 * detail print takes its lines from there. Generating a file requeries the control rows and loads
 * the last one. Both prints share the application's single report manager, so each sets its own
 * data set before loading its template.
 */
#include "reports/TFReporMensual.h"

#include "platform/kit/MessageService.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/Paths.h"
#include "platform/kit/Picture.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/kit/WindowParts.h"
#include "platform/report/ReportFunctions.h"
#include "platform/report/frReportManager.h"
#include "reports/MonthlyReport.h"
#include "reports/MonthlyReportQueries.h"
#include "shell/AppData.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Holds the replacement for the save dialog; while it is empty, AlamcenarMedio opens the real one.
std::function<QString()>& SaveChooser()
{
    static std::function<QString()> chooser;
    return chooser;
}

// Columns here are read-only, as control rows are not edited by hand. Only amounts receive a
// picture; counts, names and dates are shown as they come.
DBColumn Column(const QString& header, const char* field, bool amount = false)
{
    DBColumn c;
    c.header = header;
    c.field = QString::fromLatin1(field);
    c.readOnly = true;
    if (amount)
        c.picture = QStringLiteral("#,###,###.##");
    return c;
}

}  // namespace

void TFReporMensual::SetSaveChooser(std::function<QString()> chooser)
{
    // An empty function restores the dialog for later calls, in any instance of the window.
    SaveChooser() = std::move(chooser);
}

TFReporMensual::TFReporMensual(QWidget* opener) : TForm(opener, FormKind::MdiChild) {}

// Placed where TSQLQuery is a complete type, which the unique_ptr in the header requires for
// deletion.
TFReporMensual::~TFReporMensual() = default;

// Reads a folder from the parameter row by its column name, such as RUTA_TXT or RUTA_FR3. An
// absent data set gives an empty string, so callers need no check of their own.
QString TFReporMensual::Folder(const char* column) const
{
    const AppData& app = AppData::Get();
    return app.oDataSetParametros ? app.oDataSetParametros->FieldGet(QString::fromLatin1(column)).toString().trimmed()
                                  : QString();
}

void TFReporMensual::CreateForm()
{
    setWindowTitle(QStringLiteral("Control de Reporte Mensual al SAT"));
    auto* layout = new QVBoxLayout(this);
    // The splitter lets the user share the height between the control rows above and the file
    // viewer below.
    auto* splitter = new QSplitter(Qt::Vertical, this);
    auto* upper = new QWidget(splitter);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->addWidget(MakeBanner(upper, QStringLiteral("Control de Reporte Mensual al SAT")));
    auto* row = new QHBoxLayout;
    QGroupBox* group = MakeGroup(upper, QStringLiteral("Generación de Nuevo Reporte"));
    auto* groupLayout = new QHBoxLayout(group);
    oMes = new TComboBox(group);
    oMes->SetItems(MonthlyReport::MonthNames());
    oAno = new TComboBox(group);
    // The years offered are worked out from today's date, and the current year is then selected.
    // The items must be in place before SetText can pick one of them.
    oAno->SetItems(MonthlyReport::Years(QDate::currentDate().year()));
    oAno->SetText(QString::number(QDate::currentDate().year()));
    groupLayout->addWidget(new QLabel(QStringLiteral("Mes"), group));
    groupLayout->addWidget(oMes);
    groupLayout->addWidget(new QLabel(QStringLiteral("Año"), group));
    groupLayout->addWidget(oAno);
    QToolButton* generar = MakeBitmapButton(group, QStringLiteral("oBtnGenerar"), QStringLiteral("generararch"),
                                            TitledToolTip(QStringLiteral("Genera el reporte al SAT del mes indicado")));
    connect(generar, &QToolButton::clicked, this, &TFReporMensual::GeneraArchivoTXT);
    groupLayout->addWidget(generar);
    row->addWidget(group);
    QToolButton* relacion = MakeBitmapButton(upper, QStringLiteral("oBtnRelacion"), QStringLiteral("imlis"),
                                             TitledToolTip(QStringLiteral("Imprime Relación de Reportes.")));
    QToolButton* medio = MakeBitmapButton(upper, QStringLiteral("oBtnMedio"), QStringLiteral("guardarmedio"),
                                          TitledToolTip(QStringLiteral("Guarda Archivo en Medio de Almacenamiento.")));
    connect(relacion, &QToolButton::clicked, this, &TFReporMensual::ImprimirRelacion);
    connect(medio, &QToolButton::clicked, this, &TFReporMensual::AlamcenarMedio);
    row->addWidget(relacion);
    row->addWidget(medio);
    row->addStretch();
    QPushButton* salir =
        MakeCaptionButton(upper, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(salir, &QPushButton::clicked, this, &TFReporMensual::Salir);
    row->addWidget(salir);
    upperLayout->addLayout(row);
    oDBBrowse1 = new TDBBrowse(upper);
    oDBBrowse1->setObjectName(QStringLiteral("oDBBrowse1"));
    upperLayout->addWidget(oDBBrowse1, 1);

    auto* lower = new QWidget(splitter);
    auto* lowerLayout = new QVBoxLayout(lower);
    auto* visorRow = new QHBoxLayout;
    visorRow->addWidget(new QLabel(QStringLiteral("Visor de Archivo"), lower));
    QToolButton* detalle = MakeBitmapButton(lower, QStringLiteral("oBtnDetalle"), QStringLiteral("impdet"),
                                            TitledToolTip(QStringLiteral("Imprime Detalle de Documentos.")));
    connect(detalle, &QToolButton::clicked, this, &TFReporMensual::ImprimeContenido);
    visorRow->addWidget(detalle);
    // Starts as a bare caption; CargaContenido adds the number once a file has been read.
    oSayNumDoc = new QLabel(QStringLiteral("Núm. Documentos"), lower);
    visorRow->addWidget(oSayNumDoc);
    visorRow->addStretch();
    lowerLayout->addLayout(visorRow);
    oMemo = new QPlainTextEdit(lower);
    oMemo->setReadOnly(true);
    lowerLayout->addWidget(oMemo, 1);
    layout->addWidget(splitter, 1);
}

void TFReporMensual::OnInitialize()
{
    CargaDatos();
}

// Creates the query, and with it the state that the other methods check for, so it runs before any
// of them can do useful work.
void TFReporMensual::CargaDatos()
{
    OptionGuard::Attach(this, kOption);
    m_query =
        std::make_unique<TSQLQuery>(AppData::Get().oDataSourceDatos.get(), MonthlyReportQueries::ControlRowsSql());
    m_query->Open();
    oDBBrowse1->SetColumns(
        {Column(QStringLiteral("Año"), "NO_ANO"), Column(QStringLiteral("No. Mes"), "NO_MES"),
         Column(QStringLiteral("Mes"), "NOM_MES"), Column(QStringLiteral("Número de\nDocumentos"), "NO_DOCUMENTOS"),
         Column(QStringLiteral("Núm. Doc.\nCancelados"), "DOC_CANC"),
         Column(QStringLiteral("Trasladado"), "TRASLADADO", true), Column(QStringLiteral("Retenido"), "RETENIDO", true),
         Column(QStringLiteral("Total"), "TOTAL", true),
         Column(QStringLiteral("Fecha de Generación"), "FECHA_GENERACION"),
         Column(QStringLiteral("Archivo TXT"), "ARCHIVO_TXT_FULL")});
    oDBBrowse1->SetQuery(m_query.get());
    // The signal is connected after the query is attached, so the first row's file is not loaded
    // through it; the direct call below does that.
    connect(oDBBrowse1, &TDBBrowse::currentRowChanged, this, &TFReporMensual::CargaContenido);
    CargaContenido();
}

// Returns true only when the file was written. The steps run from cheapest to final: check the
// period, warn about unstamped documents, collect the documents, then write. An answer of no or a
// failed query ends it before anything is written.
bool TFReporMensual::GeneraArchivoTXT()
{
    DataSource& db = *AppData::Get().oDataSourceDatos;
    // The combo index starts at 0 and months at 1, so index 2 gives month 3. With nothing selected
    // the index is -1, which gives 0 and fails the test below. A year text that is not a number
    // becomes 0 and fails too.
    const int month = oMes->currentIndex() + 1;
    const int year = oAno->currentText().toInt();
    if (month < 1 || year < 2009)
        return false;
    // An empty optional means the count itself failed, which must not be taken for zero: zero goes
    // on without a question, a failure stops.
    const std::optional<int> unstamped = MonthlyReport::UnstampedCount(db, year, month);
    if (!unstamped)
        return false;
    if (*unstamped > 0 && !MsgYesNo(QStringLiteral("Existen documentos SIN CFD,\r\nDesea Continuar ?"),
                                    QStringLiteral("Cuidado..."), false))
        return false;
    // The ok flag tells a failed query from a month without documents, since both may come back as
    // an empty list.
    bool ok = false;
    const QList<MonthlyReport::Document> documents = MonthlyReport::Documents(db, year, month, &ok);
    if (!ok)
        return false;
    // A month without documents can still be written if the user agrees; Build then receives an
    // empty list.
    if (documents.isEmpty() &&
        !MsgYesNo(QStringLiteral("Desea Continuar.\r\n\r\nNO Existen CFD en el periodo indicado.\r\n"),
                  QStringLiteral("Cuidado..."), false))
        return false;
    // The RFC becomes part of the file name; without the fiscal data set it is empty.
    const QString rfc = AppData::Get().oDataSetDatosFiscales
                            ? AppData::Get().oDataSetDatosFiscales->FieldGet(QStringLiteral("EMISORRFC")).toString()
                            : QString();
    const QString path = ResolvePath(JoinPath(Folder("RUTA_TXT"), MonthlyReport::FileName(rfc, month, year)));
    QString error;
    // Write receives the database as well as the path, the period and the generation time. On
    // failure its error text is shown and neither the query nor the grid is touched.
    if (!MonthlyReport::Write(db, path, year, month, MonthlyReport::Build(documents), QDateTime::currentDateTime(),
                              &error)) {
        MsgStop(error);
        return false;
    }
    // The requery brings in the control rows as they now stand, and the query and the grid are
    // then both put on the last one. Grid rows count from 0, so with 12 records the row is 11.
    // CargaContenido is called directly so that the file loads even if the move raises no row
    // change.
    m_query->Requery();
    m_query->GoBottom();
    oDBBrowse1->SetCurrentRow(m_query->RecordCount() - 1);
    CargaContenido();
    return true;
}

// Runs on each row change, at start-up and after a file is generated. It keeps aLineas in step
// with the current row, since ImprimeContenido prints from that list and does not read the file
// again.
void TFReporMensual::CargaContenido()
{
    // Also covers a call made before CargaDatos has created the query. The lines are cleared so
    // that an earlier file's lines are not printed for a row that is not there.
    if (!m_query || m_query->RecordCount() == 0 || m_query->RecNo() < 0) {
        aLineas.clear();
        return;
    }
    QFile file(ResolvePath(m_query->FieldGet(QStringLiteral("ARCHIVO_TXT_FULL")).toString().trimmed()));
    // A file that cannot be opened and an empty file are treated alike: both give no text and
    // leave no lines.
    const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    if (text.isEmpty()) {
        aLineas.clear();
        return;
    }
    // Splits on the line feed and drops empty parts, so a final line break does not count as a
    // document. The file is opened without text translation, so each line may still end in a
    // carriage return, which the loop removes: "A\r\nB\r\n" becomes "A" and "B", and the count is
    // 2.
    aLineas = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : aLineas)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // The viewer receives the text as read, blank lines included, while the count below covers
    // only the lines kept in aLineas.
    oMemo->setPlainText(text);
    oSayNumDoc->setText(QStringLiteral("Núm. Documentos ") +
                        FormatPicture(Decimal(int(aLineas.size())), QStringLiteral("###,###")).trimmed());
}

// Prints the lines of the file shown, numbered from 1. A missing template is reported to the user;
// without a report manager or any control row it returns false with no message.
bool TFReporMensual::ImprimeContenido()
{
    const QString path = ResolvePath(JoinPath(Folder("RUTA_FR3"), QStringLiteral("LDocMensual.fr3")));
    if (!QFileInfo::exists(path)) {
        MsgInfo(QStringLiteral("NO existe plantilla LDocMensual.fr3"), QStringLiteral("Error..."));
        return false;
    }
    frReportManager* report = AppData::Get().oFR.get();
    if (!report || !m_query || m_query->RecordCount() == 0)
        return false;
    // The subtitle joins month name and year, so NOM_MES "Marzo" and NO_ANO 2024 give "Marzo de
    // 2024". It is set before PrepareReport, which is when the template's expressions are worked
    // out.
    ReportFunctions::SetValue(QStringLiteral("CSUBTITULO"), m_query->FieldGet(QStringLiteral("NOM_MES")).toString() +
                                                                QStringLiteral(" de ") +
                                                                m_query->FieldGet(QStringLiteral("NO_ANO")).toString());
    QList<QVariantList> rows;
    for (qsizetype i = 0; i < aLineas.size(); ++i)
        rows.append({int(i + 1), aLineas.at(i)});
    // The values in each row must follow the order of the field list: the number first, then the
    // line.
    report->SetUserDataSet(
        frUserDataSet::FromRows(QStringLiteral("Conceptos"), QStringLiteral("Numero;Documento"), rows));
    // PrepareReport runs only if the template loaded, so LastError belongs to whichever step
    // failed first.
    if (!report->LoadFromFile(path) || !report->PrepareReport()) {
        MsgStop(QStringLiteral("No se pudo preparar el reporte: ") + report->LastError());
        return false;
    }
    report->ShowReport(this);
    return true;
}

// Prints the control rows as the query holds them. An empty query is allowed here, unlike in the
// detail print, and gives a list without rows.
bool TFReporMensual::ImprimirRelacion()
{
    const QString path = ResolvePath(JoinPath(Folder("RUTA_FR3"), QStringLiteral("ListaMensual.fr3")));
    if (!QFileInfo::exists(path)) {
        MsgInfo(QStringLiteral("NO existe plantilla ListaMensual.fr3"), QStringLiteral("Error..."));
        return false;
    }
    frReportManager* report = AppData::Get().oFR.get();
    if (!report || !m_query)
        return false;
    QList<QVariantList> rows;
    // Cells are read by row and column index, so the walk needs no move of the current record that
    // the grid and the viewer depend on.
    for (int r = 0; r < m_query->RecordCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < m_query->FieldNames().size(); ++c)
            row << m_query->Value(r, c);
        rows << row;
    }
    // Names and values both come from the query's own column order, so a column added to the table
    // reaches the template without a change here. Fields NO_ANO and NO_MES, for example, give
    // "NO_ANO;NO_MES;".
    report->SetUserDataSet(frUserDataSet::FromRows(QStringLiteral("controlreportemensual"),
                                                   m_query->FieldNames().join(QLatin1Char(';')) + QLatin1Char(';'),
                                                   rows));
    if (!report->LoadFromFile(path) || !report->PrepareReport()) {
        MsgStop(QStringLiteral("No se pudo preparar el reporte: ") + report->LastError());
        return false;
    }
    report->ShowReport(this);
    return true;
}

// Copies the current row's file to a place the user picks. Success is shown in the window title
// instead of a message.
void TFReporMensual::AlamcenarMedio()
{
    if (!m_query || m_query->RecordCount() == 0)
        return;
    const QString source = ResolvePath(m_query->FieldGet(QStringLiteral("ARCHIVO_TXT_FULL")).toString().trimmed());
    // The dialog proposes the source's own file name; an empty answer means it was cancelled.
    const QString target = SaveChooser() ? SaveChooser()()
                                         : QFileDialog::getSaveFileName(this, QString(), QFileInfo(source).fileName(),
                                                                        QStringLiteral("Archivos de texto (*.txt)"));
    if (target.isEmpty())
        return;
    // QFile::copy does not overwrite, so a file already at the target has to be removed first or
    // the copy would fail.
    QFile::remove(target);
    if (!QFile::copy(source, target)) {
        MsgStop(QStringLiteral("No se pudo copiar el archivo a ") + target);
        return;
    }
    // completeBaseName drops only the last extension: "a.b.txt" gives "a.b".
    setWindowTitle(QStringLiteral("Guardar Archivo ") + QFileInfo(source).completeBaseName());
}

void TFReporMensual::Salir()
{
    Close();
}
