#pragma once
// Where readings and samples go besides the window: «Сервер SCPI, порт» for lab tools, «Страница
// записи, порт» for any browser and «Брокер MQTT» for dashboards. An empty field keeps its outlet off.
#include "settings/settings_store.h"

#include <QObject>

class QLineEdit;

namespace kal::window {

class ErrorGuard;

class OutputsGroup : public QObject {
    Q_OBJECT
public:
    /// `guard` shows what a person's typing could not be turned into.
    OutputsGroup(QWidget *page, const ErrorGuard &guard);

    void restore(const settings::StoredSettings &stored);
    void fill(settings::StoredSettings &s) const;

    /// The port of «Сервер SCPI, порт»; 0 while the field is empty (the server is off).
    int scpiPort() const { return scpiPort_; }
    /// The port of «Страница записи, порт»; 0 while the field is empty (no page).
    int webPort() const { return webPort_; }
    /// «Брокер MQTT»: HOST[:PORT], or empty for none.
    QString broker() const;
    /// Where the page is open, for the field's tooltip; empty while it is not.
    void setWebAddress(const QString &address);

signals:
    /// A person set «Сервер SCPI, порт» (0: off) and pressed Enter or left the field.
    void scpiPortChanged(int port);
    /// A person set «Страница записи, порт» (0: off) and pressed Enter or left the field.
    void webPortChanged(int port);
    /// «Брокер MQTT» left changed: HOST[:PORT], or empty for none.
    void mqttChanged(const QString &broker);

private:
    void applyScpiText();
    void applyWebText();

    const ErrorGuard &guard_;
    QLineEdit *scpiEdit_ = nullptr;
    QLineEdit *webEdit_ = nullptr;
    QLineEdit *mqttEdit_ = nullptr;
    int scpiPort_ = 0;
    int webPort_ = 0;
    QString webAddress_;
};

} // namespace kal::window
