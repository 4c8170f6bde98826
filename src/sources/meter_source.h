#pragma once
// MeterSource: the meter a window or a recording without a window reads, whichever it is. It
// opens and closes its connection, keeps the last reading in the heading's unit, and announces
// what the header band and the instruments show. Each source is a QObject of its own, so several
// may run side by side.
#include "measure/reading.h"

#include <QObject>
#include <QString>
#include <QVector>

namespace kal::sources {

/// A command a meter takes from the window: its button's objectName and caption.
struct MeterCommand {
    QString objectName;
    QString caption;
    QString notice; ///< what the operator is told once it is sent; empty for nothing
};

class MeterSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// Starts reading through `port` (the port box's text: "COM1" … "COM4", a device path, or
    /// what the driver takes as it stands; empty where the meter finds its own device), with
    /// `lineSettings` ("19200/7o1"; empty for the meter's own). False when it failed at once;
    /// openFailureText() then says why. A failure found later comes as failed().
    virtual bool open(const QString &port, const QString &lineSettings) = 0;
    /// The operator's text of the last open() that failed at once, naming the port as `portName`.
    virtual QString openFailureText(const QString &portName) const = 0;
    /// Ends reading and any retrying.
    virtual void close() = 0;
    /// True while the connection is open.
    virtual bool isOpen() const = 0;
    /// The device or connection the meter is read through ("/dev/ttyUSB0"); empty before open().
    virtual QString connection() const = 0;
    /// True while a vanished meter is being retried.
    virtual bool isReconnecting() const = 0;
    /// Stops every thread of the source; nothing is announced afterwards.
    virtual void shutdown() = 0;

    /// The last reading; Quantity::Unknown before the first. An overload keeps the quantity, unit
    /// and value of the reading before it.
    const measure::Reading &currentReading() const { return reading_; }
    /// The last value, under the prefix it was shown with; 0 before the first. What a recording samples.
    virtual double currentValue() const { return reading_.value; }
    /// The last value under `unit`'s prefix, a recording's unit, where the meter now shows the same
    /// unit under another prefix (an autoranging meter went from 999 mV to 1.000 V); otherwise as
    /// currentValue(). What a recording samples, so that its values keep their unit.
    double currentValueIn(measure::ScaledUnit unit) const;

    /// The commands this meter takes from the window, in the order its buttons show them.
    virtual QVector<MeterCommand> commands() const { return {}; }
    /// The model's name as the meter itself gives it ("UT61E+"); empty for a meter that gives none.
    virtual QString modelName() const { return {}; }

    /// Whether the meter takes any command from the window.
    bool takesCommands() const { return !commands().isEmpty(); }
    /// Sends command `index` of commands().
    virtual void sendCommand(int index) { Q_UNUSED(index) }

signals:
    /// Bytes or values came from the meter: it is alive.
    void dataArrived();
    /// What is measured changed: the quantity, its flags, unit or prefix. Comes before the reading.
    void quantityChanged(const kal::measure::Reading &reading);
    /// A reading, or an overload (`overload` set).
    void readingArrived(const kal::measure::Reading &reading);
    /// The meter was not found where open() looked, with the operator's text; it is looked for
    /// again. Not repeated until it has been found.
    void notFound(const QString &message);
    /// The meter's driver failed, with its own message; the source goes on retrying.
    void failed(const QString &message);
    /// The vanished meter is back; readings resume by themselves.
    void reconnected();
    /// The meter told its model's name.
    void modelNameChanged(const QString &name);

protected:
    /// Takes `reading` as the last one and tells it; a change of what is measured is told first.
    /// An overload of the same quantity keeps the unit, prefix and value of the reading before it.
    void announce(const measure::Reading &reading);
    /// Tells a change of what is measured that came without a value.
    void announceQuantity(const measure::Reading &reading);

private:
    measure::Reading reading_;
};

} // namespace kal::sources
