/*
 * Builds a small fixed-size modal window of bold text lines on a light panel, with one button that
 * closes it. The lines are plain labels made by a shared helper, and their text is written in the
 * source rather than read from the program or a database. Qt's parent links own the widgets, so
 * nothing here deletes them.
 */
#include "shell/TFAcercaDe.h"

#include "platform/kit/TLabelShadow.h"
#include "platform/kit/WindowParts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QFont BlockFont(int points = 11)
{
    QFont font(QStringLiteral("Myriad Pro"), points);
    font.setBold(true);
    return font;
}

// The colour goes into the style sheet as it stands, so it must be valid style sheet syntax such
// as "rgb(0, 0, 128)". The transparent background lets the panel's gradient show through.
QLabel* Line(QWidget* parent, const QString& text, const char* color)
{
    auto* label = new QLabel(text, parent);
    label->setFont(BlockFont());
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(color)));
    return label;
}

}  // namespace

TFAcercaDe::TFAcercaDe(QWidget* opener) : TForm(opener, FormKind::Modal) {}

void TFAcercaDe::CreateForm()
{
    setWindowTitle(QStringLiteral("Acerca de..."));
    setWindowFlag(Qt::Tool, true);
    auto* layout = new QVBoxLayout(this);
    auto* bevel = new QFrame(this);
    // The style sheet below selects by this name. Renaming the panel in one place alone would lose
    // the gradient, and without the selector the gradient would also apply to the labels inside.
    bevel->setObjectName(QStringLiteral("oBevel1"));
    bevel->setFrameShape(QFrame::StyledPanel);
    // The background is light so that the dark blue lines read on it.
    bevel->setStyleSheet(QStringLiteral(
        "#oBevel1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c8d8f0); }"));
    auto* content = new QVBoxLayout(bevel);

    auto* product = new TLabelShadow(QStringLiteral("TALMIRA"), bevel);
    QFont productFont(QStringLiteral("MS Sans Serif"), 12);
    productFont.setBold(true);
    product->setFont(productFont);
    content->addWidget(product);
    oLabelVersion = Line(bevel, QStringLiteral("Versión 3.3 (18.11.00005)"), "rgb(128, 128, 128)");
    oLabelVersion->setObjectName(QStringLiteral("oLabelVersion"));
    content->addWidget(oLabelVersion);
    oLabelDescripcion =
        Line(bevel, QStringLiteral("Gestión de CFDI \r\n(Comprobantes Fiscales Digitales Internet)"), "rgb(0, 0, 128)");
    oLabelDescripcion->setObjectName(QStringLiteral("oLabelDescripcion"));
    content->addWidget(oLabelDescripcion);
    // Takes up the spare height, so the lines added after it sit at the bottom of the panel.
    content->addStretch();
    for (const QString& text : {QStringLiteral("Equipo de desarrollo de TALMIRA"),
                                QStringLiteral("Soporte: a través de su distribuidor"), QStringLiteral("México, 2018")})
        content->addWidget(Line(bevel, text, "rgb(0, 0, 128)"));
    layout->addWidget(bevel, 1);

    oBtnSalir = MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(oBtnSalir, &QPushButton::clicked, this, &TFAcercaDe::Salir);
    layout->addLayout(MakeButtonRow({oBtnSalir}));
    // Its designed size, or what the desktop's font needs to show every line whole.
    setFixedSize(QSize(404, 355).expandedTo(layout->totalMinimumSize()));
}

void TFAcercaDe::Salir()
{
    Close();
}
