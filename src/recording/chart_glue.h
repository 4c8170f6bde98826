#pragma once
// Chart1 and its one line Series1: the fixed look, the points taken from the store,
// the left-axis step applied after each draw, and printing.
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <cstdint>
#include <limits>

class QCustomPlot;
class QCPGraph;
class QPrinter;

namespace kal::recording {

class SampleStore;
struct Sample;
class ValueTicker;
class SeriesPoints;

class ChartGlue : public QObject {
    Q_OBJECT
public:
    ChartGlue(QCustomPlot *chart, const SampleStore &store, QObject *parent = nullptr);
    ~ChartGlue() override;

    /// Once, before use: no title or legend, white and flat, 1 % margins, the time and value
    /// axes, and Series1 as a red line without markers.
    void configure();
    QCPGraph *series() const { return series_; }

    /// Appends store sample i (Y x 1000 when scaleMilli); the repaint follows later, and with
    /// it the axes' ranges, which every draw sets from the data's running bounds.
    /// A sample without a finite time has no place on the axis and is left out;
    /// a non-finite value is drawn as a gap.
    void addPoint(std::uint32_t i, bool scaleMilli);
    /// Rebuilds Series1 from the whole store in one pass, in the memory of the points it replaces.
    void rebuild(bool scaleMilli);
    /// Empties Series1 and gives its memory back.
    void clear();
    /// Coalesced: many requests before the event loop runs give one draw.
    void requestRepaint();
    /// The left axis's title, "Х * 1000" or empty.
    void setLeftTitle(const QString &text);

    /// After every draw: the left-axis step from the range just drawn (0 when autoY, else
    /// range / divisions, coarsened along 1-2-5 until its labels fit). A changed step asks
    /// for one more draw; an unchanged one does nothing, so the draws stop.
    void applyLeftAxisStep(bool autoY, int divisions);
    /// The step in force; 0 while QCustomPlot chooses it.
    double leftAxisStep() const;

    /// One page titled "Chart1": the chart as on screen, stretched into the page less 1 %
    /// margins on each side. Sets the printer to the screen's resolution. Throws kal::UserError when the printer cannot start; a failure
    /// while drawing aborts the job and is passed on.
    void print(QPrinter &printer);

private:
    struct Bounds {
        double lo = std::numeric_limits<double>::infinity();
        double hi = -std::numeric_limits<double>::infinity();
        void include(double v);
        bool empty() const { return lo > hi; }
    };

    void beforeDraw();
    void applyMargins();
    void applyRanges();

    QCustomPlot *chart_;
    const SampleStore &store_;
    QCPGraph *series_ = nullptr;
    QSharedPointer<SeriesPoints> points_;
    QSharedPointer<ValueTicker> valueTicker_;
    Bounds keys_;
    Bounds values_;
    bool lastAutoY_ = true;
    int lastDivisions_ = 1;
};

} // namespace kal::recording
