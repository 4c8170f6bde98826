#include "store/sample_marks.h"

#include <algorithm>

namespace kal::store {
namespace {

constexpr const char *markWords[SampleMarkCount] = {nullptr, "low", "high", "overload", "silent", "trigger"};

} // namespace

const char *sampleMarkWord(SampleMark mark)
{
    const auto i = static_cast<std::size_t>(mark);
    return i < std::size(markWords) ? markWords[i] : nullptr;
}

void SampleMarks::mark(std::uint32_t index, SampleMark mark)
{
    if (!runs_.empty() && runs_.back().first >= index)
        truncate(index - 1);
    if (runs_.empty() ? mark != SampleMark::None : runs_.back().mark != mark)
        runs_.push_back({index, mark});
}

SampleMark SampleMarks::at(std::uint32_t index) const
{
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), index,
                                        [](std::uint32_t i, const Run &run) { return i < run.first; });
    return after == runs_.begin() ? SampleMark::None : std::prev(after)->mark;
}

void SampleMarks::truncate(std::uint32_t count)
{
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), count,
                                        [](std::uint32_t i, const Run &run) { return i < run.first; });
    runs_.erase(after, runs_.end());
}

bool SampleMarks::isPlain() const
{
    return std::all_of(runs_.begin(), runs_.end(), [](const Run &run) { return run.mark == SampleMark::None; });
}

} // namespace kal::store
