#include "foundation/MessageBoard.h"

#include "foundation/DbfTable.h"
#include "foundation/DialogSupport.h"
#include "foundation/LocalHost.h"
#include "foundation/PrintPreview.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/Paths.h"
#include "platform/kit/TForm.h"
#include "platform/kit/TMaskEdit.h"

#include <QDateTime>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QList<DbfField> kBoardFields{
    {QStringLiteral("Date"), 'D', 8, 0},      {QStringLiteral("Time"), 'C', 5, 0},
    {QStringLiteral("From"), 'C', 30, 0},     {QStringLiteral("Message"), 'C', 250, 0},
    {QStringLiteral("ValidDays"), 'N', 2, 0}, {QStringLiteral("IP"), 'C', 400, 0},
};

// Shows one message; returns true when the user accepted it (read).
bool showMessage(const QString& author, const QDate& date, const QString& time, const QString& text)
{
    const QString when = date.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ") + time;
    TForm form(nullptr, FormKind::Modal);
    form.setObjectName(QStringLiteral("BoardMessage"));
    form.setWindowTitle(QStringLiteral("Mensaje de ") + author + QStringLiteral("  ") + when);
    form.resize(420, 320);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(new QLabel(QStringLiteral("Mensaje de ") + author, &form));
    layout->addWidget(new QLabel(QStringLiteral("De fecha ") + when, &form));
    auto* memo = new QPlainTextEdit(text, &form);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setReadOnly(true);
    layout->addWidget(memo, 1);
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(kKitPrint, &form);
    print->setObjectName(QStringLiteral("print"));
    auto* accept = new QPushButton(kKitAccept, &form);
    accept->setObjectName(QStringLiteral("accept"));
    auto* later = new QPushButton(QStringLiteral("&Posponer"), &form);
    later->setObjectName(QStringLiteral("postpone"));
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(accept);
    buttons->addWidget(later);
    layout->addLayout(buttons);
    form.SetDefaultButton(accept);

    // Stays false unless the accept button is clicked, so closing the window in another way counts
    // as postponing. The handlers refer to locals of this function, which works because the window
    // runs modally before the return.
    bool read = false;
    // Printing leaves the window open and the message unread.
    QObject::connect(print, &QPushButton::clicked, &form,
                     [&] { MSG2ALLPRN(QStringLiteral("Mensaje de ") + author, text); });
    QObject::connect(accept, &QPushButton::clicked, &form, [&] {
        read = true;
        form.Close();
    });
    QObject::connect(later, &QPushButton::clicked, &form, [&form] { form.Close(); });
    form.ShowModal();
    return read;
}

}  // namespace

QString MessageBoardPath()
{
    return ResolvePath(QStringLiteral(".\\Messages.Dbf"));
}

bool CreateMessageBoard(const QString& path)
{
    return DbfTable::Create(path, kBoardFields);
}

bool AddBoardMessage(const QString& path, const QString& text, const QString& author, int validDays,
                     const QDateTime& now)
{
    DbfTable table;
    if (!table.Open(path))
        return false;
    return table.Append({{QStringLiteral("Date"), now.date()},
                         {QStringLiteral("Time"), now.time().toString(QStringLiteral("hh:mm"))},
                         {QStringLiteral("From"), author},
                         {QStringLiteral("Message"), text},
                         {QStringLiteral("ValidDays"), validDays},
                         {QStringLiteral("IP"), QString()}});
}

QString WorkstationMark(const QString& address)
{
    // The text after the last dot, or the whole text when it has no dot. The enclosing dots make
    // the search for a mark exact: ".5." is not found inside ".15.", whereas a bare 5 would be.
    const QString last = address.section(u'.', -1);
    return last.isEmpty() ? QString() : u'.' + last + u'.';
}

QString AddReadMark(const QString& marks, const QString& mark)
{
    QString kept = marks;
    // Neighbouring marks share one dot. ".23." loses its final dot and ".15." brings its own,
    // giving ".23.15."; empty marks simply become ".15.".
    if (kept.endsWith(u'.'))
        kept.chop(1);
    return kept + mark;
}

