#include "platform/kit/MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

MessageAnswerer* g_answerer = nullptr;

bool showBox(const MsgRecord& m)
{
    if (g_answerer)
        return g_answerer->answer(m);
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(m.title);
    box.setText(m.text);
    switch (m.kind) {
    case MsgKind::Info: box.setIcon(QMessageBox::Information); break;
    case MsgKind::Alert: box.setIcon(QMessageBox::Warning); break;
    case MsgKind::Stop: box.setIcon(QMessageBox::Critical); break;
    case MsgKind::Question: box.setIcon(QMessageBox::Question); break;
    }
    if (m.kind == MsgKind::Question) {
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        QPushButton* no = box.addButton(QMessageBox::No);
        yes->setText(QStringLiteral("&Sí"));
        no->setText(QStringLiteral("&No"));
        box.setDefaultButton(m.defaultYes ? yes : no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }
    box.addButton(QMessageBox::Ok)->setText(QStringLiteral("&Aceptar"));
    box.exec();
    return true;
}

} // namespace

MessageAnswerer::~MessageAnswerer() = default;

void SetMessageAnswerer(MessageAnswerer* answerer) { g_answerer = answerer; }
MessageAnswerer* CurrentMessageAnswerer() { return g_answerer; }

void MsgInfo(const QString& text, const QString& title) { showBox({MsgKind::Info, text, title}); }
void MsgAlert(const QString& text, const QString& title) { showBox({MsgKind::Alert, text, title}); }
void MsgStop(const QString& text, const QString& title) { showBox({MsgKind::Stop, text, title}); }

bool MsgYesNo(const QString& text, const QString& title, bool defaultYes)
{
    return showBox({MsgKind::Question, text, title, defaultYes});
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
