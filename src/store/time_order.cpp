#include "store/time_order.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kal::store {

namespace {

/// Whether the n times of `run` (n even) never fall below `previous` nor below each other; a
/// NaN compares false. Two times at a time, with no branch.
bool ascendsFrom(double previous, const Sample *run, std::uint32_t n)
{
#if defined(__SSE2__)
    __m128d ok = _mm_cmpeq_pd(_mm_setzero_pd(), _mm_setzero_pd());
    __m128d last = _mm_set1_pd(previous);
    for (std::uint32_t k = 0; k < n; k += 2) {
        const __m128d times = _mm_unpacklo_pd(_mm_loadu_pd(&run[k].time), _mm_loadu_pd(&run[k + 1].time));
        const __m128d before = _mm_shuffle_pd(last, times, 1); // the times just before each
        ok = _mm_and_pd(ok, _mm_cmpge_pd(times, before));
        last = times;
    }
    return _mm_movemask_pd(ok) == 3;
#else
    bool ok = true;
    for (std::uint32_t k = 0; k < n; ++k) {
        ok &= run[k].time >= previous;
        previous = run[k].time;
    }
    return ok;
#endif
}

} // namespace

TimeOrder::TimeOrder(const SampleStore &store) : store_(store) {}

bool TimeOrder::update(std::uint32_t upTo)
{
    const Sample *samples = store_.samples();
    const std::uint32_t givenBefore = size_;
    // Not the store's count: another thread may be filling the slots beyond upTo.
    const std::uint32_t count = std::min(upTo, store_.capacity());
    if (storeOrder_) {
        takeInStoreOrder(count);
        if (taken_ < count)
            leaveStoreOrder(taken_);
    }
    const std::size_t ordered = slots_.size(); // in time order already
    bool sorted = true;
    for (; taken_ < count; ++taken_) {
        const double t = samples[taken_].time;
        if (!std::isfinite(t))
            continue;
        sorted = sorted && (slots_.size() == ordered || t >= samples[slots_.back()].time);
        slots_.push_back(taken_);
        ++size_;
    }
    const auto earlier = [samples](std::uint32_t a, std::uint32_t b) { return samples[a].time < samples[b].time; };
    const auto fresh = slots_.begin() + static_cast<std::ptrdiff_t>(ordered);
    if (!sorted)
        std::stable_sort(fresh, slots_.end(), earlier);
    // The new slots are later in the store than the ordered ones, so a stable merge keeps equal
    // times in store order. Sorting only what came and merging makes a file whose times go back
    // in every block cost one pass per block, not a sort of everything each time.
    if (ordered == 0 || fresh == slots_.end() || !earlier(*fresh, slots_[ordered - 1]))
        return false;
    // The positions given before this call are the first of the ordered ones; the last of them
    // is the latest.
    const bool moved = givenBefore > 0 && earlier(*fresh, slots_[givenBefore - 1]);
    std::inplace_merge(slots_.begin(), fresh, slots_.end(), earlier);
    return moved;
}

void TimeOrder::takeInStoreOrder(std::uint32_t count)
{
    // A recording's samples keep their store order: run through them with nothing else to do,
    // up to the first that does not.
    const Sample *samples = store_.samples();
    double previous = taken_ == 0 ? -std::numeric_limits<double>::infinity() : samples[taken_ - 1].time;
    std::uint32_t i = taken_;
    // Whole runs first, with no branch per sample: a run between a finite first and a finite
    // last time that never falls back (a NaN compares false) is all finite and in order.
    constexpr std::uint32_t Run = 64;
    for (; i + Run <= count; i += Run) {
        const double last = samples[i + Run - 1].time;
        if (!std::isfinite(samples[i].time) || !std::isfinite(last) || !ascendsFrom(previous, samples + i, Run))
            break;
        previous = last;
    }
    for (; i < count; ++i) {
        const double t = samples[i].time;
        if (!std::isfinite(t) || t < previous)
            break;
        previous = t;
    }
    size_ += i - taken_;
    taken_ = i;
}

void TimeOrder::leaveStoreOrder(std::uint32_t taken)
{
    storeOrder_ = false;
    slots_.resize(taken);
    std::iota(slots_.begin(), slots_.end(), 0u);
}

void TimeOrder::rebuild()
{
    clear();
    update(store_.count());
}

void TimeOrder::clear()
{
    slots_.clear();
    slots_.shrink_to_fit();
    storeOrder_ = true;
    taken_ = 0;
    size_ = 0;
}

std::uint32_t TimeOrder::lowerBound(double t) const
{
    return lowerBoundWithin(t, 0, size_);
}

std::uint32_t TimeOrder::lowerBoundWithin(double t, std::uint32_t lo, std::uint32_t hi) const
{
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (at(mid).time < t)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

std::uint32_t TimeOrder::lowerBoundNear(double t, std::uint32_t guess) const
{
    if (size_ == 0)
        return 0;
    guess = std::min(guess, size_ - 1);
    // A bracket [lo, hi] holding the answer, widened from the guess by doubling steps.
    std::uint32_t lo = guess;
    std::uint32_t hi = guess;
    std::uint32_t step = 1;
    if (at(guess).time < t) {
        lo = hi = guess + 1;
        for (; hi < size_ && at(hi).time < t; step *= 2) {
            lo = hi + 1;
            hi = size_ - hi > step ? hi + step : size_;
        }
    } else {
        for (; lo > 0 && at(lo - 1).time >= t; step *= 2) {
            hi = lo - 1;
            lo = hi > step ? hi - step : 0;
        }
    }
    return lowerBoundWithin(t, lo, hi);
}

std::uint32_t TimeOrder::upperBound(double t) const
{
    std::uint32_t lo = 0;
    std::uint32_t hi = size_;
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (at(mid).time <= t)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

std::uint32_t TimeOrder::nearest(double t) const
{
    if (size_ == 0 || std::isnan(t))
        return size_;
    const std::uint32_t after = lowerBound(t);
    if (after == 0)
        return 0;
    if (after == size_)
        return size_ - 1;
    return t - at(after - 1).time <= at(after).time - t ? after - 1 : after;
}

} // namespace kal::store
