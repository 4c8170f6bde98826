#pragma once
// Samples and live readings for an MQTT broker: topic kalintor/<name>/sample gets each sample,
// kalintor/<name>/reading the live reading (retained, at most ten a second), as JSON. A broker that
// is down or slow never holds up the caller: a thread of its own connects and reconnects, and
// what cannot go out meanwhile is dropped.
#include "measure/reading.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

namespace kal::mqtt {

/// "HOST" or "HOST:PORT" (1883 when left out).
struct BrokerAddress {
    QString host;
    quint16 port = 1883;
};
/// Throws kal::UserError naming the text when it is no HOST[:PORT].
BrokerAddress parseBrokerAddress(const QString &text);
/// Why `text` is no HOST[:PORT], as parseBrokerAddress() says it; empty when it is one, or empty.
QString brokerAddressError(const QString &text);

/// One value as the broker is told it.
struct Value {
    double value;
    QString unit;     ///< SI symbols in Latin letters: "mV", "kΩ"; the same in every language
    QString quantity; ///< a stable English identifier: "dc_voltage", "resistance"
    QString heading;  ///< the heading in the program's language
};

/// `value` of a meter that measures `quantity`'s quantity in `quantity`'s unit and prefix.
Value valueOf(double value, const measure::Reading &quantity);

/// One value as JSON: value (null when not a number), unit, quantity, heading, time (ISO 8601 with
/// offset) and, for a sample, elapsed_s.
QByteArray payload(const Value &value, const QDateTime &time, const double *elapsedSeconds = nullptr);
/// A topic level from a name: '/', '+', '#' and control characters become '_'.
QString topicLevel(const QString &name);

class Publisher : public QObject {
    Q_OBJECT
public:
    /// Starts connecting at once; the user name and password come from KALINTOR_MQTT_USER and
    /// KALINTOR_MQTT_PASSWORD and go nowhere else.
    explicit Publisher(const BrokerAddress &broker, QObject *parent = nullptr);
    ~Publisher() override;

    /// A recorded sample of `name`, taken `elapsedSeconds` after `start` (best fixed to its UTC offset:
    /// a local time looks the offset up for every message).
    void publishSample(const QString &name, const Value &value, const QDateTime &start, double elapsedSeconds);
    /// The live reading of `name`, now: retained, and at most ten a second (the rest are skipped).
    /// Nothing is made of a value that does not go out.
    void publishReading(const QString &name, const Value &value, std::int64_t nowNs);

signals:
    /// The broker could not be reached or was lost: once, until it is reached again.
    void unreachable(const QString &text);

private:
    struct Connection;
    void send(const QByteArray &where, const QByteArray &json, bool retain);
    std::shared_ptr<Connection> connection_;
    /// When each name's reading last went out.
    QHash<QString, std::int64_t> lastReadings_;
};

} // namespace kal::mqtt
