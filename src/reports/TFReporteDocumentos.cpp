/*
 * Collects the criteria of the document list in a form, checks them and shows the resulting
 * report. CreateForm builds the controls, Criterios turns their state into one Criteria value, and
 * AplicaCriterio hands that to DocumentListReport for the rows, then feeds rows and template to
 * the report manager. The manager and the database come from the shared AppData, while the
 * criteria live only in this window's controls. A check that fails shows a message and leaves the
 * window open for another try.
 */
#include "reports/TFReporteDocumentos.h"

#include "platform/kit/IniFile.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/Paths.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"
#include "platform/report/frReportManager.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QVariant DATAREPORTE(const QVariantList &row, const QString &field)
{
    return DocumentListReport::DATAREPORTE(row, field);
}

TFReporteDocumentos::TFReporteDocumentos(QWidget *opener) : TForm(opener, FormKind::Plain) {}

void TFReporteDocumentos::CreateForm()
{
    setWindowTitle(QStringLiteral("Reporte de Documentos"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    auto *layout = new QVBoxLayout(this);
    QGroupBox *group = MakeGroup(this, QStringLiteral("Criterios del Reporte"));
    auto *form = new QFormLayout(group);
    oDocumentos = new TComboBox(group);
    oDocumentos->SetItems(DocumentListReport::KindNames());
    oDocumentos->SetEditable(true);
    oFechaIni = new TDateEdit(group, true);
    oFechaFin = new TDateEdit(group, true);
    // Both dates start as a null QDate instead of a default period. AplicaCriterio refuses to run
    // while either one is invalid, so the user has to choose the period.
    oFechaIni->SetDate(QDate());
    oFechaFin->SetDate(QDate());
    // The order is a choice of the list, never typed text.
    oOrden = new TComboBox(group);
    // Criterios casts the position in this list to Order, so OrderNames must keep the sequence of
    // the enum's values.
    oOrden->SetItems(DocumentListReport::OrderNames());
    form->addRow(QStringLiteral("Documentos"), oDocumentos);
    form->addRow(QStringLiteral("Fecha Inicial Documentos"), oFechaIni);
    form->addRow(QStringLiteral("Fecha Final Documentos"), oFechaFin);
    form->addRow(QStringLiteral("Ordenado por"), oOrden);
    // Builds a row of two exclusive radio buttons and hands them back through the references. Each
    // pair needs its own QButtonGroup: all four buttons have the group box as parent, and Qt would
    // otherwise treat them as one exclusive set, so that choosing a currency would clear the
    // direction. The first button starts checked, which makes ascending order and national
    // currency the defaults.
    auto pair = [group, form](QRadioButton *&first, const QString &a, QRadioButton *&second, const QString &b) {
        auto *row = new QHBoxLayout;
        auto *buttons = new QButtonGroup(group);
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
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *continuar = MakeCaptionButton(this, QStringLiteral("oBtnContinuar"), QStringLiteral("&Continuar"),
                                               QStringLiteral("siguient"),
                                               TitledToolTip(QStringLiteral("Continua con la visualizazión del Reporte.")));
    QPushButton *salir = MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"),
                                           TitledToolTip(QStringLiteral("Cierra la preparación del Reporte.")));
    connect(continuar, &QPushButton::clicked, this, &TFReporteDocumentos::AplicaCriterio);
    connect(salir, &QPushButton::clicked, this, &TFReporteDocumentos::Salir);
    buttons->addWidget(continuar);
    buttons->addWidget(salir);
    layout->addLayout(buttons);
}

DocumentListReport::Criteria TFReporteDocumentos::Criterios() const
{
    using namespace DocumentListReport;
    Criteria c;
    c.kind = oDocumentos->currentText();
    c.from = oFechaIni->Date();
    c.to = oFechaFin->Date();
    // The index is -1 when nothing is selected; qMax turns that into 0, so the first order of the
    // list applies.
    c.order = static_cast<Order>(qMax(0, oOrden->currentIndex()));
    c.direction = oMayorMenor->isChecked() ? Direction::Descending : Direction::Ascending;
    c.nationalCurrency = oMonedaNacional->isChecked();
    const QString label = IniFile(ResolvePath(QStringLiteral(".\\CFDI.ini")))
                              .ReadString(QStringLiteral("Monedas"), QStringLiteral("MXPSIGFE")).trimmed();
    // An entry that is empty or holds only blanks counts as not configured and gets the fallback
    // label.
    c.nationalLabel = label.isEmpty() ? QStringLiteral("MPX") : label;
    return c;
}

// The dates, the template file and the report manager are checked before the rows are fetched, so
// a refused request costs no query. Loading and preparing can still fail after that, and then the
// manager's own error text is added to the message.
bool TFReporteDocumentos::AplicaCriterio()
{
    const DocumentListReport::Criteria criteria = Criterios();
    if (!criteria.from.isValid() || !criteria.to.isValid()) {
        MsgInfo(QStringLiteral("Las Fechas son datos obligados para este reporte"), QStringLiteral("Error..."));
        return false;
    }
    AppData &app = AppData::Get();
    // Without a parameters row the folder stays empty, and the existence check below decides
    // whether the template can be found.
    const QString folder = app.oDataSetParametros ? app.oDataSetParametros->FieldGet(QStringLiteral("RUTA_FR3")).toString().trimmed()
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
    const QList<QVariantList> rows = DocumentListReport::Rows(*app.oDataSourceDatos, criteria);
    frReportManager &report = *app.oFR;
    // Each row is a plain list of values without names; FieldList supplies the names by position,
    // so it must follow the column order that Rows returns.
    report.SetUserDataSet(frUserDataSet::FromRows(QStringLiteral("controlfacturas"), DocumentListReport::FieldList(), rows));
    if (!report.LoadFromFile(templatePath)) {
        MsgStop(QStringLiteral("No se pudo abrir la plantilla ListaDocumentos.fr3: ") + report.LastError());
        return false;
    }
    // The period must be set before PrepareReport, which builds the pages from the values present
    // at that moment.
    report.AddVariable(QStringLiteral("Reporte"), QStringLiteral("Periodo"),
                       DocumentListReport::Period(criteria.from, criteria.to));
    if (!report.PrepareReport()) {
        MsgStop(QStringLiteral("No se pudo preparar el reporte: ") + report.LastError());
        return false;
    }
    report.ShowReport(this);
    return true;
}

void TFReporteDocumentos::Salir()
{
    Close();
}
