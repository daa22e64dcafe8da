/*
 * Stamps the invoices that payment tests pay, and reads the resulting files. StampInvoice reduces
 * the base invoice to one line with known amounts and runs it through the document pipeline.
 * XmlAttribute and XmlCount parse the text anew on each call and share NthElement to find
 * elements. The readers answer with a fallback value when something is absent, so the caller's own
 * comparison has to show the failure.
 */
#include "PaymentCompany.h"

#include "capture/InvoiceSteps.h"
#include "support/ExternalTools.h"

#include <QFile>
#include <pugixml.hpp>

PaymentCompany::PaymentCompany()
{
    // Without a company that was set up there is no folder to copy the payment template into.
    if (!SkipReason().isEmpty() || !Failure().isEmpty())
        return;
    QFile::copy(QStringLiteral(TALMIRA_SOURCE_DIR "/resources/plantillas/Pago.fr3"),
                Company().Path(QStringLiteral("Plantillas/Pago.fr3")));
}

GenerationResult PaymentCompany::StampInvoice(int folio, const QString& price, int ivaPercent, const QString& method,
                                              const QString& currencyItem, const QString& exchangeRate)
{
    CapturedDocument doc = Invoice();
    doc.folioText = QString::number(folio);
    // Discount and IEPS are switched off so that neither moves the amounts away from `price` and
    // `ivaPercent`.
    doc.discountPercent = Decimal(0);
    doc.ivaPercent = Decimal(ivaPercent);
    doc.iepsApplied = false;
    doc.sat.paymentMethod = method;
    // The payment form follows the method: PPD goes with 99, any other method with 01.
    doc.sat.paymentForm =
        method.startsWith(QLatin1String("PPD")) ? QStringLiteral("99 Por definir") : QStringLiteral("01 Efectivo");
    // An empty `currencyItem` keeps the base invoice's currency, and `exchangeRate` is then
    // ignored.
    if (!currencyItem.isEmpty()) {
        doc.currencyItem = currencyItem;
        doc.exchangeRateText = exchangeRate;
    }
    // The base invoice's first line serves as the pattern, so it must have at least one.
    CapturedLine line = doc.lines.first();
    line.quantityText = QStringLiteral("1");
    line.price = Decimal::fromString(price);
    doc.lines = {line};
    InvoiceSteps steps(doc, Env());
    DocumentPipeline pipeline(Env());
    return pipeline.Generate(steps);
}

namespace {

// Compares the name as written, prefix included, so no namespace has to be registered. `n` counts
// from 0: with 2, two matches are passed over and the third is returned. Past the last match the
// node is null.
pugi::xml_node NthElement(const pugi::xml_document& doc, const char* element, int n)
{
    for (pugi::xpath_node found :
         doc.select_nodes((QStringLiteral("//*[name()='") + QString::fromLatin1(element) + QStringLiteral("']"))
                              .toUtf8()
                              .constData()))
        if (n-- == 0)
            return found.node();
    return {};
}

}  // namespace

QString XmlAttribute(const QString& xml, const char* element, const char* attribute, int n)
{
    pugi::xml_document doc;
    const QByteArray bytes = xml.toUtf8();
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size())))
        return QStringLiteral("<none>");
    const pugi::xml_node node = NthElement(doc, element, n);
    const pugi::xml_attribute a = node ? node.attribute(attribute) : pugi::xml_attribute();
    return a ? QString::fromUtf8(a.value()) : QStringLiteral("<none>");
}

int XmlCount(const QString& xml, const char* element)
{
    pugi::xml_document doc;
    const QByteArray bytes = xml.toUtf8();
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size())))
        return 0;
    int count = 0;
    // Asks for element 0, 1, 2 and so on until the node is null; with three elements, index 3 ends
    // the loop and 3 is returned.
    while (NthElement(doc, element, count))
        ++count;
    return count;
}

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Look at `skipped` first: when it was set, the empty result means that no check took place. It
// must not be null, and it is left untouched when the checker ran.
QString CheckCfdiFailure(const QString& xmlPath, QString* skipped)
{
    const QString checker = QStringLiteral(TALMIRA_SHARED_DIR "/sat/check-cfdi");
    if (!QFileInfo(checker).isExecutable()) {
        *skipped = QStringLiteral("check-cfdi of ../shared/sat is absent");
        return {};
    }
    const ToolOutput check = CheckCfdi(xmlPath);
    if (!check.ran) {
        *skipped = QStringLiteral("check-cfdi did not run");
        return {};
    }
    return check.exitCode == 0 ? QString() : check.text;
}
