#pragma once
// One recording as both faces run it: the meters it reads, the session that starts, samples and
// stops it, the sinks each sample goes to and the outlets that publish it. The window adds its store,
// journal and views as sinks; the recording without a window its file and progress line.
#include "measure/reading.h"
#include "recorder/outlet.h"
#include "recorder/recording_setup.h"
#include "session/recording_session.h"
#include "store/clock.h"
#include "web/web_address.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kal::sources {
class MeterSource;
}

namespace kal::recorder {

/// A meter as the recorder reads it: its source (kept by whoever made it) and the name lab tools
/// and the broker know it by (sources::meterName: "demo", "kalintor-meter").
struct RecordedMeter {
    sources::MeterSource *source = nullptr;
    QString model;
    QString title; ///< as the meter box names it ("Демонстрационный прибор"); may be empty
};

/// The samples kept of one meter's recording, for those who show the whole of it.
struct KeptSamples {
    const store::SampleStore *samples = nullptr;
    const store::SampleMarks *marks = nullptr; ///< none for a loaded file
};

class BrokerOutlet;
class ScpiOutlet;
class WebOutlet;

class Recorder : public QObject {
    Q_OBJECT
public:
    explicit Recorder(store::Clock &clock, QObject *parent = nullptr);
    ~Recorder() override;

    store::Clock &clock() const { return clock_; }
    session::RecordingSession &session() { return session_; }
    const session::RecordingSession &session() const { return session_; }

    /// Reads `meters` from now on, the first being the one the alarms judge; only while idle.
    void setMeters(std::vector<RecordedMeter> meters);
    /// Makes a source for each of `meters` and reads them; the recorder keeps the sources.
    void readMeters(const QList<MeterSetup> &meters);
    /// The source of meter `k`, to open, close and ask.
    sources::MeterSource &source(std::size_t k) const { return *meters_.at(k).source; }
    std::size_t meterCount() const { return meters_.size(); }
    const QString &model(std::size_t k) const { return meters_.at(k).model; }
    const QString &title(std::size_t k) const { return meters_.at(k).title; }

    /// Each sample goes to `sink` from now on, after the sinks added before it; not owned.
    void addSink(SampleSink *sink);
    /// The outlet follows the meters and takes each sample after the sinks; owned.
    void addOutlet(std::unique_ptr<Outlet> outlet);
    /// Removes an outlet added before (a setting turned off); nothing when it is not there.
    void removeOutlet(const Outlet *outlet);

    /// The SCPI feed answers for the first meter on `port` of `address` (127.0.0.1 when empty) from
    /// now on; 0 for not at all. Empty when it listens (or was told to stop), else the operator's text.
    QString listenScpi(const QString &address, quint16 port);
    /// Readings and samples go to the broker at `address` from now on, none when empty, meter `k`
    /// named `names(k)`. Throws kal::UserError for an address that is no HOST[:PORT].
    void useBroker(const QString &address, std::function<QString(std::size_t k)> names);

    /// The recording's page is served at `address`, "[ADDR:]PORT" (127.0.0.1 without ADDR), from now on;
    /// none when empty. Beyond this computer requests need `key` (made at random when empty). Empty
    /// when it listens (or was told to stop), else the operator's text of why not.
    QString listenWeb(const QString &address, const QString &key = {});
    QString listenWebAt(const web::WebAddress &address, const QString &key = {});
    /// The page is no longer served.
    void closeWeb();
    /// The page's address to open, with its key where one is needed; empty when it is not served.
    QString webPageAddress() const;

    /// Meter `k`'s samples as they are kept, for outlets that show the whole recording; none when
    /// nobody keeps them. What is kept stays kept when the meters change.
    void keepSamples(std::size_t k, KeptSamples kept);
    KeptSamples keptSamples(std::size_t k) const;

signals:
    /// Meter `k` gave `reading`, dated `ns` on the recorder's clock.
    void readingArrived(std::size_t k, const kal::measure::Reading &reading, qint64 ns);
    /// Meter `k`'s samples are kept elsewhere from now on (keepSamples).
    void samplesKept(std::size_t k);
    /// An outlet cannot reach its peer (the broker), with the operator's text.
    void outletFailed(const QString &text);

private:
    /// Tells every sink, then every outlet.
    void toEachSink(const std::function<void(SampleSink &)> &tell);

    store::Clock &clock_;
    session::RecordingSession session_;
    std::vector<RecordedMeter> meters_;
    std::vector<std::unique_ptr<sources::MeterSource>> ownSources_;
    ScpiOutlet *scpi_ = nullptr;
    BrokerOutlet *broker_ = nullptr;
    WebOutlet *web_ = nullptr;
    std::vector<QMetaObject::Connection> readingLinks_;
    std::vector<SampleSink *> sinks_;
    std::vector<std::unique_ptr<Outlet>> outlets_;
    std::vector<KeptSamples> kept_;
};

} // namespace kal::recorder
