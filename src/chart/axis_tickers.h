#pragma once
// Tick placement and labels for the chart's two axes.
#include <qcustomplot.h>

namespace kal::chart {

/// Bottom axis: elapsed days labelled "h:nn:ss", hours counting on past 24.
/// Steps are whole clock units (1, 2, 5, 10, 15, 30 s, minutes alike, 1-12 h, then days),
/// never below one second, since the labels show whole seconds.
class ElapsedTimeTicker : public QCPAxisTicker {
protected:
    double getTickStep(const QCPRange &range) override;
    int getSubTickCount(double tickStep) override;
    QString getTickLabel(double tick, const QLocale &locale, QChar formatChar, int precision) override;
};

/// Left axis: labels by "#,##0.######"; the step is QCustomPlot's own, or a fixed one.
class ValueTicker : public QCPAxisTicker {
public:
    /// 0 hands the step back to QCustomPlot.
    void setFixedStep(double step) { fixedStep_ = step; }
    double fixedStep() const { return fixedStep_; }

protected:
    double getTickStep(const QCPRange &range) override;
    QString getTickLabel(double tick, const QLocale &locale, QChar formatChar, int precision) override;

private:
    double fixedStep_ = 0;
};

} // namespace kal::chart
