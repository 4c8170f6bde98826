#pragma once
// The meter the window reads: which of the meters it can read is chosen, its source, the port it
// is opened on, and the ports there are to choose from.
#include "sources/meter_choice.h"

#include <QList>
#include <QVector>

#include <memory>

namespace kal::ports {
class PortDiscovery;
struct PortEntry;
} // namespace kal::ports
namespace kal::sources {
class MeterSource;
}

namespace kal::window {

class ChosenMeter {
public:
    /// Ports are found by `discovery`, the system's own when none; `openedPort` is the one opened last time.
    ChosenMeter(const ports::PortDiscovery *discovery, const QString &openedPort);
    ~ChosenMeter();

    const QVector<sources::MeterChoice> &choices() const { return choices_; }
    int index() const { return index_; }
    const sources::MeterChoice &choice() const { return choices_[index_]; }
    /// The meter read now; valid from the first choose().
    sources::MeterSource &source() const { return *source_; }

    /// Reads the meter of entry `index` from now on; the source before it is closed. Not yet open.
    sources::MeterSource &choose(int index);
    /// Opens the meter on `port` (the last port when empty) with `lineSettings`; on success `remembered`
    /// is the port the settings keep. The operator's text when it fails, naming the port as `name`.
    QString open(const QString &port, const QString &name, const QString &remembered, const QString &lineSettings);
    /// Opens the meter again on its last port, as it was opened.
    QString reopen(const QString &lineSettings) { return open(port_, port_, openedPort_, lineSettings); }
    /// The port last opened successfully, as the settings keep it.
    const QString &openedPort() const { return openedPort_; }
    /// The ports there are now, as the port box lists them.
    QList<ports::PortEntry> portEntries() const;

private:
    std::unique_ptr<ports::PortDiscovery> ownDiscovery_;
    const ports::PortDiscovery *discovery_;
    QVector<sources::MeterChoice> choices_ = sources::meterChoices();
    int index_ = -1;
    std::unique_ptr<sources::MeterSource> source_;
    /// The port the meter was last opened on, as the port box gives it.
    QString port_;
    QString openedPort_;
};

} // namespace kal::window
