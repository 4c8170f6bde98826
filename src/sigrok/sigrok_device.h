#pragma once
// SigrokDevice: a multimeter read through libsigrok. Every libsigrok call of a device runs on
// one thread of its own, which runs its own GLib main context and never Qt's event loop; the
// values reach the owner's thread by queued signals. When the device vanishes (its session ends
// by itself, or no value comes for the silence timeout) it is closed and searched for again
// once a second until it is back, as our own meter's link does.
#include "sigrok/reading.h"

#include <QObject>
#include <QString>
#include <memory>

namespace kal::sigrok {

class SigrokDevice : public QObject {
    Q_OBJECT
public:
    static constexpr int RetryDelayMs = 1000;
    static constexpr int DefaultSilenceTimeoutMs = 5000;
    /// Longest wait of the destructor: a serial driver's scan (3 s) and an open.
    static constexpr int ShutdownWaitMs = 4000;

    explicit SigrokDevice(QObject *parent = nullptr);
    /// Stops, and waits for the thread only while a call that libsigrok cannot interrupt still
    /// runs (a scan, an open), and at most ShutdownWaitMs: a thread stuck longer, as in a scan of a
    /// network device that accepts and never answers, is left to end by itself and signals
    /// nothing more. Call stop() and delete on stopped() to never wait at all.
    ~SigrokDevice() override;

    /// How long no value may come before the device counts as vanished; for the next start().
    void setSilenceTimeout(int ms);

    /// Starts reading through the driver `driver` ("voltcraft-vc820-ser", "demo"). `port` goes
    /// to the driver as it stands ("/dev/ttyUSB0", "tcp-raw/HOST/PORT"); `lineSettings`
    /// ("19200/7o1") overrides the driver's own. Empty ones are left to the driver.
    /// Returns at once; does nothing while running.
    void start(const QString &driver, const QString &port = {}, const QString &lineSettings = {});
    /// Returns at once; no signal but stopped() follows.
    void stop();
    /// From start() until stop().
    bool isRunning() const;

signals:
    /// A scan for the device begins.
    void scanning();
    /// The device is open and its values are coming (again, after silent()).
    void opened();
    /// The last sample of a packet, stamped on arrival.
    void reading(const kal::sigrok::Reading &reading);
    /// The scan found no device; searching goes on. Not repeated until a device was found.
    void notFound();
    /// libsigrok or its driver failed, with its message; retrying goes on unless the driver is
    /// unknown. Not repeated while the same failure recurs.
    void failed(const QString &message);
    /// The open device stopped giving values and is being searched for again.
    void silent();
    /// The thread of a start() has ended; deleting the device no longer waits for it.
    void stopped();

private:
    struct Run;
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kal::sigrok
