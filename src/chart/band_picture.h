#pragma once
// The dense part of the chart, painted pixel by pixel: the vertical min–max span of each pixel
// column, joined to its neighbours as a line through them would be. Its cost is one write per
// pixel of the rows the band reaches, whether the band is a thin line or fills the plot.
#include <QColor>
#include <QImage>
#include <QRectF>

#include <vector>

namespace kal::chart {

/// One pixel column's span in the painter's pixels: x its centre, top <= bottom the centre
/// line of a one-pixel pen. A NaN x breaks the band.
struct BandSpan {
    double x;
    double top;
    double bottom;
};

/// Paints `spans` in `color` over `area` (the painter's pixels) into `picture`, which is resized to
/// `area` at `pixelRatio` device pixels per pixel. Returns the rows of `area` painted (empty when
/// nothing is): draw that part of the picture; the rest still holds what an earlier call left.
QRectF paintBand(const std::vector<BandSpan> &spans, const QRectF &area, QColor color, qreal pixelRatio,
                 QImage &picture);

} // namespace kal::chart
