#pragma once
// What held while each sample was taken: an alarm's condition, or the moment a waiting recording
// started. Kept as runs, one entry where the mark changes, so a week of samples with a few alarms
// costs a few bytes beside the store's 16 a sample.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kal::store {

enum class SampleMark : std::uint8_t {
    None,
    Low,      ///< below the low limit
    High,     ///< above the high limit
    Overload, ///< the meter reported an overload
    Silent,   ///< no readings
    Trigger,  ///< the sample where a waiting recording started
};
inline constexpr int SampleMarkCount = 6;

/// The mark's word in files: "low", "high", "overload", "silent", "trigger"; null for None.
const char *sampleMarkWord(SampleMark mark);

class SampleMarks {
public:
    /// From sample `first` on, up to the next run, every sample carries `mark`.
    struct Run {
        std::uint32_t first;
        SampleMark mark;
    };

    /// Sample `index` carries `mark`. Samples are marked in the order taken; marking one at or
    /// before an earlier one drops the marks from there on first.
    void mark(std::uint32_t index, SampleMark mark);
    /// The mark of sample `index`: that of the last run beginning at or before it.
    SampleMark at(std::uint32_t index) const;
    /// Keeps the marks of samples 1..count only.
    void truncate(std::uint32_t count);
    void clear() { runs_.clear(); }

    const std::vector<Run> &runs() const { return runs_; }
    /// True when no sample carries a mark other than None.
    bool isPlain() const;

    /// Reads the marks of ascending samples with no search: each call moves on from the last.
    class Walk {
    public:
        explicit Walk(const SampleMarks &marks) : runs_(marks.runs_) {}
        SampleMark at(std::uint32_t index)
        {
            while (next_ < runs_.size() && runs_[next_].first <= index)
                mark_ = runs_[next_++].mark;
            return mark_;
        }

    private:
        const std::vector<Run> &runs_;
        std::size_t next_ = 0;
        SampleMark mark_ = SampleMark::None;
    };

private:
    std::vector<Run> runs_;
};

} // namespace kal::store
