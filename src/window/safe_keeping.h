#pragma once
// What keeps a recording safe until it is saved: whether one is unsaved, its crash-safe journal, and
// the journal of a recording recovered after a crash, kept on disk until that one is saved or let go.
#include "journal/journal_format.h"
#include "store/sample_marks.h"
#include "store/sample_store.h"

#include <QObject>

#include <memory>
#include <vector>

namespace kal::journal {
class Journal;
class LeftoverJournal;
} // namespace kal::journal

namespace kal::window {

class SafeKeeping : public QObject {
    Q_OBJECT
public:
    /// Journals go to `folder`; none are kept when it is empty.
    SafeKeeping(const QString &folder, QObject *parent);
    ~SafeKeeping() override;

    bool isUnsaved() const { return unsaved_; }
    /// A new recording begins: its journal starts.
    void start(const journal::JournalHeader &header);
    /// A sample of the recording: it is unsaved from now on.
    void append(const store::Sample &sample, store::SampleMark mark);
    /// The recording ended: its journal is written out and stays until the recording is saved.
    void stop();
    /// Saved, or let go: the journal goes, and so does a recovered one.
    void markSaved();
    /// The journals that programs which did not end cleanly left behind.
    std::vector<std::unique_ptr<journal::LeftoverJournal>> leftovers() const;
    /// `leftover`'s recording is shown now: unsaved when it holds samples, its journal kept until then.
    void keepRecovered(std::unique_ptr<journal::LeftoverJournal> leftover, bool hasSamples);

signals:
    /// The journal stopped, with the operator's text; the recording goes on in memory.
    void failed(const QString &text);

private:
    QString folder_;
    std::unique_ptr<journal::Journal> journal_;
    std::unique_ptr<journal::LeftoverJournal> recovered_;
    bool unsaved_ = false;
};

} // namespace kal::window
