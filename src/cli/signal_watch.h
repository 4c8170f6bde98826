#pragma once
// SignalWatch: SIGINT and SIGTERM as a Qt signal, so a run ends through its own event loop
// and writes its file (the handler only writes a byte into a pipe).
#include <QObject>

#include <memory>

class QSocketNotifier;

namespace kal::cli {

class SignalWatch : public QObject {
    Q_OBJECT
public:
    /// Installs the handlers; the previous ones come back when the watch is destroyed.
    /// One watch at a time.
    explicit SignalWatch(QObject *parent = nullptr);
    ~SignalWatch() override;

signals:
    /// SIGINT or SIGTERM arrived (once per arrival).
    void received(int signalNumber);

private:
    void drain();

    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace kal::cli
