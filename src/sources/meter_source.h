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

/// One command a meter takes from the window, shown as a button of its own.
struct MeterCommand {
    QString objectName;  ///< the button's objectName
    const char *caption; ///< its caption, a Russian source text for translation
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

    /// The last reading, in the unit of the heading; 0 before the first. What a recording samples.
    virtual double currentValue() const = 0;
    /// The last reading in `unit`, a recording's unit such as "мВ", where the meter now shows the
    /// same unit under another prefix (an autoranging meter went from 999 мВ to 1,000 В); otherwise
    /// as currentValue(). What a recording samples, so that its values keep their unit.
    virtual double currentValueIn(const QString &unit) const
    {
        Q_UNUSED(unit)
        return currentValue();
    }

    /// Whether the function buttons and the restart command reach this meter.
    virtual bool takesCommands() const { return false; }
    /// One function command byte (the meter's mode).
    virtual void sendMode(quint8 command) { Q_UNUSED(command) }
    /// Restarts the meter.
    virtual void restartMeter() {}

    /// The last reading as data; a default reading before the first.
    virtual measure::Reading currentReading() const { return {}; }
    /// The commands this meter takes as buttons of its own, in the order they are shown.
    virtual QVector<MeterCommand> commands() const { return {}; }
    /// Sends the command at `index` of commands().
    virtual void sendCommand(int index) { Q_UNUSED(index) }

signals:
    /// A reading as data, as it came.
    void readingArrived(const kal::measure::Reading &reading);
    /// Bytes or values came from the meter: it is alive.
    void dataArrived();
    /// What is measured: the header's heading ("Постоянное напряжение, В:") and the dial's caption.
    void headingChanged(const QString &heading, const QString &dialCaption);
    /// A reading: its value in the heading's unit and its text as the meter shows it.
    void readingChanged(double value, const QString &text);
    void overloaded();
    /// The meter's mode indicators as one text ("АВТО УДЕРЖ"); empty when none is set.
    void modeChanged(const QString &modes);
    /// The meter was not found where open() looked, with the operator's text; it is looked for
    /// again. Not repeated until it has been found.
    void notFound(const QString &message);
    /// The meter's driver failed, with its own message; the source goes on retrying.
    void failed(const QString &message);
    /// The vanished meter is back; readings resume by themselves.
    void reconnected();
};

/// The unit a heading names: "мВ" of "Постоянное напряжение, мВ:"; empty when it names none.
QString unitOfHeading(const QString &heading);
/// The needle dial's caption of a heading: "|Постоянное напряжение|мВ".
QString dialCaptionOfHeading(const QString &heading);

} // namespace kal::sources
