#include "cli/command_line.h"
#include "cli/texts_context.h"
#include "platform/serial_devices.h"

#include "alarms/pre_trigger_ring.h"
#include "mqtt/mqtt_publisher.h"
#include "platform/tcp_port.h"
#include "settings/profile.h"
#include "text/user_error.h"
#include "web/web_address.h"

#include <QCommandLineParser>
#include <QLocale>
#include <QRegularExpression>

#include <QCoreApplication>
#include <cmath>

namespace kal::cli {

using recorder::MeterSetup;
using recorder::RecordingSetup;

namespace {

constexpr double MaxDurationSeconds = 1e9;

const QString Port = QStringLiteral("port");
const QString Record = QStringLiteral("record");
const QString Interval = QStringLiteral("interval");
const QString Count = QStringLiteral("count");
const QString Duration = QStringLiteral("duration");
const QString Output = QStringLiteral("output");
const QString Stats = QStringLiteral("stats");
const QString Meter = QStringLiteral("meter");
const QString SerialSettings = QStringLiteral("serial-settings");
const QString ListMeters = QStringLiteral("list-meters");
const QString Low = QStringLiteral("low");
const QString High = QStringLiteral("high");
const QString For = QStringLiteral("for");
const QString StopOnAlarm = QStringLiteral("stop-on-alarm");
const QString StartOnAlarm = QStringLiteral("start-on-alarm");
const QString StartAt = QStringLiteral("start-at");
const QString PreTrigger = QStringLiteral("pre-trigger");
const QString ScpiPort = QStringLiteral("scpi-port");
const QString ScpiListen = QStringLiteral("scpi-listen");
const QString Profile = QStringLiteral("profile");
const QString Calc = QStringLiteral("calc");
const QString Mqtt = QStringLiteral("mqtt");
const QString Web = QStringLiteral("web");
const QString WebKey = QStringLiteral("web-key");
const QString Help = QStringLiteral("help");
const QString Version = QStringLiteral("version");

// One table serves the parser and the help text.
struct OptionText {
    QStringList names;
    QString valueName; // empty: a switch
    QString description;
};

// Made on each call: the texts follow the language installed.
QList<OptionText> optionTexts()
{
    const QList<OptionText> texts{
        {{QStringLiteral("p"), Port},
         Texts::tr("устройство"),
         Texts::tr("открыть это устройство при запуске вместо запомненного порта")},
        {{Meter},
         Texts::tr("драйвер"),
         Texts::tr("читать прибор через этот драйвер libsigrok (список: --list-meters); "
                   "без него: мультиметр в удалённом режиме")},
        {{SerialSettings},
         Texts::tr("линия"),
         Texts::tr("параметры линии прибора вместо заданных для него, например 19200/7o1")},
        {{ListMeters}, {}, Texts::tr("перечислить драйверы приборов с производителем и моделью")},
        {{Profile},
         Texts::tr("имя"),
         Texts::tr("окно со своими настройками (kalintor-ИМЯ.ini) и журналом; без имени: выбрать в диалоге")},
        {{ScpiPort},
         Texts::tr("порт"),
         Texts::tr("отвечать на команды SCPI (*IDN?, READ? …) по TCP на этом порту адреса 127.0.0.1")},
        {{ScpiListen},
         Texts::tr("адрес"),
         Texts::tr("открыть сервер SCPI на этом адресе вместо 127.0.0.1 (видят другие машины сети)")},
        {{Mqtt},
         Texts::tr("хост[:порт]"),
         Texts::tr("отправлять замеры и показания брокеру MQTT (темы kalintor/<имя>/sample и /reading)")},
        {{Web},
         Texts::tr("[адрес:]порт"),
         Texts::tr("показывать запись в браузере на этом порту (только этому компьютеру; "
                   "с адресом, например 0.0.0.0:8080, и другим, по ключу)")},
        {{WebKey}, Texts::tr("ключ"), Texts::tr("ключ страницы записи для других компьютеров вместо случайного")},
        {{Record},
         {},
         Texts::tr("записывать без окна (нужны --port, --output и --count или --duration); "
                   "несколько --port (каждый со своим --meter) пишут все приборы в один CSV")},
        {{Calc},
         Texts::tr("ИМЯ=выражение"),
         Texts::tr("при записи без окна добавить вычисляемый столбец, например \"P=v1*v2\": "
                   "+ - * / и скобки над v1 … vN и числами")},
        {{Interval},
         Texts::tr("мс"),
         Texts::tr("интервал замеров при записи без окна, 100 … 60000 мс (по умолчанию 1000)")},
        {{Count}, QStringLiteral("N"), Texts::tr("сколько замеров сделать")},
        {{Duration}, Texts::tr("секунды"), Texts::tr("сколько секунд записывать")},
        {{Output},
         Texts::tr("файл"),
         Texts::tr("файл записи: .csv, .mmt или .xls; «-»: строки CSV в стандартный вывод")},
        {{Stats},
         Texts::tr("файл"),
         Texts::tr("в конце записи без окна (и по Ctrl+C или тревоге) записать статистику в JSON: "
                   "по каждому прибору среднее, СКО, дрейф, гистограмма, девиация Аллана, "
                   "время в пределах")},
        {{Low}, QStringLiteral("X"), Texts::tr("нижний предел тревоги в единицах заголовка")},
        {{High}, QStringLiteral("X"), Texts::tr("верхний предел тревоги в единицах заголовка")},
        {{For},
         Texts::tr("секунды"),
         Texts::tr("сколько секунд показание должно быть за пределом, чтобы считаться тревогой")},
        {{StopOnAlarm}, {}, Texts::tr("закончить запись, когда начинается тревога (код выхода 4)")},
        {{StartOnAlarm}, {}, Texts::tr("начать запись, когда показание выходит за предел")},
        {{StartAt}, Texts::tr("чч:мм"), Texts::tr("начать запись в это время")},
        {{PreTrigger}, Texts::tr("секунды"), Texts::tr("при ожидании старта сохранить замеры стольких секунд до него")},
        {{QStringLiteral("h"), Help}, {}, Texts::tr("показать эту справку")},
        {{QStringLiteral("v"), Version}, {}, Texts::tr("показать название и версию программы")},
    };
    return texts;
}

QString usage()
{
    return Texts::tr("Использование: kalintor [параметры] [ФАЙЛ]");
}

CommandLine answer(CommandAction action, const QString &text)
{
    CommandLine result;
    result.action = action;
    result.text = text;
    return result;
}

CommandLine failure(const QString &message)
{
    CommandLine result;
    result.action = CommandAction::Fail;
    result.text = QStringLiteral("kalintor: ") + message + QLatin1Char('\n') + usage()
                  + Texts::tr("\nСправка: kalintor --help\n");
    return result;
}

// The parser's own complaint, in the program's words where it is a common one.
bool takesValue(const QString &name)
{
    for (const OptionText &option : optionTexts())
        if (option.names.contains(name))
            return !option.valueName.isEmpty();
    return false;
}

QString parseFault(const QCommandLineParser &parser, const QStringList &arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString dashes = unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
        return Texts::tr("неизвестный параметр «%1»").arg(dashes + unknown.first());
    }
    const QString last = arguments.size() > 1 ? arguments.last() : QString();
    if (last.startsWith(QLatin1Char('-')) && !last.contains(QLatin1Char('=')))
        return Texts::tr("параметру «%1» нужно значение").arg(last);
    return parser.errorText();
}

// The meters in the order named. A --meter right after a --port (or a --port right after a --meter)
// reads that port through that driver; any other --port or --meter is a meter of its own, so
// "--port /dev/ttyUSB0 --record --meter demo" reads our own meter and the demonstration one. The
// line settings go with the meter named last. Runs on arguments the parser has taken.
QList<MeterSetup> meterSetups(const QStringList &arguments)
{
    QList<MeterSetup> meters;
    QString previous; // the option before this one
    const auto field = [&](QString MeterSetup::*member, const QString &partner, const QString &value) {
        const bool pairs = !meters.isEmpty() && previous == partner && (meters.back().*member).isEmpty();
        if (!pairs)
            meters.append(MeterSetup{});
        meters.back().*member = value;
    };
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        QString name = argument.left(equals).remove(QRegularExpression(QStringLiteral("^-+")));
        if (name == QLatin1String("p"))
            name = Port;
        const auto value = [&] { return equals >= 0 ? argument.mid(equals + 1) : arguments.value(++i); };
        if (name == Port)
            field(&MeterSetup::device, Meter, value());
        else if (name == Meter)
            field(&MeterSetup::meter, Port, value());
        else if (name == SerialSettings && !meters.isEmpty())
            meters.back().lineSettings = value();
        else if (name == SerialSettings)
            field(&MeterSetup::lineSettings, {}, value());
        else if (equals < 0 && takesValue(name))
            ++i;
        previous = name;
    }
    if (meters.isEmpty())
        meters.append(MeterSetup{});
    return meters;
}

