/*
 * Loads one mail template into a plain-text editor, inserts placeholders at the caret and saves
 * the text back to the same path. m_loaded keeps the template as read, formatting included, while
 * the editor holds only its text; saving needs both. It is empty after a failed load, and
 * GuardaTexto() then writes nothing.
 */
#include "shell/TFEditorTexto.h"

#include "platform/kit/Bitmaps.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/Paths.h"
#include "platform/kit/WindowParts.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TFEditorTexto::TFEditorTexto(QWidget* opener) : TForm(opener, FormKind::Modal) {}

void TFEditorTexto::CreateForm()
{
    setWindowTitle(QStringLiteral("Editor de Texto"));
    resize(690, 540);
    auto* layout = new QVBoxLayout(this);
    QGroupBox* content = MakeGroup(this, QStringLiteral("Contenido"));
    auto* contentLayout = new QHBoxLayout(content);
    auto* side = new QVBoxLayout;
    auto* picture = new QLabel(content);
    picture->setPixmap(Bitmap(QStringLiteral("editor")).pixmap(48, 48));
    side->addWidget(picture);
    QGroupBox* buttons = MakeGroup(content, QString());
    auto* buttonsLayout = new QVBoxLayout(buttons);
    struct Placeholder {
        const char* bitmap;
        const char* tip;
        void (TFEditorTexto::*handler)();
    };
    // The row order must match MailPlaceholders(): the loop labels button i with entry i, while
    // each handler inserts a fixed index. Row 3, "foliodeldocumento", is labelled with entry 3,
    // and Folio() inserts at(3). A new row needs a new list entry and a handler.
    const Placeholder placeholders[] = {
        {"receptor", "Inserta el Nombre del Receptor o Cliente", &TFEditorTexto::NombreCliente},
        {"emisor", "Inserta el Nombre del Emisor", &TFEditorTexto::NombreEmpresa},
        {"seriedeldocumento", "Inserta la Serie del Documento", &TFEditorTexto::Serie},
        {"foliodeldocumento", "Inserta el Consecutivo del Documento", &TFEditorTexto::Folio},
        {"folio_UUID", "Inserta el UUID (Folio fiscal)", &TFEditorTexto::UUID},
        {"form_red24", "Inserta el Tipo de CFDI", &TFEditorTexto::Documento},
    };
    const QStringList texts = MailPlaceholders();
    for (int i = 0; i < int(std::size(placeholders)); ++i) {
        const Placeholder& p = placeholders[i];
        // Without a drawn image the button names what it inserts.
        QToolButton* button = MakeBitmapButton(buttons, QString::fromLatin1(p.bitmap), QString::fromLatin1(p.bitmap),
                                               TitledToolTip(QString::fromUtf8(p.tip)), texts.at(i));
        // The connection copies the member pointer, so it outlives the local table.
        connect(button, &QToolButton::clicked, this, p.handler);
        buttonsLayout->addWidget(button);
        oPlaceholderButtons << button;
    }
    side->addWidget(buttons);
    side->addStretch();
    contentLayout->addLayout(side);
    oRichEdit1 = new QTextEdit(content);
    oRichEdit1->setObjectName(QStringLiteral("oRichEdit1"));
    // Pasted text loses its formatting here, so the editor never shows formatting that the save
    // would not write.
    oRichEdit1->setAcceptRichText(false);
    oRichEdit1->setFont(QFont(QStringLiteral("Arial"), 10));
    contentLayout->addWidget(oRichEdit1, 1);
    layout->addWidget(content, 1);

    oBtnGuardar =
        MakeCaptionButton(this, QStringLiteral("oBtnGuardar"), QStringLiteral("&Guardar"), QStringLiteral("guardar"));
    oBtnSalir = MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(oBtnGuardar, &QPushButton::clicked, this, &TFEditorTexto::GuardaTexto);
    connect(oBtnSalir, &QPushButton::clicked, this, &TFEditorTexto::Salir);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(oBtnGuardar);
    bottom->addStretch();
    bottom->addWidget(oBtnSalir);
    layout->addLayout(bottom);
}

