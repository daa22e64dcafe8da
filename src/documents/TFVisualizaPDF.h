#pragma once
// "Vista previa del archivo": a modal view of one PDF file, given by its path relative to the
// working folder (cNombreArchivo); a missing file is reported and the view closes.
#include "platform/kit/TForm.h"

class PdfView;

class TFVisualizaPDF : public TForm {
    Q_OBJECT
public:
    explicit TFVisualizaPDF(QWidget* opener = nullptr);

    QString cNombreArchivo;

    PdfView* View() const { return m_view; }
    // A file that could not be shown: said in the debug output.
    void WebBrowser1NavigateError(const QString& error);

protected:
    void CreateForm() override;
    void OnInitialize() override;
    void FormInitialize();

private:
    PdfView* m_view = nullptr;
};
