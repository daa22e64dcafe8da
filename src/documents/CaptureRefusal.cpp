/*
 * Shows a refusal in the box its kind asks for, any unlisted kind as a stop.
 */
#include "documents/CaptureRefusal.h"

void ShowRefusal(const CaptureRefusal& refusal)
{
    switch (refusal.box) {
    case MsgKind::Info: MsgInfo(refusal.text, refusal.title); break;
    case MsgKind::Alert: MsgAlert(refusal.text, refusal.title); break;
    default: MsgStop(refusal.text, refusal.title); break;
    }
}
