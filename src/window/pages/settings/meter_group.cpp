#include "window/pages/settings/meter_group.h"

#include "sources/own_meter.h"
#include "window/pages/page_tools.h"
#include "window/text_fit.h"
#include "window/worded.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kal::window {

namespace {

// The place of command `i`: four a column in two columns, the restart's row under them.
QRect commandPlace(int i, bool restart)
{
    return restart ? QRect(16, 160, 161, 25) : QRect(i < 4 ? 16 : 102, 24 + (i % 4) * 32, 75, 25);
}

} // namespace

MeterGroup::MeterGroup(QWidget *page) : QObject(page)
{
    const auto meterCaption = [] { return tr("Прибор"); };
    QLabel *caption = fittedLabel(page, "LabelMeter", meterCaption, {440, 127});
    meterBox_ = placed(new QComboBox(page), "ComboBoxMeter", {496, 120, 369, 29});
    caption->setBuddy(meterBox_);
    wordedAccessibleName(meterBox_, meterCaption);
    meterBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(meterBox_, &QComboBox::activated, this, &MeterGroup::meterChosen);

    lineSettings_ = captionedField(page, "LabelLine", "EditLine", [] { return tr("Параметры линии"); }, {440, 160},
                                   {560, 156, 121, 21});
    wordedPlaceholder(lineSettings_, [] { return tr("как у прибора"); });
    wordedToolTip(lineSettings_, [] {
        return tr("Скорость, биты данных, чётность и стоповые биты, например 19200/7o1; "
                  "пусто: как задано для прибора");
    });
    whenEdited(lineSettings_, this, [this] { emit lineSettingsChanged(lineSettings()); });
    buildModeButtons(page);
}

void MeterGroup::buildModeButtons(QWidget *page)
{
    modeBox_ = worded(placed(new QGroupBox(page), "GroupBox1", {40, 192, 193, 201}),
                      [] { return tr("Режим работы мультиметра"); });
    // Our own meter's commands: eight functions in two columns, the restart under them.
    const QVector<sources::MeterCommand> commands = sources::OwnMeter::functionCommands();
    for (int i = 0; i < commands.size(); ++i) {
        const QRect at = commandPlace(i, i == commands.size() - 1);
        auto *button = worded(placed(new QPushButton(modeBox_), commands[i].objectName.toLatin1().constData(), at),
                              [i] { return sources::OwnMeter::functionCommands().at(i).caption; });
        connect(button, &QPushButton::clicked, this, [this, i] { emit commandRequested(i); });
        commandButtons_.append(button);
    }
}

void MeterGroup::setMeterTitles(const QStringList &titles)
{
    const QSignalBlocker quiet(meterBox_);
    meterBox_->clear();
    meterBox_->addItems(titles);
    for (int i = 0; i < titles.size(); ++i)
        meterBox_->setItemData(i, titles[i], Qt::ToolTipRole);
    meterBox_->setCurrentIndex(titles.isEmpty() ? -1 : 0);
}

void MeterGroup::selectMeter(int index)
{
    const QSignalBlocker quiet(meterBox_);
    meterBox_->setCurrentIndex(index);
}

QString MeterGroup::lineSettings() const
{
    return lineSettings_->text().trimmed();
}

void MeterGroup::setLineSettings(const QString &text)
{
    lineSettings_->setText(text);
}

void MeterGroup::setCommandsAvailable(bool available, const QString &why)
{
    for (QPushButton *button : std::as_const(commandButtons_)) {
        button->setEnabled(available);
        button->setToolTip(available ? QString() : why);
    }
}

void MeterGroup::setMeterCommands(const QVector<sources::MeterCommand> &commands)
{
    qDeleteAll(meterButtons_);
    meterButtons_.clear();
    // Our own meter's buttons stay (disabled while the meter takes no command); another meter's
    // commands take their place.
    const bool ours = commands.isEmpty() || commands.front().objectName == commandButtons_.front()->objectName();
    for (QPushButton *button : std::as_const(commandButtons_))
        button->setVisible(ours);
    if (ours)
        return;
    for (int i = 0; i < commands.size() && i < 9; ++i) {
        auto *button = placed(new QPushButton(commands[i].caption, modeBox_),
                              commands[i].objectName.toLatin1().constData(), commandPlace(i, i == 8));
        connect(button, &QPushButton::clicked, this, [this, i] { emit commandRequested(i); });
        fitText(button);
        button->show();
        meterButtons_.append(button);
    }
}

} // namespace kal::window
