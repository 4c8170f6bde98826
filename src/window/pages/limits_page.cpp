#include "window/pages/limits_page.h"

#include "window/pages/page_tools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace kal::window {
namespace {

constexpr alarms::StartMode startModes[] = {alarms::StartMode::Immediately, alarms::StartMode::OnAlarm,
                                            alarms::StartMode::AtTime};

} // namespace

LimitsPage::LimitsPage(QWidget *parent) : QWidget(parent)
{
    buildLimitsBox();
    buildStartBox();
}

// The alarm's limits, in the heading's unit, with what an alarm does.
void LimitsPage::buildLimitsBox()
{
    auto *box = placed(new QGroupBox(QCoreApplication::translate("kal::window::LimitsPage", "Пределы"), this),
                       "GroupBoxLimits", {16, 16, 417, 137});
    const auto field = [this, box](const char *labelName, const char *editName, const QString &caption, int y) {
        QLineEdit *edit = captionedField(box, labelName, editName, caption, {16, y + 3}, {136, y, 97, 21});
        whenEdited(edit, this, [this] { emit limitsChanged(); });
        return edit;
    };
    lowEdit_ =
        field("LabelLow", "EditLow", QCoreApplication::translate("kal::window::LimitsPage", "Нижний предел"), 28);
    highEdit_ =
        field("LabelHigh", "EditHigh", QCoreApplication::translate("kal::window::LimitsPage", "Верхний предел"), 60);
    holdEdit_ = field("LabelHold", "EditHold", QCoreApplication::translate("kal::window::LimitsPage", "Дольше, с"), 92);
    lowEdit_->setToolTip(
        QCoreApplication::translate("kal::window::LimitsPage", "В единицах заголовка; пусто: без предела"));
    highEdit_->setToolTip(lowEdit_->toolTip());
    holdEdit_->setToolTip(QCoreApplication::translate(
        "kal::window::LimitsPage", "Сколько секунд показание должно быть за пределом, чтобы это было тревогой"));
    sound_ = placed(new QCheckBox(QCoreApplication::translate("kal::window::LimitsPage", "Звук"), box), "CheckBoxSound",
                    {256, 30, 153, 17});
    stopRecording_ =
        placed(new QCheckBox(QCoreApplication::translate("kal::window::LimitsPage", "Остановить запись"), box),
               "CheckBoxStopOnAlarm", {256, 62, 153, 17});
    for (QCheckBox *check : {sound_, stopRecording_})
        connect(check, &QCheckBox::clicked, this, &LimitsPage::limitsChanged);
}

// When «Пуск» starts the recording; the samples kept from before a start that waits.
void LimitsPage::buildStartBox()
{
    auto *box = placed(new QGroupBox(QCoreApplication::translate("kal::window::LimitsPage", "Старт записи"), this),
                       "GroupBoxStart", {449, 16, 417, 137});
    QLabel *caption =
        fittedLabel(box, "LabelStart", QCoreApplication::translate("kal::window::LimitsPage", "Старт:"), {16, 31});
    startMode_ = placed(new QComboBox(box), "ComboBoxStart", {176, 28, 225, 22});
    caption->setBuddy(startMode_);
    startMode_->setAccessibleName(QCoreApplication::translate("kal::window::LimitsPage", "Старт"));
    for (const alarms::StartMode mode : startModes)
        startMode_->addItem(alarms::startModeText(mode));
    startTime_ = captionedField(box, "LabelStartTime", "EditStartTime",
                                QCoreApplication::translate("kal::window::LimitsPage", "Время, чч:мм"), {16, 63},
                                {176, 60, 73, 21});
    startTime_->setPlaceholderText(QCoreApplication::translate("kal::window::LimitsPage", "чч:мм"));
    startTime_->setToolTip(QCoreApplication::translate(
        "kal::window::LimitsPage", "Когда начать запись; время, которое уже прошло сегодня, значит завтра"));
    preTrigger_ = captionedField(box, "LabelPreTrigger", "EditPreTrigger",
                                 QCoreApplication::translate("kal::window::LimitsPage", "Сохранить до старта, с"),
                                 {16, 95}, {176, 92, 73, 21});
    preTrigger_->setPlaceholderText(QStringLiteral("0"));
    preTrigger_->setToolTip(QCoreApplication::translate(
        "kal::window::LimitsPage", "Сколько секунд замеров перед стартом записать вместе с записью"));
    connect(startMode_, &QComboBox::currentIndexChanged, this, &LimitsPage::showStartMode);
    showStartMode();
}

void LimitsPage::showStartMode()
{
    const alarms::StartMode mode = startFields().mode;
    startTime_->setEnabled(mode == alarms::StartMode::AtTime);
    preTrigger_->setEnabled(mode != alarms::StartMode::Immediately);
}

settings::LimitFields LimitsPage::limitFields() const
{
    return {lowEdit_->text().trimmed(), highEdit_->text().trimmed(), holdEdit_->text().trimmed(), sound_->isChecked(),
            stopRecording_->isChecked()};
}

void LimitsPage::showLimitFields(const settings::LimitFields &fields)
{
    lowEdit_->setText(fields.low);
    highEdit_->setText(fields.high);
    holdEdit_->setText(fields.hold);
    sound_->setChecked(fields.sound);
    stopRecording_->setChecked(fields.stopRecording);
}

StartFields LimitsPage::startFields() const
{
    const int chosen = std::max(0, startMode_->currentIndex());
    return {startModes[chosen], startTime_->text().trimmed(), preTrigger_->text().trimmed()};
}

} // namespace kal::window
