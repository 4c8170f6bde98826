#pragma once
// The recording: one array of samples reserved once for the whole run.
#include <cstddef>
#include <cstdint>

namespace kal::store {

/// One sample, also the 16-byte record of the measurement file.
struct Sample {
    double time;  ///< elapsed since the recording started, in days
    double value; ///< the reading, unscaled
};
static_assert(sizeof(Sample) == 16, "Sample must be 16 bytes");
static_assert(offsetof(Sample, time) == 0 && offsetof(Sample, value) == 8, "no gaps");

/// Slots 1..capacity; nextIndex is the slot the next sample fills.
/// The memory is reserved at construction and touched only as slots fill,
/// so pages never written cost nothing; appending never allocates.
/// A full store refuses further samples instead of writing past its end.
class SampleStore {
public:
    static constexpr std::uint32_t DefaultCapacity = 100'000'000;

    /// Throws std::bad_alloc when the address space cannot be reserved.
    explicit SampleStore(std::uint32_t capacity = DefaultCapacity);
    ~SampleStore();
    SampleStore(const SampleStore &) = delete;
    SampleStore &operator=(const SampleStore &) = delete;

    std::uint32_t capacity() const { return capacity_; }
    std::uint32_t nextIndex() const { return next_; }
    std::uint32_t count() const { return next_ - 1; }
    bool isFull() const { return count() >= capacity_; }

    /// Sample i, 1 <= i < nextIndex.
    const Sample &at(std::uint32_t i) const { return slots_[i - 1]; }
    /// The stored samples in the order taken, count() of them side by side.
    const Sample *samples() const { return slots_; }

    /// Writes slot nextIndex and advances; false (nothing written) when full.
    bool append(const Sample &s);
    /// Appends up to n samples; returns how many fitted.
    std::size_t appendMany(const Sample *s, std::size_t n);
    /// The free slots after the last sample, capacity() - count() of them, for a caller that
    /// fills them in place (a file read straight into the store) and then commits them.
    Sample *freeSlots() { return slots_ + count(); }
    /// Takes up to n filled free slots in as samples; returns how many fitted.
    std::size_t commit(std::size_t n);
    /// nextIndex := 1. The slots are not erased.
    void clear()
    {
        next_ = 1;
        ++clearCount_;
    }
    /// How many times it was cleared: one who reads it a piece at a time, between other work, knows
    /// by it that the samples read so far are still the ones it began with.
    std::uint32_t clearCount() const { return clearCount_; }

private:
    Sample *slots_ = nullptr;
    std::uint32_t capacity_ = 0;
    std::uint32_t next_ = 1;
    std::uint32_t clearCount_ = 0;
};

} // namespace kal::store
