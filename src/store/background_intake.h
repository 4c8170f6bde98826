#pragma once
// A summary taken in on a second thread while the store fills: a file load reads its next
// block while the last one is summarised.
#include "store/min_max_pyramid.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>

namespace kal::store {

/// Takes the store's samples into `pyramid` on a thread of its own, up to the slot last
/// handed over. While it lives nothing else may use the pyramid, and the caller writes only
/// store slots beyond those handed over (the thread reads the slots, never the store's count).
class BackgroundIntake {
public:
    /// Without a thread of its own (by default on a machine with one processor) the samples are
    /// taken in on the caller's thread, all at once when it waits: one pass over a loaded file
    /// instead of one per block, which for a file whose times go back would redo the order and
    /// the summary each time.
    explicit BackgroundIntake(MinMaxPyramid &pyramid, bool ownThread = std::thread::hardware_concurrency() > 1);
    /// Waits until everything handed over is taken in. An error the thread met is dropped:
    /// finish() is the place to hear of it.
    ~BackgroundIntake();
    BackgroundIntake(const BackgroundIntake &) = delete;
    BackgroundIntake &operator=(const BackgroundIntake &) = delete;

    /// The store's slots up to and including `upTo` are filled and stay as they are.
    void takeInUpTo(std::uint32_t upTo);
    /// Waits until everything handed over is taken in.
    void wait();
    /// wait(), then rethrows what the thread threw.
    void finish();

private:
    void run();
    /// Takes in up to `upTo`; an error is kept for finish() and stops further work.
    void takeIn(std::uint32_t upTo);

    MinMaxPyramid &pyramid_;
    std::mutex mutex_;
    std::condition_variable wanted_;
    std::condition_variable taken_;
    std::uint32_t wantedUpTo_ = 0;
    std::uint32_t takenUpTo_ = 0;
    bool stopping_ = false;
    std::exception_ptr error_;
    std::thread thread_; ///< last: started once the rest is in place
};

} // namespace kal::store
