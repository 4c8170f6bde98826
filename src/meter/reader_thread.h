#pragma once
// ReaderThread: the reader thread. It hands the parse step to the UI thread and waits for it,
// one step after another. A step asked for while nothing a step reads has changed waits on the
// UI side until something does: the reader sleeps meanwhile, and a change starts the step from
// the UI thread's own event loop without waking the reader first.
#include <QThread>
#include <functional>
#include <memory>

namespace kal::meter {

class ReaderThread : public QThread {
    Q_OBJECT
public:
    /// `step` runs on the thread of `uiContext` (the UI thread), one call per hand-over;
    /// `uiContext` outlives the reader.
    /// Created suspended and not yet started: start(priority) then resume(), or resume() alone.
    ReaderThread(QObject *uiContext, std::function<void()> step, QObject *parent = nullptr);
    ~ReaderThread() override; ///< terminates and joins

    /// Starts (or continues) the cycle, starting the thread if need be; a change noted
    /// while suspended is stepped at once.
    void resume();
    /// Takes effect between hand-overs (a step waiting for a change is withdrawn); never blocks
    /// the UI thread.
    void suspend();
    bool isSuspended() const;
    /// Sets the terminate flag, wakes the thread and joins it. Safe from the UI thread, also
    /// while a step is handed over but not yet run: that step then does nothing.
    /// An ended reader does not start again.
    void stop();
    /// Something a step reads has changed: the waiting step is posted to the UI thread. Changes
    /// noted while a step is posted or running fold into one further step after it.
    void notifyChanged();
    /// Steps that have run, for tests and measurements.
    quint64 stepsRun() const;
    /// Steps posted to the UI thread, run or not yet.
    quint64 handOvers() const;

protected:
    void run() override;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

} // namespace kal::meter
