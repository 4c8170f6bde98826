#pragma once
// HidMeter: a meter of the UT61E+ family behind one of its USB cables, read on a thread of its own
// through hidapi. It finds a cable, sets it up, asks for the model's name, then asks for the
// display about two and a half times a second and sends the button commands it is given between
// requests. A cable that vanishes, or a meter that falls silent, is looked for again every second.
// Everything it announces crosses to the owner's thread by queued signals.
#include "measure/reading.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace kal::unit {

class HidMeter : public QObject {
    Q_OBJECT
public:
    explicit HidMeter(QObject *parent = nullptr);
    /// Stops the thread and waits for it.
    ~HidMeter() override;

    /// Starts looking for the meter: behind `port` (a device path or a cable's serial number), or,
    /// when empty, behind the first cable of either kind that answers.
    void start(const QString &port);
    /// Ends reading; returns once the thread has closed the cable and ended.
    void stop();
    bool isRunning() const { return thread_ != nullptr; }
    /// Queues one command byte for the meter; sent before the next display request.
    void send(quint8 command);
    /// Frames dropped for a wrong sum so far.
    int droppedFrames() const { return dropped_.load(); }

    /// «Прибор UNI-T UT61E+ не отвечает: включите прибор и его режим передачи.»
    static QString noAnswerText();

signals:
    /// A cable answered: its device path.
    void connected(const QString &path);
    /// The model's name as the meter gives it ("UT61E+").
    void modelNamed(const QString &name);
    void reading(const kal::measure::Reading &reading);
    /// The cable vanished or the meter fell silent; it is looked for again.
    void lost();
    /// Why the meter is not read, with the operator's text: no cable, no answer, or no access.
    /// Said once a cause, and only until the meter has first answered; a meter lost afterwards is
    /// told by lost() alone.
    void notFound(const QString &message);

private:
    struct Link;
    void run(QString port);
    bool connectCable(const QString &port, Link &link);
    void poll(Link &link);
    int readAnswers(Link &link);
    /// Waits up to `ms` or until stopped; false once stopped.
    bool pause(int ms);
    void announceProblem(const QString &message);

    std::unique_ptr<QThread> thread_; ///< "kal-meter", as every meter's reading thread
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::deque<quint8> commands_;
    std::atomic<int> dropped_{0};
    // Touched by the thread only:
    QString lastProblem_;
    bool answered_ = false; ///< the meter has answered since start(): a loss is then looked into quietly
};

} // namespace kal::unit