// "--profile" with no name after it asks for the name: it stands as "--profile=" for the parser.
QStringList withProfileAsked(QStringList arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const bool last = i + 1 == arguments.size();
        if (arguments[i] == QLatin1String("--profile") && (last || arguments[i + 1].startsWith(QLatin1Char('-'))))
            arguments[i] = QStringLiteral("--profile=");
    }
    return arguments;
}

// Whole numbers only: "+", blanks or a fraction are no count or interval.
bool readWhole(const QString &text, qint64 &value)
{
    bool ok = false;
    value = QLocale::c().toLongLong(text, &ok);
    return ok && !text.trimmed().startsWith(QLatin1Char('+'));
}

// Seconds with a decimal comma or point.
bool readSeconds(const QString &text, double &seconds)
{
    bool ok = false;
    seconds = QLocale::c().toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok && std::isfinite(seconds);
}

QString checkInterval(const QCommandLineParser &parser, RecordingSetup &options)
{
    if (!parser.isSet(Interval))
        return {};
    qint64 value = 0;
    if (!readWhole(parser.value(Interval), value) || value < recorder::MinIntervalMs || value > recorder::MaxIntervalMs)
        return Texts::tr("интервал должен быть целым числом от %1 до %2 мс, а не «%3»")
            .arg(recorder::MinIntervalMs)
            .arg(recorder::MaxIntervalMs)
            .arg(parser.value(Interval));
    options.intervalMs = static_cast<int>(value);
    return {};
}

