#include "store/min_max_pyramid.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kal::store {
namespace {

/// Takes `value` in as it is, finite or not.
void includeAny(Summary &s, double value)
{
    s.min = std::min(s.min, value);
    s.max = std::max(s.max, value);
    const double d = value - s.shift;
    s.sum += d;
    s.squares += d * d;
    ++s.count;
}

void include(Summary &s, double value)
{
    if (std::isfinite(value))
        includeAny(s, value);
}

/// Adds the samples `part` describes (summed about the same shift) to `s`.
void merge(Summary &s, const Summary &part)
{
    s.min = std::min(s.min, part.min);
    s.max = std::max(s.max, part.max);
    s.sum += part.sum;
    s.squares += part.squares;
    s.count += part.count;
}

/// Asks the processor to start loading [from, from + bytes) without waiting for it.
void prefetch(const void *from, std::size_t bytes)
{
#if defined(__GNUC__)
    constexpr std::size_t Line = 64;
    const char *p = static_cast<const char *>(from);
    for (std::size_t at = 0; at < bytes; at += Line)
        __builtin_prefetch(p + at);
#else
    (void)from;
    (void)bytes;
#endif
}

// Side by side samples are summed in Lanes running sums at once, in local copies: one running
// sum waits for each addition before the next, and a sum the compiler cannot tell from the
// samples it reads goes back to memory after every sample. Sample k goes to lane k % Lanes,
// a tail short of Lanes to lane 0, and the lanes are merged in order: both ways below add
// the same numbers in the same order, so they give the same sums to the last bit.
constexpr std::uint32_t Lanes = 4;

struct LaneSums {
    explicit LaneSums(double shift)
    {
        for (Summary &lane : lanes)
            lane.shift = shift;
    }
    void mergeInto(Summary &s) const
    {
        for (const Summary &lane : lanes)
            merge(s, lane);
    }
    Summary lanes[Lanes];
};

/// Samples p..n-1 into the lanes with `take`; p is a multiple of Lanes.
template <void (*take)(Summary &, double)>
void takeIntoLanes(Summary (&lanes)[Lanes], const Sample *samples, std::uint32_t p, std::uint32_t n)
{
    for (; p + Lanes <= n; p += Lanes) {
        for (std::uint32_t k = 0; k < Lanes; ++k)
            take(lanes[k], samples[p + k].value);
    }
    for (; p < n; ++p)
        take(lanes[0], samples[p].value);
}

void includeSideBySide(Summary &s, const Sample *samples, std::uint32_t n)
{
    LaneSums sums(s.shift);
    takeIntoLanes<include>(sums.lanes, samples, 0, n);
    sums.mergeInto(s);
}

/// The common case at full speed: every value finite, so nothing is checked sample by sample.
/// A value that is not (or a sum that overflows) makes a sum non-finite; then nothing is
/// taken in and the answer is false.
bool includeFiniteRun(Summary &s, const Sample *samples, std::uint32_t n)
{
    LaneSums sums(s.shift);
    Summary(&lanes)[Lanes] = sums.lanes;
    std::uint32_t p = 0;
#if defined(__SSE2__)
    // Two lanes to a register: the values of samples p, p + 1 and of p + 2, p + 3.
    const __m128d shift = _mm_set1_pd(s.shift);
    __m128d low[2] = {_mm_set1_pd(lanes[0].min), _mm_set1_pd(lanes[0].min)};
    __m128d high[2] = {_mm_set1_pd(lanes[0].max), _mm_set1_pd(lanes[0].max)};
    __m128d sum[2] = {_mm_setzero_pd(), _mm_setzero_pd()};
    __m128d squares[2] = {_mm_setzero_pd(), _mm_setzero_pd()};
    for (; p + Lanes <= n; p += Lanes) {
        const double *at = &samples[p].time;
        for (int r = 0; r < 2; ++r) {
            const __m128d v = _mm_unpackhi_pd(_mm_loadu_pd(at + 4 * r), _mm_loadu_pd(at + 4 * r + 2));
            // As std::min and std::max: the first operand only when it is strictly beyond.
            low[r] = _mm_min_pd(v, low[r]);
            high[r] = _mm_max_pd(v, high[r]);
            const __m128d d = _mm_sub_pd(v, shift);
            sum[r] = _mm_add_pd(sum[r], d);
            squares[r] = _mm_add_pd(squares[r], _mm_mul_pd(d, d));
        }
    }
    for (int r = 0; r < 2; ++r) {
        Summary &even = lanes[2 * r];
        Summary &odd = lanes[2 * r + 1];
        even.min = _mm_cvtsd_f64(low[r]);
        odd.min = _mm_cvtsd_f64(_mm_unpackhi_pd(low[r], low[r]));
        even.max = _mm_cvtsd_f64(high[r]);
        odd.max = _mm_cvtsd_f64(_mm_unpackhi_pd(high[r], high[r]));
        even.sum = _mm_cvtsd_f64(sum[r]);
        odd.sum = _mm_cvtsd_f64(_mm_unpackhi_pd(sum[r], sum[r]));
        even.squares = _mm_cvtsd_f64(squares[r]);
        odd.squares = _mm_cvtsd_f64(_mm_unpackhi_pd(squares[r], squares[r]));
    }
    for (Summary &lane : lanes)
        lane.count = p / Lanes;
#endif
    takeIntoLanes<includeAny>(lanes, samples, p, n);
    for (const Summary &lane : lanes) {
        if (!std::isfinite(lane.sum) || !std::isfinite(lane.squares))
            return false;
    }
    sums.mergeInto(s);
    return true;
}

} // namespace

