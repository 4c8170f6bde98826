#include "chart/chart_navigation.h"

#include <cmath>
#include <qcustomplot.h>

namespace kal::chart {

ChartNavigation::ChartNavigation(QCustomPlot *chart) : QObject(chart), chart_(chart)
{
    chart_->setInteractions(QCP::iRangeDrag);
    chart_->axisRect()->setRangeDrag(Qt::Horizontal | Qt::Vertical);
    chart_->setMouseTracking(true);
    chart_->installEventFilter(this);
    connect(chart_, &QCustomPlot::mousePress, this, &ChartNavigation::press);
    connect(chart_, &QCustomPlot::mouseWheel, this, &ChartNavigation::wheel);
    connect(chart_, &QCustomPlot::mouseDoubleClick, this, &ChartNavigation::wholeRequested);
    connect(chart_, &QCustomPlot::mouseMove, this,
            [this](QMouseEvent *event) { emit pointerMoved(event->position()); });
}

bool ChartNavigation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == chart_ && event->type() == QEvent::Leave)
        emit pointerLeft();
    return QObject::eventFilter(watched, event);
}

void ChartNavigation::press(QMouseEvent *event)
{
    // QCustomPlot announces the press before acting on it: the rubber band takes the drag
    // over while Shift is held.
    const bool band = event->modifiers().testFlag(Qt::ShiftModifier);
    chart_->setSelectionRectMode(band ? QCP::srmZoom : QCP::srmNone);
}

void ChartNavigation::wheel(QWheelEvent *event)
{
    QCPAxisRect *rect = chart_->axisRect();
    if (!rect->rect().contains(event->position().toPoint()))
        return;
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0)
        return;
    const double factor = std::pow(NotchFactor, notches);
    if (event->modifiers().testFlag(Qt::ControlModifier))
        chart_->yAxis->scaleRange(factor, chart_->yAxis->pixelToCoord(event->position().y()));
    else
        chart_->xAxis->scaleRange(factor, chart_->xAxis->pixelToCoord(event->position().x()));
    chart_->replot(QCustomPlot::rpQueuedReplot);
}

} // namespace kal::chart
