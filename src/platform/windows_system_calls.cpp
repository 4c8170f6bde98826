// The Windows side of the calls the program has needed there so far.
#include "platform/system_calls.h"

#include <new>
#include <windows.h>

namespace kal::platform {

void *reservePages(std::size_t bytes)
{
    void *p = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void releasePages(void *pages, std::size_t)
{
    VirtualFree(pages, 0, MEM_RELEASE);
}

// Windows opens devices without sharing and reports removal through read errors.
bool lockDeviceExclusively(long long)
{
    return true;
}

bool deviceHungUp(long long)
{
    return false;
}

// Windows has no SIGPIPE: a write to a closed pipe fails with an error.
void ignoreBrokenPipe() {}

} // namespace kal::platform
