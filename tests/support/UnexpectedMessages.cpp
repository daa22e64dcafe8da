#include "support/UnexpectedMessages.h"

#include <gtest/gtest.h>

namespace {

const char* KindName(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Info:
        return "information";
    case MsgKind::Alert:
        return "warning";
    case MsgKind::Stop:
        return "error";
    case MsgKind::Question:
        return "question";
    }
    return "message";
}

}  // namespace

bool UnexpectedMessages::answer(const MsgRecord& message)
{
    ADD_FAILURE() << "unexpected " << KindName(message.kind) << " box [" << message.title.toStdString()
                  << "]: " << message.text.toStdString();
    // Kinds other than a question ignore defaultYes and get true.
    return message.kind == MsgKind::Question ? message.defaultYes : true;
}

UnexpectedMessages& UnexpectedMessages::Instance()
{
    static UnexpectedMessages instance;
    return instance;
}

bool UnexpectedMessages::Install()
{
    // Compared before SetMessageAnswerer, since afterwards the earlier answerer could no longer be
    // told.
    const bool inPlace = CurrentMessageAnswerer() == &Instance();
    SetMessageAnswerer(&Instance());
    return inPlace;
}
