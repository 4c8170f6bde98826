#pragma once
// OwnMeter: our own meter, on the serial link with its reply lines parsed by the live reading.
// It alone takes the function commands and the restart.
#include "sources/meter_source.h"

namespace kal::ports {
class SerialLink;
}
namespace kal::meter {
class LiveReading;
}

namespace kal::sources {

class OwnMeter : public MeterSource {
    Q_OBJECT
public:
    explicit OwnMeter(QObject *parent = nullptr);
    ~OwnMeter() override;

    /// Starts the reader thread; readings are parsed from then on.
    void start();

    bool open(const QString &port, const QString &lineSettings) override;
    QString openFailureText(const QString &portName) const override;
    void close() override;
    bool isOpen() const override;
    QString connection() const override;
    bool isReconnecting() const override;
    void shutdown() override;
    double currentValue() const override;
    bool takesCommands() const override { return true; }
    void sendMode(quint8 command) override;
    void restartMeter() override;

    ports::SerialLink &link() { return *link_; }
    meter::LiveReading &liveReading() { return *reading_; }

public slots:
    /// Something a parse step reads has changed (a range or the automatic-range box).
    void requestStep();

private:
    ports::SerialLink *link_;
    meter::LiveReading *reading_;
};

} // namespace kal::sources