void TFEditorTexto::OnInitialize()
{
    // The path is read at this point and not in the constructor, which gives the caller time to
    // set Cuerpo after creating the window.
    CargaTexto();
}

void TFEditorTexto::CargaTexto()
{
    // The resolved path is kept for the save; Cuerpo stays as given and is what the messages show.
    m_path = ResolvePath(Cuerpo);
    // A missing file and one that LoadMailTemplate() cannot load both end as an empty m_loaded,
    // with the same message.
    m_loaded = QFileInfo(m_path).isFile() ? LoadMailTemplate(m_path) : std::nullopt;
    if (!m_loaded) {
        MsgStop(QStringLiteral("NO Existe el archivo\r\n") + Cuerpo +
                    QStringLiteral("\r\nRevise que el archivo esté en la carpeta de plantillas de la empresa."),
                QStringLiteral("Error..."));
        oRichEdit1->clear();
        return;
    }
    // Only the text goes into the editor; a rich template's formatting remains in m_loaded for
    // FormattingKept() and the save.
    oRichEdit1->setPlainText(m_loaded->text);
}

void TFEditorTexto::insert(const QString& placeholder)
{
    // Replaces the selection, or goes in at the caret.
    oRichEdit1->insertPlainText(placeholder);
    // The click may have moved the focus to the button; giving it back lets the user type on after
    // the placeholder.
    oRichEdit1->setFocus();
}

// This handler and the five below address the list by position, so reordering MailPlaceholders()
// changes what they insert without any compile error.
void TFEditorTexto::NombreCliente()
{
    insert(MailPlaceholders().at(0));
}
void TFEditorTexto::NombreEmpresa()
{
    insert(MailPlaceholders().at(1));
}
void TFEditorTexto::Serie()
{
    insert(MailPlaceholders().at(2));
}
void TFEditorTexto::Folio()
{
    insert(MailPlaceholders().at(3));
}
void TFEditorTexto::UUID()
{
    insert(MailPlaceholders().at(4));
}
void TFEditorTexto::Documento()
{
    insert(MailPlaceholders().at(5));
}

QString TFEditorTexto::EditedText() const
{
    // The document's own characters: toPlainText() would turn non-breaking spaces into blanks
    // and so change the text of a template nobody edited.
    QString text = oRichEdit1->document()->toRawText();
    // The raw text marks the end of a paragraph with U+2029 and a line break inside one with
    // U+2028. Two paragraphs "Hola" and "Folio" thus become "Hola\nFolio", with single line feeds
    // whichever mark was used.
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

// Leaves the file alone when no template is loaded or the user declines to lose the formatting.
// The window stays open after a successful save too, so the user can go on editing.
void TFEditorTexto::GuardaTexto()
{
    // Without a loaded file there is nothing to replace.
    if (!m_loaded)
        return;
    // Taken once, so that the formatting check, the save and the renewed template all work on the
    // same text.
    const QString text = EditedText();
    // The question comes up only when the formatting cannot be kept; otherwise the save goes ahead
    // without asking.
    if (!FormattingKept(*m_loaded, text) &&
        !MsgYesNo(QStringLiteral("La plantilla tiene formato (fuentes, tamaños, colores, negritas) que este cambio "
                                 "no puede conservar.\r\n¿Desea guardarla sin formato?\r\nLa versión anterior se "
                                 "conservará en ") +
                      QFileInfo(OldTemplatePath(m_path)).fileName(),
                  QStringLiteral("Cuidado..."), false))
        return;
    // On failure m_loaded is left as it was, so a second try starts from the same template.
    if (!SaveMailTemplate(m_path, *m_loaded, text)) {
        MsgStop(
            QStringLiteral("No se pudo guardar el archivo\r\n") + Cuerpo +
                QStringLiteral(
                    "\r\nRevise que la carpeta exista y que se pueda escribir en ella; el texto sigue en el editor."),
            QStringLiteral("Error..."));
        return;
    }
    // The next save of a rich template starts from what the file now holds.
    if (m_loaded->format == TemplateFormat::Rich)
        m_loaded = DecodeMailTemplate(EncodeMailTemplate(*m_loaded, text));
}

void TFEditorTexto::Salir()
{
    Close();
}
