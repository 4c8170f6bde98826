#pragma once
// SigrokMeter: any multimeter libsigrok has a driver for, read on the device's own thread.
#include "sigrok/quantity_text.h"
#include "sources/meter_source.h"

namespace kal::sigrok {
class SigrokDevice;
struct Reading;
} // namespace kal::sigrok

namespace kal::sources {

class SigrokMeter : public MeterSource {
    Q_OBJECT
public:
    /// `driver` is libsigrok's name ("voltcraft-vc820-ser", "demo"), `model` what the operator
    /// reads of it ("Voltcraft VC-820"), `serial` whether it connects through a serial port.
    SigrokMeter(const QString &driver, const QString &model, bool serial, QObject *parent = nullptr);
    ~SigrokMeter() override;

    bool open(const QString &port, const QString &lineSettings) override;
    QString openFailureText(const QString &portName) const override;
    void close() override;
    bool isOpen() const override;
    QString connection() const override { return port_; }
    bool isReconnecting() const override;
    void shutdown() override;

    /// The text of a scan that found nothing: "Прибор <модель> не найден на порту <порт>."
    QString notFoundText() const;

private:
    void show(const sigrok::Reading &reading);

    QString driver_;
    QString model_;
    bool serial_;
    bool givesDisplayDecimals_; ///< `digits` count the display's decimals after its prefix
    QString port_;
    QString failure_;
    sigrok::SigrokDevice *device_ = nullptr;
    bool open_ = false;
    bool everOpened_ = false;
};

} // namespace kal::sources
