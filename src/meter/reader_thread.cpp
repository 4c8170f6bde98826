#include "meter/reader_thread.h"

#include <condition_variable>
#include <mutex>

namespace kal::meter {

// What the reader and the UI thread share. A posted step holds it too, so a step still
// queued when the reader is gone finds the terminate flag instead of freed memory.
struct ReaderThread::Shared : std::enable_shared_from_this<Shared> {
    Shared(QObject *ui, std::function<void()> s) : uiContext(ui), step(std::move(s)) {}

    QObject *const uiContext;
    const std::function<void()> step;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool suspended = true;
    bool terminated = false;
    bool changed = false; ///< something a step reads changed since the last step was posted
    bool offered = false; ///< the reader's step waits for a change
    bool pending = false; ///< the reader's step is offered, posted or running
    quint64 handOvers = 0;
    quint64 stepsRun = 0;

    /// Posts the reader's step to the UI thread; called with `lock` held, returns with it held.
    void post(std::unique_lock<std::mutex> &lock)
    {
        changed = false;
        offered = false;
        ++handOvers;
        lock.unlock();
        // Queued, not blocking: Terminate must be able to wake the reader while the UI thread is busy.
        QMetaObject::invokeMethod(
            uiContext, [self = shared_from_this()] { self->runStep(); }, Qt::QueuedConnection);
        lock.lock();
    }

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
            pending = false;
        }
        wake.notify_all();
    }
};

ReaderThread::ReaderThread(QObject *uiContext, std::function<void()> step, QObject *parent)
    : QThread(parent), shared_(std::make_shared<Shared>(uiContext, std::move(step)))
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
    {
        std::lock_guard lock(shared_->mutex);
        shared_->suspended = true;
        if (!shared_->offered)
            return;
        shared_->offered = false;
        shared_->pending = false;
    }
    shared_->wake.notify_all();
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
    std::unique_lock lock(shared_->mutex);
    if (shared_->terminated)
        return;
    if (shared_->offered)
        shared_->post(lock);
    else
        shared_->changed = true; // the reader looks at it before it offers its next step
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
        s->wake.wait(lock, [&] { return s->terminated || !s->suspended; });
        if (s->terminated)
            return;
        s->pending = true;
        if (s->changed)
            s->post(lock);
        else
            s->offered = true;
        s->wake.wait(lock, [&] { return s->terminated || !s->pending; });
        if (s->terminated)
            return;
    }
}

} // namespace kal::meter
