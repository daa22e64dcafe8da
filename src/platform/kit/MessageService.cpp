#include "platform/kit/MessageService.h"

#include "platform/kit/Decimal.h"
#include "platform/kit/Picture.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <utility>

namespace {

MessageAnswerer* g_answerer = nullptr;
thread_local QList<MsgRecord>* t_held = nullptr;

bool showBox(const MsgRecord& m)
{
    if (t_held) {
        if (m.kind != MsgKind::Question)
            t_held->append(m);
        return false;
    }
    if (g_answerer)
        return g_answerer->answer(m);
    QMessageBox box(QApplication::activeWindow());
    SetUpMessageBox(box, m);
    box.exec();
    if (m.kind == MsgKind::Question)
        return box.clickedButton() == box.button(QMessageBox::Yes);
    return true;
}

}  // namespace

int TitleWidth(const QString& title)
{
    // Window managers draw titles in a bold face of about the application's size, between the
    // window's icon and its buttons.
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + 160;
}

void SetUpMessageBox(QMessageBox& box, const MsgRecord& m)
{
    box.setWindowTitle(m.title);
    box.setText(m.text);
    // Above the program's own windows that stay on top (the wait window of long work), which would
    // otherwise hide a box that waits for its answer and leave the program looking stuck.
    // A box is a dialog with a title and a close box: nothing to minimise or maximise.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // Its text can be selected and copied (an address, a path, an error to pass on).
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    switch (m.kind) {
    case MsgKind::Info:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgKind::Alert:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgKind::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgKind::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    if (m.kind == MsgKind::Question) {
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        QPushButton* no = box.addButton(QMessageBox::No);
        yes->setText(QStringLiteral("&Sí"));
        no->setText(QStringLiteral("&No"));
        box.setDefaultButton(m.defaultYes ? yes : no);
        box.setEscapeButton(no);
    } else {
        box.addButton(QMessageBox::Ok)->setText(QStringLiteral("&Aceptar"));
    }
    // The box is at least as wide as its title, so that the title bar shows it whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleWidth(m.title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

QString MessageAmount(const Decimal& amount)
{
    return FormatPicture(amount, QStringLiteral("###,###,###,###,##9.99")).trimmed();
}

MessageAnswerer::~MessageAnswerer() = default;

void SetMessageAnswerer(MessageAnswerer* answerer)
{
    g_answerer = answerer;
}
MessageAnswerer* CurrentMessageAnswerer()
{
    return g_answerer;
}

void MsgInfo(const QString& text, const QString& title)
{
    showBox({MsgKind::Info, text, title});
}
void MsgAlert(const QString& text, const QString& title)
{
    showBox({MsgKind::Alert, text, title});
}
void MsgStop(const QString& text, const QString& title)
{
    showBox({MsgKind::Stop, text, title});
}

bool MsgYesNo(const QString& text, const QString& title, bool defaultYes)
{
    return showBox({MsgKind::Question, text, title, defaultYes});
}

HeldMessages::HeldMessages() : m_previous(t_held)
{
    t_held = &m_held;
}

HeldMessages::~HeldMessages()
{
    t_held = m_previous;
}

QList<MsgRecord> HeldMessages::Take()
{
    return std::exchange(m_held, {});
}

void TellMessages(const QList<MsgRecord>& messages)
{
    for (const MsgRecord& m : messages)
        showBox(m);
}

ScriptedAnswerer::ScriptedAnswerer(QList<bool> scriptedAnswers)
    : answers(std::move(scriptedAnswers)), m_previous(CurrentMessageAnswerer())
{
    SetMessageAnswerer(this);
}

ScriptedAnswerer::~ScriptedAnswerer()
{
    if (CurrentMessageAnswerer() == this)
        SetMessageAnswerer(m_previous);
}

bool ScriptedAnswerer::answer(const MsgRecord& message)
{
    records.append(message);
    if (message.kind != MsgKind::Question)
        return true;
    return answers.isEmpty() ? false : answers.takeFirst();
}

QStringList ScriptedAnswerer::texts() const
{
    QStringList out;
    for (const MsgRecord& r : records)
        out << r.text;
    return out;
}
