// Any byte string as a measurement file: the load must take exactly its whole records, each
// equal to the bytes it came from, or refuse a file too big for the store and leave it alone.
#include "files/measurement_file.h"
#include "store/sample_store.h"
#include "text/user_error.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

using kal::store::Sample;
using kal::store::SampleStore;

constexpr std::uint32_t Capacity = 128; // 2 KiB of records: inputs fall on both sides of it

void require(bool ok)
{
    if (!ok)
        std::abort();
}

// The file each input is written to; gone when the fuzzer exits.
struct InputFile {
    QByteArray path = "/tmp/fuzz_mmt-" + QByteArray::number(::getpid()) + ".mmt";
    ~InputFile() { ::unlink(path.constData()); }
};

const QByteArray &inputPath()
{
    static const InputFile file;
    return file.path;
}

void writeInput(const std::uint8_t *data, std::size_t size)
{
    const int fd = ::open(inputPath().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    require(fd >= 0);
    require(size == 0 || ::write(fd, data, size) == static_cast<ssize_t>(size));
    require(::close(fd) == 0);
}

// Little-endian by hand, independent of the loader's own decoding.
std::uint64_t wordAt(const std::uint8_t *p)
{
    std::uint64_t w = 0;
    for (int b = 7; b >= 0; --b)
        w = w << 8 | p[b];
    return w;
}

std::uint64_t bitsOf(double d)
{
    std::uint64_t w;
    std::memcpy(&w, &d, sizeof w);
    return w;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static SampleStore store(Capacity);
    writeInput(data, size);
    store.clear();
    store.append({-1.0, -1.0}); // must go, or stay when the file is refused

    const std::size_t records = size / 16;
    int cleared = 0;
    std::uint32_t next = 1;
    try {
        kal::files::loadMeasurementFile(
            QString::fromLocal8Bit(inputPath()), store, [&] { ++cleared; },
            [&](quint32 first, quint32 last) {
                require(first == next && last >= first);
                next = last + 1;
            });
    } catch (const kal::UserError &) {
        require(records > Capacity && cleared == 0 && store.count() == 1 && store.at(1).time == -1.0);
        return 0;
    }
    require(records <= Capacity && cleared == 1);
    require(store.count() == records && next == records + 1);
    for (std::uint32_t i = 1; i <= records; ++i) {
        const std::uint8_t *record = data + std::size_t{i - 1} * 16;
        require(bitsOf(store.at(i).time) == wordAt(record));
        require(bitsOf(store.at(i).value) == wordAt(record + 8));
    }
    return 0;
}
