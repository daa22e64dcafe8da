#pragma once
// TFDialogoSiNo: the print question after a document's PDF ("Imprimir CFD...", "¿Desea imprimir el
// documento?"). "&Sí" sets the
// shared answer AppData lSi to true and closes; "&No" and the close box just close. Callers set
// the answer to false first, or use AskPrintQuestion, which does the whole round.
#include "platform/kit/TForm.h"

class TFDialogoSiNo : public TForm {
    Q_OBJECT
public:
    explicit TFDialogoSiNo(QWidget* opener = nullptr);

protected:
    void CreateForm() override;
};

// Sets the answer to false, asks the question modally and returns the answer (true: print).
bool AskPrintQuestion(QWidget* opener = nullptr);
