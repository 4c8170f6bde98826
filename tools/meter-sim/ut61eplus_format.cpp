#include "ut61eplus_format.h"

#include <utility>

namespace kal::metersim {
namespace {

constexpr char Start0 = char(0xab);
constexpr char Start1 = char(0xcd);
constexpr int DisplayPlaces = 7;
constexpr int RangeCount = 8;

// The mode bytes as the public descriptions of the family list them.
constexpr std::pair<const char *, quint8> modeCodes[] = {
    {"acv", 0x00},  {"acmv", 0x01}, {"dcv", 0x02},   {"dcmv", 0x03}, {"hz", 0x04},    {"duty", 0x05},
    {"ohm", 0x06},  {"cont", 0x07}, {"diode", 0x08}, {"cap", 0x09},  {"tempc", 0x0a}, {"tempf", 0x0b},
    {"dcua", 0x0c}, {"acua", 0x0d}, {"dcma", 0x0e},  {"acma", 0x0f}, {"dca", 0x10},   {"aca", 0x11},
    {"hfe", 0x12},  {"ncv", 0x14},  {"lpf", 0x18},   {"acdc", 0x19},
};

// Button command bytes.
constexpr quint8 MinMax = 0x41;
constexpr quint8 MinMaxOff = 0x42;
constexpr quint8 ManualRange = 0x46;
constexpr quint8 AutoRange = 0x47;
constexpr quint8 Relative = 0x48;
constexpr quint8 Hold = 0x4a;
constexpr quint8 ModelName = 0x30;
constexpr quint8 ReadDisplay = 0x5e;

QByteArray frameWithSum(const QByteArray &payload, int sumError)
{
    QByteArray frame;
    frame.append(Start0).append(Start1).append(char(payload.size() + 2)).append(payload);
    int sum = sumError;
    for (const char byte : frame)
        sum += quint8(byte);
    frame.append(char((sum >> 8) & 0xff)).append(char(sum & 0xff));
    return frame;
}

QByteArray displayPayload(const Ut61ePlusDisplay &display)
{
    QByteArray payload;
    payload.append(char(*ut61ePlusModeCode(display.mode)));
    payload.append(char('0' + display.range));
    const QByteArray text = display.overload ? QByteArray(" OL.") : display.text;
    payload.append(QByteArray(DisplayPlaces - text.size(), ' ') + text);
    // The bar graph: tens and units of its length, not read by the program.
    payload.append(char(0)).append(char(0));
    payload.append(char(0x30 | (display.relative ? 0x01 : 0) | (display.hold ? 0x02 : 0) | (display.min ? 0x04 : 0)
                        | (display.max ? 0x08 : 0)));
    payload.append(char(0x30 | (display.lowBattery ? 0x02 : 0) | (display.manual ? 0x04 : 0)));
    payload.append(char(0x30));
    return payload;
}

bool setFlag(Ut61ePlusDisplay &display, const QString &name, bool on)
{
    bool *flag = name == QLatin1String("hold")      ? &display.hold
                 : name == QLatin1String("rel")     ? &display.relative
                 : name == QLatin1String("min")     ? &display.min
                 : name == QLatin1String("max")     ? &display.max
                 : name == QLatin1String("manual")  ? &display.manual
                 : name == QLatin1String("battery") ? &display.lowBattery
                                                    : nullptr;
    if (!flag)
        return false;
    *flag = on;
    return true;
}

} // namespace

std::optional<quint8> ut61ePlusModeCode(const QByteArray &name)
{
    for (const auto &[modeName, code] : modeCodes) {
        if (name == modeName)
            return code;
    }
    return std::nullopt;
}

QByteArray ut61ePlusFrame(const QByteArray &payload)
{
    return frameWithSum(payload, 0);
}

QByteArray ut61ePlusDisplayFrame(const Ut61ePlusDisplay &display)
{
    return ut61ePlusFrame(displayPayload(display));
}

QByteArray Ut61ePlusMeter::displayAnswer()
{
    ++answers_;
    const int sumError = std::exchange(badSum_, false) ? 1 : 0;
    return frameWithSum(displayPayload(display_), sumError);
}

QByteArray Ut61ePlusMeter::feed(const QByteArray &bytes)
{
    pending_.append(bytes);
    QByteArray answers;
    while (true) {
        const qsizetype start = pending_.indexOf(QByteArray() + Start0 + Start1);
        if (start < 0) {
            pending_ = pending_.right(1) == QByteArray(1, Start0) ? QByteArray(1, Start0) : QByteArray();
            break;
        }
        pending_.remove(0, start);
        if (pending_.size() < 3 || pending_.size() < 3 + quint8(pending_.at(2)))
            break;
        const QByteArray frame = pending_.left(3 + quint8(pending_.at(2)));
        pending_.remove(0, frame.size());
        // A request the meter does not understand, or whose sum is wrong, goes unanswered.
        if (frame.size() != 6 || ut61ePlusFrame(frame.mid(3, 1)) != frame)
            continue;
        answers += answer(quint8(frame.at(3)));
    }
    return answers;
}

QByteArray Ut61ePlusMeter::answer(quint8 command)
{
    if (command == ReadDisplay)
        return displayAnswer();
    if (command == ModelName)
        return ut61ePlusFrame(display_.model);
    press(command);
    return ut61ePlusFrame(QByteArray("\xff\x00", 2));
}

void Ut61ePlusMeter::press(quint8 command)
{
    switch (command) {
    case Hold:
        display_.hold = !display_.hold;
        break;
    case Relative:
        display_.relative = !display_.relative;
        break;
    case ManualRange:
        display_.range = display_.manual ? (display_.range + 1) % RangeCount : display_.range;
        display_.manual = true;
        break;
    case AutoRange:
        display_.manual = false;
        break;
    case MinMax:
        // The first press shows the maximum, each further one switches between maximum and minimum.
        display_.max = !display_.max;
        display_.min = !display_.max;
        display_.manual = true;
        break;
    case MinMaxOff:
        display_.max = display_.min = false;
        break;
    default:
        break; // select and backlight change nothing the frames carry
    }
}

bool Ut61ePlusMeter::control(const QStringList &words)
{
    const QString verb = words.value(0);
    if (verb == QLatin1String("overload") && words.size() == 1) {
        display_.overload = true;
        return true;
    }
    if (verb == QLatin1String("badsum") && words.size() == 1) {
        badSum_ = true;
        return true;
    }
    if (verb == QLatin1String("model") && words.size() == 2) {
        display_.model = words[1].toLatin1();
        return true;
    }
    if (verb == QLatin1String("flag") && words.size() == 3
        && (words[2] == QLatin1String("on") || words[2] == QLatin1String("off"))) {
        Ut61ePlusDisplay changed = display_;
        if (!setFlag(changed, words[1], words[2] == QLatin1String("on")))
            return false;
        display_ = changed;
        return true;
    }
    if (verb == QLatin1String("show") && words.size() == 4) {
        bool ok = false;
        const int range = words[2].toInt(&ok);
        const QByteArray text = words[3].toLatin1();
        if (!ok || range < 0 || range >= RangeCount || !ut61ePlusModeCode(words[1].toLatin1())
            || text.size() > DisplayPlaces)
            return false;
        display_.mode = words[1].toLatin1();
        display_.range = range;
        display_.text = text;
        display_.overload = false;
        return true;
    }
    return false;
}

} // namespace kal::metersim
