#include "store/sample_store.h"

#include "platform/system_calls.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace kal::store {

SampleStore::SampleStore(std::uint32_t capacity) : capacity_(capacity)
{
    if (capacity_ > 0)
        slots_ = static_cast<Sample *>(platform::reservePages(std::size_t{capacity_} * sizeof(Sample)));
}

SampleStore::~SampleStore()
{
    if (slots_)
        platform::releasePages(slots_, std::size_t{capacity_} * sizeof(Sample));
}

bool SampleStore::append(const Sample &s)
{
    if (isFull())
        return false;
    slots_[next_ - 1] = s;
    ++next_;
    return true;
}

std::size_t SampleStore::appendMany(const Sample *s, std::size_t n)
{
    const std::size_t fitting = std::min<std::size_t>(n, capacity_ - count());
    if (fitting > 0)
        std::memcpy(freeSlots(), s, fitting * sizeof(Sample));
    return commit(fitting);
}

std::size_t SampleStore::commit(std::size_t n)
{
    const std::size_t fitting = std::min<std::size_t>(n, capacity_ - count());
    next_ += static_cast<std::uint32_t>(fitting);
    return fitting;
}

} // namespace kal::store
