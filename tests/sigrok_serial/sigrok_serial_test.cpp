// libsigrok's serial multimeter drivers reading the simulated meter through a pseudo-terminal,
// one protocol family at a time. The test runs with the serialport pty shim preloaded, so that
// libserialport takes the pseudo-terminal for a serial port; all libsigrok calls stay on this thread.
#include "display_protocol.h"
#include "support/meter_sim_process.h"

#include <QFileInfo>
#include <QtTest>

#include <libsigrok/libsigrok.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace kal::metersim;
using kal::test::MeterSimProcess;

namespace {

constexpr int WaitMs = 10000;
constexpr std::size_t Readings = 2; // more than one: the meter keeps sending, or keeps answering polls

struct Family {
    const char *protocol; ///< the meter-sim --protocol
    const char *driver;
    const char *serialcomm; ///< 8 data bits: a pseudo-terminal keeps no 7-bit framing or parity
};

const Family Fs9721{"fs9721", "voltcraft-vc820-ser", "2400/8n1"};
const Family Metex14{"metex14", "metex-m3640d", "1200/8n2"};
const Family Es519xx{"es519xx", "uni-t-ut61e-ser", "19200/8n1"};
const Family Families[] = {Fs9721, Metex14, Es519xx};

struct Reading {
    float value;
    int mq;
    quint64 mqflags;
    int unit;
    int digits;
};

bool sameReading(const Reading &a, const Reading &b)
{
    return (a.value == b.value || qFuzzyCompare(a.value, b.value)) && a.mq == b.mq && a.mqflags == b.mqflags
           && a.unit == b.unit && a.digits == b.digits;
}

GSList *scanOptions(const QString &device, const char *serialcomm)
{
    auto option = [](uint32_t key, GVariant *data) {
        auto *config = static_cast<sr_config *>(g_malloc(sizeof(sr_config)));
        *config = {key, g_variant_ref_sink(data)};
        return config;
    };
    GSList *options = g_slist_append(nullptr, option(SR_CONF_CONN, g_variant_new_string(qPrintable(device))));
    return g_slist_append(options, option(SR_CONF_SERIALCOMM, g_variant_new_string(serialcomm)));
}

void freeOption(gpointer data)
{
    auto *config = static_cast<sr_config *>(data);
    g_variant_unref(config->data);
    g_free(config);
}

// Runs the default main context, where the session has its sources, until `done` or the timeout.
template <typename Done>
bool runUntil(Done done, int timeoutMs)
{
    bool expired = false;
    const guint timer = g_timeout_add(
        static_cast<guint>(timeoutMs),
        [](gpointer flag) {
            *static_cast<bool *>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &expired);
    while (!done() && !expired)
        g_main_context_iteration(nullptr, TRUE);
    if (!expired)
        g_source_remove(timer);
    return done();
}

// One device of a libsigrok driver on `device`, acquiring into `readings` from construction on.
class SigrokMeter {
public:
    SigrokMeter(sr_context *context, const Family &family, const QString &device)
    {
        sr_dev_driver *driver = findDriver(context, family.driver);
        GSList *options = scanOptions(device, family.serialcomm);
        GSList *devices = driver ? sr_driver_scan(driver, options) : nullptr;
        g_slist_free_full(options, freeOption);
        if (!devices)
            return;
        device_ = static_cast<sr_dev_inst *>(devices->data);
        g_slist_free(devices);
        if (sr_dev_open(device_) != SR_OK) {
            device_ = nullptr;
            return;
        }
        sr_session_new(context, &session_);
        sr_session_dev_add(session_, device_);
        sr_session_datafeed_callback_add(session_, &SigrokMeter::receive, this);
        // Without sr_session_run() it takes a stopped callback, or it reports a bug on stopping.
        sr_session_stopped_callback_set(
            session_, [](void *stopped) { *static_cast<bool *>(stopped) = true; }, &stopped_);
        started_ = sr_session_start(session_) == SR_OK;
    }
    ~SigrokMeter()
    {
        if (started_) {
            sr_session_stop(session_);
            runUntil([this] { return stopped_; }, WaitMs);
        }
        if (session_)
            sr_session_destroy(session_);
        if (device_)
            sr_dev_close(device_);
    }
    SigrokMeter(const SigrokMeter &) = delete;
    SigrokMeter &operator=(const SigrokMeter &) = delete;

    bool isAcquiring() const { return started_; }
    bool waitForReadings(std::size_t count)
    {
        return runUntil([&] { return readings.size() >= count; }, WaitMs);
    }
    /// Waits until the last `Readings` readings all pass `test`: the meter may have sent its
    /// display as it was before the commands took effect.
    template <typename Test>
    bool waitForSteady(Test test)
    {
        return runUntil(
            [&] { return readings.size() >= Readings && std::all_of(readings.end() - Readings, readings.end(), test); },
            WaitMs);
    }

    std::vector<Reading> readings;

private:
    static sr_dev_driver *findDriver(sr_context *context, const char *name)
    {
        for (sr_dev_driver **driver = sr_driver_list(context); driver && *driver; ++driver) {
            if (qstrcmp((*driver)->name, name) != 0)
                continue;
            // A driver initialised again would lose its first state without freeing it.
            const bool ready = (*driver)->context || sr_driver_init(context, *driver) == SR_OK;
            return ready ? *driver : nullptr;
        }
        return nullptr;
    }

    static void receive(const sr_dev_inst *, const sr_datafeed_packet *packet, void *self)
    {
        if (packet->type != SR_DF_ANALOG)
            return;
        const auto *analog = static_cast<const sr_datafeed_analog *>(packet->payload);
        float value = 0;
        if (analog->num_samples == 1 && sr_analog_to_float(analog, &value) == SR_OK)
            static_cast<SigrokMeter *>(self)->readings.push_back({value, analog->meaning->mq, analog->meaning->mqflags,
                                                                  analog->meaning->unit, analog->encoding->digits});
    }

    sr_dev_inst *device_ = nullptr;
    sr_session *session_ = nullptr;
    bool started_ = false;
    bool stopped_ = false;
};

bool sendAll(MeterSimProcess &sim, const QStringList &commands)
{
    return std::all_of(commands.begin(), commands.end(), [&](const QString &command) { return sim.send(command); });
}

// The simulator speaking `family`, with its display set by `commands`.
bool startShowing(MeterSimProcess &sim, const Family &family, const QStringList &commands)
{
    return sim.start({QStringLiteral("--protocol"), QLatin1String(family.protocol), QStringLiteral("--rate"),
                      QStringLiteral("20")})
           && sendAll(sim, commands);
}

} // namespace

class SigrokSerialTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void decodedReading_data();
    void decodedReading();
    void vanishesAndComesBack_data();
    void vanishesAndComesBack();
    void refusesWhatTheProtocolCannotShow_data();
    void refusesWhatTheProtocolCannotShow();

private:
    sr_context *context_ = nullptr;
};

