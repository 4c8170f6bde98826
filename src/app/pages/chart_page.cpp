/*
 * Shows the sample store as a chart on one page by handing the page's scale, auto-axis and
 * division choices to the chart helper on each add, rebuild or axis update. The helper is set up
 * once in the constructor, and every replot reapplies the value-axis step, so the step survives
 * redraws made elsewhere.
 */
#include "app/pages/chart_page.h"

#include "app/pages/page_tools.h"
#include "recording/chart_glue.h"

#include <qcustomplot.h>

namespace kal::app {

ChartPage::ChartPage(const recording::SampleStore &store, QWidget *parent)
    : QWidget(parent), plot_(placed(new QCustomPlot(this), "Chart1")),
      chart_(std::make_unique<recording::ChartGlue>(plot_, store))
{
    plot_->setAccessibleName(QStringLiteral("График"));
    chart_->configure();
    connect(plot_, &QCustomPlot::afterReplot, this, &ChartPage::applyLeftAxisStep);
}

ChartPage::~ChartPage() = default;

void ChartPage::fitChart()
{
    plot_->setGeometry(rect());
}

void ChartPage::addSample(std::uint32_t index)
{
    chart_->addPoint(index, scaleMilli_);
}

void ChartPage::rebuild()
{
    chart_->rebuild(scaleMilli_);
}

void ChartPage::clear()
{
    chart_->clear();
}

void ChartPage::print(QPrinter &printer)
{
    chart_->print(printer);
}

void ChartPage::setScaleMilli(bool milli)
{
    scaleMilli_ = milli;
    // Milli mode titles the value axis and redraws all points scaled; volts leave the title empty.
    chart_->setLeftTitle(milli ? QStringLiteral("Х * 1000") : QString());
    rebuild();
}

void ChartPage::setAutoYAxis(bool automatic)
{
    autoYAxis_ = automatic;
    rebuild();
}

void ChartPage::setDivisions(int divisions)
{
    divisions_ = divisions;
    // The division count only changes the axis step, so no rebuild is needed.
    applyLeftAxisStep();
}

void ChartPage::applyLeftAxisStep()
{
    chart_->applyLeftAxisStep(autoYAxis_, divisions_);
}

} // namespace kal::app