QString checkBound(const QCommandLineParser &parser, RecordingSetup &options)
{
    if (parser.isSet(Count) == parser.isSet(Duration))
        return Texts::tr("для --record нужен ровно один из параметров --count и --duration");
    if (parser.isSet(Count)) {
        qint64 count = 0;
        if (!readWhole(parser.value(Count), count) || count < 1)
            return Texts::tr("число замеров должно быть целым и не меньше 1, а не «%1»").arg(parser.value(Count));
        options.count = count;
        return {};
    }
    double seconds = 0;
    if (!readSeconds(parser.value(Duration), seconds) || seconds <= 0 || seconds > MaxDurationSeconds)
        return Texts::tr("длительность должна быть числом секунд больше 0, а не «%1»").arg(parser.value(Duration));
    options.durationMs = std::max<qint64>(1, static_cast<qint64>(std::ceil(seconds * 1000.0)));
    return {};
}

// The live feed's port and address, for the window and for the recording without it alike.
QString checkScpi(const QCommandLineParser &parser, quint16 &port, QString &address)
{
    if (parser.isSet(ScpiPort)) {
        qint64 value = 0;
        if (!readWhole(parser.value(ScpiPort), value) || !platform::isTcpPort(value))
            return Texts::tr("порт сервера SCPI должен быть целым числом от %1 до %2, а не «%3»")
                .arg(platform::MinTcpPort)
                .arg(platform::MaxTcpPort)
                .arg(parser.value(ScpiPort));
        port = static_cast<quint16>(value);
    }
    address = parser.value(ScpiListen);
    if (parser.isSet(ScpiListen) && !parser.isSet(ScpiPort))
        return Texts::tr("для --scpi-listen нужен --scpi-port");
    return {};
}

