#pragma once
// Runtime: the one libsigrok context of the process, shared by every device thread and the
// driver list. libsigrok keeps its drivers' state in process-wide driver structs and sr_exit()
// tears down every driver, so a second context would pull the drivers from under the first.
// The context lives on a thread of its own: sr_init(), the drivers' initialisation, the driver
// list and sr_exit() run there, never on the window's thread nor on whichever device came first.
#include <libsigrok/libsigrok.h>

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace kal::sigrok {

class Runtime {
public:
    /// The shared context, made on first use; sr_exit() runs when the last holder lets go.
    /// Each call counts as one user, so copies of the pointer share that one.
    static std::shared_ptr<Runtime> acquire();
    ~Runtime();
    Runtime(const Runtime &) = delete;
    Runtime &operator=(const Runtime &) = delete;

    sr_context *context() const { return context_; }
    /// The driver of that name, initialised once for the context's life; null when unknown.
    sr_dev_driver *driver(const QString &name);
    /// Runs `job` on the context's thread and returns when it is done.
    void call(const std::function<void()> &job);
    /// Held by a device thread for its whole life: libsigrok keeps one list of instances per
    /// driver and clearing it after a close would free another device's instance.
    std::unique_lock<std::mutex> claim(const QString &driverName);
    /// The last error libsigrok logged on the calling thread since clearLastError().
    static QString lastError();
    static void clearLastError();

private:
    Runtime();
    static void release();
    void serve();

    sr_context *context_ = nullptr;
    std::mutex mutex_;
    std::map<QString, std::mutex> claims_;

    std::mutex jobsMutex_;
    std::condition_variable jobsChanged_;
    std::deque<const std::function<void()> *> jobs_;
    bool ending_ = false;
    std::thread thread_; ///< last: it starts on the members above
};

} // namespace kal::sigrok
