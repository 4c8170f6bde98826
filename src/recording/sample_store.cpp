#include "recording/sample_store.h"

#include <algorithm>
#include <cstring>
#include <new>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace kal::recording {
namespace {

// Zero-filled pages on demand: reserving 1.6 GB costs only the pages a recording writes.
void *reservePages(std::size_t bytes)
{
#ifdef _WIN32
    void *p = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!p)
        throw std::bad_alloc();
    return p;
#else
    void *p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // A first write to a page is a fault, and in a virtual machine a slow one: filling 1.6 GB
    // in 4 KiB pages took seconds here, in 2 MiB pages a tenth of that. Only a hint: where huge
    // pages are off, the store works as before.
    madvise(p, bytes, MADV_HUGEPAGE);
#endif
    return p;
#endif
}

void releasePages(void *p, std::size_t bytes)
{
#ifdef _WIN32
    (void)bytes;
    VirtualFree(p, 0, MEM_RELEASE);
#else
    munmap(p, bytes);
#endif
}

} // namespace

SampleStore::SampleStore(std::uint32_t capacity) : capacity_(capacity)
{
    if (capacity_ > 0)
        slots_ = static_cast<Sample *>(reservePages(std::size_t{capacity_} * sizeof(Sample)));
}

SampleStore::~SampleStore()
{
    if (slots_)
        releasePages(slots_, std::size_t{capacity_} * sizeof(Sample));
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

} // namespace kal::recording
