#pragma once
// «Прибор»: which meter is read, the line settings its cable needs, and the meter's own commands
// («Режим работы мультиметра»).
#include "sources/meter_source.h"

#include <QList>
#include <QObject>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kal::window {

class MeterGroup : public QObject {
    Q_OBJECT
public:
    explicit MeterGroup(QWidget *page);

    /// The meter box's entries, in order; the first is chosen until selectMeter says otherwise.
    void setMeterTitles(const QStringList &titles);
    /// Chooses entry `index` of the meter box without a signal.
    void selectMeter(int index);
    /// The line settings field's text ("19200/7o1"), empty for the meter's own.
    QString lineSettings() const;
    void setLineSettings(const QString &text);

    /// Enables the function buttons and «Перезапуск», or disables them with `why` as their tooltip.
    void setCommandsAvailable(bool available, const QString &why = {});
    /// The chosen meter's own commands as buttons in place of the function buttons and «Перезапуск»;
    /// none brings those back.
    void setMeterCommands(const QVector<sources::MeterCommand> &commands);

signals:
    /// A person picked entry `index` of the meter box.
    void meterChosen(int index);
    /// A person changed the line settings and pressed Enter or left the field.
    void lineSettingsChanged(const QString &text);
    /// The operator pressed the button of the meter's command `index`.
    void commandRequested(int index);

private:
    void buildModeButtons(QWidget *page);

    QComboBox *meterBox_ = nullptr;
    QLineEdit *lineSettings_ = nullptr;
    QGroupBox *modeBox_ = nullptr;
    QList<QPushButton *> commandButtons_;
    QList<QPushButton *> meterButtons_;
};

} // namespace kal::window
