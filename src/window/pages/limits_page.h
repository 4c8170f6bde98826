#pragma once
// The «Пределы» page: the alarm's limits with what an alarm does, and when «Пуск» starts a recording.
#include "alarms/start_condition.h"
#include "settings/settings_store.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kal::window {

/// The start as typed: the choice after «Старт:», the time and the seconds kept from before it.
struct StartFields {
    alarms::StartMode mode = alarms::StartMode::Immediately;
    QString time;
    QString preTrigger;
};

class LimitsPage : public QWidget {
    Q_OBJECT
public:
    explicit LimitsPage(QWidget *parent = nullptr);

    /// The «Пределы» group as typed, and the same shown (without a signal).
    settings::LimitFields limitFields() const;
    void showLimitFields(const settings::LimitFields &fields);
    /// The «Старт записи» group as typed.
    StartFields startFields() const;

signals:
    /// A limit field was left changed, or a checkbox clicked.
    void limitsChanged();

private:
    void buildLimitsBox();
    void buildStartBox();
    void showStartMode();

    QLineEdit *lowEdit_ = nullptr;
    QLineEdit *highEdit_ = nullptr;
    QLineEdit *holdEdit_ = nullptr;
    QCheckBox *sound_ = nullptr;
    QCheckBox *stopRecording_ = nullptr;
    QComboBox *startMode_ = nullptr;
    QLineEdit *startTime_ = nullptr;
    QLineEdit *preTrigger_ = nullptr;
};

} // namespace kal::window
