#pragma once
// Zoom and pan on the chart by mouse, and the pointer's whereabouts for the readout.
#include <QObject>
#include <QPointF>

class QCustomPlot;
class QMouseEvent;
class QWheelEvent;

namespace kal::chart {

/// Wheel: the time axis zooms around the pointer (Ctrl + wheel: the value axis).
/// Drag: pans both axes. Shift + drag: a rubber band whose box becomes the view.
/// Double-click: asks for the whole recording. The axes' ranges change, nothing else;
/// whoever draws notices through QCPAxis::rangeChanged.
class ChartNavigation : public QObject {
    Q_OBJECT
public:
    /// Takes over the plot's mouse: its range dragging, selection rectangle and tracking.
    explicit ChartNavigation(QCustomPlot *chart);

    /// The range factor of one wheel notch (120 eighths of a degree) towards the pointer.
    static constexpr double NotchFactor = 0.85;

signals:
    void wholeRequested();
    /// The pointer moved over the plot widget, at `pos` in its coordinates.
    void pointerMoved(QPointF pos);
    void pointerLeft();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void press(QMouseEvent *event);
    void wheel(QWheelEvent *event);

    QCustomPlot *chart_;
};

} // namespace kal::chart
