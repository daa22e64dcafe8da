/*
 * Drives a capture window from its identity row to the stored document, leaving to virtual methods
 * what differs between windows. OpenCapture has to run before the folio, currency and generation
 * code, because it creates the pipeline they dereference. A store still pending in that pipeline
 * is the state they share: while it lasts, series and folio are neither reloaded nor proposed
 * again, and the controls stay locked. GeneraXML_PDF hands the window's steps to the pipeline, and
 * the result decides whether the window is cleared, shows another folio or focuses a refused
 * control.
 */
#include "documents/CaptureWindow.h"

#include "catalogs/CargaSeries.h"
#include "catalogs/Folio.h"
#include "documents/CaptureChecks.h"
#include "documents/CargaFormatosFR3.h"
#include "documents/DocumentIdentity.h"
#include "documents/DocumentPipeline.h"
#include "documents/PendingStorePrompt.h"
#include "platform/kit/FocusHandlers.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/Picture.h"
#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TMaskEdit.h"
#include "shell/AppData.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>

void ReloadKeepingChoice(TComboBox* list, const QStringList& items)
{
    // Read before SetItems replaces the items this choice belongs to.
    const QString chosen = list->Text();
    list->SetItems(items);
    if (!chosen.isEmpty() && items.contains(chosen))
        list->SetText(chosen);
}

QString RateText(const Decimal& percent)
{
    return ShownDecimals(FormatPicture(percent, QStringLiteral("###.######")).trimmed(), 2) + QStringLiteral(" %");
}

void FocusControl(QWidget* target)
{
    // For a date field the focus goes to its inner line edit. A null target passes through the
    // cast and ends at the check below.
    if (auto* date = qobject_cast<TDateEdit*>(target))
        target = date->LineEdit();
    if (!target || !target->isEnabled())
        return;
    // This change outlasts the call: a control that took no focus can be reached with Tab from now
    // on.
    if (target->focusPolicy() == Qt::NoFocus)
        target->setFocusPolicy(Qt::TabFocus);
    target->setFocus(Qt::OtherFocusReason);
}

CaptureWindow::CaptureWindow(QWidget* opener, OptionRef option) : TForm(opener, FormKind::MdiChild), m_option(option) {}

CaptureWindow::~CaptureWindow() = default;

DataSource* CaptureWindow::Db() const
{
    // Null while there is no data source, so callers test it before use.
    return AppData::Get().oDataSourceDatos.get();
}

const RowValues& CaptureWindow::Parametros() const
{
    return m_pipeline->Environment().parameters;
}

void CaptureWindow::SetIdentityRow(TDateEdit* date, TComboBox* series, QLineEdit* folio, TComboBox* templates)
{
    // The handlers bound below read these members when they fire, and AsignaFolio also needs the
    // pipeline, so OpenCapture has to come before the user can reach the fields.
    m_date = date;
    m_series = series;
    m_folio = folio;
    m_templates = templates;
    // The folio proposed is the series' next one whenever the series is left or the folio entered.
    SetLeaveHandler(series, [this] {
        AsignaFolio();
        return true;
    });
    SetEnterHandler(folio, [this] { AsignaFolio(); });
    SetEnterHandler(templates, [this] { CargaFormatos(); });
}

void CaptureWindow::ReadIdentityRow(DocumentIdentity& identity) const
{
    identity.series = m_series->Text();
    identity.folioText = m_folio->text();
    identity.date = m_date->Date();
    identity.templateFile = m_templates->Text();
}

