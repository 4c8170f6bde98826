#include "meter_model.h"

#include <algorithm>
#include <array>

namespace kal::metersim {

namespace {

using F = MeterFunction;

constexpr std::array<FunctionInfo, FunctionCount> Functions{{
    {F::DcVoltage, '5', 'V', false, SignStyle::Plus, 1.23456, 0.2},
    {F::DcCurrent, '6', 'A', false, SignStyle::Plus, 0.012345, 0.002},
    {F::AcVoltage, '7', 'V', true, SignStyle::None, 0.23456, 0.02},
    {F::AcCurrent, '8', 'A', true, SignStyle::None, 0.045678, 0.005},
    {F::Resistance, '9', 'O', false, SignStyle::Blank, 12.3456, 0.5},
    {F::Inductance, 'A', 'L', false, SignStyle::Plus, 1.23456, 0.05},
    {F::Capacitance, 'B', 'N', false, SignStyle::Blank, 47.1234, 1.0},
    {F::Frequency, 'C', 'Z', false, SignStyle::Blank, 1.00012, 0.01},
}};

constexpr double DriftStep = 0.02;
constexpr double NoiseShare = 0.002;

} // namespace

const FunctionInfo &functionInfo(MeterFunction function)
{
    return Functions[static_cast<std::size_t>(function)];
}

std::optional<MeterFunction> functionForCommand(char command)
{
    for (const FunctionInfo &info : Functions) {
        if (info.command == command)
            return info.function;
    }
    return std::nullopt;
}

MeterModel::MeterModel(quint32 seed) : random_(seed) {}

double MeterModel::nextValue()
{
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    drift_ = std::clamp(drift_ + DriftStep * unit(random_), -1.0, 1.0);
    const FunctionInfo &info = functionInfo(function_);
    return info.centre + info.span * (drift_ + NoiseShare * unit(random_));
}

QByteArray MeterModel::nextLine()
{
    const FunctionInfo &info = functionInfo(function_);
    return replyLine(nextValue(), info.unit, info.alternating, info.sign);
}

} // namespace kal::metersim
