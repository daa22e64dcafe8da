/*
 * Routes refusals and message records to the message service's boxes, so a refusal takes the same
 * path as other messages.
 */
#include "documents/CaptureRefusal.h"

void ShowRefusal(const CaptureRefusal& refusal)
{
    ShowMessage({refusal.box, refusal.text, refusal.title});
}

bool ShowMessage(const MsgRecord& message)
{
    switch (message.kind) {
    case MsgKind::Info:
        MsgInfo(message.text, message.title);
        break;
    case MsgKind::Alert:
        MsgAlert(message.text, message.title);
        break;
    case MsgKind::Question:
        return MsgYesNo(message.text, message.title, message.defaultYes);
    // Stop, and a kind without its own case, gets the stop box.
    default:
        MsgStop(message.text, message.title);
        break;
    }
    return true;
}
