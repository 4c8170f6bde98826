#pragma once
// MeterModel: what the simulated meter measures and the readings it sends.
#include "reply_format.h"

#include <QByteArray>

#include <optional>
#include <random>

namespace kal::metersim {

enum class MeterFunction { DcVoltage, DcCurrent, AcVoltage, AcCurrent, Resistance, Inductance, Capacitance, Frequency };

struct FunctionInfo {
    MeterFunction function;
    char command;     ///< the mode command byte that selects it
    char unit;        ///< the unit letter of its reply lines
    bool alternating; ///< lines start with 'A'
    SignStyle sign;
    double centre; ///< typical reading, in the meter's unit
    double span;   ///< how far the reading wanders from the centre
};

/// The eight functions in command order ("5".."9", "A", "B", "C"). Inductance has no unit
/// letter the program knows; the meter sends 'L' (millihenries) and the program keeps its heading.
const FunctionInfo &functionInfo(MeterFunction function);
std::optional<MeterFunction> functionForCommand(char command);
constexpr int FunctionCount = 8;

class MeterModel {
public:
    explicit MeterModel(quint32 seed);

    MeterFunction function() const { return function_; }
    void setFunction(MeterFunction function) { function_ = function; }

    /// The next reading of the current function: a slow drift plus a little noise.
    QByteArray nextLine();
    double nextValue();

    std::mt19937 &random() { return random_; }

private:
    std::mt19937 random_;
    MeterFunction function_ = MeterFunction::DcVoltage;
    double drift_ = 0; ///< -1..1, a random walk
};

} // namespace kal::metersim
