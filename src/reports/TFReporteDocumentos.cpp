/*
 * Takes the criteria for a list of documents and shows it as a report preview. Criterios turns the
 * controls into one plain structure; AplicaCriterio checks it, fetches the rows through
 * DocumentListReport, loads the template, adds the period and the total as variables, and prepares
 * the report. The preview is then sized to the page. The report manager belongs to the application
 * and is shared, so its data set is replaced on each run.
 */
#include "reports/TFReporteDocumentos.h"

#include "platform/kit/IniFile.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/Paths.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/WindowParts.h"
#include "platform/report/ReportPageView.h"
#include "platform/report/ReportPreviewWindow.h"
#include "platform/report/frReportManager.h"
#include "shell/AppData.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Widens the preview to its page at actual size where the screen has room; on a narrower screen
// it takes the screen's width and shows the page at the width of the view.
void FitPreviewToPage(ReportPreviewWindow* preview)
{
    // The report width is in millimetres: dividing by 25.4 gives inches, and 96 pixels to the inch
    // gives actual size. A page 279.4 wide is 11 inches, so 1056 pixels.
    ReportPageView* view = preview->View();
    const int page = qRound(view->Report().width / 25.4 * 96.0);
    // Everything in the window's width that is not page: what surrounds the viewport now, the
    // width of a vertical scroll bar that may yet appear, and a margin of 24 pixels.
    const int chrome =
        preview->width() - view->viewport()->width() + view->verticalScrollBar()->sizeHint().width() + 24;
    const QRect screen =
        (preview->screen() ? preview->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const int wanted = page + chrome;
    // resize() sets the size without the window frame, so the frame's share is taken off the
    // screen width. With 1920 available and a frame adding 16, the room is 1904.
    const int room = screen.width() - (preview->frameGeometry().width() - preview->width());
    if (wanted <= room) {
        preview->resize(wanted, preview->height());
    } else {
        preview->resize(room, preview->height());
        // Called after the resize so that the page is scaled to the view's new width.
        view->FitWidth();
    }
    // Read again because the resize changed it. The frame is then moved only as far as needed to
    // lie inside the screen. QRect::right() is the last pixel inside, hence the + 1: on a screen
    // from 0 to 1919 a frame 1200 wide may start at 720 at most. The qMax keeps the upper limit
    // from dropping below the lower one when the frame is larger than the screen.
    const QRect frame = preview->frameGeometry();
    preview->move(qBound(screen.left(), frame.left(), qMax(screen.left(), screen.right() - frame.width() + 1)),
                  qBound(screen.top(), frame.top(), qMax(screen.top(), screen.bottom() - frame.height() + 1)));
}

}  // namespace

// A global name for the function in the DocumentListReport namespace; it adds no logic of its own.
QVariant DATAREPORTE(const QVariantList& row, const QString& field)
{
    return DocumentListReport::DATAREPORTE(row, field);
}

TFReporteDocumentos::TFReporteDocumentos(QWidget* opener) : TForm(opener, FormKind::Plain) {}

