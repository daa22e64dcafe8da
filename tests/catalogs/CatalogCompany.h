// A fresh company opened as after the login, with the shipped list templates in its template
// folder and a report manager, and the drivers the catalogue tests share: the modal record
// dialogs, the focus moved as the user moves it, and the list the catalogue window shows.
#pragma once

#include "catalogs/TFCatalogos.h"
#include "issuer/OpenCompany.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/report/ReportPreviewWindow.h"
#include "platform/report/frReportManager.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class CatalogCompany : public OpenCompany {
protected:
    void SetUp() override
    {
        OpenCompany::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* name : {"Clientes", "Articulos", "CuentPre", "Bancos", "CatalogoSAT"}) {
            const QString file = QString::fromLatin1(name) + QStringLiteral(".fr3");
            ASSERT_TRUE(QFile::copy(QStringLiteral(TALMIRA_SOURCE_DIR "/resources/plantillas/") + file,
                                    company.Path(QStringLiteral("Plantillas/") + file)));
        }
        AppData::Get().oFR = std::make_shared<frReportManager>();
    }

    TFCatalogos* Open()
    {
        auto* w = new TFCatalogos(frame.get());
        w->Show();
        QApplication::processEvents();
        return w;
    }

    // Moves the focus to `control` of the active window as the user does, so that leave checks run.
    static void Focus(QWidget* control)
    {
        QApplication::setActiveWindow(control->window());
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    static void Type(QLineEdit* edit, const QString& text)
    {
        Focus(edit);
        edit->selectAll();
        edit->del();
        // QTest types only ASCII keys; other text goes in as if pasted.
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(edit, text);
        else
            edit->insert(text);
    }

    // Runs `drive` on the modal dialog of type D that `open` shows, and closes it when `drive` left
    // it open.
    template <class D>
    static void WithDialog(const std::function<void()>& open, std::function<void(D*)> drive)
    {
        bool shown = false;
        WhenShown<D>([&](D* d) {
            shown = true;
            drive(d);
            if (!d->IsClosed())
                d->Close();
        });
        open();
        EXPECT_TRUE(shown) << D::staticMetaObject.className() << " was not shown";
    }

    qint64 Count(const QString& sql, const QVariantList& params = {})
    {
        return company.Value(sql, params).toLongLong();
    }

    // The list the catalogue window shows, exported to a PDF and closed; its text by pdftotext.
    static bool HavePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }
    QString ShownListText(TFCatalogos* w)
    {
        auto* preview = w->findChild<ReportPreviewWindow*>();
        EXPECT_TRUE(preview) << "no list shown";
        if (!preview)
            return {};
        const QString pdf = company.Path(QStringLiteral("PDF/lista.pdf"));
        QFile::remove(pdf);
        QString error;
        EXPECT_TRUE(preview->ExportPdf(pdf, &error)) << error.toStdString();
        preview->close();
        delete preview;
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};
