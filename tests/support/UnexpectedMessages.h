// The answerer every test runs under (the test main installs it before each test): a message
// box that the test did not expect fails the test, naming the box, and gets the answer of its
// default button, so the run goes on without waiting for a person. A test that expects boxes
// installs a ScriptedAnswerer over it for as long as it expects them.
#pragma once

#include "platform/kit/MessageService.h"

class UnexpectedMessages : public MessageAnswerer {
public:
    bool answer(const MsgRecord& message) override;

    static UnexpectedMessages& Instance();
    // Puts this answerer in place; true when it already was (the previous test left none of its own).
    static bool Install();
};