void TFReporteDocumentos::CreateForm()
{
    setWindowTitle(QStringLiteral("Reporte de Documentos"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    QGroupBox* group = MakeGroup(this, QStringLiteral("Criterios del Reporte"));
    auto* form = new QFormLayout(group);
    oDocumentos = new TComboBox(group);
    oDocumentos->SetItems(DocumentListReport::KindNames());
    // The kind may also be typed, so Criterios takes the combo's text and not an index.
    oDocumentos->SetEditable(true);
    oFechaIni = new TDateEdit(group, true);
    oFechaFin = new TDateEdit(group, true);
    // Both dates start empty, which makes the user state a period: AplicaCriterio refuses an
    // invalid date.
    oFechaIni->SetDate(QDate());
    oFechaFin->SetDate(QDate());
    // The order is a choice of the list, never typed text.
    oOrden = new TComboBox(group);
    oOrden->SetItems(DocumentListReport::OrderNames());
    form->addRow(QStringLiteral("Documentos"), oDocumentos);
    form->addRow(QStringLiteral("Fecha Inicial Documentos"), oFechaIni);
    form->addRow(QStringLiteral("Fecha Final Documentos"), oFechaFin);
    form->addRow(QStringLiteral("Ordenado por"), oOrden);
    // Each pair gets its own button group. All four radio buttons share one parent, and Qt would
    // otherwise make them exclusive together, so choosing a currency would undo the direction. The
    // first of each pair starts checked, which makes ascending order and national currency the
    // defaults.
    auto pair = [group, form](QRadioButton*& first, const QString& a, QRadioButton*& second, const QString& b) {
        auto* row = new QHBoxLayout;
        auto* buttons = new QButtonGroup(group);
        first = new QRadioButton(a, group);
        second = new QRadioButton(b, group);
        buttons->addButton(first);
        buttons->addButton(second);
        first->setChecked(true);
        row->addWidget(first);
        row->addWidget(second);
        form->addRow(row);
    };
    pair(oMenorMayor, QStringLiteral("De menor a mayor"), oMayorMenor, QStringLiteral("De mayor a menor"));
    pair(oMonedaNacional, QStringLiteral("Importes en Moneda Nacional"), oDivisaOrigen,
         QStringLiteral("Importes en Divisa de Origen"));
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* continuar = MakeCaptionButton(
        this, QStringLiteral("oBtnContinuar"), QStringLiteral("&Continuar"), QStringLiteral("siguient"),
        TitledToolTip(QStringLiteral("Continúa con la visualización del Reporte.")));
    QPushButton* salir =
        MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"),
                          TitledToolTip(QStringLiteral("Cierra la preparación del Reporte.")));
    connect(continuar, &QPushButton::clicked, this, &TFReporteDocumentos::AplicaCriterio);
    connect(salir, &QPushButton::clicked, this, &TFReporteDocumentos::Salir);
    buttons->addWidget(continuar);
    buttons->addWidget(salir);
    layout->addLayout(buttons);
}

// Only reads the controls and the ini file and checks nothing; the dates may be invalid, and the
// caller has to test them.
DocumentListReport::Criteria TFReporteDocumentos::Criterios() const
{
    using namespace DocumentListReport;
    Criteria c;
    c.kind = oDocumentos->currentText();
    c.from = oFechaIni->Date();
    c.to = oFechaFin->Date();
    // The list index is cast straight to the enum, so OrderNames must list its names in the order
    // of the Order values. With nothing selected, -1 is raised to 0, the first order.
    c.order = static_cast<Order>(qMax(0, oOrden->currentIndex()));
    c.direction = oMayorMenor->isChecked() ? Direction::Descending : Direction::Ascending;
    c.nationalCurrency = oMonedaNacional->isChecked();
    // The label for national amounts can be set in the ini file. A missing or blank entry falls
    // back to MPX, so the label is never empty.
    const QString label = IniFile(ResolvePath(QStringLiteral(".\\CFDI.ini")))
                              .ReadString(QStringLiteral("Monedas"), QStringLiteral("MXPSIGFE"))
                              .trimmed();
    c.nationalLabel = label.isEmpty() ? QStringLiteral("MPX") : label;
    return c;
}

// Returns true once the report has been prepared and handed to the preview. Dates, template and
// report manager are checked before the query, so an incomplete request costs no database work,
// and each failure has its own message.
bool TFReporteDocumentos::AplicaCriterio()
{
    const DocumentListReport::Criteria criteria = Criterios();
    if (!criteria.from.isValid() || !criteria.to.isValid()) {
        MsgInfo(QStringLiteral("Las Fechas son datos obligados para este reporte"), QStringLiteral("Error..."));
        return false;
    }
    AppData& app = AppData::Get();
    const QString folder = app.oDataSetParametros
                               ? app.oDataSetParametros->FieldGet(QStringLiteral("RUTA_FR3")).toString().trimmed()
                               : QString();
    const QString templatePath = ResolvePath(JoinPath(folder, QStringLiteral("ListaDocumentos.fr3")));
    if (!QFileInfo::exists(templatePath)) {
        MsgInfo(QStringLiteral("NO existe plantilla ListaDocumentos.fr3"), QStringLiteral("Error..."));
        return false;
    }
    if (!app.oFR) {
        MsgStop(QStringLiteral("No hay un generador de reportes disponible."));
        return false;
    }
    // The same rows feed the list and the total below, so the printed total matches the lines
    // without a second query.
    const QList<QVariantList> rows = DocumentListReport::Rows(*app.oDataSourceDatos, criteria);
    frReportManager& report = *app.oFR;
    report.SetUserDataSet(
        frUserDataSet::FromRows(QStringLiteral("controlfacturas"), DocumentListReport::FieldList(), rows));
    if (!report.LoadFromFile(templatePath)) {
        MsgStop(QStringLiteral("No se pudo abrir la plantilla ListaDocumentos.fr3: ") + report.LastError());
        return false;
    }
    // The variables are added to the loaded template and before PrepareReport, which needs them to
    // fill the pages.
    report.AddVariable(QStringLiteral("Reporte"), QStringLiteral("Periodo"),
                       DocumentListReport::Period(criteria.from, criteria.to));
    const DocumentListReport::GrandTotal total = DocumentListReport::Total(rows);
    report.AddVariable(QStringLiteral("Reporte"), QStringLiteral("Importe Total"), QVariant::fromValue(total.amount));
    report.AddVariable(QStringLiteral("Reporte"), QStringLiteral("Moneda Total"), total.currency);
    if (!report.PrepareReport()) {
        MsgStop(QStringLiteral("No se pudo preparar el reporte: ") + report.LastError());
        return false;
    }
    // The list is a landscape page: the preview opens as wide as the page, or fitted to it
    // where the screen is narrower, so that no column waits behind a maximise.
    if (ReportPreviewWindow* preview = report.ShowReport(this))
        FitPreviewToPage(preview);
    return true;
}

void TFReporteDocumentos::Salir()
{
    Close();
}
