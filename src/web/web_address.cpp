#include "web/web_address.h"
#include "web/texts_context.h"

#include "platform/tcp_port.h"

namespace kal::web {

QString webPortRefusal(const QString &text)
{
    return Texts::tr("Порт страницы записи «%1» — не число от 1 до 65535.").arg(text);
}

std::optional<WebAddress> parseWebAddress(const QString &text, QString *error)
{
    const QString given = text.trimmed();
    const qsizetype colon = given.lastIndexOf(QLatin1Char(':'));
    const QString portText = given.mid(colon + 1);
    QString addressText = colon < 0 ? QString() : given.left(colon);
    if (addressText.startsWith(QLatin1Char('[')) && addressText.endsWith(QLatin1Char(']')))
        addressText = addressText.mid(1, addressText.size() - 2);

    bool isNumber = false;
    const uint port = portText.toUInt(&isNumber);
    if (!isNumber || !platform::isTcpPort(port)) {
        *error = webPortRefusal(text);
        return std::nullopt;
    }
    WebAddress address;
    address.port = static_cast<quint16>(port);
    if (colon >= 0 && !address.address.setAddress(addressText)) {
        *error = Texts::tr("Адрес страницы записи «%1» — не IP-адрес. Пишите [АДРЕС:]ПОРТ, "
                           "например 8080 или 0.0.0.0:8080.")
                     .arg(text);
        return std::nullopt;
    }
    return address;
}

} // namespace kal::web
