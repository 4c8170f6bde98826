#include "meter/reader_thread.h"

#include <condition_variable>
#include <mutex>

namespace kal::meter {

// What the reader and the UI thread share. A handed-over step holds it too, so a step
// still queued when the reader is gone finds the terminate flag instead of freed memory.
struct ReaderThread::Shared {
    explicit Shared(std::function<void()> s) : step(std::move(s)) {}

    const std::function<void()> step;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool suspended = true;
    bool terminated = false;
    bool changed = false;
    bool stepDone = false;
    quint64 handOvers = 0;
    quint64 stepsRun = 0;

    /// One hand-over, on the UI thread.
    void runStep()
    {
        {
            std::lock_guard lock(mutex);
            if (terminated)
                return;
        }
        try {
            step();
        } catch (...) {
            // A failing step must not end the cycle: the next reading may well be good.
        }
        {
            std::lock_guard lock(mutex);
            ++stepsRun;
            stepDone = true;
        }
        wake.notify_all();
    }
};

ReaderThread::ReaderThread(QObject *uiContext, std::function<void()> step, QObject *parent)
    : QThread(parent), shared_(std::make_shared<Shared>(std::move(step))), uiContext_(uiContext)
{}

ReaderThread::~ReaderThread()
{
    stop();
}

void ReaderThread::resume()
{
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->terminated)
            return;
        shared_->suspended = false;
    }
    shared_->wake.notify_all();
    if (!isRunning())
        start();
}

void ReaderThread::suspend()
{
    std::lock_guard lock(shared_->mutex);
    shared_->suspended = true;
}

bool ReaderThread::isSuspended() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->suspended;
}

void ReaderThread::stop()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->terminated = true;
    }
    shared_->wake.notify_all();
    wait();
}

void ReaderThread::notifyChanged()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->changed = true;
    }
    shared_->wake.notify_all();
}

quint64 ReaderThread::stepsRun() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->stepsRun;
}

quint64 ReaderThread::handOvers() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->handOvers;
}

void ReaderThread::run()
{
    const std::shared_ptr<Shared> s = shared_;
    std::unique_lock lock(s->mutex);
    for (;;) {
        s->wake.wait(lock, [&] { return s->terminated || (!s->suspended && s->changed); });
        if (s->terminated)
            return;
        s->changed = false;
        s->stepDone = false;
        ++s->handOvers;
        lock.unlock();
        // Queued, not blocking: Terminate must be able to wake us while the UI thread is busy.
        QMetaObject::invokeMethod(
            uiContext_, [s] { s->runStep(); }, Qt::QueuedConnection);
        lock.lock();
        s->wake.wait(lock, [&] { return s->terminated || s->stepDone; });
    }
}

} // namespace kal::meter