double Summary::mean() const
{
    return count == 0 ? std::numeric_limits<double>::quiet_NaN() : shift + sum / count;
}

double Summary::deviation() const
{
    if (count == 0)
        return std::numeric_limits<double>::quiet_NaN();
    const double m = sum / count;
    return std::sqrt(std::max(0.0, squares / count - m * m));
}

MinMaxPyramid::MinMaxPyramid(const SampleStore &store) : store_(store), order_(store) {}

void MinMaxPyramid::update(std::uint32_t upTo)
{
    if (levels_.empty())
        reserveLevels();
    if (order_.update(upTo)) {
        // A sample came in before others: the blocks no longer hold what their positions do.
        for (std::vector<Block> &level : levels_)
            level.clear();
        shiftSearched_ = 0;
        hasShift_ = false;
    }
    findShift();
    appendBlocks();
}

void MinMaxPyramid::rebuild()
{
    clear();
    update(store_.count());
}

void MinMaxPyramid::clear()
{
    order_.clear();
    for (std::vector<Block> &level : levels_)
        level.clear();
    shiftSearched_ = 0;
    hasShift_ = false;
    shift_ = 0;
}

void MinMaxPyramid::reserveLevels()
{
    std::size_t blocks = store_.capacity() / BlockSize;
    while (blocks > 0) {
        levels_.emplace_back().reserve(blocks);
        blocks /= Fanout;
    }
    if (levels_.empty())
        levels_.emplace_back();
}

void MinMaxPyramid::findShift()
{
    for (; !hasShift_ && shiftSearched_ < order_.size(); ++shiftSearched_) {
        const double v = order_.at(shiftSearched_).value;
        if (std::isfinite(v)) {
            shift_ = v;
            hasShift_ = true;
        }
    }
}

void MinMaxPyramid::appendBlocks()
{
    std::vector<Block> &blocks = levels_.front();
    for (std::uint32_t first = static_cast<std::uint32_t>(blocks.size()) * BlockSize;
         first + BlockSize <= order_.size(); first += BlockSize) {
        Summary s;
        s.shift = shift_;
        includeSamples(s, first, first + BlockSize);
        pushBlock(0, {s.min, s.max, s.sum, s.squares, s.count});
    }
}

void MinMaxPyramid::pushBlock(std::size_t level, const Block &block)
{
    std::vector<Block> &blocks = levels_[level];
    blocks.push_back(block);
    if (level + 1 == levels_.size() || blocks.size() % Fanout != 0)
        return;
    Summary s;
    includeBlocks(s, blocks, blocks.size() - Fanout, blocks.size());
    pushBlock(level + 1, {s.min, s.max, s.sum, s.squares, s.count});
}

