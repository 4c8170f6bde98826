#pragma once
// LeftoverJournal: a journal whose program did not end cleanly (no running program holds its
// lock). Found at start-up; recovered into the store, removed, or set aside when it cannot be read.
#include "journal/journal_format.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kal::journal {

class LeftoverJournal {
public:
    enum class State {
        Recoverable,  ///< a valid header and at least one whole record
        Empty,        ///< a valid header and no whole record: nothing to recover, remove it
        NewerVersion, ///< written by a later version of the program: set it aside
        Damaged,      ///< the header cannot be read: set it aside
    };

    /// The leftovers in `folder`, each locked by the returned object so that no other program
    /// takes it too; recoverable ones first, the latest start first. Journals of running
    /// programs are left alone. Journal files that a crash left before their header was written
    /// (no samples in them) are removed.
    static std::vector<std::unique_ptr<LeftoverJournal>> findAll(const QString &folder);

    ~LeftoverJournal(); ///< releases the lock; the file stays unless removed or set aside
    LeftoverJournal(const LeftoverJournal &) = delete;
    LeftoverJournal &operator=(const LeftoverJournal &) = delete;

    State state() const { return state_; }
    QString path() const { return path_; }
    /// The header (Recoverable and Empty only).
    const JournalHeader &header() const { return header_; }
    /// Whole records before the first torn or failing one.
    quint32 sampleCount() const { return samples_; }

    /// As a file load does: refuses more samples than `store` holds (throws before anything
    /// changes), calls `beforeFill`, empties `store` and `marks` and appends the samples and
    /// their marks. Throws kal::UserError on a read error. The file stays until remove(): keep
    /// this object until the recovered recording is saved, so that a second crash still finds it.
    void load(store::SampleStore &store, store::SampleMarks &marks, const std::function<void()> &beforeFill) const;
    /// Deletes the file (after «Удалить», a save of the recovered recording, or when Empty).
    void remove();
    /// Renames the file so that it is never found again nor lost ("….kjr.damaged",
    /// "….kjr.newer", a number added if the name is taken); returns the new path.
    /// Throws kal::UserError when the rename fails.
    QString setAside();

private:
    LeftoverJournal(const QString &path, int fd);
    void examine();
    /// Record `i` of a block read from the file.
    const unsigned char *recordAt(const std::vector<unsigned char> &block, quint32 i) const;

    QString path_;
    int fd_;
    State state_ = State::Damaged;
    JournalHeader header_;
    int headerSize_ = 0;
    int recordSize_ = JournalRecordSize;
    quint16 version_ = JournalVersion;
    quint32 samples_ = 0;
};

} // namespace kal::journal
