#pragma once
// The settings page: how to wake the meter, the port box, the meter's mode buttons and restart,
// the polling interval and scale, and the chart's value axis.
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;

namespace kal::app {

class ErrorGuard;
class FilteredEdit;
class RadioGroup;
class UpDown;

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    /// `guard` shows what a person's typing could not be turned into.
    explicit SettingsPage(const ErrorGuard &guard, QWidget *parent = nullptr);

    /// The port box's entry at `index`, "" when there is none.
    QString portEntry(int index) const;
    int portIndex() const;
    /// Shows `index`'s entry in the box's text field.
    void showPortEntry(int index);

    int interval() const { return interval_; }
    bool scaleMilli() const;
    bool autoYAxis() const;
    int divisions() const { return divisions_; }

signals:
    /// A person picked an entry or typed a name (the index of the entry it names, -1 for none).
    void portChosen(int index);
    void modeRequested(quint8 command);
    void restartRequested();
    void intervalChanged(int ms);
    void scaleChanged(bool milli);
    void autoYAxisChanged(bool automatic);
    void divisionsChanged(int divisions);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPortBox();
    void buildModeButtons();
    void buildPollingBox();
    void buildChartBox();
    void applyIntervalText();
    void applyDivisionsText();
    void applyAutoYAxis();

    const ErrorGuard &guard_;
    QComboBox *portBox_ = nullptr;
    FilteredEdit *intervalEdit_ = nullptr;
    UpDown *intervalArrows_ = nullptr;
    RadioGroup *scale_ = nullptr;
    QCheckBox *autoY_ = nullptr;
    QLabel *divisionsCaption_ = nullptr, *divisionsUnit_ = nullptr;
    FilteredEdit *divisionsEdit_ = nullptr;
    UpDown *divisionsArrows_ = nullptr;
    int interval_ = 1000;
    int divisions_ = 20;
};

} // namespace kal::app
