#pragma once
// How the recording samples and how its chart shows it: «Настройки опроса» (the interval and the
// scale) and «Настройки графика» (the value axis).
#include "settings/settings_store.h"

#include <QObject>

class QCheckBox;
class QLabel;

namespace kal::widgets {
class FilteredEdit;
class RadioGroup;
class UpDown;
} // namespace kal::widgets

namespace kal::window {

class ErrorGuard;

class RecordingGroup : public QObject {
    Q_OBJECT
public:
    /// `guard` shows what a person's typing could not be turned into.
    RecordingGroup(QWidget *page, const ErrorGuard &guard);

    /// Applies stored settings through the same steps a person's changes take.
    void restore(const settings::StoredSettings &stored);
    /// Fills in what this group shows.
    void fill(settings::StoredSettings &s) const;

    int interval() const { return interval_; }
    bool scaleMilli() const;
    bool autoYAxis() const;

signals:
    void intervalChanged(int ms);
    void scaleChanged(bool milli);
    void autoYAxisChanged(bool automatic);
    void divisionsChanged(int divisions);

private:
    void buildPollingBox(QWidget *page);
    void buildChartBox(QWidget *page);
    void applyIntervalText();
    void finishIntervalText();
    void applyDivisionsText();
    void applyAutoYAxis();

    const ErrorGuard &guard_;
    widgets::FilteredEdit *intervalEdit_ = nullptr;
    widgets::UpDown *intervalArrows_ = nullptr;
    widgets::RadioGroup *scale_ = nullptr;
    QCheckBox *autoY_ = nullptr;
    QLabel *divisionsCaption_ = nullptr, *divisionsUnit_ = nullptr;
    widgets::FilteredEdit *divisionsEdit_ = nullptr;
    widgets::UpDown *divisionsArrows_ = nullptr;
    int interval_ = 1000;
    int divisions_ = 20;
};

} // namespace kal::window
