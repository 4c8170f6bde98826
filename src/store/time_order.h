#pragma once
// The store's samples in time order, as the chart places them.
#include "store/sample_store.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kal::store {

/// Positions 0..size()-1 of the samples that have a finite time, in increasing time.
/// A recording's times only grow, so its positions are the store's own slots and cost no
/// memory; only a store whose times go back or are not finite (a loaded file) gets a
/// list of slots, 4 bytes per sample, sorted by time (equal times keep their store order).
class TimeOrder {
public:
    explicit TimeOrder(const SampleStore &store);

    /// Takes in the store's samples up to slot `upTo` (1-based, as SampleStore::at; at most
    /// the store's count) that came since the last call. Returns true when positions already
    /// given moved (a sample came in earlier than one given before).
    bool update(std::uint32_t upTo);
    /// Forgets everything and takes in the whole store in one pass.
    void rebuild();
    /// Empty; a following update() starts from the store's first sample.
    void clear();

    std::uint32_t size() const { return size_; }
    const Sample &at(std::uint32_t position) const
    {
        return slots_.empty() ? store_.samples()[position] : store_.samples()[slots_[position]];
    }
    /// The samples side by side when the positions are the store's own slots, else nullptr.
    const Sample *contiguous() const { return slots_.empty() ? store_.samples() : nullptr; }

    /// The first position whose time is >= t (size() when none).
    std::uint32_t lowerBound(double t) const;
    /// lowerBound(t), searched outwards from `guess`: O(log distance), so a guess near the
    /// answer reads only the few samples around it.
    std::uint32_t lowerBoundNear(double t, std::uint32_t guess) const;
    /// The first position whose time is > t (size() when none).
    std::uint32_t upperBound(double t) const;
    /// The position whose time is nearest to t, the earlier one on a tie; size() when empty.
    /// A NaN t gives size().
    std::uint32_t nearest(double t) const;

    /// Heap bytes held beside the store.
    std::size_t memoryBytes() const { return slots_.capacity() * sizeof(std::uint32_t); }

private:
    void takeInStoreOrder(std::uint32_t count);
    void leaveStoreOrder(std::uint32_t taken);
    /// lowerBound(t) known to lie in [lo, hi].
    std::uint32_t lowerBoundWithin(double t, std::uint32_t lo, std::uint32_t hi) const;

    const SampleStore &store_;
    std::vector<std::uint32_t> slots_; ///< 0-based store slots; empty while in store order
    bool storeOrder_ = true;
    std::uint32_t taken_ = 0; ///< store samples looked at
    std::uint32_t size_ = 0;
};

} // namespace kal::store