void RunMessageBoard(const QString& path, const QString& mark, const QDate& today)
{
    DbfTable table;
    if (mark.isEmpty() || !QFile::exists(path) || !table.Open(path))
        return;
    for (int r = 0; r < table.RecordCount(); ++r) {
        if (table.IsDeleted(r))
            continue;
        const QDate date = table.Value(r, QStringLiteral("Date")).toDate();
        // A damaged count of days (the field holds at most two digits) is taken within bounds.
        const Decimal validDays = Decimal::fromVariant(table.Value(r, QStringLiteral("ValidDays"))).round(0);
        const qint64 days =
            validDays.isOverflow() ? 0 : std::clamp<qint64>(validDays.micros() / Decimal::kScale, -36500, 36500);
        if (date.addDays(days) < today) {
            table.Delete(r);  // under the lock, the deletion flag only
            continue;
        }
        if (table.Value(r, QStringLiteral("IP")).toString().contains(mark))
            continue;
        if (showMessage(table.Value(r, QStringLiteral("From")).toString(), date,
                        table.Value(r, QStringLiteral("Time")).toString(),
                        table.Value(r, QStringLiteral("Message")).toString())) {
            // The marks as the file holds them now: others may have read it meanwhile.
            table.Update(r, QStringLiteral("IP"), [&mark](const QVariant& marks) {
                const QString now = marks.toString();
                return QVariant(now.contains(mark) ? now : AddReadMark(now, mark));
            });
        }
    }
}

void MSG2ALL()
{
    const QStringList addresses = GETLOCALIP();  // never the loopback address
    RunMessageBoard(MessageBoardPath(), WorkstationMark(addresses.value(0)), QDate::currentDate());
}

void NEWMSG2ALL()
{
    const QString path = MessageBoardPath();
    if (!QFile::exists(path))
        CreateMessageBoard(path);

    TForm form(nullptr, FormKind::Modal);
    form.setObjectName(QStringLiteral("NuevoMensaje"));
    form.setWindowTitle(QStringLiteral("Nuevo mensaje"));
    form.setFixedSize(300, 250);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(new QLabel(QStringLiteral("Texto del Mensaje"), &form));
    auto* text = new QPlainTextEdit(&form);
    text->setObjectName(QStringLiteral("text"));
    QObject::connect(text, &QPlainTextEdit::textChanged, text, [text] {
        const QString t = text->toPlainText();
        if (t.size() > 250) {
            text->setPlainText(t.left(250));
            text->moveCursor(QTextCursor::End);
        }
    });
    layout->addWidget(text, 1);
    layout->addWidget(new QLabel(QStringLiteral("Autor"), &form));
    auto* author = new QLineEdit(&form);
    author->setObjectName(QStringLiteral("author"));
    author->setMaxLength(30);
    layout->addWidget(author);
    layout->addWidget(new QLabel(QStringLiteral("Días de Validez"), &form));
    auto* days = new TMaskEdit(&form, QStringLiteral("99"));
    days->setObjectName(QStringLiteral("days"));
    days->SetValue(Decimal(10));
    layout->addWidget(days);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    bool accepted = false;
    AddAcceptCancel(form, buttons, true, &accepted);
    layout->addLayout(buttons);
    form.ShowModal();
    if (accepted)
        AddBoardMessage(path, text->toPlainText(), author->text(), int(days->Value().micros() / Decimal::kScale),
                        QDateTime::currentDateTime());
}

void MSG2ALLPRN(const QString& title, const QString& text)
{
    PrintJob job;
    job.name = title;
    job.paint = [title, text](QPrinter& printer) {
        QPainter painter;
        if (!painter.begin(&printer))
            return;
        QFont font(QStringLiteral("Times New Roman"), 12);
        const QFontMetricsF fm(font, &printer);
        const double cell = fm.averageCharWidth();
        const double line = fm.lineSpacing();
        QFont titleFont = font;
        titleFont.setPointSize(14);
        titleFont.setBold(true);
        titleFont.setUnderline(true);
        painter.setFont(titleFont);
        painter.setPen(QColor(0, 0, 128));
        painter.drawText(QRectF(0, 0, 65 * cell, QFontMetricsF(titleFont, &printer).lineSpacing()),
                         Qt::AlignHCenter | Qt::AlignTop, title);
        painter.setFont(font);
        painter.setPen(Qt::black);
        int n = 0;  // the text's lines, each wrapped at 80 characters
        QString normalised = text;
        normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (const QString& part : normalised.split(u'\n')) {
            for (qsizetype i = 0; i == 0 || i < part.size(); i += 80)
                painter.drawText(QPointF(12 * cell, (4 + n++) * line + fm.ascent()), part.mid(i, 80));
        }
        painter.end();
    };
    PreviewPrint(job);
}
