#pragma once
// The samples taken while a recording waits for its start: «Сохранить до старта, с».
#include "store/sample_store.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kal::alarms {

/// Seconds from the «Сохранить до старта, с» field: empty is 0; throws kal::UserError naming the field
/// when the text is not a number, negative or longer than a day.
double parsePreTriggerSeconds(const QString &text);
/// How many samples keep `seconds` before the start at the interval: seconds * 1000 / interval + 1,
/// the +1 being the sample at the far end of the span.
std::size_t preTriggerCapacity(double seconds, int intervalMs);
/// The ring's memory for each second kept before the start, in bytes.
double preTriggerBytesPerSecond(int intervalMs);

/// The last samples taken while waiting, in a ring allocated once: keeping one never allocates, and
/// when the ring is full the oldest gives way.
class PreTriggerRing {
public:
    /// Room for preTriggerCapacity(seconds, intervalMs) samples; intervalMs > 0.
    PreTriggerRing(double seconds, int intervalMs);

    std::size_t capacity() const { return capacity_; }
    std::size_t size() const { return size_; }

    /// Keeps a reading taken at ns (the monotonic clock).
    void keep(double value, std::int64_t ns)
    {
        slots_[next_] = {ns, value};
        next_ = next_ + 1 == capacity_ ? 0 : next_ + 1;
        if (size_ < capacity_)
            ++size_;
    }

    /// Where the recording's elapsed time starts: the oldest kept sample, or triggerNs when none was kept.
    std::int64_t originNs(std::int64_t triggerNs) const;
    /// The kept samples oldest first, as the recording's first samples: times in days since the oldest.
    std::vector<store::Sample> samples() const;

    /// Where the start's mark goes among samples(): the first taken at or after triggerNs; size() when
    /// all came before it, and the next sample taken carries the mark.
    std::size_t triggerPosition(std::int64_t triggerNs) const;

private:
    struct Kept {
        std::int64_t ns;
        double value;
    };

    const Kept &oldest(std::size_t i) const { return slots_[(next_ + capacity_ - size_ + i) % capacity_]; }

    std::size_t capacity_;
    std::unique_ptr<Kept[]> slots_;
    std::size_t next_ = 0;
    std::size_t size_ = 0;
};

} // namespace kal::alarms
