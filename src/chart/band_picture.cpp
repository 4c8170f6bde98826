#include "chart/band_picture.h"

#include <algorithm>
#include <cmath>

namespace kal::chart {

namespace {

bool isBreak(const BandSpan &s)
{
    return std::isnan(s.x);
}

// A column's rows in device pixels, with the coverage of its first and last row (the same
// when they are one row).
struct Rows {
    int first = 0;
    int last = -1; // inclusive; empty when last < first
    double firstCover = 1;
    double lastCover = 1;

    double coverOf(int y) const { return y == first ? firstCover : y == last ? lastCover : 1; }
};

// The span reaches halfway to a neighbour it does not overlap, so the band stays joined.
void joinTo(double &top, double &bottom, const BandSpan &neighbour)
{
    if (neighbour.top > bottom)
        bottom = (bottom + neighbour.top) / 2;
    else if (neighbour.bottom < top)
        top = (top + neighbour.bottom) / 2;
}

Rows rowsOf(const std::vector<BandSpan> &spans, std::size_t i, double originY, qreal ratio, int height)
{
    double top = spans[i].top;
    double bottom = spans[i].bottom;
    if (i > 0 && !isBreak(spans[i - 1]))
        joinTo(top, bottom, spans[i - 1]);
    if (i + 1 < spans.size() && !isBreak(spans[i + 1]))
        joinTo(top, bottom, spans[i + 1]);
    // A one-pixel pen along the span covers half a pixel beyond each end.
    const double from = (top - 0.5 - originY) * ratio;
    const double to = (bottom + 0.5 - originY) * ratio;
    Rows r;
    r.first = std::max(0, static_cast<int>(std::floor(from)));
    r.last = std::min(height - 1, static_cast<int>(std::ceil(to)) - 1);
    if (r.first > r.last)
        return r;
    r.firstCover = std::min<double>(r.first + 1, to) - std::max<double>(r.first, from);
    r.lastCover = std::min<double>(r.last + 1, to) - std::max<double>(r.last, from);
    return r;
}

QRgb scaled(QRgb premultiplied, double cover)
{
    if (cover >= 1)
        return premultiplied;
    const auto part = [cover](int channel) { return static_cast<int>(std::lround(channel * std::max(0.0, cover))); };
    return qRgba(part(qRed(premultiplied)), part(qGreen(premultiplied)), part(qBlue(premultiplied)),
                 part(qAlpha(premultiplied)));
}

} // namespace

QRectF paintBand(const std::vector<BandSpan> &spans, const QRectF &area, QColor color, qreal pixelRatio,
                 QImage &picture)
{
    const QSize size(static_cast<int>(std::ceil(area.width() * pixelRatio)),
                     static_cast<int>(std::ceil(area.height() * pixelRatio)));
    if (size.isEmpty())
        return {};
    if (picture.size() != size || picture.format() != QImage::Format_ARGB32_Premultiplied) {
        picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
    }
    picture.setDevicePixelRatio(pixelRatio);

    // Each device column's rows, from the span of the pixel column it lies in.
    std::vector<Rows> columns(static_cast<std::size_t>(size.width()));
    int top = size.height();
    int bottom = -1;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (isBreak(spans[i]))
            continue;
        // The device columns of the pixel column the span's centre lies in.
        const double column = std::floor(spans[i].x - area.left());
        const auto left = static_cast<long>(std::floor(column * pixelRatio));
        const auto right = std::max(left + 1, static_cast<long>(std::floor((column + 1) * pixelRatio)));
        if (right <= 0 || left >= size.width())
            continue;
        const Rows rows = rowsOf(spans, i, area.top(), pixelRatio, size.height());
        if (rows.first > rows.last)
            continue;
        top = std::min(top, rows.first);
        bottom = std::max(bottom, rows.last);
        for (long x = std::max(0L, left); x < std::min<long>(size.width(), right); ++x)
            columns[static_cast<std::size_t>(x)] = rows;
    }
    if (bottom < top)
        return {};

    // Row by row, so the writes run along memory.
    const QRgb ink = qPremultiply(color.rgba());
    for (int y = top; y <= bottom; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const Rows &r = columns[static_cast<std::size_t>(x)];
            line[x] = y >= r.first && y <= r.last ? scaled(ink, r.coverOf(y)) : 0;
        }
    }
    return {area.left(), area.top() + top / pixelRatio, area.width(), (bottom - top + 1) / pixelRatio};
}

} // namespace kal::chart