void CaptureWindow::SetLinesGrid(TArrayBrowse* grid)
{
    m_lines = grid;
    grid->SetKeyHandler([this](QKeyEvent* event) { return AccionBrowse(event); });
    grid->SetAfterEdit([this] { CalculaSubImpTot(); });
    // Tab and Enter go from cell to cell of the lines.
    grid->setProperty(kTabMovesBetweenCells, true);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void CaptureWindow::OpenCapture()
{
    OptionGuard::Attach(this, m_option);
    m_pipeline = std::make_unique<DocumentPipeline>(PipelineEnvironment::FromAppData());
}

void CaptureWindow::OfferFirstSeries()
{
    DataSource* db = Db();
    if (!db)
        return;
    const QStringList series = FolioCounter::SeriesOfKind(*db, SeriesKind());
    if (series.isEmpty())
        return;
    // The items go in before AsignaFolio, which takes the series from the list's text. With no
    // series of this kind the method has already returned and the row stays as it was.
    m_series->SetItems(series);
    m_series->setEnabled(true);
    AsignaFolio();
    CargaFormatos();
}

void CaptureWindow::StoreWaiting()
{
    // Stamped documents of an earlier run that were never stored are stored now, or named.
    m_pipeline->StoreWaiting();
}

void CaptureWindow::Salir()
{
    Close();
}

void CaptureWindow::closeEvent(QCloseEvent* event)
{
    // A window already closed, or one whose pipeline was never created, closes without a question.
    // Otherwise a declined confirmation ignores the event and the window stays open.
    if (!IsClosed() && m_pipeline && !ConfirmLeavingCapture(m_pipeline.get(), HoldsCapture())) {
        event->ignore();
        return;
    }
    TForm::closeEvent(event);
}

void CaptureWindow::OnDestroy()
{
    // The option is enabled again by the window's guard; a document still waiting to be stored
    // stays in the journal, which stores it at the next opening or start.
    if (m_pipeline)
        m_pipeline->GiveUpPendingStore();
}

void CaptureWindow::SetRateField(TMaskEdit* field, const QString& tax, std::function<void()> recompute)
{
    field->setFocusPolicy(Qt::ClickFocus);
    // Both handlers share this value, the rate on entering the field; their captured copies of the
    // pointer keep it alive after this method returns.
    auto entered = std::make_shared<Decimal>();
    SetEnterHandler(field, [field, entered] {
        *entered = field->Value();
        field->selectAll();
    });
    SetLeaveHandler(field, [field, entered, tax, recompute] {
        const Decimal typed = field->Value();
        // With 16 on entry and 8 typed, the box names 16.00 % and 8.00 %; No puts 16 back, Yes
        // keeps 8. Retyping the same rate asks nothing.
        if (typed != *entered &&
            !MsgYesNo(QStringLiteral("La tasa de %1 cambió de %2 a %3.\r\n¿Desea aplicar la nueva tasa al documento?")
                          .arg(tax, RateText(*entered), RateText(typed)),
                      QStringLiteral("Tasa de ") + tax))
            field->SetValue(*entered);
        *entered = field->Value();
        // Runs on each leave, changed or not, and after a rejected rate has been put back. An
        // empty function is allowed.
        if (recompute)
            recompute();
        return true;
    });
}

void CaptureWindow::CargaMonedasEn(TComboBox* list)
{
    aMonedas = CARGAMONEDASFE_INI(m_pipeline->Environment().IniPath());
    const QStringList items = CurrencyItems(aMonedas);
    list->SetItems(items);
    // Row i of aMonedas matches item i of the list, so the row index serves as the list index. An
    // empty list gets -1, no choice; if several rows carry MXN, the last one is chosen.
    int chosen = items.isEmpty() ? -1 : 0;
    for (int i = 0; i < aMonedas.size(); ++i)
        if (aMonedas[i].value(2).trimmed() == QLatin1String("MXN"))
            chosen = i;
    list->setCurrentIndex(chosen);
}

// ---------------------------------------------------------------------------------------------
// Series, folio, template

bool CaptureWindow::CargaSeries()
{
    DataSource* db = Db();
    const QString kind = SeriesKind();
    if (!db || kind.isEmpty() || m_pipeline->HasPendingStore())
        return false;
    const QString chosen = m_series->Text();
    // The leading colons call the free function; without them the name would resolve to this
    // method.
    if (!::CargaSeries(*db, kind, m_series))
        return false;
    if (!chosen.isEmpty() && m_series->Items().contains(chosen))
        m_series->SetText(chosen);
    return true;
}

FirstFreeFolio CaptureWindow::FolioProposalGuard(const QString& series)
{
    return m_pipeline->ProposalGuard(series);
}

void CaptureWindow::AsignaFolio()
{
    DataSource* db = Db();
    // A stamped document waiting for its store keeps its folio, so nothing is proposed over it.
    if (!db || m_pipeline->HasPendingStore())
        return;
    const QString series = m_series->Text().trimmed();
    const qint64 folio = FolioCounter::Propose(*db, series, FolioProposalGuard(series));
    // A result of zero or less empties the field instead of showing a number.
    m_folio->setText(folio > 0 ? FolioText(folio) : QString());
}

void CaptureWindow::CargaFormatos()
{
    DataSource* db = Db();
    if (!db)
        return;
    const QStringList templates = CARGAFORMATOSFR3(*db, SeriesKind().trimmed());
    ReloadKeepingChoice(m_templates, templates);
    // The only template of the kind needs no choosing.
    if (m_templates->Text().isEmpty() && templates.size() == 1)
        m_templates->SetText(templates.first());
}

// ---------------------------------------------------------------------------------------------
// Generation

void CaptureWindow::GeneraXML_PDF()
{
    if (m_generate)
        m_generate->setEnabled(false);
    // Comes before MakeSteps so that the steps are built from the amounts and defaults it sets.
    PrepareGeneration();
    const std::unique_ptr<DocumentSteps> steps = MakeSteps();
    // Kept in a member so that LastResult can still give it after this method ends; r refers to
    // that object.
    m_lastResult = std::make_unique<GenerationResult>(m_pipeline->Generate(*steps));
    const GenerationResult& r = *m_lastResult;
    // The stamp's values join what the window keeps in the same map.
    for (auto it = r.stamp.cbegin(); it != r.stamp.cend(); ++it)
        cCFDI.insert(it.key(), it.value());
    // Steps that carry no folio pass 0 to the window.
    if (r.stored())
        ClearAfterStored(steps->Folio().value_or(0));
    if (r.outcome == GenerationResult::Outcome::FolioTaken)
        m_folio->setText(r.proposedFolio > 0 ? FolioText(r.proposedFolio) : QString());
    // BloqueaPendiente follows so that it has the last word on the generate button. The focus
    // comes after both, since FocusControl skips a disabled control.
    AfterGeneration();
    BloqueaPendiente();
    if (r.refusal)
        EnfocaRechazo(*r.refusal);
    else if (r.stored())
        FocusControl(FocoInicial());
}

void CaptureWindow::AfterGeneration()
{
    if (m_generate)
        m_generate->setEnabled(true);
}

QWidget* CaptureWindow::FocoInicial() const
{
    return m_date;
}

bool CaptureWindow::HoldsCapture() const
{
    // Without a grid this is false, so a window that holds only amounts has to override it to be
    // asked about on closing.
    return m_lines && m_lines->RowCount() > 0;
}

void CaptureWindow::BloqueaPendiente()
{
    // While a stamped document waits, its series, folio and lines stay as stamped: generating
    // again only retries its store.
    const bool free = !m_pipeline->HasPendingStore();
    m_series->setEnabled(free);
    m_folio->setEnabled(free);
    if (m_lines)
        m_lines->setEnabled(free);
    LockWhilePending(free);
    // Overrides whatever AfterGeneration left, because this button is how the user retries the
    // store.
    if (!free && m_generate)
        m_generate->setEnabled(true);
}

void CaptureWindow::EnfocaRechazo(const CaptureRefusal& refusal)
{
    QWidget* target = nullptr;
    switch (refusal.focus) {
    case CaptureFocus::Series:
        // The list is reloaded before it takes the focus, so the user chooses from the current
        // series; while a store is pending CargaSeries leaves it alone.
        CargaSeries();
        target = m_series;
        break;
    case CaptureFocus::Folio:
        target = m_folio;
        break;
    case CaptureFocus::Template:
        CargaFormatos();
        target = m_templates;
        break;
    case CaptureFocus::Date:
        target = m_date;
        break;
    case CaptureFocus::Line:
        target = m_lines;
        // Row 2 with column -1 selects the first cell of the third line. Row -1, or a row no
        // longer in the grid, leaves the current cell alone and only focuses the grid.
        if (m_lines && refusal.row >= 0 && refusal.row < m_lines->RowCount())
            m_lines->SetCurrent(refusal.row, std::max(refusal.column, 0));
        // A control named by the window takes precedence over the grid.
        if (QWidget* own = RefusalTarget(refusal))
            target = own;
        break;
    default:
        // The window answers for the remaining kinds, None included; a null answer moves no focus.
        target = RefusalTarget(refusal);
        break;
    }
    FocusControl(target);
}

// ---------------------------------------------------------------------------------------------
// The lines grid

bool CaptureWindow::AccionBrowse(QKeyEvent* event)
{
    // Only the Ctrl bit is tested, so Ctrl+Shift+Insert also adds a line.
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    if (event->key() == Qt::Key_Insert) {
        AgregaPartida();
        return true;
    }
    if (event->key() == Qt::Key_Delete) {
        EliminaPartida();
        return true;
    }
    return false;
}

void CaptureWindow::AgregaPartida()
{
    if (!m_lines)
        return;
    // Asked before the row is appended, so an override sees the grid without the new line.
    const int column = NewLineColumn();
    m_lines->AppendRow(NuevaPartida());
    m_lines->Refresh();
    // The new line is the last one, and it has to be current before EditCurrentCell opens its
    // cell.
    m_lines->SetCurrent(m_lines->RowCount() - 1, column);
    m_lines->setFocus();
    m_lines->EditCurrentCell();
    OnLineAdded();
}

void CaptureWindow::EliminaPartida()
{
    // No grid and no current line both give -1 and end the method.
    const int row = m_lines ? m_lines->CurrentRow() : -1;
    if (row < 0)
        return;
    m_lines->DeleteRow(row);
    CalculaSubImpTot();
}

void CaptureWindow::EditarPartida()
{
    if (m_lines && m_lines->RowCount() > 0)
        m_lines->EditCurrentCell();
}

void CaptureWindow::GuardaCelda(int column, const QVariant& value)
{
    const int row = m_lines ? m_lines->CurrentRow() : -1;
    // Writes to the current line only; without one, or with a negative column, the value is
    // dropped. Amounts are not recomputed here.
    if (row >= 0 && column >= 0)
        m_lines->SetCell(row, column, value);
}
