#pragma once
// Writing a whole buffer to a file descriptor, through interruptions and short writes.
#include <cerrno>
#include <cstddef>
#include <unistd.h>

namespace kal {

/// Writes all `size` bytes; 0 when done, else the errno of the failure (ENOSPC when nothing more
/// would go).
inline int writeAll(int fd, const void *data, std::size_t size)
{
    auto p = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

} // namespace kal
