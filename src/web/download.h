#pragma once
// The recording as the page's downloads give it: the bytes of the program's CSV export or of its
// measurement file, made a piece at a time from the samples kept.
#include "web/http_front.h"

#include <cstddef>

namespace kal::web {

class LiveRecording;

/// The pieces of meter `k`'s samples stored now (it must keep some), as CSV or as a measurement file.
/// They are cut short once those samples are no longer there as they were: another recording began,
/// the store was cleared or other samples are kept.
BodyPieces downloadPieces(const LiveRecording &recording, std::size_t k, bool csv);

} // namespace kal::web
