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
    /// The function commands (= U, = I, ~U, ~I, R, L, C, F) and, last, the restart.
    static QVector<MeterCommand> functionCommands();
    QVector<MeterCommand> commands() const override { return functionCommands(); }
    void sendCommand(int index) override;

    ports::SerialLink &link() { return *link_; }
    meter::LiveReading &liveReading() { return *reading_; }

private:
    /// One function command byte (the meter's mode).
    void sendMode(quint8 command);
    /// Restarts the meter.
    void restartMeter();

public slots:
    /// Something a parse step reads has changed (a range or the automatic-range box).
    void requestStep();

private:
    ports::SerialLink *link_;
    meter::LiveReading *reading_;
};

} // namespace kal::sources
