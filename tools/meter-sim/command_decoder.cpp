#include "command_decoder.h"

namespace kal::metersim {

namespace {

constexpr char CarriageReturn = '\r';
constexpr int MaxFrame = 64; // a frame this long is noise, not a command

MeterCommand decode(const QByteArray &frame)
{
    if (frame == "47")
        return {MeterCommand::Kind::Restart, MeterFunction::DcVoltage};
    if (frame.size() == 1) {
        if (const auto function = functionForCommand(frame.front()))
            return {MeterCommand::Kind::Function, *function};
    }
    return {};
}

} // namespace

std::vector<MeterCommand> CommandDecoder::feed(const QByteArray &bytes)
{
    std::vector<MeterCommand> commands;
    for (const char byte : bytes) {
        if (byte != CarriageReturn) {
            if (frame_.size() < MaxFrame)
                frame_.append(byte);
            continue;
        }
        commands.push_back(decode(frame_));
        frame_.clear();
    }
    return commands;
}

} // namespace kal::metersim
