#include "platform/kit/SideTask.h"

#include <QThreadPool>

#include <condition_variable>
#include <mutex>

struct SideTask::State {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
};

SideTask SideTask::Start(std::function<void()> work)
{
    SideTask task;
    auto state = std::make_shared<State>();
    task.m_state = state;
    auto run = [state, work = std::move(work)] {
        work();
        const std::lock_guard lock(state->mutex);
        state->done = true;
        state->finished.notify_all();
    };
    // A pool that cannot take it (no thread could be started) leaves it to this thread.
    if (!QThreadPool::globalInstance()->tryStart(run))
        run();
    return task;
}

void SideTask::Wait() const
{
    if (!m_state)
        return;
    std::unique_lock lock(m_state->mutex);
    m_state->finished.wait(lock, [this] { return m_state->done; });
}
