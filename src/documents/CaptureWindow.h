#pragma once
// CaptureWindow: what every capture window shares (invoices and notes, payment receipts of one or
// of several documents, fee and lease receipts).
//
// - The identity row: date, series, folio and template, made by the window with its own names
//   and layout and handed over with SetIdentityRow, which binds the folio proposal to leaving the
//   series and entering the folio, and the templates to entering their list; CargaSeries,
//   AsignaFolio and CargaFormatos fill it for the window's kind (SeriesKind), keeping what was
//   chosen, and ReadIdentityRow hands it to the captured value.
// - The waiting-document lifecycle: the window opens by storing what an earlier run stamped and
//   never stored (StoreWaiting); while a document it stamped waits to be stored, its identity is
//   locked and generating only retries the store; leaving asks first and then gives the retry up
//   (the journal keeps the document).
// - GeneraXML_PDF, one template method: PrepareGeneration, MakeSteps, the document pipeline, then
//   ClearAfterStored (or the free folio after a used one), AfterGeneration (by default the
//   generate button, disabled while the road runs, is offered again), the lock while pending
//   (LockWhilePending) and the focus of a refusal (RefusalTarget) or of a new document
//   (FocoInicial; by default the date).
// - Salir and the close box: a window that holds captured lines or amounts not generated
//   (HoldsCapture; by default, a line in its grid) asks before it closes (default No); an empty
//   window closes at once.
// - The lines grid, for the windows that have one (SetLinesGrid): Ctrl+Insert and Ctrl+Delete,
//   adding (NuevaPartida), removing and editing a line, a cell stored; after a cell is edited and
//   after a line is removed the window computes its amounts again (CalculaSubImpTot).
#include "catalogs/FolioCounter.h"
#include "foundation/Monedas.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/OptionRef.h"
#include "platform/kit/TForm.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class DataSource;
class DocumentPipeline;
class DocumentSteps;
class QAbstractButton;
class QCloseEvent;
class QKeyEvent;
class QLineEdit;
class QToolButton;
class RowValues;
class TArrayBrowse;
class TComboBox;
class TDateEdit;
class TMaskEdit;
struct CaptureRefusal;
struct DocumentIdentity;
struct GenerationResult;

// Replaces the list's items; the item chosen before stays chosen when it is still offered.
void ReloadKeepingChoice(TComboBox* list, const QStringList& items);
// A percentage as the captions show it, with the decimals it carries and at least two, the same
// figure the PDF prints: 16 -> "16.00 %", 10.666667 -> "10.666667 %".
QString RateText(const Decimal& percent);
// Gives the focus to `target` (the edit of a date field) when it is there and enabled.
void FocusControl(QWidget* target);

class CaptureWindow : public TForm {
    Q_OBJECT
public:
    ~CaptureWindow() override;

    // The identity row.
    TDateEdit* Fecha() const { return m_date; }
    TComboBox* Serie() const { return m_series; }
    QLineEdit* Folio() const { return m_folio; }
    TComboBox* Formato() const { return m_templates; }
    bool CargaSeries();
    void AsignaFolio();
    void CargaFormatos();
    // The document road, from what the window holds to the stored, printed document.
    void GeneraXML_PDF();
    // Closes the window (asking first when it holds what would be lost).
    void Salir();

    // The lines grid (windows with one).
    void AgregaPartida();
    void EliminaPartida();
    void EditarPartida();
    bool AccionBrowse(QKeyEvent* event);
    // The amounts computed again from the lines (windows with amounts).
    virtual void CalculaSubImpTot() {}

    // A button of the window's tool rows, by its bitmap name (none when it has no such button).
    QToolButton* Boton(const QString& name) const { return m_botones.value(name); }

    // The pipeline of this window (tests replace its views).
    DocumentPipeline& Pipeline() { return *m_pipeline; }
    const GenerationResult* LastResult() const { return m_lastResult.get(); }

    // The values read back from the last stamped document, beside what the window keeps there.
    QMap<QString, QString> cCFDI;

protected:
    CaptureWindow(QWidget* opener, OptionRef option);

    // Set in CreateForm.
    void SetIdentityRow(TDateEdit* date, TComboBox* series, QLineEdit* folio, TComboBox* templates);
    void SetGenerateButton(QAbstractButton* button) { m_generate = button; }
    void SetLinesGrid(TArrayBrowse* grid);

    // Series, folio text, date and template as the identity row holds them (the kind stays).
    void ReadIdentityRow(DocumentIdentity& identity) const;

    // Opening, in CargaDatos: the option guard and the pipeline first; then, where the window
    // offers them at once, the series of its kind and the folio of the first; last StoreWaiting.
    void OpenCapture();
    void OfferFirstSeries();
    void StoreWaiting();

    // What each window gives.
    virtual QString SeriesKind() const = 0;                             // kind of its series and templates
    virtual FirstFreeFolio FolioProposalGuard(const QString& series);   // the proposal's guard
    virtual void PrepareGeneration() {}                                 // amounts, defaults
    virtual std::unique_ptr<DocumentSteps> MakeSteps() = 0;             // the road's steps of what it holds
    virtual void ClearAfterStored(qint64 folioUsed) = 0;                // ready for the next document
    virtual void AfterGeneration();                                     // its buttons follow the result
    virtual void LockWhilePending(bool free) = 0;                       // its own controls of the identity
    virtual QWidget* RefusalTarget(const CaptureRefusal& refusal) = 0;  // beyond the identity row
    virtual QWidget* FocoInicial() const;                               // after a stored document
    virtual bool HoldsCapture() const;                                  // lines or amounts not generated
    virtual QVariantList NuevaPartida() const { return {}; }            // a new row of the lines grid
    virtual int NewLineColumn() const { return 0; }                     // the column a new line opens at
    virtual void OnLineAdded() {}

    // A cell of the current line.
    void GuardaCelda(int column, const QVariant& value);

    void EnfocaRechazo(const CaptureRefusal& refusal);
    void BloqueaPendiente();

    // A rate field the parameters fill: it is out of the Tab path (a click reaches it), and a
    // value typed into it is taken only when the user confirms it; No gives the field back the
    // rate it had. `recompute` runs when the field is left.
    void SetRateField(TMaskEdit* field, const QString& tax, std::function<void()> recompute);

    // The currency rows of the settings file into `aMonedas` and `list` (code and name); the
    // national currency (MXN) is chosen, the first row when none has that code.
    void CargaMonedasEn(TComboBox* list);
    CurrencyList aMonedas;

    DataSource* Db() const;
    const RowValues& Parametros() const;
    TArrayBrowse* LinesGrid() const { return m_lines; }

    // The buttons of its tool rows, by bitmap name, as the window makes them.
    QMap<QString, QToolButton*> m_botones;

    void closeEvent(QCloseEvent* event) override;
    void OnDestroy() override;

private:
    OptionRef m_option;
    std::unique_ptr<DocumentPipeline> m_pipeline;
    std::unique_ptr<GenerationResult> m_lastResult;
    TDateEdit* m_date = nullptr;
    TComboBox* m_series = nullptr;
    QLineEdit* m_folio = nullptr;
    TComboBox* m_templates = nullptr;
    QAbstractButton* m_generate = nullptr;
    TArrayBrowse* m_lines = nullptr;
};
