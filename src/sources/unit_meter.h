#pragma once
// UnitMeter: a meter of the UNI-T UT61E+ family over its USB cable, read by its own thread. It
// offers the meter's front-panel buttons as commands.
#include "sources/meter_source.h"

namespace kal::unit {
class HidMeter;
}

namespace kal::sources {

/// The --meter name of the family.
inline const QString UnitMeterDriver = QStringLiteral("uni-t-ut61eplus");
/// What «Прибор» shows for it.
inline const QString UnitMeterTitle = QStringLiteral("UNI-T UT61E+ (USB)");

class UnitMeter : public MeterSource {
    Q_OBJECT
public:
    explicit UnitMeter(QObject *parent = nullptr);
    ~UnitMeter() override;

    /// `port` is a hidraw device path or a cable's serial number; empty, a COM name or a serial
    /// device for the first cable that answers. Line settings do not apply: the source sets up
    /// the cable's UART itself.
    bool open(const QString &port, const QString &lineSettings) override;
    QString openFailureText(const QString &portName) const override;
    void close() override;
    bool isOpen() const override { return open_; }
    QString connection() const override { return path_; }
    bool isReconnecting() const override;
    void shutdown() override;
    QVector<MeterCommand> commands() const override;
    void sendCommand(int index) override;

    /// The model's name as the meter gave it ("UT61E+"); empty until it has.
    QString modelName() const override { return modelName_; }
    /// Frames dropped for a wrong sum since open().
    int droppedFrames() const;

private:
    void take(const measure::Reading &reading);

    unit::HidMeter *hid_ = nullptr;
    int opening_ = 0; ///< counts open() and close(): announcements of an earlier opening are dropped
    bool open_ = false;
    bool everOpened_ = false;
    QString path_;
    QString modelName_;
};

} // namespace kal::sources
