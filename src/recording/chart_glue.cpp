#include "recording/chart_glue.h"

#include "common/user_error.h"
#include "recording/axis_step.h"
#include "recording/axis_tickers.h"
#include "recording/sample_store.h"

#include <QFontMetrics>
#include <QPrinter>
#include <cmath>
#include <qcustomplot.h>

namespace kal::recording {
namespace {

constexpr double MarginFraction = 0.01;
/// What an empty chart shows: the first minute, values 0 to 1.
const QCPRange EmptyKeys(0, 1.0 / 1440);
const QCPRange EmptyValues(0, 1);

/// The chart point of a sample; false when its time cannot be placed.
bool chartPoint(const Sample &s, bool scaleMilli, QCPGraphData &point)
{
    if (!std::isfinite(s.time))
        return false;
    const double y = scaleMilli ? s.value * 1000 : s.value;
    point = QCPGraphData(s.time, std::isfinite(y) ? y : std::numeric_limits<double>::quiet_NaN());
    return true;
}

/// A range that QCustomPlot accepts: a single value gets a little room around it.
QCPRange shownRange(double lo, double hi)
{
    if (lo < hi)
        return {lo, hi};
    const double room = lo == 0 ? 1 : std::fabs(lo) * 0.05;
    return {lo - room, hi + room};
}

int rounded(double v)
{
    return static_cast<int>(std::lround(v));
}

} // namespace

/// Series1's points. A rebuild writes straight into the vector the chart draws from,
/// reusing its memory: no second copy of millions of points, no fresh pages to fault in.
class SeriesPoints : public QCPGraphDataContainer {
public:
    /// Empty, with room for n points; fill by appending to points(), then sort() if needed.
    QVector<QCPGraphData> &emptiedFor(qsizetype n)
    {
        clear(); // also drops any room kept in front for prepends
        mData.reserve(n);
        return mData;
    }
};

void ChartGlue::Bounds::include(double v)
{
    if (!std::isfinite(v))
        return;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
}

ChartGlue::ChartGlue(QCustomPlot *chart, const SampleStore &store, QObject *parent)
    : QObject(parent), chart_(chart), store_(store)
{
}

ChartGlue::~ChartGlue() = default;

void ChartGlue::configure()
{
    chart_->setBackground(Qt::white);
    chart_->legend->setVisible(false);
    chart_->plotLayout()->setAutoMargins(QCP::msNone);
    chart_->xAxis->setTicker(QSharedPointer<ElapsedTimeTicker>::create());
    valueTicker_ = QSharedPointer<ValueTicker>::create();
    chart_->yAxis->setTicker(valueTicker_);

    series_ = chart_->addGraph(chart_->xAxis, chart_->yAxis);
    points_ = QSharedPointer<SeriesPoints>::create();
    series_->setData(points_);
    series_->setObjectName(QStringLiteral("Series1"));
    series_->setName(QStringLiteral("Series1"));
    series_->setPen(QPen(Qt::red));
    series_->setLineStyle(QCPGraph::lsLine);
    series_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    // Millions of points draw as fast as a few thousand: one line per pixel column.
    series_->setAdaptiveSampling(true);

    connect(chart_, &QCustomPlot::beforeReplot, this, &ChartGlue::beforeDraw);
    clear();
}

void ChartGlue::addPoint(std::uint32_t i, bool scaleMilli)
{
    QCPGraphData point;
    if (!chartPoint(store_.at(i), scaleMilli, point))
        return;
    // Keys arrive in ascending order, so this appends at the end without re-sorting.
    points_->add(point);
    keys_.include(point.key);
    values_.include(point.value);
    requestRepaint();
}

void ChartGlue::rebuild(bool scaleMilli)
{
    QVector<QCPGraphData> &points = points_->emptiedFor(static_cast<qsizetype>(store_.count()));
    Bounds keys;
    Bounds values;
    bool sorted = true;
    const Sample *samples = store_.samples();
    for (std::uint32_t n = 0; n < store_.count(); ++n) {
        QCPGraphData point;
        if (!chartPoint(samples[n], scaleMilli, point))
            continue;
        sorted = sorted && (points.isEmpty() || points.constLast().key <= point.key);
        points.append(point);
        keys.include(point.key);
        values.include(point.value);
    }
    if (!sorted)
        points_->sort();
    keys_ = keys;
    values_ = values;
    requestRepaint();
}

void ChartGlue::clear()
{
    points_->clear();
    points_->squeeze();
    keys_ = {};
    values_ = {};
    requestRepaint();
}

void ChartGlue::requestRepaint()
{
    chart_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartGlue::setLeftTitle(const QString &text)
{
    chart_->yAxis->setLabel(text);
    requestRepaint();
}

void ChartGlue::applyLeftAxisStep(bool autoY, int divisions)
{
    lastAutoY_ = autoY;
    lastDivisions_ = divisions;
    double step = 0;
    if (!values_.empty()) {
        const QCPRange drawn = chart_->yAxis->range();
        const int labelPixels = QFontMetrics(chart_->yAxis->tickLabelFont()).height();
        step = coarsenedStep(leftIncrement(autoY, drawn.upper, drawn.lower, divisions), drawn.size(),
                             chart_->yAxis->axisRect()->height(), labelPixels);
    }
    if (step == valueTicker_->fixedStep())
        return;
    valueTicker_->setFixedStep(step);
    requestRepaint();
}

double ChartGlue::leftAxisStep() const
{
    return valueTicker_->fixedStep();
}

void ChartGlue::print(QPrinter &printer)
{
    printer.setDocName(QStringLiteral("Chart1"));
    // At the screen's resolution the fonts keep their on-screen size relative to the chart;
    // the output stays vector graphics all the same.
    printer.setResolution(chart_->logicalDpiX());
    QCPPainter painter;
    if (!painter.begin(&printer))
        throw kal::UserError(QStringLiteral("Не удалось начать печать"));
    try {
        const int mx = rounded(printer.width() * MarginFraction);
        const int my = rounded(printer.height() * MarginFraction);
        painter.setMode(QCPPainter::pmVectorized);
        painter.setMode(QCPPainter::pmNoCaching);
        painter.setMode(QCPPainter::pmNonCosmetic);
        // Stretched, not proportional: the on-screen rectangle maps onto the page less its margins.
        painter.setViewport(mx, my, printer.width() - 2 * mx, printer.height() - 2 * my);
        painter.setWindow(QRect(QPoint(0, 0), chart_->size()));
        beforeDraw();
        chart_->toPainter(&painter, chart_->width(), chart_->height());
        applyLeftAxisStep(lastAutoY_, lastDivisions_);
    } catch (...) {
        printer.abort();
        throw;
    }
    painter.end();
}

void ChartGlue::beforeDraw()
{
    applyMargins();
    // Both axes follow the data; set once per draw rather than once per point.
    applyRanges();
}

void ChartGlue::applyMargins()
{
    const QRect view = chart_->viewport();
    const int mx = rounded(view.width() * MarginFraction);
    const int my = rounded(view.height() * MarginFraction);
    chart_->plotLayout()->setMargins(QMargins(mx, my, mx, my));
}

void ChartGlue::applyRanges()
{
    chart_->xAxis->setRange(keys_.empty() ? EmptyKeys : shownRange(keys_.lo, keys_.hi));
    chart_->yAxis->setRange(values_.empty() ? EmptyValues : shownRange(values_.lo, values_.hi));
}

} // namespace kal::recording
