#pragma once
// Where the window's readings and samples go besides the screen: the SCPI live feed for lab tools, and
// the broker for dashboards.
#include "measure/reading.h"

#include <QObject>

#include <memory>

namespace kal::mqtt {
class Publisher;
}
namespace kal::scpi {
class LiveFeed;
}
namespace kal::session {
class RecordingSession;
}
namespace kal::sources {
class MeterSource;
}
namespace kal::store {
class Clock;
struct Sample;
}

namespace kal::window {

class LiveOutlets : public QObject {
    Q_OBJECT
public:
    /// The feed listens on `scpiAddress` (127.0.0.1 when empty); the broker knows this window as
    /// `brokerName`. Readings are dated on `clock`.
    LiveOutlets(const store::Clock &clock, const QString &scpiAddress, const QString &brokerName, QObject *parent);
    ~LiveOutlets() override;

    /// The feed answers for `meter`, named `model`, and its readings go to the broker.
    void follow(const sources::MeterSource *meter, const QString &model);
    /// The feed listens on `port` from now on, 0 for not at all; the operator's text when it cannot.
    QString listen(int port);
    /// Samples and readings go to the broker at HOST[:PORT] from now on; none when empty.
    /// Throws kal::UserError for an address that does not read.
    void useBroker(const QString &address);
    /// A sample of `session`'s recording, in the recording's quantity and unit.
    void publishSample(const store::Sample &sample, const session::RecordingSession &session);

signals:
    /// The broker cannot be reached, with the operator's text.
    void unreachable(const QString &text);

private:
    void publishReading(const measure::Reading &reading);

    const store::Clock &clock_;
    scpi::LiveFeed *feed_;
    std::unique_ptr<mqtt::Publisher> publisher_;
    QString scpiAddress_;
    QString brokerName_;
};

} // namespace kal::window
