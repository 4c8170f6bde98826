#pragma once
// Journal: while recording, every sample also goes to a file in the user's data folder, so that a
// crash, a kill or a power cut loses at most the last second of a recording.
//
// The tick only copies the sample into a reserved buffer under a short lock; a writer thread of
// the journal's own takes the buffer every SyncIntervalMs, writes it and syncs it to the disk.
// Each journal holds an exclusive lock (flock) on its own file for as long as the object lives, so
// a second program never takes it for a leftover; a file whose lock nobody holds is one.
#include "journal/journal_format.h"

#include <QObject>
#include <QString>

#include <memory>

namespace kal::journal {

class Journal : public QObject {
    Q_OBJECT
public:
    /// Written and synced at least this often while samples come.
    static constexpr int SyncIntervalMs = 250;
    /// Samples the buffers hold before either grows (about 1.8 hours at 10 samples a second).
    static constexpr int ReservedSamples = 65536;

    /// <AppLocalDataLocation>/journal: kept across reboots, unlike temporary folders.
    static QString defaultFolder();

    explicit Journal(const QString &folder = defaultFolder(), QObject *parent = nullptr);
    /// Ends the writer after writing what it holds; the file stays (and is then a leftover).
    ~Journal() override;

    /// Begins a new journal file; this object's previous one, if any, is removed first (the new
    /// recording replaces it). False, hasFailed() and failed() when the file cannot be made.
    bool start(const JournalHeader &header);
    /// A sample taken under `mark`. Cheap enough for every tick: no allocation, no system call.
    /// Ignored unless active.
    void append(const store::Sample &s, store::SampleMark mark = store::SampleMark::None);
    /// Writes and syncs what is buffered and ends the writer; the file and its lock stay.
    void stop();
    /// stop(), then removes the file: after a clean save, a load, or a clean exit with nothing
    /// unsaved.
    void discard();

    /// Started, and not failed or stopped since.
    bool isActive() const;
    /// Journaling stopped on an error (the recording itself goes on in memory).
    bool hasFailed() const;
    /// The current journal file, empty when there is none.
    QString filePath() const;

signals:
    /// Journaling has stopped for good: the text says why, for one message to the operator.
    /// Emitted once per failure, on the journal's own thread, through its event loop.
    void failed(const QString &text);

private:
    void fail(int error);

    struct Writer;
    QString folder_;
    QString path_;
    std::unique_ptr<Writer> writer_;
    bool failed_ = false;
};

} // namespace kal::journal
