#include "sigrok/runtime.h"

#include <QLoggingCategory>
#include <cstring>

namespace kal::sigrok {

Q_LOGGING_CATEGORY(sigrokLog, "kalintor.sigrok")

namespace {

// Every libsigrok call of a device runs on that device's thread, so a message logged while the
// call runs belongs to it.
thread_local QString lastErrorOnThread;

int forwardLog(void *, int level, const char *format, va_list args)
{
    gchar *text = g_strdup_vprintf(format, args);
    if (level <= SR_LOG_ERR) {
        lastErrorOnThread = QString::fromUtf8(text);
        qCWarning(sigrokLog, "%s", text);
    } else {
        qCDebug(sigrokLog, "%s", text);
    }
    g_free(text);
    return SR_OK;
}

// sr_init() and sr_exit() both rewrite the process-wide driver structs: they run under this
// mutex, and the count of users cannot reach zero while another thread acquires.
std::mutex sharedMutex;
Runtime *shared = nullptr;
int users = 0;

} // namespace

std::shared_ptr<Runtime> Runtime::acquire()
{
    std::lock_guard lock(sharedMutex);
    if (!shared)
        shared = new Runtime;
    ++users;
    return std::shared_ptr<Runtime>(shared, [](Runtime *) { release(); });
}

void Runtime::release()
{
    std::lock_guard lock(sharedMutex);
    if (--users == 0) {
        delete shared;
        shared = nullptr;
    }
}

Runtime::Runtime()
{
    sr_log_callback_set(forwardLog, nullptr);
    sr_init(&context_);
}

Runtime::~Runtime()
{
    sr_exit(context_);
    sr_log_callback_set_default();
}

sr_dev_driver *Runtime::driver(const QString &name)
{
    const QByteArray wanted = name.toUtf8();
    std::lock_guard lock(mutex_);
    for (sr_dev_driver **driver = sr_driver_list(context_); *driver; ++driver) {
        if (std::strcmp((*driver)->name, wanted.constData()) != 0)
            continue;
        // A driver initialised twice would lose its first state without freeing it.
        if (!(*driver)->context && sr_driver_init(context_, *driver) != SR_OK)
            return nullptr;
        return *driver;
    }
    return nullptr;
}

std::unique_lock<std::mutex> Runtime::claim(const QString &driverName)
{
    std::mutex *driverMutex = nullptr;
    {
        std::lock_guard lock(mutex_);
        driverMutex = &claims_[driverName];
    }
    return std::unique_lock(*driverMutex);
}

QString Runtime::lastError()
{
    return lastErrorOnThread;
}

void Runtime::clearLastError()
{
    lastErrorOnThread.clear();
}

} // namespace kal::sigrok