void MinMaxPyramid::includeSamples(Summary &s, std::uint32_t first, std::uint32_t last) const
{
    const Sample *samples = order_.contiguous();
    if (!samples) {
        for (std::uint32_t p = first; p < last; ++p)
            include(s, order_.at(p).value);
        return;
    }
    if (!includeFiniteRun(s, samples + first, last - first))
        includeSideBySide(s, samples + first, last - first);
}

void MinMaxPyramid::includeBlocks(Summary &s, const std::vector<Block> &level, std::size_t first, std::size_t last)
{
    for (std::size_t b = first; b < last; ++b) {
        const Block &block = level[b];
        s.min = std::min(s.min, block.min);
        s.max = std::max(s.max, block.max);
        s.sum += block.sum;
        s.squares += block.squares;
        s.count += block.count;
    }
}

Summary MinMaxPyramid::summary(std::uint32_t first, std::uint32_t last) const
{
    Summary s;
    s.shift = shift_;
    last = std::min(last, order_.size());
    if (first >= last)
        return s;
    // The samples at either end that do not fill a whole block, then the same per level.
    std::size_t lo = (first + BlockSize - 1) / BlockSize;
    std::size_t hi = last / BlockSize;
    if (levels_.empty() || lo >= hi) {
        includeSamples(s, first, last);
        return s;
    }
    includeSamples(s, first, static_cast<std::uint32_t>(lo * BlockSize));
    includeSamples(s, static_cast<std::uint32_t>(hi * BlockSize), last);
    for (std::size_t level = 0;; ++level) {
        const std::size_t upLo = (lo + Fanout - 1) / Fanout;
        const std::size_t upHi = hi / Fanout;
        if (level + 1 == levels_.size() || upLo >= upHi) {
            includeBlocks(s, levels_[level], lo, hi);
            return s;
        }
        includeBlocks(s, levels_[level], lo, upLo * Fanout);
        includeBlocks(s, levels_[level], upHi * Fanout, hi);
        lo = upLo;
        hi = upHi;
    }
}

void MinMaxPyramid::columns(double lower, double upper, int n, std::vector<Column> &out) const
{
    out.resize(static_cast<std::size_t>(std::max(n, 0)));
    const double width = (upper - lower) / n;
    std::uint32_t first = order_.lowerBound(lower);
    std::uint32_t step = 0; // the previous column's samples: the guess for the next boundary
    for (int c = 0; c < n; ++c) {
        // A large recording does not fit the cache: every column boundary costs misses in the
        // samples and at each level. Start loading the next bound's blocks while these are read.
        if (step > BlockSize)
            prefetchAround(first + 2 * step);
        const std::uint32_t last =
            c + 1 == n ? order_.upperBound(upper) : order_.lowerBoundNear(lower + (c + 1) * width, first + step);
        step = last - first;
        Column &column = out[static_cast<std::size_t>(c)];
        column.first = first;
        column.last = std::max(first, last);
        column.summary = summary(column.first, column.last);
        first = column.last;
    }
}

void MinMaxPyramid::prefetchAround(std::uint32_t position) const
{
    if (position >= order_.size())
        return;
    // What a column boundary at `position` reads: its block of samples and, at each level,
    // the group of Fanout blocks around it.
    std::uint32_t block = position / BlockSize;
    if (const Sample *samples = order_.contiguous())
        prefetch(samples + std::size_t{block} * BlockSize, BlockSize * sizeof(Sample));
    for (const std::vector<Block> &level : levels_) {
        const std::size_t group = block / Fanout * Fanout;
        if (group >= level.size())
            return;
        prefetch(level.data() + group, Fanout * sizeof(Block));
        block /= Fanout;
    }
}

std::size_t MinMaxPyramid::memoryBytes() const
{
    std::size_t bytes = order_.memoryBytes();
    for (const std::vector<Block> &level : levels_)
        bytes += level.size() * sizeof(Block);
    return bytes;
}

} // namespace kal::store
