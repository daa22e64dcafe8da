/*
 * Shows one web page per tab, each with its address taken from the installation settings, after
 * checking once that a SAT host answers. CreateForm must run before OnInitialize, because it
 * builds the tabs that the latter fills with browsers, or with an offline note if no host
 * answered. The page specs, the tabs and the browser list share one zero-based index, so their
 * lengths and order must stay in step. Navigation errors go to the debug log alone.
 */
#include "documents/SatPagesWindow.h"

#include "foundation/CheckInternet.h"
#include "foundation/WaitWindow.h"
#include "platform/kit/InstallationSettings.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/WindowParts.h"
#include "platform/web/WebView.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

bool SatHostsReachable()
{
    // Hosts may be separated by semicolons, commas or white space, in any mix: "one; two,three"
    // gives three. With none configured the loop below never runs and the answer is false.
    const QStringList hosts = InstallationSettings::Value(QStringLiteral("sat_reachability_hosts"))
                                  .split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts);
    WAITON(QStringLiteral("Verificando la conexión con el SAT"), QStringLiteral("Espere un momento"));
    bool reachable = false;
    // Stops at the first host that answers, so one is enough and the rest are not tried. Leaving
    // by `break` instead of returning lets WAITOFF run on both outcomes.
    for (const QString& host : hosts)
        if ((reachable = CHECKINTERNET(host)))
            break;
    WAITOFF();
    return reachable;
}

QString OfflinePageText(const QString& address)
{
    QString text =
        QStringLiteral("Esta página necesita conexión a Internet y no se pudo conectar con el servidor del SAT.\n"
                       "Revise su conexión y vuelva a abrir la ventana.");
    // Without a configured address the paragraph is left out, so no heading stands over an empty
    // line.
    if (!address.isEmpty())
        text += QStringLiteral("\n\nDirección de la página:\n") + address;
    return text;
}

SatPagesWindow::SatPagesWindow(QWidget* opener, QString caption, QString banner, QList<PageSpec> pages,
                               OptionRef launcher)
    : TForm(opener, FormKind::MdiChild), m_caption(std::move(caption)), m_banner(std::move(banner)),
      m_specs(std::move(pages)), m_launcher(launcher)
{}

// Pages are numbered from 1 here, while the list starts at 0. A number out of range gives null,
// and so does a valid page without a browser, so callers must test the result.
WebView* SatPagesWindow::Browser(int page) const
{
    return page >= 1 && page <= m_browsers.size() ? m_browsers.at(page - 1) : nullptr;
}

void SatPagesWindow::CreateForm()
{
    setWindowTitle(m_caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeBanner(this, m_banner));
    oFolder1 = new QTabWidget(this);
    oFolder1->setObjectName(QStringLiteral("oFolder1"));
    for (const PageSpec& spec : m_specs) {
        auto* page = new QWidget(oFolder1);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        const int index = oFolder1->addTab(page, spec.caption);
        oFolder1->setTabToolTip(index, spec.toolTip);
        // Holds the page's place until a browser exists. Without it FormInitialize would write
        // past the end of the list, and skipped pages would shift the later ones.
        m_browsers << nullptr;
    }
    layout->addWidget(oFolder1, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* recargar = MakeCaptionButton(this, QStringLiteral("oBtnRecargar"), QStringLiteral("Recargar"),
                                              QStringLiteral("recargar"), QStringLiteral("Recarga el validador"));
    QPushButton* salir =
        MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(recargar, &QPushButton::clicked, this, &SatPagesWindow::Recarga);
    connect(salir, &QPushButton::clicked, this, &SatPagesWindow::Salir);
    buttons->addWidget(recargar);
    buttons->addStretch();
    buttons->addWidget(salir);
    layout->addLayout(buttons);
}

void SatPagesWindow::OnInitialize()
{
    CargaDatos();
    FormInitialize();
}

void SatPagesWindow::CargaDatos()
{
    OptionGuard::Attach(this, m_launcher);
}

void SatPagesWindow::FormInitialize()
{
    // Checked only on opening, for all pages together. Recarga does not repeat it, so a window
    // opened offline keeps its notes until it is opened again.
    if (!SatHostsReachable()) {
        MsgAlert(QStringLiteral("No se pudo conectar al servidor"), QStringLiteral("Error de Conexión"));
        // Each page says why it stays empty and where it would come from.
        for (int i = 0; i < m_specs.size(); ++i) {
            const QString address = InstallationSettings::Value(m_specs.at(i).addressKey);
            auto* note = new QLabel(OfflinePageText(address), oFolder1->widget(i));
            note->setObjectName(QStringLiteral("oSayOffline"));
            note->setAlignment(Qt::AlignCenter);
            note->setWordWrap(true);
            // Lets the user select the address with the mouse and copy it.
            note->setTextInteractionFlags(Qt::TextSelectableByMouse);
            oFolder1->widget(i)->layout()->addWidget(note);
        }
    } else {
        for (int i = 0; i < m_specs.size(); ++i) {
            const QString address = InstallationSettings::Value(m_specs.at(i).addressKey);
            // A page without an address keeps its tab, left blank, and its null entry in the
            // browser list; the other pages still load.
            if (address.isEmpty())
                continue;
            auto* browser = new WebView(oFolder1->widget(i));
            oFolder1->widget(i)->layout()->addWidget(browser);
            // Connected before Navigate, so that an error in the very first load is reported too.
            connect(browser, &WebView::navigateError, this, &SatPagesWindow::WebBrowser1NavigateError);
            browser->Navigate(QUrl(address));
            // From here on Browser() and Recarga can reach the page.
            m_browsers[i] = browser;
        }
    }
    oFolder1->setCurrentIndex(0);
    oFolder1->setFocus();
}

void SatPagesWindow::Recarga()
{
    // Reloads every tab, not just the visible one. Null entries are pages without an address or,
    // offline, all pages, and then the button has no effect.
    for (WebView* browser : m_browsers)
        if (browser)
            browser->Reload();
}

void SatPagesWindow::WebBrowser1NavigateError(const QUrl& address, int statusCode)
{
    // The user gets no message box for a failed load; the address and status code are only logged.
    qDebug().noquote() << "NavigateError:" << address.toString() << statusCode;
}

void SatPagesWindow::Salir()
{
    Close();
}
