#include "display_protocol.h"

#include "es519xx_format.h"
#include "fs9721_format.h"
#include "metex14_format.h"

#include <QStringList>

namespace kal::metersim {

std::optional<Protocol> protocolNamed(const QString &name)
{
    static const QStringList names{QStringLiteral("own"), QStringLiteral("fs9721"), QStringLiteral("metex14"),
                                   QStringLiteral("es519xx"), QStringLiteral("ut61eplus")};
    const qsizetype index = names.indexOf(name);
    return index < 0 ? std::nullopt : std::optional(static_cast<Protocol>(index));
}

bool isPolled(Protocol protocol)
{
    return protocol == Protocol::Metex14 || protocol == Protocol::Ut61ePlus;
}

bool isPollByte(Protocol protocol, char byte)
{
    return protocol == Protocol::Metex14 && byte == Metex14Poll;
}

QByteArray displayPacket(Protocol protocol, const DisplayState &state)
{
    switch (protocol) {
    case Protocol::Fs9721:
        return fs9721Packet(state);
    case Protocol::Metex14:
        return metex14Packet(state);
    case Protocol::Es519xx:
        return es519xxPacket(state);
    case Protocol::Own:
    case Protocol::Ut61ePlus:
        break;
    }
    return {};
}

} // namespace kal::metersim
