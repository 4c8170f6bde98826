#include "store/background_intake.h"

#include <utility>

namespace kal::store {

BackgroundIntake::BackgroundIntake(MinMaxPyramid &pyramid, bool ownThread) : pyramid_(pyramid)
{
    if (ownThread)
        thread_ = std::thread(&BackgroundIntake::run, this);
}

BackgroundIntake::~BackgroundIntake()
{
    if (!thread_.joinable()) {
        wait();
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wanted_.notify_one();
    thread_.join();
}

void BackgroundIntake::takeInUpTo(std::uint32_t upTo)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        wantedUpTo_ = upTo;
    }
    wanted_.notify_one();
}

void BackgroundIntake::wait()
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (!thread_.joinable()) {
        if (takenUpTo_ != wantedUpTo_)
            takeIn(wantedUpTo_);
        takenUpTo_ = wantedUpTo_;
        return;
    }
    taken_.wait(lock, [this] { return takenUpTo_ == wantedUpTo_; });
}

void BackgroundIntake::finish()
{
    wait();
    if (error_)
        std::rethrow_exception(std::exchange(error_, nullptr));
}

void BackgroundIntake::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wanted_.wait(lock, [this] { return wantedUpTo_ != takenUpTo_ || stopping_; });
        if (wantedUpTo_ == takenUpTo_)
            return; // stopping, with nothing left
        // Whatever was handed over meanwhile is taken in at once: a thread that falls behind
        // catches up in larger steps instead of one block at a time.
        const std::uint32_t upTo = wantedUpTo_;
        lock.unlock();
        takeIn(upTo);
        lock.lock();
        takenUpTo_ = upTo;
        taken_.notify_all();
    }
}

void BackgroundIntake::takeIn(std::uint32_t upTo)
{
    if (error_)
        return;
    try {
        pyramid_.update(upTo);
    } catch (...) {
        error_ = std::current_exception();
    }
}

} // namespace kal::store
