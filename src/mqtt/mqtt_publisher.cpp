#include "mqtt/mqtt_publisher.h"
#include "mqtt/texts_context.h"

#include "text/reading_texts.h"

#include "platform/system_calls.h"
#include "platform/tcp_port.h"
#include "text/user_error.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QPointer>

#include <mosquitto.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace kal::mqtt {
namespace {

constexpr int KeepAliveSeconds = 30;
constexpr int RetryDelayMs = 2000;
constexpr int ShutdownWaitMs = 2000;
constexpr std::int64_t ReadingSpacingNs = 100'000'000; // ten a second

QByteArray topic(const QString &name, const char *kind)
{
    return "kalintor/" + topicLevel(name).toUtf8() + '/' + kind;
}

} // namespace

BrokerAddress parseBrokerAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    BrokerAddress broker;
    const qsizetype colon = trimmed.lastIndexOf(QLatin1Char(':'));
    broker.host = colon < 0 ? trimmed : trimmed.left(colon);
    bool number = colon < 0;
    if (colon >= 0) {
        const uint port = trimmed.mid(colon + 1).toUInt(&number);
        number = number && platform::isTcpPort(port);
        broker.port = static_cast<quint16>(port);
    }
    if (!number || broker.host.isEmpty() || broker.host.contains(QLatin1Char(' ')))
        throw UserError(Texts::tr("Брокер MQTT «%1» — не ХОСТ или ХОСТ:ПОРТ.").arg(trimmed));
    return broker;
}

QString brokerAddressError(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    try {
        parseBrokerAddress(text);
    } catch (const UserError &e) {
        return e.text();
    }
    return {};
}

Value valueOf(double value, const measure::Reading &quantity)
{
    return {value, text::siUnitText(quantity.unit, quantity.exponent),
            text::quantityId(quantity.quantity, quantity.flags), text::headingText(quantity)};
}

QByteArray payload(const Value &value, const QDateTime &time, const double *elapsedSeconds)
{
    QJsonObject json{{QStringLiteral("value"), std::isfinite(value.value) ? QJsonValue(value.value) : QJsonValue()},
                     {QStringLiteral("unit"), value.unit},
                     {QStringLiteral("quantity"), value.quantity},
                     {QStringLiteral("heading"), value.heading},
                     {QStringLiteral("time"), time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs)}};
    if (elapsedSeconds)
        json.insert(QStringLiteral("elapsed_s"), *elapsedSeconds);
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

