#include "window/safe_keeping.h"

#include "journal/journal.h"
#include "journal/leftover_journal.h"

namespace kal::window {

SafeKeeping::SafeKeeping(const QString &folder, QObject *parent) : QObject(parent), folder_(folder)
{
    if (folder_.isEmpty())
        return;
    journal_ = std::make_unique<journal::Journal>(folder_);
    connect(journal_.get(), &journal::Journal::failed, this, &SafeKeeping::failed);
}

SafeKeeping::~SafeKeeping() = default;

void SafeKeeping::start(const journal::JournalHeader &header)
{
    if (journal_)
        journal_->start(header);
}

void SafeKeeping::append(const store::Sample &sample, store::SampleMark mark)
{
    if (journal_)
        journal_->append(sample, mark);
    unsaved_ = true;
}

void SafeKeeping::stop()
{
    if (journal_)
        journal_->stop();
}

void SafeKeeping::markSaved()
{
    unsaved_ = false;
    if (journal_)
        journal_->discard();
    if (recovered_) {
        recovered_->remove();
        recovered_.reset();
    }
}

std::vector<std::unique_ptr<journal::LeftoverJournal>> SafeKeeping::leftovers() const
{
    if (folder_.isEmpty())
        return {};
    return journal::LeftoverJournal::findAll(folder_);
}

void SafeKeeping::keepRecovered(std::unique_ptr<journal::LeftoverJournal> leftover, bool hasSamples)
{
    recovered_ = std::move(leftover);
    unsaved_ = hasSamples;
}

} // namespace kal::window
