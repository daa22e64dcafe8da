/*
 * Catches exceptions that escape Qt event handlers: notify wraps the event dispatch and passes the
 * error text to ReportUnhandledError, which logs it and then shows it.
 */
#include "shell/ShellApplication.h"

#include "platform/kit/Paths.h"
#include "platform/kit/TErrorForm.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <exception>

void ReportUnhandledError(const QString& text)
{
    QFile log(ResolvePath(QStringLiteral(".\\Error.log")));
    // When the log cannot be opened, the error is still shown.
    if (log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        QTextStream out(&log);
        out << QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) << "  " << text << "\n";
    }
    TErrorForm::ShowError(text);
}

bool ShellApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportUnhandledError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ReportUnhandledError(QStringLiteral("Error no controlado"));
    }
    // Reached only after a caught exception; the event counts as not handled.
    return false;
}
