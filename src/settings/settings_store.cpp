#include "settings/settings_store.h"

#include "ports/port_names.h"
#include "platform/tcp_port.h"

#include <QSettings>
#include <QStandardPaths>

namespace kal::settings {

namespace {

const QString PortKey = QStringLiteral("port");
const QString IntervalKey = QStringLiteral("interval_ms");
const QString ScaleKey = QStringLiteral("scale_milli");
const QString AutoYKey = QStringLiteral("auto_y_axis");
const QString DivisionsKey = QStringLiteral("divisions");
const QString MeterKey = QStringLiteral("meter");
const QString LineSettingsKey = QStringLiteral("line_settings");
const QString ScpiPortKey = QStringLiteral("scpi_port");
const QString WebPortKey = QStringLiteral("web_port");
const QString StartTogetherKey = QStringLiteral("start_together");
const QString MqttKey = QStringLiteral("mqtt");
const QString LanguageKey = QStringLiteral("language");
const QString LimitsGroup = QStringLiteral("limits");
// Our own meter has no driver name; its limits go under this key.
const QString OwnMeterKey = QStringLiteral("own");

int readInt(const QSettings &settings, const QString &key, int fallback)
{
    bool ok = false;
    const int value = settings.value(key).toString().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool readBool(const QSettings &settings, const QString &key, bool fallback)
{
    const QString text = settings.value(key).toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}

// A port the box can take: a COM name, or a device path by the box's typed-path rule.
bool isPortName(const QString &text)
{
    return ports::comPortNumber(text) != 0 || (!text.isEmpty() && ports::typedDevicePath(text) == text);
}

QMap<QString, LimitFields> readLimits(QSettings &file)
{
    QMap<QString, LimitFields> limits;
    file.beginGroup(LimitsGroup);
    for (const QString &meter : file.childGroups()) {
        file.beginGroup(meter);
        LimitFields fields;
        fields.low = file.value(QStringLiteral("low")).toString().trimmed();
        fields.high = file.value(QStringLiteral("high")).toString().trimmed();
        fields.hold = file.value(QStringLiteral("for")).toString().trimmed();
        fields.sound = readBool(file, QStringLiteral("sound"), false);
        fields.stopRecording = readBool(file, QStringLiteral("stop_recording"), false);
        limits.insert(meter == OwnMeterKey ? QString() : meter, fields);
        file.endGroup();
    }
    file.endGroup();
    return limits;
}

void writeLimits(QSettings &file, const QMap<QString, LimitFields> &limits)
{
    file.remove(LimitsGroup);
    file.beginGroup(LimitsGroup);
    for (auto it = limits.cbegin(); it != limits.cend(); ++it) {
        file.beginGroup(it.key().isEmpty() ? OwnMeterKey : it.key());
        file.setValue(QStringLiteral("low"), it->low);
        file.setValue(QStringLiteral("high"), it->high);
        file.setValue(QStringLiteral("for"), it->hold);
        file.setValue(QStringLiteral("sound"), it->sound);
        file.setValue(QStringLiteral("stop_recording"), it->stopRecording);
        file.endGroup();
    }
    file.endGroup();
}

} // namespace

QString settingsFilePath(const QString &profile)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + (profile.isEmpty() ? QStringLiteral("/kalintor/kalintor.ini")
                                : QStringLiteral("/kalintor/kalintor-%1.ini").arg(profile));
}

StoredSettings loadSettings(const QString &profile)
{
    QSettings file(settingsFilePath(profile), QSettings::IniFormat);
    StoredSettings settings;
    const QString port = file.value(PortKey).toString();
    if (isPortName(port))
        settings.port = port;
    settings.intervalMs = readInt(file, IntervalKey, settings.intervalMs);
    settings.scaleMilli = readBool(file, ScaleKey, settings.scaleMilli);
    settings.autoYAxis = readBool(file, AutoYKey, settings.autoYAxis);
    settings.divisions = readInt(file, DivisionsKey, settings.divisions);
    settings.meter = file.value(MeterKey).toString().trimmed();
    settings.lineSettings = file.value(LineSettingsKey).toString().trimmed();
    const int scpiPort = readInt(file, ScpiPortKey, 0);
    settings.scpiPort = platform::isTcpPort(scpiPort) ? scpiPort : 0;
    const int webPort = readInt(file, WebPortKey, 0);
    settings.webPort = platform::isTcpPort(webPort) ? webPort : 0;
    settings.startTogether = readBool(file, StartTogetherKey, settings.startTogether);
    settings.mqtt = file.value(MqttKey).toString().trimmed();
    const QString language = file.value(LanguageKey).toString().trimmed().toLower();
    if (language == QLatin1String("ru") || language == QLatin1String("en") || language == QLatin1String("de"))
        settings.language = language;
    settings.limits = readLimits(file);
    return settings;
}

bool saveSettings(const StoredSettings &settings, const QString &profile)
{
    QSettings file(settingsFilePath(profile), QSettings::IniFormat);
    file.setValue(PortKey, settings.port);
    file.setValue(IntervalKey, settings.intervalMs);
    file.setValue(ScaleKey, settings.scaleMilli);
    file.setValue(AutoYKey, settings.autoYAxis);
    file.setValue(DivisionsKey, settings.divisions);
    file.setValue(MeterKey, settings.meter);
    file.setValue(LineSettingsKey, settings.lineSettings);
    file.setValue(ScpiPortKey, settings.scpiPort);
    file.setValue(WebPortKey, settings.webPort);
    file.setValue(StartTogetherKey, settings.startTogether);
    file.setValue(MqttKey, settings.mqtt);
    // Nothing chosen stays nothing, so that the system's language keeps deciding.
    if (settings.language.isEmpty())
        file.remove(LanguageKey);
    else
        file.setValue(LanguageKey, settings.language);
    writeLimits(file, settings.limits);
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace kal::settings
