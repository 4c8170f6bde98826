#pragma once
// ReadCOM: the reader thread. It hands the parse step to the UI thread and waits
// for it, but sleeps while nothing a step reads has changed.
#include <QThread>
#include <functional>

namespace kal::reading {

class ReadCOM : public QThread {
    Q_OBJECT
public:
    /// `step` runs on the thread of `uiContext` (the UI thread), one call per hand-over.
    ReadCOM(QObject *uiContext, std::function<void()> step, QObject *parent = nullptr);
    ~ReadCOM() override; ///< terminates and joins

    /// Created suspended: Resume() starts (or continues) the cycle.
    void Resume();
    /// Takes effect between hand-overs; never blocks the UI thread.
    void Suspend();
    bool Suspended() const;
    /// Sets the terminate flag, wakes the thread and joins it. Safe from the UI thread.
    void Terminate();
    /// Something a step reads has changed: request a step.
    void notifyChanged();
    /// Steps that have run, for tests and measurements.
    quint64 stepsRun() const;

protected:
    void run() override;

private:
    struct Impl;
    Impl *d;
};

} // namespace kal::reading
