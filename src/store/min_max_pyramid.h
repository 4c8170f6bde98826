#pragma once
// A summary of the recording in blocks, level by level, so that any range of it is
// described (minimum, maximum, count, mean, deviation) at the cost of a few blocks.
#include "store/time_order.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace kal::store {

/// What a range of samples holds. Non-finite values are gaps: counted nowhere.
/// The sums are taken about a shift (the recording's first finite value), which keeps the
/// deviation of a small ripple on a large value from drowning in rounding.
struct Summary {
    std::uint32_t count = 0; ///< finite values
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    double sum = 0;     ///< of (value - shift)
    double squares = 0; ///< of (value - shift)^2
    double shift = 0;

    /// The mean of the finite values; NaN when there are none.
    double mean() const;
    /// Their standard deviation about the mean (divided by count); NaN when there are none.
    double deviation() const;
};

/// The summary of one pixel column: the positions it covers and what they hold.
struct Column {
    std::uint32_t first = 0; ///< first position
    std::uint32_t last = 0;  ///< one past the last position
    Summary summary;
};

/// Blocks of BlockSize samples form level 0; Fanout blocks of one level form one block of
/// the next. A block exists once it is complete: an append only fills the pending block
/// at each level, O(1) amortised, and a query reads the incomplete tail from the level
/// below. A range query touches at most 2 (BlockSize - 1) samples and 2 (Fanout - 1)
/// blocks per level: O(log N).
///
/// Memory: 40 bytes per block, so 40 / 64 * 8 / 7 = 0.71 bytes per sample. The levels are
/// reserved for the store's whole capacity at the first append (untouched pages cost
/// nothing), so a running recording allocates nothing.
class MinMaxPyramid {
public:
    static constexpr std::uint32_t BlockSize = 64;
    static constexpr std::uint32_t Fanout = 8;

    explicit MinMaxPyramid(const SampleStore &store);

    /// Takes in store samples up to and including slot `upTo` (1-based, as SampleStore::at; at
    /// most the store's count).
    void update(std::uint32_t upTo);
    /// Takes in the whole store again in one linear pass.
    void rebuild();
    /// Empty; the reservation is kept for the next recording.
    void clear();

    /// The samples in time order; query positions refer to it.
    const TimeOrder &order() const { return order_; }
    std::uint32_t size() const { return order_.size(); }

    /// Positions [first, last).
    Summary summary(std::uint32_t first, std::uint32_t last) const;
    /// One column per equal share of the time range [lower, upper]: the first n - 1 take
    /// times in [their start, their end), the last also its end.
    void columns(double lower, double upper, int n, std::vector<Column> &out) const;

    /// Heap bytes held beside the store (what is touched of the reservation is what counts).
    std::size_t memoryBytes() const;

private:
    struct Block {
        double min;
        double max;
        double sum;
        double squares;
        std::uint32_t count;
    };

    void reserveLevels();
    void findShift();
    void appendBlocks();
    void pushBlock(std::size_t level, const Block &block);
    void includeSamples(Summary &s, std::uint32_t first, std::uint32_t last) const;
    void prefetchAround(std::uint32_t position) const;
    static void includeBlocks(Summary &s, const std::vector<Block> &level, std::size_t first, std::size_t last);

    const SampleStore &store_;
    TimeOrder order_;
    std::vector<std::vector<Block>> levels_;
    double shift_ = 0;
    std::uint32_t shiftSearched_ = 0; ///< positions looked at for the first finite value
    bool hasShift_ = false;
};

} // namespace kal::store
