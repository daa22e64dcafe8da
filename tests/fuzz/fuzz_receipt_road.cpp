// The fee and lease road's checks over captured values read from the input (the parameters of the
// template company: IVA 16 %, IVA withheld at two thirds of it, ISR withheld at 10 %): whatever the
// values, the checks answer without a crash, and a receipt they accept carries lines and amounts
// that hold a number (no overflow), with a total (when computed) that is the subtotal with its IVA
// less what is withheld.
#include "FuzzSupport.h"

#include "documents/PipelineEnvironment.h"
#include "receipts/ReceiptSteps.h"

#include <QDir>

namespace {

QString Folder()
{
    return QDir(fuzz::ScratchFolder()).filePath(QStringLiteral("recibos"));
}

PipelineEnvironment& Environment()
{
    static PipelineEnvironment env = [] {
        QDir().mkpath(Folder());
        PipelineEnvironment e;
        e.iniPath = fuzz::WriteScratch(QStringLiteral("recibos/CFDI.ini"),
                                       "[MONEDAS]\nMXPNOMFE=Peso Mexicano\nMXPSIGFE=MXN\nDOLNOMFE=Dolar americano\n"
                                       "DOLSIGFE=USD\n");
        e.parameters.set(QStringLiteral("CAP_DIR_IVA"), 16);
        e.parameters.set(QStringLiteral("CAP_RET_IVA"), QStringLiteral("10.666667"));
        e.parameters.set(QStringLiteral("CAP_RET_ISR"), 10);
        e.parameters.set(QStringLiteral("INC_SERFOL_FE"), 1);
        return e;
    }();
    return env;
}

Decimal Number(fuzz::Stream& in)
{
    return Decimal::fromString(in.text());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartQt(argc, argv);
    Environment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Stream in(data, size);
    CapturedFeeLease r;
    const std::uint8_t kind = in.byte();
    r.kind = kind % 4 == 3 ? ReceiptKind::Lease : ReceiptKind::Fee;
    const char* kinds[] = {"Honorarios", "Facturas", "Notas de Crédito", "Arrendamiento"};
    r.typeName = QString::fromUtf8(kinds[kind % 4]);
    r.series = in.text();
    r.folioText = in.text();
    r.date = QDate::currentDate();
    r.templateFile = in.text();
    r.currencyItem = in.text();
    r.exchangeRateText = in.text();
    r.customer.name = in.text();
    r.customer.rfc = in.text();
    r.customer.country = in.text();
    r.customer.postalCode = in.text();
    r.sat.paymentForm = in.text();
    r.sat.paymentMethod = in.text();
    r.sat.use = in.text();
    const std::uint8_t flags = in.byte();
    r.withholdIva = flags & 1;
    r.withholdIsr = flags & 2;
    r.ivaPercent = Number(in);
    for (int n = in.byte() % 4; n > 0; --n) {
        ReceiptLine line;
        line.code = in.text();
        line.description = in.text();
        line.account = in.text();
        line.unit = in.text();
        line.quantity = Number(in);
        line.price = Number(in);
        line.productKey = in.text();
        line.unitKey = in.text();
        line.exempt = in.byte() & 1;
        r.lines << line;
    }
    if (flags & 4)
        r.typedAmounts = TypedReceiptAmounts{Number(in), Number(in), Number(in), Number(in), Number(in), Number(in)};

    PipelineEnvironment& env = Environment();
    ReceiptSteps steps(r, env);
    if (steps.Validate(env))
        return 0;  // refused before the folio, with its reason

    const ReceiptAmounts& a = steps.Amounts();
    CHECK(!r.lines.isEmpty());
    for (const Decimal& amount : {a.subtotal, a.iva, a.ivaWithheld, a.isrWithheld, a.total})
        CHECK(!amount.isOverflow());
    if (!r.typedAmounts)
        CHECK(a.total == a.subtotal + a.iva - a.ivaWithheld - a.isrWithheld);
    return 0;
}
