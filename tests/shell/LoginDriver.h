#pragma once
// Drives the modal login from a test: the action runs once the login window is shown.
#include "shell/TFClaveAcceso.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace shelltest {

inline TFClaveAcceso* VisibleLogin()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* login = qobject_cast<TFClaveAcceso*>(w); login && login->isVisible())
            return login;
    }
    return nullptr;
}

// Runs `act` on the login as soon as it is visible (polling the event loop).
inline void WhenLoginShows(std::function<void(TFClaveAcceso&)> act)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (TFClaveAcceso* login = VisibleLogin()) {
            timer->stop();
            timer->deleteLater();
            act(*login);
        }
    });
    timer->start();
}

// Types the credentials the way a user does: the company, the user, the password, and leaves the
// password field (which shows "Aceptar").
inline void TypeCredentials(TFClaveAcceso& login, const QString& company, const QString& user, const QString& password)
{
    login.activateWindow();
    if (!company.isNull())
        login.oCombobox1->setEditText(company);
    login.oEdit1->setText(user);
    login.oEdit2->setText(password);
    login.oEdit2->setFocus();
    QApplication::processEvents();
    login.oBtnBmp2->setFocus();
    QApplication::processEvents();
}

// Logs in; when the login is refused it stays open, so the test leaves through "&Salir".
inline void LogIn(TFClaveAcceso& login, const QString& user, const QString& password,
                  const QString& company = QString())
{
    TypeCredentials(login, company, user, password);
    if (login.oBtnBmp1->isVisible())
        login.oBtnBmp1->click();
    if (login.isVisible())
        login.oBtnBmp2->click();
}

}  // namespace shelltest
