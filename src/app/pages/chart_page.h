#pragma once
// The chart page: the recording drawn against elapsed time, with the scale and value-axis choices.
#include <QWidget>

#include <cstdint>
#include <memory>

class QCustomPlot;
class QPrinter;

namespace kal::recording { class ChartGlue; class SampleStore; }

namespace kal::app {

class ChartPage : public QWidget {
    Q_OBJECT
public:
    ChartPage(const recording::SampleStore &store, QWidget *parent = nullptr);
    ~ChartPage() override;

    /// Lays the chart over the page once the page has its size.
    void fitChart();

    bool scaleMilli() const { return scaleMilli_; }
    bool autoYAxis() const { return autoYAxis_; }
    int divisions() const { return divisions_; }
    recording::ChartGlue &chart() { return *chart_; }

    void addSample(std::uint32_t index);
    void rebuild();
    void clear();
    void print(QPrinter &printer);

public slots:
    /// Values in millivolts (×1000) with the axis titled so, or in volts.
    void setScaleMilli(bool milli);
    void setAutoYAxis(bool automatic);
    void setDivisions(int divisions);

private:
    void applyLeftAxisStep();

    QCustomPlot *plot_;
    std::unique_ptr<recording::ChartGlue> chart_;
    bool scaleMilli_ = false;
    bool autoYAxis_ = true;
    int divisions_ = 20;
};

} // namespace kal::app