QString topicLevel(const QString &name)
{
    QString level = name;
    for (QChar &c : level)
        if (c == QLatin1Char('/') || c == QLatin1Char('+') || c == QLatin1Char('#')
            || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return level.isEmpty() ? QStringLiteral("_") : level;
}

// Shared by the publisher and its thread, which may outlive it by a connect that hangs.
struct Publisher::Connection {
    BrokerAddress broker;
    mosquitto *client = nullptr;
    std::atomic<bool> connected{false};
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    bool ended = false;
    /// Whether the loss in progress has been told already.
    bool told = false;
    Publisher *owner = nullptr; // under `mutex`

    void tell(const QString &text)
    {
        std::lock_guard lock(mutex);
        if (told || !owner)
            return;
        told = true;
        QMetaObject::invokeMethod(owner, [publisher = QPointer<Publisher>(owner), text] {
            if (publisher)
                emit publisher->unreachable(text);
        });
    }

    QString lossText(const char *why) const
    {
        return Texts::tr("Брокер MQTT %1:%2 недоступен (%3): запись идёт, отправка возобновится сама.")
            .arg(broker.host)
            .arg(broker.port)
            .arg(QString::fromUtf8(why));
    }

    bool stopRequested()
    {
        std::lock_guard lock(mutex);
        return stopping;
    }

    void run()
    {
        // A broker that hangs up raises SIGPIPE on the thread that writes, which is this one.
        platform::blockBrokenPipeOnThisThread();
        const QByteArray host = broker.host.toUtf8();
        while (!stopRequested()) {
            const int rc = mosquitto_connect(client, host.constData(), broker.port, KeepAliveSeconds);
            if (rc == MOSQ_ERR_SUCCESS) {
                if (stopRequested())
                    mosquitto_disconnect(client);
                mosquitto_loop_forever(client, 1000, 1);
            } else {
                tell(lossText(rc == MOSQ_ERR_ERRNO ? std::strerror(errno) : mosquitto_strerror(rc)));
            }
            connected = false;
            std::unique_lock lock(mutex);
            wake.wait_for(lock, std::chrono::milliseconds(RetryDelayMs), [this] { return stopping; });
        }
        mosquitto_destroy(client);
        std::lock_guard lock(mutex);
        ended = true;
        wake.notify_all();
    }
};

Publisher::Publisher(const BrokerAddress &broker, QObject *parent)
    : QObject(parent), connection_(std::make_shared<Connection>())
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { mosquitto_lib_init(); });
    Connection &c = *connection_;
    c.broker = broker;
    c.owner = this;
    c.client = mosquitto_new(nullptr, true, &c);
    if (!c.client)
        throw UserError(Texts::tr("Клиент MQTT не создан."));
    // Published from the window's thread while our own thread runs the loop: the loop sends, woken
    // at once. A sample goes out when it is taken, not behind the last one's acknowledgement.
    mosquitto_threaded_set(c.client, true);
    mosquitto_int_option(c.client, MOSQ_OPT_TCP_NODELAY, 1);
    const QByteArray user = qgetenv("KALINTOR_MQTT_USER");
    const QByteArray password = qgetenv("KALINTOR_MQTT_PASSWORD");
    if (!user.isEmpty())
        mosquitto_username_pw_set(c.client, user.constData(), password.isEmpty() ? nullptr : password.constData());
    mosquitto_connect_callback_set(c.client, [](mosquitto *, void *data, int rc) {
        auto *connection = static_cast<Connection *>(data);
        if (rc != 0) {
            connection->tell(connection->lossText(mosquitto_connack_string(rc)));
            return;
        }
        connection->connected = true;
        std::lock_guard lock(connection->mutex);
        connection->told = false;
    });
    mosquitto_disconnect_callback_set(c.client, [](mosquitto *, void *data, int rc) {
        auto *connection = static_cast<Connection *>(data);
        connection->connected = false;
        if (rc != 0)
            connection->tell(connection->lossText(mosquitto_strerror(rc)));
    });
    std::thread([connection = connection_] { connection->run(); }).detach();
}

Publisher::~Publisher()
{
    Connection &c = *connection_;
    std::unique_lock lock(c.mutex);
    c.owner = nullptr;
    c.stopping = true;
    // Under the lock: the thread destroys the client only after it has seen `stopping`.
    mosquitto_disconnect(c.client);
    c.wake.notify_all();
    // A connect that hangs on an unreachable host is left to end by itself: it holds its own share.
    c.wake.wait_for(lock, std::chrono::milliseconds(ShutdownWaitMs), [&c] { return c.ended; });
}

void Publisher::publishSample(const QString &name, const Value &value, const QDateTime &start, double elapsedSeconds)
{
    if (!connection_->connected)
        return;
    const QDateTime time = start.addMSecs(std::llround(elapsedSeconds * 1000));
    send(topic(name, "sample"), payload(value, time, &elapsedSeconds), false);
}

void Publisher::publishReading(const QString &name, const Value &value, std::int64_t nowNs)
{
    std::int64_t &last = lastReadings_[name];
    if (!connection_->connected || (last != 0 && nowNs - last < ReadingSpacingNs))
        return;
    last = nowNs;
    send(topic(name, "reading"), payload(value, QDateTime::currentDateTime()), true);
}

void Publisher::send(const QByteArray &where, const QByteArray &json, bool retain)
{
    mosquitto_publish(connection_->client, nullptr, where.constData(), int(json.size()), json.constData(), 0, retain);
}

} // namespace kal::mqtt