void SigrokSerialTest::initTestCase()
{
    QVERIFY2(QFileInfo(MeterSimProcess::program()).isExecutable(), "KALINTOR_METER_SIM not set");
    QVERIFY2(qEnvironmentVariable("LD_PRELOAD").contains(QLatin1String("serialport_pty_shim")),
             "the serialport pty shim is not preloaded");
    QCOMPARE(sr_init(&context_), SR_OK);
}

void SigrokSerialTest::cleanupTestCase()
{
    sr_exit(context_);
}

void SigrokSerialTest::decodedReading_data()
{
    QTest::addColumn<int>("family"); // index into Families
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("mq");
    QTest::addColumn<quint64>("mqflags");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("digits");

    const QStringList dcVolts{QStringLiteral("show dcv 1.234")};
    const QStringList acVolts{QStringLiteral("show acv 230.1")};
    const QStringList millivolts{QStringLiteral("show dcv -0.567 m")};
    const QStringList kiloOhms{QStringLiteral("show ohm 12.34 k")};
    const QStringList milliamperes{QStringLiteral("show dca 12.5 m")};
    const QStringList overload{QStringLiteral("show ohm 1.000 M"), QStringLiteral("overload")};
    const QStringList marks{QStringLiteral("show dcv 1.234"), QStringLiteral("flag hold on"),
                            QStringLiteral("flag rel on"), QStringLiteral("flag auto off")};
    const QStringList manualMilliamperes = milliamperes + QStringList{QStringLiteral("flag auto off")};
    const int volt = SR_UNIT_VOLT, ampere = SR_UNIT_AMPERE, ohm = SR_UNIT_OHM;
    const int voltage = SR_MQ_VOLTAGE, current = SR_MQ_CURRENT, resistance = SR_MQ_RESISTANCE;
    const quint64 dc = SR_MQFLAG_DC, ac = SR_MQFLAG_AC, autorange = SR_MQFLAG_AUTORANGE, hold = SR_MQFLAG_HOLD,
                  relative = SR_MQFLAG_RELATIVE;
    const float infinity = INFINITY;

    auto row = [](int family, const char *name) -> QTestData & {
        return QTest::addRow("%s: %s", Families[family].protocol, name) << family;
    };
    // FS9721: four digits; `digits` counts the decimals of the value in the unit without prefix.
    row(0, "DC volts") << dcVolts << 1.234F << voltage << (dc | autorange) << volt << 3;
    row(0, "AC volts") << acVolts << 230.1F << voltage << (ac | autorange) << volt << 1;
    row(0, "negative millivolts") << millivolts << -0.000567F << voltage << (dc | autorange) << volt << 6;
    row(0, "kilo-ohms") << kiloOhms << 12340.0F << resistance << autorange << ohm << -1;
    row(0, "DC milliamperes") << milliamperes << 0.0125F << current << (dc | autorange) << ampere << 4;
    row(0, "overload") << overload << infinity << resistance << autorange << ohm << -6;
    row(0, "hold and relative") << marks << 1.234F << voltage << (dc | hold | relative) << volt << 3;
    row(0, "milliamperes, manual range") << manualMilliamperes << 0.0125F << current << dc << ampere << 4;
    // Metex: the packet has no hold, relative or autorange mark; `digits` counts the decimals
    // as displayed, whatever the prefix.
    row(1, "DC volts") << dcVolts << 1.234F << voltage << dc << volt << 3;
    row(1, "AC volts") << acVolts << 230.1F << voltage << ac << volt << 1;
    row(1, "negative millivolts") << millivolts << -0.000567F << voltage << dc << volt << 3;
    row(1, "kilo-ohms") << kiloOhms << 12340.0F << resistance << quint64(0) << ohm << 2;
    row(1, "DC milliamperes") << milliamperes << 0.0125F << current << dc << ampere << 1;
    row(1, "overload") << overload << infinity << resistance << quint64(0) << ohm << 0;
    row(1, "hold and relative") << marks << 1.234F << voltage << dc << volt << 3;
    row(1, "milliamperes, manual range") << manualMilliamperes << 0.0125F << current << dc << ampere << 1;
    // ES51922: five digits in the finest range that holds the value; `digits` follows the range.
    // libsigrok marks every current reading autoranging, whatever the packet says.
    row(2, "DC volts") << dcVolts << 1.234F << voltage << (dc | autorange) << volt << 4;
    row(2, "AC volts") << acVolts << 230.1F << voltage << (ac | autorange) << volt << 1;
    row(2, "negative millivolts") << millivolts << -0.00057F << voltage << (dc | autorange) << volt << 5;
    row(2, "kilo-ohms") << kiloOhms << 12340.0F << resistance << autorange << ohm << 0;
    row(2, "DC milliamperes") << milliamperes << 0.0125F << current << (dc | autorange) << ampere << 6;
    row(2, "overload") << overload << infinity << resistance << autorange << ohm << -2;
    row(2, "hold and relative") << marks << 1.234F << voltage << (dc | hold | relative) << volt << 4;
    row(2, "milliamperes, manual range") << manualMilliamperes << 0.0125F << current << (dc | autorange) << ampere << 6;
}

