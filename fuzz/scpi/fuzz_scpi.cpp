// Any byte stream, cut into lines as the server cuts it, through one client's commands: no crash,
// no undefined behaviour, every answer one line, every value answer the value itself or one of
// SCPI's stand-ins, and an error queue that never outgrows its bound.
#include "scpi/command_interpreter.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>

namespace {

using kal::scpi::CommandInterpreter;
using kal::scpi::MeterState;

void require(bool ok)
{
    if (!ok)
        std::abort();
}

struct Quantity {
    kal::measure::Quantity quantity;
    quint32 flags;
};
const Quantity quantities[] = {{kal::measure::Quantity::Voltage, kal::measure::Flag::Dc},
                               {kal::measure::Quantity::Capacitance, 0},
                               {kal::measure::Quantity::Unknown, 0},
                               {kal::measure::Quantity::Voltage, kal::measure::Flag::Ac | kal::measure::Flag::Dc}};
const QString models[] = {QStringLiteral("UT61E"), QStringLiteral("A,B;\"C\"\n\r\x01"), QString()};

// The line's first eight bytes are the value, so the fuzzer reaches every double, NaN and ∞ too.
MeterState meterOfLine(QByteArrayView line, std::size_t index)
{
    char bytes[sizeof(double)] = {};
    std::copy_n(line.data(), std::min<std::size_t>(sizeof bytes, line.size()), bytes);
    MeterState meter;
    std::memcpy(&meter.value, bytes, sizeof meter.value);
    meter.overloaded = line.size() % 7 == 0;
    meter.quantity = quantities[index % std::size(quantities)].quantity;
    meter.flags = quantities[index % std::size(quantities)].flags;
    meter.model = models[index % std::size(models)];
    return meter;
}

void checkValueAnswer(const MeterState &meter)
{
    CommandInterpreter interpreter;
    const QByteArray text = interpreter.execute("READ?", meter).value_or(QByteArray());
    if (meter.overloaded || !std::isfinite(meter.value)) {
        require(text == "9.9E37" || text == "-9.9E37" || text == "9.91E37");
        return;
    }
    bool ok = false;
    require(text.toDouble(&ok) == meter.value && ok);
}

void checkAnswer(const std::optional<QByteArray> &answer)
{
    if (!answer)
        return;
    require(!answer->isEmpty());
    require(!answer->contains('\n') && !answer->contains('\r') && !answer->contains('\0'));
}

void checkErrorQueue(CommandInterpreter &interpreter)
{
    for (int taken = 0; taken <= CommandInterpreter::ErrorQueueSize; ++taken) {
        if (interpreter.execute("SYST:ERR?", {}) == QByteArray(R"(0,"No error")"))
            return;
    }
    require(false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    CommandInterpreter interpreter;
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    std::size_t index = 0;
    for (qsizetype start = 0; start < input.size(); ++index) {
        qsizetype end = input.indexOf('\n', start);
        if (end < 0)
            end = input.size();
        QByteArrayView line = input.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        const MeterState meter = meterOfLine(line, index);
        checkAnswer(interpreter.execute(line, meter));
        checkValueAnswer(meter);
        start = end + 1;
    }
    checkErrorQueue(interpreter);
    return 0;
}
