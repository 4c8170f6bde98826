#pragma once
// The live reading: received bytes kept in the receive window, the reader thread that asks for
// parse steps, and each step's outcome (overload, heading, reading) announced to the window.
#include "measure/reading.h"

#include <QByteArray>
#include <QObject>

namespace kal::meter {

class ReaderThread;

class LiveReading : public QObject {
    Q_OBJECT
public:
    explicit LiveReading(QObject *parent = nullptr);
    ~LiveReading() override;

    /// Starts the reader thread one step below normal priority.
    void start();
    /// Suspends and joins the reader; no step runs afterwards.
    void shutdown();
    /// Holds parse steps back (while the meter is restarted) and lets them go again.
    void suspend();
    void resume();

    /// The last reading parsed without error, unscaled; 0 before the first.
    double currentValue() const { return currentValue_; }
    /// What the recording samples next; parse steps set it, and so may a test of the recording.
    void setCurrentValue(double value) { currentValue_ = value; }
    /// The newest received characters the parser works on.
    const QByteArray &receiveWindow() const { return receiveWindow_; }
    meter::ReaderThread *readerThread() const { return reader_; }

public slots:
    void receive(const QByteArray &chunk);
    /// Something a parse step reads has changed (a range or the automatic-range box).
    void requestStep();
    /// One parse step over the receive window; runs on the UI thread, handed over by the reader.
    void parseStep();

signals:
    /// The meter measures something else now (a line's unit letter or AC mark changed). A line
    /// whose field does not convert changes only this.
    void quantityChanged(const kal::measure::Reading &reading);
    /// A reading: its value and the field as the meter wrote it; or, with `overload` set, the
    /// overload mark under the quantity and value of the reading before it.
    void readingArrived(const kal::measure::Reading &reading);

private:
    QByteArray receiveWindow_;
    double currentValue_ = 0;
    measure::Reading last_;
    meter::ReaderThread *reader_ = nullptr;
};

} // namespace kal::meter
