// Any byte stream, cut into chunks as the serial poll might deliver them, through the receive
// window and a parse step after each chunk: no crash, no undefined behaviour, and every
// reading a finite number that its own field text converts back to.
#include "meter/receive_window.h"
#include "meter/reply_parser.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

using kal::meter::ReplyKind;

void require(bool ok)
{
    if (!ok)
        std::abort();
}

void checkReply(const QByteArray &window, const kal::meter::Reply &reply)
{
    require(window.size() <= kal::meter::ReceiveWindowSize);
    require(reply.field.size() <= 9); // 8 characters, one more for an inserted zero
    switch (reply.kind) {
    case ReplyKind::Overload:
        require(window.contains("OL\r\n"));
        require(reply.field.isEmpty());
        break;
    case ReplyKind::NoLine:
        require(reply.field.isEmpty());
        break;
    case ReplyKind::Reading: {
        require(std::isfinite(reply.value));
        require(!reply.field.isEmpty());
        const std::optional<double> again = kal::meter::convertField(reply.field);
        require(again.has_value() && *again == reply.value);
        break;
    }
    case ReplyKind::Unconvertible:
        require(!reply.field.isEmpty());
        require(!kal::meter::convertField(reply.field).has_value());
        break;
    default:
        require(false);
    }
}

} // namespace

// Each chunk is a length byte followed by that many bytes (fewer at the end of the input).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray window;
    std::size_t pos = 0;
    while (pos < size) {
        const std::size_t length = std::min<std::size_t>(data[pos], size - pos - 1);
        const char *chunk = reinterpret_cast<const char *>(data + pos + 1);
        pos += 1 + length;

        const std::optional<double> number = kal::meter::convertField(QString::fromLatin1(chunk, qsizetype(length)));
        require(!number || std::isfinite(*number));

        kal::meter::appendToReceiveWindow(window, chunk, qsizetype(length));
        checkReply(window, kal::meter::parseReply(window));
    }
    return 0;
}
