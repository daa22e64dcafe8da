/*
 * Edits a template's text beside a live preview of it. The constructor builds and wires the
 * widgets, loads the file, lists the names that can be inserted and runs a first layout. From then
 * on each edit restarts a timer that ends in RefreshPreview, which lays out the editor's text,
 * saved or not, through the report manager and hands the result to the page view. A click on an
 * item leads back to the text by its source line, and Save writes the file and has the manager
 * reload its template.
 */
#include "platform/report/ReportDesignerWindow.h"

#include "platform/kit/WholeFile.h"
#include "platform/report/ReportPageView.h"
#include "platform/report/frReportManager.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

ReportDesignerWindow::ReportDesignerWindow(frReportManager* manager, const QString& path, QWidget* parent)
    : QDialog(parent), manager_(manager), path_(path), editor_(new QPlainTextEdit), names_(new QListWidget),
      view_(new ReportPageView), status_(new QLabel), timer_(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Diseño de %1").arg(QFileInfo(path).fileName()));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(1400, 900);

    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    names_->setToolTip(QStringLiteral("Doble clic inserta la referencia en el texto"));
    view_->setToolTip(QStringLiteral("Un clic sobre un objeto lleva a su línea en el texto"));

    auto* page = new QSpinBox;
    page->setPrefix(QStringLiteral("Página "));
    page->setMinimum(1);
    auto* left = new QSplitter(Qt::Vertical);
    left->addWidget(editor_);
    left->addWidget(names_);
    left->setStretchFactor(0, 4);
    left->setStretchFactor(1, 1);
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(page);
    rightLayout->addWidget(view_);
    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);

    auto* buttons = new QDialogButtonBox;
    QPushButton* save = buttons->addButton(QStringLiteral("&Guardar"), QDialogButtonBox::AcceptRole);
    QPushButton* close = buttons->addButton(QStringLiteral("&Salir"), QDialogButtonBox::RejectRole);
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addWidget(status_);
    layout->addWidget(buttons);

    view_->SetZoom(0.8);
    // Each edit restarts this one-shot timer, so a run of keystrokes costs one layout, 400 ms
    // after the last of them.
    timer_->setSingleShot(true);
    timer_->setInterval(400);
    connect(timer_, &QTimer::timeout, this, &ReportDesignerWindow::RefreshPreview);
    connect(editor_, &QPlainTextEdit::textChanged, timer_, qOverload<>(&QTimer::start));
    connect(names_, &QListWidget::itemDoubleClicked, this, &ReportDesignerWindow::InsertName);
    // The box counts pages from 1, the view from 0.
    connect(page, &QSpinBox::valueChanged, this, [this](int p) { view_->SetPage(p - 1); });
    // The upper limit follows the report shown; it stays at 1 for a report without pages, as the
    // box's minimum is 1.
    connect(view_, &ReportPageView::pageChanged, this, [this, page] { page->setMaximum(qMax(1, view_->PageCount())); });
    connect(view_, &ReportPageView::itemClicked, this, &ReportDesignerWindow::ShowSourceLine);
    connect(save, &QPushButton::clicked, this, &ReportDesignerWindow::Save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        editor_->setPlainText(QString::fromUtf8(file.readAll()));
    else
        status_->setText(QStringLiteral("No se puede abrir %1: %2").arg(path, file.errorString()));
    FillNames();
    // Loading the text starts the timer through textChanged; this direct layout stops it, so
    // opening the window lays the template out once.
    RefreshPreview();
}

QString ReportDesignerWindow::Text() const
{
    return editor_->toPlainText();
}

void ReportDesignerWindow::SetText(const QString& text)
{
    editor_->setPlainText(text);
}

void ReportDesignerWindow::FillNames()
{
    QString lastCategory;
    for (const ReportVariable& v : manager_->Variables()) {
        // A heading is added whenever the category differs from the one before, so the variables
        // of a category have to come together to share one heading. Variables with an empty
        // category at the start get none.
        if (v.category != lastCategory) {
            auto* heading = new QListWidgetItem(v.category);
            // Without flags the heading can't be selected, and InsertName passes over it because
            // it isn't enabled.
            heading->setFlags(Qt::NoItemFlags);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            names_->addItem(heading);
            lastCategory = v.category;
        }
        names_->addItem(QStringLiteral("[%1]").arg(v.name));
    }
    for (const QString& name : manager_->DataSetNames()) {
        if (const frUserDataSet* ds = manager_->DataSet(name))
            for (const QString& f : ds->fields)
                names_->addItem(QStringLiteral("[%1.\"%2\"]").arg(ds->name, f));
    }
    for (const char* system : {"[Page#]", "[TotalPages#]", "[Line#]", "[Date]"})
        names_->addItem(QString::fromLatin1(system));
}

void ReportDesignerWindow::ShowSourceLine(const PreparedItem* item)
{
    if (!item || item->sourceLine <= 0)
        return;
    QTextCursor cursor(editor_->document()->findBlockByNumber(item->sourceLine - 1));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
    editor_->centerCursor();
    editor_->setFocus();
}

int ReportDesignerWindow::CursorLine() const
{
    return editor_->textCursor().blockNumber() + 1;
}

void ReportDesignerWindow::InsertName()
{
    if (QListWidgetItem* item = names_->currentItem(); item && (item->flags() & Qt::ItemIsEnabled))
        editor_->insertPlainText(item->text());
}

bool ReportDesignerWindow::RefreshPreview()
{
    // A pending timer would repeat this layout for the same text.
    timer_->stop();
    PreparedReport report;
    previewError_.clear();
    if (!manager_->PrepareFromText(editor_->toPlainText().toUtf8(), QFileInfo(path_).absolutePath(), &report,
                                   &previewError_)) {
        // Escaped because the label shows this as rich text, where a "<" in the message could be
        // read as a tag. The view isn't touched, so it keeps the last report that could be laid
        // out.
        status_->setText(QStringLiteral("<span style='color:#b00000'>%1</span>").arg(previewError_.toHtmlEscaped()));
        return false;
    }
    status_->setText(QStringLiteral("%1 página(s)").arg(report.pageCount()));
    view_->SetReport(report);
    return true;
}

bool ReportDesignerWindow::Save()
{
    QString failure;
    if (!WriteFileWhole(path_, editor_->toPlainText().toUtf8(), &failure)) {
        status_->setText(QStringLiteral("No se pudo guardar %1: %2").arg(path_, failure));
        return false;
    }
    // Set once the file is written, whatever the template holds: one with errors is still saved,
    // and Save returns true. Later edits don't clear it.
    saved_ = true;
    if (!manager_->ReloadTemplate())
        status_->setText(QStringLiteral("Guardado, pero la plantilla tiene errores: %1").arg(manager_->LastError()));
    else
        status_->setText(QStringLiteral("Guardado en %1").arg(path_));
    return true;
}
