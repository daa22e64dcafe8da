#include "BackgroundWork.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace cfdi {

namespace {

using Clock = std::chrono::steady_clock;

inline void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Looks at ready until it holds or the time is over; true when it holds.
template <class Ready>
bool lookFor(Ready ready, std::chrono::microseconds time)
{
    const Clock::time_point end = Clock::now() + time;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (ready())
                return true;
            pause();
        }
        if (Clock::now() >= end)
            return ready();
        std::this_thread::yield();  // the thread waited for may be waiting for this processor
    }
}

constexpr std::chrono::microseconds kThreadLooks{1000}, kCallerLooks{300};

// The processors this process may run on: a process bound to one gains nothing from a second
// thread, which would only take turns with it.
unsigned usableProcessors()
{
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::thread::hardware_concurrency();
}

}  // namespace

class BackgroundThread {
public:
    static BackgroundThread& get()
    {
        static BackgroundThread thread;
        return thread;
    }
    ~BackgroundThread()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }
    BackgroundThread(const BackgroundThread&) = delete;
    BackgroundThread& operator=(const BackgroundThread&) = delete;

    bool running() const { return m_thread.joinable(); }

    void give(BackgroundJob* job)
    {
        bool sleeping = false;
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(job);
            m_queued.store(true, std::memory_order_release);
            sleeping = m_sleeping;
        }
        if (sleeping)
            m_wake.notify_one();
    }

    // A job the thread has not taken yet (it may have been put aside by a busy machine) is taken
    // back and done at once; one under way is waited for.
    void await(BackgroundJob& job)
    {
        const auto done = [&job] { return job.m_done.load(std::memory_order_acquire); };
        std::unique_lock lock(m_mutex);
        if (const auto queued = std::find(m_queue.begin(), m_queue.end(), &job); queued != m_queue.end()) {
            m_queue.erase(queued);
            m_queued.store(!m_queue.empty(), std::memory_order_release);
            lock.unlock();
            run(job);
            job.m_done.store(true, std::memory_order_release);
            return;
        }
        lock.unlock();
        if (lookFor(done, kCallerLooks))
            return;
        lock.lock();
        ++m_waiting;
        m_finished.wait(lock, done);
        --m_waiting;
    }

    // A job's work is never let to throw past it: what it had not set stays as it was.
    static void run(BackgroundJob& job)
    {
        try {
            job.m_work();
        } catch (...) {
        }
    }

private:
    BackgroundThread()
    {
        if (usableProcessors() < 2)
            return;
        try {
            m_thread = std::thread([this] { serve(); });
        } catch (const std::system_error&) {
        }
    }

    void serve()
    {
        for (;;) {
            lookFor([this] { return m_queued.load(std::memory_order_acquire); }, kThreadLooks);
            std::unique_lock lock(m_mutex);
            if (m_queue.empty()) {
                m_sleeping = true;
                m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
                m_sleeping = false;
                if (m_queue.empty())
                    return;
            }
            BackgroundJob* job = m_queue.front();
            m_queue.pop_front();
            m_queued.store(!m_queue.empty(), std::memory_order_release);
            lock.unlock();
            run(*job);
            lock.lock();
            job->m_done.store(true, std::memory_order_release);
            const bool waiting = m_waiting > 0;
            lock.unlock();
            if (waiting)
                m_finished.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_finished;
    std::deque<BackgroundJob*> m_queue;  // guarded by m_mutex, as are the three below
    bool m_sleeping = false, m_stop = false;
    int m_waiting = 0;
    std::atomic<bool> m_queued{false};  // the queue holds a job: looked at without the lock
    std::thread m_thread;
};

void BackgroundJob::start(std::function<void()> work)
{
    if (m_given)
        return;
    m_given = true;
    m_work = std::move(work);
    BackgroundThread& thread = BackgroundThread::get();
    if (!thread.running()) {
        BackgroundThread::run(*this);
        m_done.store(true, std::memory_order_release);
        return;
    }
    thread.give(this);
}

void BackgroundJob::await()
{
    if (m_given && !m_done.load(std::memory_order_acquire))
        BackgroundThread::get().await(*this);
}

}  // namespace cfdi