void SigrokSerialTest::decodedReading()
{
    QFETCH(int, family);
    QFETCH(QStringList, commands);
    QFETCH(float, value);
    QFETCH(int, mq);
    QFETCH(quint64, mqflags);
    QFETCH(int, unit);
    QFETCH(int, digits);
    MeterSimProcess sim;
    QVERIFY(startShowing(sim, Families[family], commands));
    SigrokMeter meter(context_, Families[family], sim.devicePath());
    QVERIFY(meter.isAcquiring());
    const Reading expected{value, mq, mqflags, unit, digits};
    const bool steady = meter.waitForSteady([&](const Reading &reading) { return sameReading(reading, expected); });

    QVERIFY(!meter.readings.empty());
    const Reading &last = meter.readings.back();
    QCOMPARE(last.value, value);
    QCOMPARE(last.mq, mq);
    QCOMPARE(last.mqflags, mqflags);
    QCOMPARE(last.unit, unit);
    QCOMPARE(last.digits, digits);
    QVERIFY(steady);
}

void SigrokSerialTest::vanishesAndComesBack_data()
{
    QTest::addColumn<int>("family");
    for (int family = 0; family < int(std::size(Families)); ++family)
        QTest::newRow(Families[family].protocol) << family;
}

// The device goes away under the driver: a scan of its path finds nothing then. When it is back
// at a new path, a scan there finds the meter again, showing what it shows now.
void SigrokSerialTest::vanishesAndComesBack()
{
    QFETCH(int, family);
    MeterSimProcess sim;
    QVERIFY(startShowing(sim, Families[family], {QStringLiteral("show dcv 1.234")}));
    const QString vanished = sim.devicePath();
    {
        SigrokMeter meter(context_, Families[family], vanished);
        QVERIFY(meter.waitForReadings(Readings));
        QVERIFY(sendAll(sim, {QStringLiteral("show acv 230.1"), QStringLiteral("close")}));
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(vanished), WaitMs);
    }
    QVERIFY(!SigrokMeter(context_, Families[family], vanished).isAcquiring());

    QVERIFY(sim.send(QStringLiteral("reopen")));
    QVERIFY(sim.waitForNewDevice());
    SigrokMeter meter(context_, Families[family], sim.devicePath());
    QVERIFY(meter.waitForSteady([](const Reading &reading) {
        return qFuzzyCompare(reading.value, 230.1F) && (reading.mqflags & SR_MQFLAG_AC) != 0;
    }));
    QVERIFY(sim.quit());
}

