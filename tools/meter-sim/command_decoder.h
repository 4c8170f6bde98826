#pragma once
// CommandDecoder: turns the bytes the program sends into the meter's command frames
// (the bytes before each CR).
#include "meter_model.h"

#include <QByteArray>

#include <vector>

namespace kal::metersim {

struct MeterCommand {
    enum class Kind { Function, Restart, Unknown };
    Kind kind = Kind::Unknown;
    MeterFunction function = MeterFunction::DcVoltage; ///< for Kind::Function
};

class CommandDecoder {
public:
    /// The commands completed by `bytes`; an unfinished frame waits for its CR.
    std::vector<MeterCommand> feed(const QByteArray &bytes);

private:
    QByteArray frame_;
};

} // namespace kal::metersim
