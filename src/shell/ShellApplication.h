#pragma once
// The program's application object: an error that escapes an event handler is written to
// ".\Error.log" and shown in the error window instead of ending the program.
#include <QApplication>
#include <QString>

// Appends the error, with the date and time, to ".\Error.log" of the working folder and shows it.
void ReportUnhandledError(const QString& text);

class ShellApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
