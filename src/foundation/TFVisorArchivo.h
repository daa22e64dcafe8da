#pragma once
// TFVisorArchivo: the modal viewer of a file's content (a log, an XML, an original string).
// The caller sets cTitulo (the caption) and cTexto (the text) and calls ShowModal(); the text can
// be edited in the memo but nothing is saved.
#include "platform/kit/TForm.h"

class QPlainTextEdit;

class TFVisorArchivo : public TForm {
    Q_OBJECT
public:
    explicit TFVisorArchivo(QWidget* opener = nullptr);

    QString cTitulo;
    QString cTexto;

    QPlainTextEdit* Memo() const { return m_memo; }

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    QPlainTextEdit* m_memo = nullptr;
};
