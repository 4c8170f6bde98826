#pragma once
// CommandInterpreter: the read-only SCPI commands of the live feed, one line at a time, with the
// error queue of one client. It knows no sockets: the server hands it lines and sends its answers,
// and the fuzzer hands it anything at all.
#include "scpi/meter_state.h"

#include <QByteArray>
#include <QByteArrayView>

#include <deque>
#include <optional>

namespace kal::scpi {

/// The commands of the feed. In SCPI's notation the capitals are the short form and the whole word
/// the long form; either is taken, in any case, with an optional leading colon:
///
///     *IDN?                  KALINTOR,<model>,0,<version> (commas, semicolons, quotes and control
///                            characters of the model become spaces)
///     READ?  MEASure?  FETCh?  the latest value, shortest text that reads back to it, decimal
///                            point ("-0.567", "1e-05"); 9.9E37 while overloaded (and for +∞),
///                            -9.9E37 for -∞, 9.91E37 for a value that is not a number
///     CONFigure?             the function in quotes: "VOLT:DC" … "NONE" (see functionWords)
///     SYSTem:ERRor?          the oldest queued error, taken off the queue; 0,"No error" when none
///     SYSTem:ERRor:NEXT?     the same
///     *CLS                   empties the error queue; answers nothing
///
/// Anything else, a known header with parameters too, queues -113,"Undefined header" and answers
/// nothing. Commands joined by ';' on one line run in turn, each from the root of the command
/// tree, and their answers are joined by ';' into one answer. Empty lines and empty commands are
/// passed over. The queue holds ErrorQueueSize errors; one more replaces the newest with
/// -350,"Queue overflow", as SCPI instruments do. Nothing here changes the meter. Every answer is
/// 7-bit ASCII: a character beyond it, wherever it came from, is answered as one '?'.
class CommandInterpreter {
public:
    static constexpr int ErrorQueueSize = 10;

    /// The answer to one line (without its line end), or none when the line asks for nothing.
    std::optional<QByteArray> execute(QByteArrayView line, const MeterState &meter);

private:
    /// An error as SCPI numbers and names it.
    struct Error {
        int code;
        const char *text;
    };

    std::optional<QByteArray> run(const QByteArray &header, const MeterState &meter);
    void queue(Error error);
    QByteArray takeError();

    std::deque<Error> errors_;
};

} // namespace kal::scpi
