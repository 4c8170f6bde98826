#pragma once
// The one place where a failed step becomes the standard error box.
#include <functional>

class QWidget;

namespace kal::window {

class Dialogs;

class ErrorGuard {
public:
    ErrorGuard(Dialogs &dialogs, QWidget *parent) : dialogs_(dialogs), parent_(parent) {}
    /// Runs `step`; a kal::UserError or an exhausted memory ends it and shows the error box.
    void operator()(const std::function<void()> &step) const;

private:
    Dialogs &dialogs_;
    QWidget *parent_;
};

} // namespace kal::window
