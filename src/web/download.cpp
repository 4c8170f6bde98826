#include "web/download.h"

#include "files/csv_writer.h"
#include "files/measurement_file.h"
#include "web/live_recording.h"

#include <algorithm>
#include <memory>

namespace kal::web {

namespace {

// Whether the samples a download began with are still there as they were, none dropped or replaced.
class SameSamples {
public:
    SameSamples(const LiveRecording &recording, const store::SampleStore &samples)
        : recording_(&recording), generation_(recording.generation()), samples_(&samples),
          clearCount_(samples.clearCount()), count_(samples.count())
    {}

    bool operator()() const
    {
        // The generation first: once it changed, the store may be gone.
        return recording_->generation() == generation_ && samples_->clearCount() == clearCount_
               && samples_->count() >= count_;
    }

private:
    const LiveRecording *recording_;
    int generation_;
    const store::SampleStore *samples_;
    std::uint32_t clearCount_;
    std::uint32_t count_;
};

} // namespace

BodyPieces downloadPieces(const LiveRecording &recording, std::size_t k, bool csv)
{
    const MeterShown &shown = recording.meter(k);
    const store::SampleStore *samples = shown.samples;
    const SameSamples same(recording, *samples);
    if (csv) {
        auto rows = std::make_shared<files::CsvExport>(*samples, recording.startTime(), shown.unit, shown.marks);
        return [same, rows](QByteArray &out, qsizetype bytes) {
            if (!same())
                return Piece::Cut;
            return rows->appendNext(out, bytes) ? Piece::More : Piece::Done;
        };
    }
    return [same, samples, next = quint32{1}, last = samples->count()](QByteArray &out, qsizetype bytes) mutable {
        if (!same())
            return Piece::Cut;
        if (next > last)
            return Piece::Done;
        const auto records = static_cast<quint32>(std::max<qsizetype>(1, bytes / files::RecordSize));
        const quint32 upTo = last - next < records ? last : next + records - 1;
        files::appendRecords(out, *samples, next, upTo);
        next = upTo + 1;
        return Piece::More;
    };
}

} // namespace kal::web
