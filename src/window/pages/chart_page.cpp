#include "window/pages/chart_page.h"

#include "chart/alarm_marks.h"
#include "chart/chart_glue.h"
#include "chart/chart_statistics.h"
#include "window/pages/page_tools.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <qcustomplot.h>

namespace kal::window {

namespace {
constexpr int StripHeight = 28;
} // namespace

ChartPage::ChartPage(const store::SampleStore &store, const store::SampleMarks &marks, QWidget *parent)
    : QWidget(parent), plot_(placed(new QCustomPlot(this), "Chart1")),
      chart_(std::make_unique<chart::ChartGlue>(plot_, store))
{
    plot_->setAccessibleName(QCoreApplication::translate("kal::window::ChartPage", "График"));
    chart_->configure();
    chart_->alarmMarks()->setMarks(&marks);
    buildStrip();
    connect(plot_, &QCustomPlot::afterReplot, this, &ChartPage::applyLeftAxisStep);
    connect(chart_.get(), &chart::ChartGlue::readoutChanged, readout_, &QLabel::setText);
    connect(chart_.get(), &chart::ChartGlue::statisticsChanged, this, &ChartPage::showStatistics);
    showStatistics(chart_->shownStatistics());
}

ChartPage::~ChartPage() = default;

void ChartPage::setAlarmLimits(std::optional<double> low, std::optional<double> high)
{
    chart_->alarmMarks()->setLimits(low, high);
    chart_->requestRepaint();
}

void ChartPage::buildStrip()
{
    strip_ = new QWidget(this);
    auto *row = new QHBoxLayout(strip_);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    auto *whole = placed(new QPushButton(QCoreApplication::translate("kal::window::ChartPage", "Весь график"), strip_),
                         "WholeChartButton");
    whole->setToolTip(
        QCoreApplication::translate("kal::window::ChartPage", "Показать всю запись (или двойной щелчок по графику)"));
    connect(whole, &QPushButton::clicked, chart_.get(), &chart::ChartGlue::showWhole);
    row->addWidget(whole);
    readout_ = placed(new QLabel(strip_), "ReadoutLabel");
    readout_->setMinimumWidth(140);
    row->addWidget(readout_);
    row->addStretch();
    // Each figure's caption is its label's buddy, so a screen reader reads them as a pair.
    auto figure = [&](const char *captionName, const QString &caption, const char *valueName) {
        auto *captionLabel = placed(new QLabel(caption, strip_), captionName);
        auto *value = placed(new QLabel(strip_), valueName);
        value->setMinimumWidth(40);
        value->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        captionLabel->setBuddy(value);
        row->addWidget(captionLabel);
        row->addWidget(value);
        return value;
    };
    min_ = figure("MinCaption", QCoreApplication::translate("kal::window::ChartPage", "Мин"), "MinValue");
    max_ = figure("MaxCaption", QCoreApplication::translate("kal::window::ChartPage", "Макс"), "MaxValue");
    mean_ = figure("MeanCaption", QCoreApplication::translate("kal::window::ChartPage", "Среднее"), "MeanValue");
    deviation_ =
        figure("DeviationCaption", QCoreApplication::translate("kal::window::ChartPage", "СКО"), "DeviationValue");
    count_ = figure("CountCaption", QCoreApplication::translate("kal::window::ChartPage", "Замеров"), "CountValue");
}

void ChartPage::fitChart()
{
    plot_->setGeometry(0, 0, width(), height() - StripHeight);
    strip_->setGeometry(0, height() - StripHeight, width(), StripHeight);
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

void ChartPage::setValueStyle(text::ValueStyle style, int decimals)
{
    chart_->setValueStyle(style, decimals);
}

void ChartPage::setShown(bool shown)
{
    chart_->setShown(shown);
}

void ChartPage::setScaleMilli(bool milli)
{
    scaleMilli_ = milli;
    chart_->setLeftTitle(milli ? QCoreApplication::translate("kal::window::ChartPage", "Х * 1000") : QString());
    rebuild();
}

// The axis title, the axes' numbers, the readout and the statistics speak the new language.
void ChartPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        chart_->setLeftTitle(scaleMilli_ ? QCoreApplication::translate("kal::window::ChartPage", "Х * 1000")
                                         : QString());
        chart_->retranslate();
    }
    QWidget::changeEvent(event);
}

void ChartPage::setAutoYAxis(bool automatic)
{
    autoYAxis_ = automatic;
    rebuild();
}

void ChartPage::setDivisions(int divisions)
{
    divisions_ = divisions;
    applyLeftAxisStep();
}

void ChartPage::applyLeftAxisStep()
{
    chart_->applyLeftAxisStep(autoYAxis_, divisions_);
}

void ChartPage::showStatistics(const chart::ChartStatistics &statistics)
{
    const chart::StatisticsTexts texts = chart::statisticsTexts(statistics, chart_->valueStyle(), chart_->decimals());
    min_->setText(texts.min);
    max_->setText(texts.max);
    mean_->setText(texts.mean);
    deviation_->setText(texts.deviation);
    count_->setText(texts.count);
}

} // namespace kal::window
