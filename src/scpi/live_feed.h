#pragma once
// LiveFeed: the SCPI server as the window and the recording without a window run it: it answers
// for whichever meter is read now, on the port and address the operator chose.
#include <QObject>
#include <QString>
#include <memory>

namespace kal::sources {
class MeterSource;
}

namespace kal::scpi {

class MeterFeed;
class ScpiServer;

class LiveFeed : public QObject {
    Q_OBJECT
public:
    explicit LiveFeed(QObject *parent = nullptr);
    ~LiveFeed() override;

    /// Answers for `meter`, called `model` in *IDN? (its sources::meterName: "demo",
    /// "kalintor-meter"), from now on; again whenever the meter changes.
    void follow(const sources::MeterSource *meter, const QString &model);
    /// Listens on `port` of `address` (127.0.0.1 when empty); port 0 stops listening. Empty when it
    /// listens (or was told to stop), else the operator's text of why not.
    QString listen(const QString &address, quint16 port);
    bool isListening() const;

private:
    std::unique_ptr<MeterFeed> feed_;
    std::unique_ptr<ScpiServer> server_;
};

} // namespace kal::scpi
