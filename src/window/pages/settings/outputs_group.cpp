#include "window/pages/settings/outputs_group.h"

#include "platform/tcp_port.h"
#include "recorder/recording_setup.h"
#include "text/user_error.h"
#include "web/web_address.h"
#include "window/error_guard.h"
#include "window/pages/page_tools.h"
#include "window/worded.h"

#include <QLineEdit>

namespace kal::window {

namespace {

// A port field's text: empty for 0 (off).
QString portText(int port)
{
    return port == 0 ? QString() : QString::number(port);
}

// Takes `field`'s port into `port` (0 when empty): false, the field showing `port` again, for a text
// that is no TCP port.
bool takePort(QLineEdit *field, int &port)
{
    const QString text = field->text().trimmed();
    bool ok = text.isEmpty();
    const int typed = ok ? 0 : text.toInt(&ok);
    if (!ok || (typed != 0 && !platform::isTcpPort(typed))) {
        field->setText(portText(port));
        return false;
    }
    port = typed;
    return true;
}

} // namespace

OutputsGroup::OutputsGroup(QWidget *page, const ErrorGuard &guard) : QObject(page), guard_(guard)
{
    scpiEdit_ = captionedField(page, "LabelScpi", "EditScpi", [] { return tr("Сервер SCPI, порт"); }, {672, 196},
                               {672, 216, 81, 21});
    wordedPlaceholder(scpiEdit_, [] { return tr("выключен"); });
    wordedToolTip(scpiEdit_,
                  [] { return tr("Порт TCP на 127.0.0.1 для команд SCPI (*IDN?, READ? …); пусто: сервер выключен"); });
    whenEdited(scpiEdit_, this, [this] { guard_([this] { applyScpiText(); }); });

    webEdit_ = captionedField(page, "LabelWeb", "EditWeb", [] { return tr("Страница записи, порт"); }, {672, 252},
                              {672, 272, 81, 21});
    wordedPlaceholder(webEdit_, [] { return tr("выключена"); });
    setWebAddress({});
    whenEdited(webEdit_, this, [this] { guard_([this] { applyWebText(); }); });

    mqttEdit_ = captionedField(page, "LabelMqtt", "EditMqtt", [] { return tr("Брокер MQTT"); }, {472, 404},
                               {560, 400, 193, 21});
    wordedPlaceholder(mqttEdit_, [] { return tr("выключен"); });
    wordedToolTip(mqttEdit_, [] {
        return tr("ХОСТ или ХОСТ:ПОРТ брокера MQTT: замеры идут в kalintor/<профиль>/sample, "
                  "показания в kalintor/<профиль>/reading");
    });
    whenEdited(mqttEdit_, this, [this] { emit mqttChanged(broker()); });
}

void OutputsGroup::restore(const settings::StoredSettings &stored)
{
    scpiPort_ = stored.scpiPort;
    scpiEdit_->setText(portText(scpiPort_));
    webPort_ = stored.webPort;
    webEdit_->setText(portText(webPort_));
    mqttEdit_->setText(stored.mqtt);
}

void OutputsGroup::fill(settings::StoredSettings &s) const
{
    s.scpiPort = scpiPort_;
    s.webPort = webPort_;
    s.mqtt = broker();
}

QString OutputsGroup::broker() const
{
    return mqttEdit_->text().trimmed();
}

void OutputsGroup::applyScpiText()
{
    const QString text = scpiEdit_->text().trimmed();
    if (!takePort(scpiEdit_, scpiPort_))
        throw UserError(recorder::scpiPortRefusal(text));
    emit scpiPortChanged(scpiPort_);
}

void OutputsGroup::setWebAddress(const QString &address)
{
    webAddress_ = address;
    wordedToolTip(webEdit_, [this] {
        return webAddress_.isEmpty()
                   ? tr("Порт TCP на 127.0.0.1 для страницы записи в браузере; пусто: страница выключена")
                   : tr("Страница записи открыта: %1").arg(webAddress_);
    });
}

void OutputsGroup::applyWebText()
{
    const QString text = webEdit_->text().trimmed();
    if (!takePort(webEdit_, webPort_))
        throw UserError(web::webPortRefusal(text));
    emit webPortChanged(webPort_);
}

} // namespace kal::window
