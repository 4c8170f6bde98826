#pragma once
// The journals that programs which did not end cleanly left behind, offered one by one: recovered into
// the window, removed, or set aside beside it when it cannot be read.
#include <QCoreApplication>

#include <functional>
#include <memory>

class QWidget;

namespace kal::journal {
class LeftoverJournal;
}

namespace kal::window {

class Dialogs;
class SafeKeeping;
class ShownRecording;

class LeftoverOffer {
    Q_DECLARE_TR_FUNCTIONS(kal::window::LeftoverOffer)
public:
    /// A recovered recording is shown only while `idle` holds: it must not replace one being made.
    LeftoverOffer(Dialogs &dialogs, QWidget *parent, SafeKeeping &keeping, ShownRecording &shown,
                  std::function<bool()> idle);

    /// Asks what to do with `leftover`, and does it.
    void offer(std::unique_ptr<journal::LeftoverJournal> leftover);

private:
    Dialogs &dialogs_;
    QWidget *parent_;
    SafeKeeping &keeping_;
    ShownRecording &shown_;
    std::function<bool()> idle_;
};

} // namespace kal::window