void SigrokSerialTest::refusesWhatTheProtocolCannotShow_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("command");
    QTest::newRow("fs9721: five whole digits") << int(Protocol::Fs9721) << QStringLiteral("show dcv 12345");
    QTest::newRow("metex14: kilovolts") << int(Protocol::Metex14) << QStringLiteral("show dcv 1.2 k");
    QTest::newRow("metex14: milliohms") << int(Protocol::Metex14) << QStringLiteral("show ohm 1.2 m");
    QTest::newRow("es519xx: above 2200.0 V") << int(Protocol::Es519xx) << QStringLiteral("show dcv 2.5 k");
    QTest::newRow("es519xx: above every range") << int(Protocol::Es519xx) << QStringLiteral("show ohm 250 M");
    QTest::newRow("own: no display") << int(Protocol::Own) << QStringLiteral("show dcv 1.234");
}

void SigrokSerialTest::refusesWhatTheProtocolCannotShow()
{
    QFETCH(int, protocol);
    QFETCH(QString, command);
    DisplayState state;
    QVERIFY(applyDisplayCommand(state, command.split(QLatin1Char(' '))));
    QVERIFY(displayPacket(static_cast<Protocol>(protocol), state).isEmpty());
}

QTEST_GUILESS_MAIN(SigrokSerialTest)
#include "sigrok_serial_test.moc"
