#include "sources/unit_meter.h"

#include "ports/port_names.h"
#include "sigrok/quantity_text.h"
#include "unit/buttons.h"
#include "unit/hid_meter.h"

#include <libsigrok/libsigrok.h>

namespace kal::sources {
namespace {

using measure::Quantity;

// The texts of the header band are still made by libsigrok's names, the same words the other
// meters show, until the seam carries the reading itself to every consumer.
int sigrokQuantity(Quantity quantity)
{
    if (quantity == Quantity::Unknown || quantity > Quantity::HarmonicRatio)
        return 0;
    return SR_MQ_VOLTAGE + int(quantity) - int(Quantity::Voltage);
}

int sigrokUnit(measure::Unit unit)
{
    return unit == measure::Unit::None ? 0 : SR_UNIT_VOLT + int(unit) - int(measure::Unit::Volt);
}

quint32 sigrokFlags(quint32 flags)
{
    static const std::pair<measure::Flag, quint32> pairs[] = {
        {measure::Ac, SR_MQFLAG_AC},
        {measure::Dc, SR_MQFLAG_DC},
        {measure::Rms, SR_MQFLAG_RMS},
        {measure::Diode, SR_MQFLAG_DIODE},
        {measure::Hold, SR_MQFLAG_HOLD},
        {measure::Max, SR_MQFLAG_MAX},
        {measure::Min, SR_MQFLAG_MIN},
        {measure::Auto, SR_MQFLAG_AUTORANGE},
        {measure::Relative, SR_MQFLAG_RELATIVE},
        {measure::Avg, SR_MQFLAG_AVG},
    };
    quint32 mapped = 0;
    for (const auto &[ours, theirs] : pairs) {
        if (flags & ours)
            mapped |= theirs;
    }
    return mapped;
}

QString quantityName(const measure::Reading &reading)
{
    switch (reading.quantity) {
    case Quantity::TransistorGain:
        return QStringLiteral("Коэффициент передачи тока");
    case Quantity::NonContactVoltage:
        return QStringLiteral("Поле напряжения (бесконтактно)");
    default:
        return sigrok::quantityName(sigrokQuantity(reading.quantity), sigrokFlags(reading.flags));
    }
}

QString prefixSymbol(int exponent)
{
    switch (exponent) {
    case -12:
        return QStringLiteral("п");
    case -9:
        return QStringLiteral("н");
    case -6:
        return QStringLiteral("мк");
    case -3:
        return QStringLiteral("м");
    case 3:
        return QStringLiteral("к");
    case 6:
        return QStringLiteral("М");
    default:
        return {};
    }
}

QString unitText(const measure::Reading &reading)
{
    const QString symbol = sigrok::unitSymbol(sigrokUnit(reading.unit));
    return symbol.isEmpty() ? symbol : prefixSymbol(reading.exponent) + symbol;
}

QString headingOf(const measure::Reading &reading)
{
    const QString unit = unitText(reading);
    return quantityName(reading) + (unit.isEmpty() ? QString() : QStringLiteral(", ") + unit) + QLatin1Char(':');
}

QString modesOf(const measure::Reading &reading)
{
    QString modes = sigrok::modeText(sigrokFlags(reading.flags));
    if (reading.has(measure::LowBattery))
        modes += (modes.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("БАТ");
    return modes;
}

// The window hands every meter the port box's text. A serial port ("COM1", a tty) is not where a
// cable of the family is: the first cable that answers is taken then. A hidraw path or a serial
// number (no path at all) names one.
QString cablePort(const QString &port)
{
    const QString text = port.trimmed();
    if (text.contains(QStringLiteral("hidraw")) || text.startsWith(QStringLiteral("\\\\?\\hid"), Qt::CaseInsensitive))
        return text;
    const bool path = text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\'));
    return path || link::comPortNumber(text) ? QString() : text;
}

} // namespace

UnitMeter::UnitMeter(QObject *parent) : MeterSource(parent) {}

UnitMeter::~UnitMeter()
{
    shutdown();
}

bool UnitMeter::open(const QString &port, const QString &)
{
    close();
    hid_ = new unit::HidMeter(this);
    // What the thread queued before a close arrives after it; only the current opening's counts.
    const int opening = ++opening_;
    const auto current = [this, opening] { return opening == opening_; };
    connect(hid_, &unit::HidMeter::reading, this, [this, current](const measure::Reading &reading) {
        if (current())
            take(reading);
    });
    connect(hid_, &unit::HidMeter::connected, this, [this, current](const QString &path) {
        if (!current())
            return;
        path_ = path;
        open_ = true;
        if (everOpened_)
            emit reconnected();
        everOpened_ = true;
    });
    connect(hid_, &unit::HidMeter::lost, this, [this, current] {
        if (current())
            open_ = false;
    });
    connect(hid_, &unit::HidMeter::notFound, this, [this, current](const QString &message) {
        if (current())
            emit notFound(message);
    });
    connect(hid_, &unit::HidMeter::modelNamed, this, [this, current](const QString &name) {
        if (!current() || name == modelName_)
            return;
        modelName_ = name;
        emit modelNameChanged(name);
    });
    hid_->start(cablePort(port));
    return true;
}

QString UnitMeter::openFailureText(const QString &) const
{
    return {};
}

void UnitMeter::close()
{
    if (!hid_)
        return;
    // A stop waits at most one read slice of the thread.
    ++opening_;
    delete hid_;
    hid_ = nullptr;
    open_ = false;
    everOpened_ = false;
}

bool UnitMeter::isReconnecting() const
{
    return hid_ && everOpened_ && !open_;
}

void UnitMeter::shutdown()
{
    close();
}

double UnitMeter::currentValue() const
{
    return reading_.value;
}

double UnitMeter::currentValueIn(const QString &unit) const
{
    for (int exponent = -12; exponent <= 9; exponent += 3) {
        measure::Reading under = reading_;
        under.exponent = qint8(exponent);
        if (unitText(under) == unit && !unit.isEmpty())
            return measure::valueUnder(reading_, exponent);
    }
    return currentValue();
}

QVector<MeterCommand> UnitMeter::commands() const
{
    QVector<MeterCommand> list;
    for (const unit::Button &button : unit::buttons())
        list.append({QString::fromLatin1(button.objectName), button.caption});
    return list;
}

void UnitMeter::sendCommand(int index)
{
    if (hid_ && index >= 0 && index < unit::buttons().size())
        hid_->send(unit::buttons().at(index).command);
}

int UnitMeter::droppedFrames() const
{
    return hid_ ? hid_->droppedFrames() : 0;
}

void UnitMeter::take(const measure::Reading &reading)
{
    emit dataArrived();
    emit readingArrived(reading);
    announceTexts(reading);
}

// An overload keeps the last value and its heading, which a recording goes on sampling, unless
// the meter now measures something else.
void UnitMeter::announceTexts(const measure::Reading &reading)
{
    const bool sameQuantity = reading.quantity == reading_.quantity && reading.unit == reading_.unit
                              && (reading.flags & (measure::Ac | measure::Dc | measure::Diode))
                                     == (reading_.flags & (measure::Ac | measure::Dc | measure::Diode));
    const QString modes = modesOf(reading);
    if (modes != modes_) {
        modes_ = modes;
        emit modeChanged(modes_);
    }
    if (reading.overload && sameQuantity) {
        emit overloaded();
        return;
    }
    const QString heading = headingOf(reading);
    if (heading != heading_) {
        heading_ = heading;
        emit headingChanged(heading_, dialCaptionOfHeading(heading_));
    }
    if (reading.overload) {
        reading_.quantity = reading.quantity;
        reading_.unit = reading.unit;
        reading_.flags = reading.flags;
        emit overloaded();
        return;
    }
    reading_ = reading;
    emit readingChanged(reading.value, QString::fromLatin1(reading.digits).replace(QLatin1Char('.'), QLatin1Char(',')));
}

} // namespace kal::sources
