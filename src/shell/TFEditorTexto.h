#pragma once
// "Editor de Texto": the modal editor of one mail-body template file (member Cuerpo, set before
// the window is shown). The file is read in its own format (plain text or rich text) and written
// back in the same one; six buttons insert the placeholders that the mailer replaces.
#include "platform/kit/TForm.h"

#include "shell/EditorTexto.h"

#include <optional>

class QPushButton;
class QTextEdit;
class QToolButton;

class TFEditorTexto : public TForm {
    Q_OBJECT
public:
    explicit TFEditorTexto(QWidget* opener = nullptr);

    QString Cuerpo;  // the file to edit (".\Plantillas\Machote_email.txt" ...)

    void GuardaTexto();
    void Salir();
    void NombreCliente();
    void NombreEmpresa();
    void Serie();
    void Folio();
    void UUID();
    void Documento();

    bool Loaded() const { return m_loaded.has_value(); }
    QTextEdit* oRichEdit1 = nullptr;
    QList<QToolButton*> oPlaceholderButtons;
    QPushButton* oBtnGuardar = nullptr;
    QPushButton* oBtnSalir = nullptr;

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    void CargaTexto();
    QString EditedText() const;
    void insert(const QString& placeholder);

    QString m_path;
    std::optional<MailTemplate> m_loaded;
};