// The recording's page, for the window and for the recording without it alike.
QString checkWeb(const QCommandLineParser &parser, QString &address, QString &key)
{
    address = parser.value(Web).trimmed();
    key = parser.value(WebKey);
    if (parser.isSet(WebKey) && !parser.isSet(Web))
        return Texts::tr("для --web-key нужен --web");
    QString fault;
    if (parser.isSet(Web) && !web::parseWebAddress(address, &fault))
        return fault;
    return {};
}

// The limits and the start as the window's fields take them, with the same words for what is wrong.
QString checkAlarms(const QCommandLineParser &parser, RecordingSetup &options)
{
    if (parser.isSet(StartOnAlarm) && parser.isSet(StartAt))
        return Texts::tr("--start-on-alarm и --start-at не задают вместе");
    try {
        options.limits = alarms::parseAlarmLimits(parser.value(Low), parser.value(High), parser.value(For));
        const alarms::StartMode mode = parser.isSet(StartOnAlarm) ? alarms::StartMode::OnAlarm
                                       : parser.isSet(StartAt)    ? alarms::StartMode::AtTime
                                                                  : alarms::StartMode::Immediately;
        options.start = alarms::parseStartCondition(mode, parser.value(StartAt));
        options.preTriggerSeconds = alarms::parsePreTriggerSeconds(parser.value(PreTrigger));
    } catch (const UserError &e) {
        return e.text();
    }
    options.stopOnAlarm = parser.isSet(StopOnAlarm);
    return {};
}

CommandLine headless(const QCommandLineParser &parser, const QStringList &arguments)
{
    if (parser.isSet(Profile))
        return failure(Texts::tr("параметр --profile действует только для окна"));
    // A meter of a driver may find its own device; our own meter needs its port.
    if (parser.value(Port).isEmpty() && parser.value(Meter).isEmpty())
        return failure(Texts::tr("для --record нужен --port"));
    if (parser.value(Output).isEmpty())
        return failure(Texts::tr("для --record нужен --output"));
    if (!parser.positionalArguments().isEmpty())
        return failure(Texts::tr("при --record файл для загрузки не указывают"));
    if (recorder::isStandardOutput(parser.value(Stats)))
        return failure(Texts::tr("для --stats нужен файл, а не стандартный вывод"));
    CommandLine result;
    result.action = CommandAction::RecordHeadless;
    result.recording.meters = meterSetups(arguments);
    result.port = result.recording.meters.front().device;
    result.meter = result.recording.meters.front().meter;
    result.lineSettings = result.recording.meters.front().lineSettings;
    result.recording.output = parser.value(Output);
    result.recording.statsFile = parser.value(Stats);
    result.recording.calc = parser.value(Calc).trimmed();
    result.recording.mqtt = parser.value(Mqtt).trimmed();
    QString fault = checkInterval(parser, result.recording);
    if (fault.isEmpty())
        fault = checkBound(parser, result.recording);
    if (fault.isEmpty())
        fault = checkAlarms(parser, result.recording);
    if (fault.isEmpty())
        fault = checkScpi(parser, result.recording.scpiPort, result.recording.scpiListen);
    if (fault.isEmpty())
        fault = checkWeb(parser, result.recording.web, result.recording.webKey);
    return fault.isEmpty() ? result : failure(fault);
}

