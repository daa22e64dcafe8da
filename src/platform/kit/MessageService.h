#pragma once
// Every message box of the application goes through these functions. By default they show a
// modal QMessageBox with the given title; an installed MessageAnswerer takes their place. Tests
// run under an answerer that fails them on any box they did not expect; a test that expects
// boxes installs a ScriptedAnswerer, which records each message and gives scripted answers.
#include <QList>
#include <QString>

class Decimal;

enum class MsgKind { Info, Alert, Stop, Question };

struct MsgRecord {
    MsgKind kind;
    QString text;
    QString title;
    bool defaultYes = false;  // questions only
};

void MsgInfo(const QString& text, const QString& title = QStringLiteral("Información..."));
void MsgAlert(const QString& text, const QString& title = QStringLiteral("Cuidado..."));
void MsgStop(const QString& text, const QString& title = QStringLiteral("Error..."));
// Yes/No question; the default button is No unless defaultYes. Returns true for Yes.
bool MsgYesNo(const QString& text, const QString& title, bool defaultYes = false);

// An amount as a message shows it: two decimals with thousands separators ("20,000.00").
QString MessageAmount(const Decimal& amount);

class QMessageBox;
// Gives `box` the message's title, text, icon and buttons (questions: "&Sí" and "&No", default as
// asked; others: "&Aceptar"), makes it at least as wide as the title needs (TitleWidth) and keeps
// it above the windows that stay on top.
void SetUpMessageBox(QMessageBox& box, const MsgRecord& message);
// The width a window needs for its title bar to show `title` whole.
int TitleWidth(const QString& title);

class MessageAnswerer {
public:
    virtual ~MessageAnswerer();
    // Returns the answer to a question (ignored for the other kinds).
    virtual bool answer(const MsgRecord& message) = 0;
};

// The messages of work done on another thread, where no box can be shown: while one lives, the
// messages of its thread are kept, to be told in their order on the application's thread once
// the work is done (a question cannot wait for its answer: it is answered No and not kept).
class HeldMessages {
public:
    HeldMessages();  // holds the messages of the thread that makes it
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    QList<MsgRecord> Take();

private:
    QList<MsgRecord> m_held;
    QList<MsgRecord>* m_previous = nullptr;
};
// Tells each message as it was asked.
void TellMessages(const QList<MsgRecord>& messages);

// nullptr restores the real message boxes. The answerer is not owned.
void SetMessageAnswerer(MessageAnswerer* answerer);
MessageAnswerer* CurrentMessageAnswerer();

// Records every message; questions take the next of `answers` (false when they run out).
// Installs itself on construction and restores the previous answerer on destruction.
class ScriptedAnswerer : public MessageAnswerer {
public:
    explicit ScriptedAnswerer(QList<bool> scriptedAnswers = {});
    ~ScriptedAnswerer() override;
    bool answer(const MsgRecord& message) override;

    QList<MsgRecord> records;
    QList<bool> answers;

    QStringList texts() const;
    void clear() { records.clear(); }

private:
    MessageAnswerer* m_previous = nullptr;
};
