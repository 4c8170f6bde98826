#pragma once
// CRC-32 (IEEE 802.3, the checksum of zip and PNG): tells a torn or damaged journal record.
#include <cstddef>
#include <cstdint>

namespace kal::journal {

/// Continues a checksum over `size` more bytes; start with crc = 0.
std::uint32_t crc32(const void *data, std::size_t size, std::uint32_t crc = 0);

} // namespace kal::journal
