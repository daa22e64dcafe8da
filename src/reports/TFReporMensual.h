#pragma once
// "Control de Reporte Mensual al SAT": the monthly files of the documents issued, one control
// row per file, the file's content, and their printed lists. No option of the main window
// opens it.
#include "platform/kit/OptionRef.h"
#include "platform/kit/TForm.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class TComboBox;
class TDBBrowse;
class TSQLQuery;

class TFReporMensual : public TForm {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{2, 1};
    explicit TFReporMensual(QWidget* opener = nullptr);
    ~TFReporMensual() override;

    TComboBox* oMes = nullptr;
    TComboBox* oAno = nullptr;
    TDBBrowse* Grid() const { return oDBBrowse1; }
    TSQLQuery* Query() const { return m_query.get(); }
    QPlainTextEdit* Visor() const { return oMemo; }
    QLabel* CountLabel() const { return oSayNumDoc; }
    QStringList aLineas;  // the lines of the file shown

    // Tests answer the save dialog: returns the chosen path (empty: cancelled).
    static void SetSaveChooser(std::function<QString()> chooser);

    bool GeneraArchivoTXT();
    void CargaContenido();
    bool ImprimeContenido();
    bool ImprimirRelacion();
    void AlamcenarMedio();
    void Salir();

protected:
    void CreateForm() override;
    void OnInitialize() override;
    void CargaDatos();

private:
    QString Folder(const char* column) const;
    std::unique_ptr<TSQLQuery> m_query;
    TDBBrowse* oDBBrowse1 = nullptr;
    QPlainTextEdit* oMemo = nullptr;
    QLabel* oSayNumDoc = nullptr;
};
