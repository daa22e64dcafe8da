#pragma once
// Work run on another thread while whoever started it goes on (a file made or written while the
// caller waits on something else). Wait returns once the work is done; what the work wrote is
// then seen by the waiter. Where no thread can be had, the work is done at once, in Start.
#include <functional>
#include <memory>

class SideTask {
public:
    SideTask() = default;  // none started: Wait returns at once

    static SideTask Start(std::function<void()> work);

    void Wait() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
