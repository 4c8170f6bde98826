#include "window/leftover_offer.h"

#include "journal/journal_texts.h"
#include "journal/leftover_journal.h"
#include "window/dialogs.h"
#include "window/safe_keeping.h"
#include "window/shown_recording.h"

namespace kal::window {

LeftoverOffer::LeftoverOffer(Dialogs &dialogs, QWidget *parent, SafeKeeping &keeping, ShownRecording &shown,
                             std::function<bool()> idle)
    : dialogs_(dialogs), parent_(parent), keeping_(keeping), shown_(shown), idle_(std::move(idle))
{
}

void LeftoverOffer::offer(std::unique_ptr<journal::LeftoverJournal> leftover)
{
    using State = journal::LeftoverJournal::State;
    switch (leftover->state()) {
    case State::Empty:
        leftover->remove();
        return;
    case State::NewerVersion:
        dialogs_.message(parent_, journal::newerJournalText(leftover->setAside()));
        return;
    case State::Damaged:
        dialogs_.message(parent_, journal::damagedJournalText(leftover->setAside()));
        return;
    case State::Recoverable:
        break;
    }
    const int answer =
        dialogs_.question(parent_, journal::recoveryQuestion(leftover->sampleCount(), leftover->header().startTime),
                          {tr("Восстановить"), tr("Удалить")});
    if (answer == 1)
        leftover->remove();
    if (answer != 0 || !idle_())
        return;
    // Shown as a load shows a file, but it stays unsaved, and its journal stays on disk until then.
    shown_.recover(*leftover, [this] { keeping_.markSaved(); });
    keeping_.keepRecovered(std::move(leftover), shown_.sampleCount() > 0);
}

} // namespace kal::window