CommandLine window(const QCommandLineParser &parser)
{
    for (const QString &name : {Interval, Count, Duration, Output, Stats, Low, High, For, StopOnAlarm, StartOnAlarm,
                                StartAt, PreTrigger, Calc}) {
        if (parser.isSet(name))
            return failure(Texts::tr("параметр --") + name + Texts::tr(" действует только с --record"));
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return failure(Texts::tr("лишний аргумент «%1»").arg(files[1]));
    CommandLine result;
    result.port = parser.value(Port);
    result.meter = parser.value(Meter);
    result.lineSettings = parser.value(SerialSettings);
    result.file = files.value(0);
    result.mqtt = parser.value(Mqtt).trimmed();
    if (const QString fault = mqtt::brokerAddressError(result.mqtt); !fault.isEmpty())
        return failure(fault);
    result.askProfile = parser.isSet(Profile) && parser.value(Profile).isEmpty();
    result.profile = parser.value(Profile);
    if (!result.askProfile)
        if (const QString fault = settings::profileNameError(result.profile); parser.isSet(Profile) && !fault.isEmpty())
            return failure(fault);
    QString fault = checkScpi(parser, result.scpiPort, result.scpiListen);
    if (fault.isEmpty())
        fault = checkWeb(parser, result.web, result.webKey);
    return fault.isEmpty() ? result : failure(fault);
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionText &option : optionTexts())
        parser.addOption(QCommandLineOption(option.names, option.description, option.valueName));
    if (!parser.parse(withProfileAsked(arguments)))
        return failure(parseFault(parser, arguments));
    if (parser.isSet(Help))
        return answer(CommandAction::PrintHelp, helpText());
    if (parser.isSet(Version))
        return answer(CommandAction::PrintVersion, versionText() + QLatin1Char('\n'));
    if (parser.isSet(ListMeters))
        return answer(CommandAction::ListMeters, {});
    for (const QString &name : {Meter, SerialSettings}) {
        if (parser.isSet(name) && (parser.value(name).isEmpty() || parser.value(name).startsWith(QLatin1Char('-'))))
            return failure(Texts::tr("параметру «%1» нужно значение").arg(QStringLiteral("--") + name));
    }
    // "--port --record" takes the next option for the device: no device name starts with "-".
    if (parser.isSet(Port) && (parser.value(Port).isEmpty() || parser.value(Port).startsWith(QLatin1Char('-'))))
        return failure(Texts::tr("параметру «--port» нужно значение"));
    return parser.isSet(Record) ? headless(parser, arguments) : window(parser);
}

QString helpText()
{
    QString text = usage()
                   + Texts::tr("\nКАЛИНТОР: показания мультиметра, запись, график и таблица.\n\n"
                               "Параметры:\n");
    for (const OptionText &option : optionTexts()) {
        QStringList names;
        for (const QString &name : option.names)
            names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
        QString left = names.join(QStringLiteral(", "));
        if (!option.valueName.isEmpty())
            left += QStringLiteral(" <") + option.valueName + QLatin1Char('>');
        text +=
            QStringLiteral("  ") + left.leftJustified(26) + QLatin1Char(' ') + option.description + QLatin1Char('\n');
    }
    const QString examples =
        platform::portsHaveComNames()
            ? Texts::tr("  kalintor --record --port COM3 --interval 1000 --count 3600 --output замеры.csv\n"
                        "\nПорт задаётся именем (COM1, COM12) или путём устройства (\\\\.\\COM12).\n")
            : Texts::tr("  kalintor --record --port /dev/ttyUSB0 --interval 1000 --count 3600 --output замеры.csv\n"
                        "  kalintor --record --meter demo --count 10 --output демо.csv\n"
                        "\nПорты COM1 … COM4 соответствуют устройствам /dev/ttyS0 … /dev/ttyS3\n"
                        "или переменным окружения KALINTOR_COM1 … KALINTOR_COM4.\n");
    text += Texts::tr("\nАргументы:\n"
                      "  ФАЙЛ                       файл замеров (.mmt), загружаемый при запуске\n"
                      "\nПример записи без окна:\n")
            + examples
            + Texts::tr("\nРуководство пользователя встроено в программу: F1 в окне открывает его на "
                        "главе\nоткрытой страницы, кнопка «Справка» в окне «Инфо» — на оглавлении. "
                        "Параметры\nописывает man kalintor.\n");
    return text;
}

QString versionText()
{
    return Texts::tr("КАЛИНТОР ") + QStringLiteral(KALINTOR_VERSION);
}

int reportToConsole(const CommandLine &commandLine, std::FILE *out, std::FILE *err)
{
    const QByteArray text = commandLine.text.toUtf8();
    switch (commandLine.action) {
    case CommandAction::PrintHelp:
    case CommandAction::PrintVersion:
        std::fputs(text.constData(), out);
        std::fflush(out);
        return 0;
    case CommandAction::Fail:
        std::fputs(text.constData(), err);
        std::fflush(err);
        return BadArgumentsExitCode;
    case CommandAction::RunWindow:
    case CommandAction::RecordHeadless:
    case CommandAction::ListMeters:
        break;
    }
    return -1;
}

} // namespace kal::cli
