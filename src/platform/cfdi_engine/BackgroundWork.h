// The engine's one background thread, for the work of a processing run that need not wait for its
// signatures: making its files and drawing its QR image while the run's own thread signs (the two
// signatures are most of a document's time, its files and image most of the rest). Jobs are done
// in the order given; where no thread can be had (the process may run on one processor only, or
// none could be started) each is done at once on the caller's thread.
//
// Waking a sleeping thread costs a system call on each side, some 10 microseconds on a virtual
// machine, a tenth of what a run does besides signing. So the thread looks for work without
// sleeping for a millisecond after each job (a run's next job, or the next document's, comes
// within that in a batch), and a caller that waits for a job looks before it sleeps too; a job
// the thread has not taken when its caller waits for it (a busy machine may hold the thread back)
// is done by the caller.
#pragma once

#include <atomic>
#include <functional>

namespace cfdi {

class BackgroundJob {
public:
    BackgroundJob() = default;
    // Waits for the work given.
    ~BackgroundJob() { await(); }
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Gives work to the background thread (once per job); work never throws.
    void start(std::function<void()> work);
    // Returns once the work given has been done; at once when none was given.
    void await();

private:
    friend class BackgroundThread;
    std::function<void()> m_work;
    bool m_given = false;
    std::atomic<bool> m_done{false};
};

}  // namespace cfdi
