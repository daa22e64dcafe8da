#pragma once
// "Parámetros de Configuración": the parameters row (AppData oDataSetParametros) viewed and
// edited in place. The edit state is the shared row's own: an edit begun in another window that
// edits the same row shows here too, and closing this window cancels only an edit begun here.
//
// The three secrets of the row (the private-key password CLAVE, the authorisation code AUTORIZA,
// the mail password CLAVE_MAIL) are never shown: their masked fields start empty, take a new
// value only while editing, and an empty field keeps the stored one. A new value is written
// protected (ParameterSecrets.h). Each has a "Borrar" button that clears the stored value, after
// a question.
#include "platform/kit/OptionRef.h"
#include "platform/kit/TForm.h"

#include <QMap>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class SharedRowEdit;
class TComboBox;
class TMaskEdit;

class TFParametros : public TForm {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{5, 6};
    explicit TFParametros(QWidget* opener = nullptr);

    void EditaDatos();
    void Salir();
    void TextoEmail();
    void TextoEmailCancelado();
    void VerCarpeta(QLineEdit* field);

    // Controls by the column they show.
    QLineEdit* EditOf(const QString& column) const { return m_edits.value(column); }
    TMaskEdit* NumberOf(const QString& column) const { return m_numbers.value(column); }
    QCheckBox* CheckOf(const QString& column) const { return m_checks.value(column); }
    TComboBox* ListOf(const QString& column) const { return m_lists.value(column); }
    // The masked field of a secret column (CLAVE, AUTORIZA, CLAVE_MAIL), and its button that
    // clears the stored value (asked first, written on save).
    QLineEdit* SecretOf(const QString& column) const { return m_secrets.value(column); }
    QToolButton* ClearOf(const QString& column) const { return m_clears.value(column); }
    QButtonGroup* PrintMode() const { return m_printMode; }
    SharedRowEdit* SharedEdit() const { return m_shared; }

    QPushButton* oBtnEditar = nullptr;
    QPushButton* oBtnSalir = nullptr;
    QToolButton* oBtnTexto = nullptr;
    QToolButton* oBtnTextoCancelado = nullptr;

protected:
    void CreateForm() override;
    void OnInitialize() override;
    void OnDestroy() override;

private:
    void CargaDatos();
    void showEditState(bool editing);
    void showPrintMode();
    bool putSecrets();
    void clearSecrets();
    void clearStoredSecret(const QString& column);
    void openTemplate(const QString& file);

    SharedRowEdit* m_shared = nullptr;
    QMap<QString, QLineEdit*> m_edits;
    QMap<QString, TMaskEdit*> m_numbers;
    QMap<QString, QCheckBox*> m_checks;
    QMap<QString, TComboBox*> m_lists;
    QMap<QString, QLineEdit*> m_secrets;
    QMap<QString, QToolButton*> m_clears;
    QList<QLineEdit*> m_folders;
    QButtonGroup* m_printMode = nullptr;
    QString m_lastFolder;
};
