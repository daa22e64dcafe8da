#pragma once
// TErrorForm: the window that shows an unhandled error (the text the shell also writes to
// "Error.log"): a read-only text and a button that closes it.
#include "platform/kit/TForm.h"

class QPlainTextEdit;

class TErrorForm : public TForm {
    Q_OBJECT
public:
    explicit TErrorForm(QWidget* opener = nullptr, const QString& text = {});
    QString cTexto;  // the error text shown
    QPlainTextEdit* Text() const { return m_text; }

    // Shows the error modally. While a message answerer is installed (tests) the error goes to
    // it as a stop message instead, so nothing waits for a person.
    static void ShowError(const QString& text, QWidget* opener = nullptr);

protected:
    void CreateForm() override;

private:
    QPlainTextEdit* m_text = nullptr;
};
